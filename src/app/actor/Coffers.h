// The vault of a robbing map.
#pragma once

#include "app/actor/ActorBase.h"

#include <optional>
#include <string>

class Coffers : public ActorBase {
public:
    Coffers();
};
