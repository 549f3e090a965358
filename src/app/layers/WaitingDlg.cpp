#include "app/layers/WaitingDlg.h"

#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"

namespace {
constexpr std::uint8_t kMaskOpacity = 100;
}

engine::Ptr<WaitingDlg> WaitingDlg::create() {
    auto dialog = engine::make<WaitingDlg>();
    dialog->addChild(engine::LayerColor::create({0, 0, 0, kMaskOpacity}));
    const engine::Size size = dialog->getContentSize();
    dialog->m_icon = engine::Sprite::create(kIconFile);
    dialog->m_icon->setPosition(size.width / 2, size.height / 2);
    dialog->addChild(dialog->m_icon);
    // Owned by the dialog, so the listener goes with it.
    WaitingDlg* self = dialog.get();
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::STOP_WAITING),
        [self](engine::EventCustom&) {
            auto keep = self->shared_from_this();  // the scene may hold the last reference
            keep->removeFromParent();
        },
        1, self);
    return dialog;
}

WaitingDlg::WaitingDlg() {
    setName("WaitingDlg");
}

void WaitingDlg::onEnter() {
    Layer::onEnter();
    schedule([this](float) { m_icon->setRotation(m_icon->getRotation() + kTurnDegrees); },
             kTurnInterval, "turn");
}
