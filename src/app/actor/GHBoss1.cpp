#include "app/actor/GHBoss1.h"
