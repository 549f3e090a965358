/*
 * Builds the panel in the constructor, eases it in when the dialog enters and eases it out on
 * close. Outside taps and the close event are hooked up by the callback at the end of the ease-in,
 * so they cannot act on a half-grown panel. The cancel button and the event both go through
 * close(), where m_easingOut lets the closing run once.
 */
#include "app/layers/VideoAdDlg.h"

#include "app/ActivityDataManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

namespace {

// Half the width, 227, is the middle line: the buttons stand 100 to each side of it, at 127 and
// 327.
constexpr engine::Size kPanelSize{454, 500};

}  // namespace

engine::Ptr<VideoAdDlg> VideoAdDlg::create(Type pageType) {
    return engine::make<VideoAdDlg>(pageType);
}

VideoAdDlg::VideoAdDlg(Type pageType) : BaseDlg(200, false), m_pageType(pageType) {
    m_uiId = td::UIModule::VideoAd;
    setName("VideoAdDlg");
    // The layout has to be loaded first, because the scaling and InitUI both work on m_uiRoot.
    LoadUI("EmptyLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    InitUI();
}

void VideoAdDlg::InitUI() {
    engine::Node* content = td::FindNode(m_uiRoot.get(), "Panel_content");
    // A layout without Panel_content gets the panel on its root instead.
    if (!content) {
        content = m_uiRoot.get();
    }
    const engine::Size& area = content->getContentSize();
    auto panel = engine::Scale9Sprite::create("UI/scale9/yijitankuang2.png", {20, 20, 24, 24});
    panel->setName("Image_bg");
    panel->setContentSize(kPanelSize);
    panel->setPosition({area.width / 2, area.height / 2});
    content->addChild(panel);
    m_panel = panel;
    auto picture = engine::Sprite::create("UI/activity/award.png");
    picture->setName("Image_award");
    picture->setPosition({kPanelSize.width / 2, kPanelSize.height - 150});
    panel->addChild(picture, 1);
    auto line = td::CreateLabel("Watching video ads can be rewarded handsomely", td::WHITE, 20, {},
                                1, engine::Size{300, 70});
    line->setName("Label_offer");
    line->setHorizontalAlignment(engine::TextHAlignment::Center);
    line->setPosition({kPanelSize.width / 2, 170});
    panel->addChild(line, 1);
    auto cancel = td::CreateBtn(td::BtnType::BlueShort);
    cancel->setName("Button_close_5");
    cancel->setPosition({kPanelSize.width / 2 - 100, 60});
    td::BtnSetTitle(cancel.get(), g_LM().getBy("a00116"));
    td::BtnAddTouch(cancel.get(), [this](engine::ui::Widget*) { close(); });
    panel->addChild(cancel, 1);
    auto watch = td::CreateBtn(td::BtnType::GreenShort);
    watch->setName("Button_watch_3");
    watch->setPosition({kPanelSize.width / 2 + 100, 60});
    td::BtnSetTitle(watch.get(), g_LM().getBy("a00009"));
    td::BtnAddTouch(watch.get(), [this](engine::ui::Widget*) { OnWatch(); });
    panel->addChild(watch, 1);
}

void VideoAdDlg::onEnter() {
    BaseDlg::onEnter();
    if (!m_panel) {
        return;
    }
    m_panel->setScale(0);
    m_panel->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(kEase, 1.f)),
        engine::CallFunc::create([this] {
            m_listening = true;
            CloseOnOutsideTouch(m_panel.get(), 0.f);
            AddCustomEvent(std::string(td::CLOSE_GIFT_PACK),
                           [this](engine::EventCustom&) { close(); });
        })));
}

void VideoAdDlg::OnWatch() {
    // The advert's callback may come after the dialog has gone; the claim goes anyway.
    const int row = static_cast<int>(m_pageType);
    // The lambda holds a copied number and no `this`, so it needs nothing from the dialog; an
    // offer made with Type::Win claims row 2.
    pu().ShowVideoAd(kPlacement, [row] {
        ActivityDataManager::GetInstance()->GetActivityAwardRequest(ActivityDataManager::kVideoAdId,
                                                                    row);
    });
}

void VideoAdDlg::close() {
    if (m_easingOut || IsClosing()) {
        return;
    }
    m_easingOut = true;
    // With no panel to ease, or outside a running scene, the dialog closes at once instead of
    // waiting for an animation's callback.
    if (!m_panel || !isRunning()) {
        BaseDlg::close();
        return;
    }
    // Stopping the ease-in also drops its callback, so a dialog closed early does not start
    // listening while it shrinks.
    m_panel->stopAllActions();
    // The callback names BaseDlg::close() because the override would return at once now that
    // m_easingOut is set.
    m_panel->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(kEase, 0.f)),
        engine::CallFunc::create([this] { BaseDlg::close(); })));
}
