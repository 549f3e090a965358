#include "app/actor/Camp.h"

Camp::Camp() : ActorBase(td::ActorType::Camp, "") {}
