/*
 * Centres an icon over the mask when constructed; entering the scene then starts the two things
 * that drive it, the stop event and the repeating turn.
 */
#include "app/layers/WaitingDlg.h"

#include "app/utils/constants/EventNames.h"
#include "engine/nodes/Sprite.h"

engine::Ptr<WaitingDlg> WaitingDlg::create() {
    return engine::make<WaitingDlg>();
}

WaitingDlg::WaitingDlg() : BaseDlg(kMaskAlpha) {
    setName("WaitingDlg");
    const engine::Size size = getContentSize();
    m_sprite = engine::Sprite::create(kIconFile);
    m_sprite->setPosition(size.width / 2, size.height / 2);
    addChild(m_sprite, kRootZ);
}

engine::Node* WaitingDlg::GetIcon() const {
    return m_sprite.get();
}

void WaitingDlg::onEnter() {
    BaseDlg::onEnter();
    AddCustomEvent(std::string(td::STOP_WAITING), [this](engine::EventCustom&) {
        auto keep = getPtr();  // the scene may hold the last reference
        removeFromParent();
    });
    // 15 degrees every 0.2 s makes a full turn in 24 steps, or 4.8 s.
    schedule([this](float) { m_sprite->setRotation(m_sprite->getRotation() + kTurnDegrees); },
             kTurnInterval, "turn");
}
