/*
 * Fills the router with the dialog factories of the menus by calling each area's registration
 * function in turn. It keeps no state of its own, so a repeated run simply registers everything
 * again. Should two areas register the same id, the one called further down wins, so order matters
 * in that case.
 */
#include "app/layers/ModuleRegistry.h"

#include "app/layers/MainMenuUI/ActivityModules.h"
#include "app/layers/MainMenuUI/BaseCampModules.h"
#include "app/layers/MainMenuUI/CampaignModules.h"
#include "app/layers/MainMenuUI/HeroModules.h"
#include "app/layers/MainMenuUI/ItemModules.h"
#include "app/layers/MainMenuUI/ShopModules.h"
#include "app/layers/MainMenuUI/SoldierModules.h"
#include "app/layers/MainMenuUI/WeaponModules.h"
#include "app/layers/battle/CampaignResults.h"
#include "app/layers/MainMenuUI/SocialModules.h"
#include "app/layers/worldmap/ProfileModules.h"
#include "app/layers/MainMenuUI/RankModules.h"

// One line per area of the menus, each declared in that area's own header.
void RegisterGameModules() {
    RegisterHeroModules();
    RegisterWeaponModules();
    RegisterItemModules();
    RegisterBaseCampModules();
    RegisterCampaignModules();
    RegisterShopModules();
    RegisterSoldierModules();
    RegisterResultModules();
    RegisterSocialModules();
    RegisterProfileModules();
    RegisterRankModules();
    RegisterActivityModules();
}
