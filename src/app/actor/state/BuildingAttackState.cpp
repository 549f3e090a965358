#include "app/actor/state/BuildingAttackState.h"
