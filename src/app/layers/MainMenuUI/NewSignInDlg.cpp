/*
 * Wraps a SevenDaySignIn around the loaded layout and passes NEW_SIGN_IN events on to it. The
 * layout has to be loaded before m_days is built, because m_days is given the root node.
 */
#include "app/layers/MainMenuUI/NewSignInDlg.h"

#include "app/utils/EventUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/ui/Layout.h"

engine::Ptr<NewSignInDlg> NewSignInDlg::create() {
    return engine::make<NewSignInDlg>();
}

NewSignInDlg::NewSignInDlg() : BaseDlg(200, false) {
    m_uiId = td::UIModule::NewSignIn;
    setName("NewSignInDlg");
    LoadUI("NewSignInDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_days = std::make_unique<SevenDaySignIn>(*m_uiRoot, false);
    m_days->Init();
}

void NewSignInDlg::onEnter() {
    BaseDlg::onEnter();
    CloseOnOutsideTouch(td::FindNode(m_uiRoot.get(), "Image_bg"), 0.1f);
    AddCustomEvent(std::string(td::NEW_SIGN_IN),
                   [this](engine::EventCustom&) { m_days->SignInCallback(); });
    m_days->RefreshUI();
}

// The base class finishes its own exit first, and only then does CHECK_FIRST_ENTER go out.
void NewSignInDlg::onExit() {
    BaseDlg::onExit();
    td::dispatchEvent(td::CHECK_FIRST_ENTER);
}
