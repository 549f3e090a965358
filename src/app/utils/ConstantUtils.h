// The constant table of the game (namespace td): every enumeration, scalar constant, event name
// and shared resource path. Include this, or one of the themed headers it gathers.
#pragma once

#include "app/net/RequestID.h"
#include "app/utils/constants/BattleEnums.h"
#include "app/utils/constants/EnumTraits.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/GameEnums.h"
#include "app/utils/constants/ScriptEnums.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/utils/constants/UiEnums.h"
#include "app/utils/constants/UiResources.h"
