#include "app/actor/Stronghold.h"

Stronghold::Stronghold() : ShadeHole(td::ActorType::Stronghold, "") {}
