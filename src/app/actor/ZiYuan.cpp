#include "app/actor/ZiYuan.h"

ZiYuan::ZiYuan() : ActorBase(td::ActorType::ZiYuan, "") {}
