#include "app/actor/Door.h"

Door::Door() : ActorBase(td::ActorType::Door, "") {}
