/*
 * Ties four module ids to the factories that make their dialogs; three use the plain factory,
 * while the video advert offer picks its variant from the opener's data.
 */
#include "app/layers/MainMenuUI/ActivityModules.h"

#include "app/ModuleControl.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/MainMenuUI/ActivityDlg.h"
#include "app/layers/MainMenuUI/NewSignInDlg.h"
#include "app/layers/MainMenuUI/SignInBoxDlg.h"
#include "app/layers/VideoAdDlg.h"

void RegisterActivityModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::Activity, modules::Plain<ActivityDlg>());
    router.RegisterModule(td::UIModule::NewSignIn, modules::Plain<NewSignInDlg>());
    router.RegisterModule(td::UIModule::SignInBox, modules::Plain<SignInBoxDlg>());
    router.RegisterModule(
        td::UIModule::VideoAd,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            // Main when the opener names no type (or one that is none).
            const int type = data.isNumber() ? static_cast<int>(data.asInt()) : 1;
            // The range is checked before the cast, so no value outside the four types reaches the
            // dialog: 3 is passed through, while 0 or 9 gives Main.
            const bool known = type >= 1 && type <= 4;
            return VideoAdDlg::create(known ? static_cast<VideoAdDlg::Type>(type)
                                            : VideoAdDlg::Type::Main);
        });
}
