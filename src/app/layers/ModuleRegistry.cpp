#include "app/layers/ModuleRegistry.h"

#include "app/layers/MainMenuUI/CampaignModules.h"
#include "app/layers/MainMenuUI/HeroModules.h"
#include "app/layers/MainMenuUI/ShopModules.h"
#include "app/layers/MainMenuUI/SocialModules.h"
#include "app/layers/worldmap/ProfileModules.h"
#include "app/layers/MainMenuUI/RankModules.h"

// One line per area of the menus, each declared in that area's own header.
void RegisterGameModules() {
    RegisterHeroModules();
    RegisterCampaignModules();
    RegisterShopModules();
    RegisterSocialModules();
    RegisterProfileModules();
    RegisterRankModules();
}
