#include "app/layers/worldmap/ProfileModules.h"

#include "app/ModuleControl.h"
#include "app/layers/MainMenuUI/AchievementDlg.h"
#include "app/layers/NameDlg.h"
#include "app/layers/worldmap/PlayerInfoDlg.h"
#include "app/layers/worldmap/SettingDlg.h"

void RegisterProfileModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::PlayerInfo,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return PlayerInfoDlg::create();
                          });
    router.RegisterModule(td::UIModule::Name,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return NameDlg::create();
                          });
    router.RegisterModule(td::UIModule::System,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return SettingDlg::create();
                          });
    router.RegisterModule(td::UIModule::Achievement,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return AchievementDlg::create();
                          });
}
