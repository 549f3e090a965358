#include "app/actor/MonsterMachine.h"
