#include "app/actor/GunSoldier.h"
