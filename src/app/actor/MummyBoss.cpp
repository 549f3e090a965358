#include "app/actor/MummyBoss.h"
