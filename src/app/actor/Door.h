// The gate a boss opens: it takes damage and closes when it falls.
#pragma once

#include "app/actor/ActorBase.h"

#include <optional>
#include <string>

class Door : public ActorBase {
public:
    Door();
    bool IsCanBuffed() const override { return false; }
    bool IsCanBeMoved() const override { return false; }
};
