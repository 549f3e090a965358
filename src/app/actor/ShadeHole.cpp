#include "app/actor/ShadeHole.h"

ShadeHole::ShadeHole() : ActorBase(td::ActorType::ShadeHole, "") {}
