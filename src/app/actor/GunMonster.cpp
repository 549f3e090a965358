#include "app/actor/GunMonster.h"
