#include "app/layers/MainMenuUI/SocialModules.h"

#include "app/ModuleControl.h"
#include "app/layers/MainMenuUI/FriendDlg.h"
#include "app/layers/MainMenuUI/MailBoxDlg.h"
#include "app/layers/MainMenuUI/TaskDlg.h"

void RegisterSocialModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(
        td::UIModule::Mail,
        [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return MailBoxDlg::create();
        });
    router.RegisterModule(
        td::UIModule::Task,
        [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return TaskDlg::create();
        });
    router.RegisterModule(
        td::UIModule::Friend,
        [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return FriendDlg::create();
        });
}
