#include "app/actor/Coffers.h"

Coffers::Coffers() : ActorBase(td::ActorType::Coffers, "") {}
