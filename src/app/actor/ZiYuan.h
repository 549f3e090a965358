// A dropped resource that drifts to a collecting soldier.
#pragma once

#include "app/actor/ActorBase.h"

#include <optional>
#include <string>

class ZiYuan : public ActorBase {
public:
    ZiYuan();
};
