/*
 * Calls GetInstance on one info manager after another and discards the results, since the calls
 * matter only for building the singletons and so loading their tables.
 */
#include "app/info/InfoManagers.h"

#include "app/info/AchievementInfo.h"
#include "app/info/ActivityInfoManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/info/BuffInfoManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/GuildInfoManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/PokedexInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/info/TaskInfoManager.h"
#include "app/info/WardenInfoManager.h"

// A new manager needs its own line here, or its tables are not loaded until something else first
// asks for its instance.
void BringUpInfoManagers() {
    ActorInfoManager::GetInstance();
    SkillInfoManager::GetInstance();
    BuffInfoManager::GetInstance();
    StrongInfoManager::GetInstance();
    MissionInfoManager::GetInstance();
    ItemInfoManager::GetInstance();
    BaseInfoManager::GetInstance();
    WardenInfoManager::GetInstance();
    CommonInfoManager::GetInstance();
    GuildInfoManager::GetInstance();
    PokedexInfoManager::GetInstance();
    TaskInfoManager::GetInstance();
    ActivityInfoManager::GetInstance();
    AchievementInfo::GetInstance();
}
