#include "app/actor/GunHero.h"
