#include "app/actor/VampireBoss.h"
