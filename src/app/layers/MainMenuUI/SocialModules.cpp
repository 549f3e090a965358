/*
 * Ties the mail, task and friend module ids to their dialog classes in the router, all three
 * through the Plain helper.
 */
#include "app/layers/MainMenuUI/SocialModules.h"

#include "app/ModuleControl.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/MainMenuUI/FriendDlg.h"
#include "app/layers/MainMenuUI/MailBoxDlg.h"
#include "app/layers/MainMenuUI/TaskDlg.h"

void RegisterSocialModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::Mail, modules::Plain<MailBoxDlg>());
    router.RegisterModule(td::UIModule::Task, modules::Plain<TaskDlg>());
    router.RegisterModule(td::UIModule::Friend, modules::Plain<FriendDlg>());
}
