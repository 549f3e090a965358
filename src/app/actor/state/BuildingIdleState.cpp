#include "app/actor/state/BuildingIdleState.h"
