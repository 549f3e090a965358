#include "app/layers/MainMenuUI/ActivityModules.h"

#include "app/ModuleControl.h"
#include "app/layers/MainMenuUI/ActivityDlg.h"
#include "app/layers/MainMenuUI/NewSignInDlg.h"
#include "app/layers/MainMenuUI/SignInBoxDlg.h"
#include "app/layers/VideoAdDlg.h"

void RegisterActivityModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::Activity,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return ActivityDlg::create();
                          });
    router.RegisterModule(td::UIModule::NewSignIn,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return NewSignInDlg::create();
                          });
    router.RegisterModule(td::UIModule::SignInBox,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return SignInBoxDlg::create();
                          });
    router.RegisterModule(
        td::UIModule::VideoAd,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            // Main when the opener names no type (or one that is none).
            const int type = data.isNumber() ? static_cast<int>(data.asInt()) : 1;
            const bool known = type >= 1 && type <= 4;
            return VideoAdDlg::create(known ? static_cast<VideoAdDlg::Type>(type)
                                            : VideoAdDlg::Type::Main);
        });
}
