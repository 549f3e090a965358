#include "app/layers/WaitingDlg.h"

#include "app/net/NetLinks.h"
#include "app/utils/constants/EventNames.h"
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
    return dialog;
}

WaitingDlg::WaitingDlg() {
    setName("WaitingDlg");
}

void WaitingDlg::onEnter() {
    Layer::onEnter();
    schedule([this](float) { m_icon->setRotation(m_icon->getRotation() + kTurnDegrees); },
             kTurnInterval, "turn");
    if (NetLinks::Get().addEventListener) {
        engine::WeakPtr<engine::Node> self = weak_from_this();
        m_stopListener =
            NetLinks::Get().addEventListener(td::STOP_WAITING, [self](const std::string&) {
                if (auto node = self.lock()) {
                    node->removeFromParent();
                }
            });
    }
}

void WaitingDlg::onExit() {
    if (m_stopListener != 0 && NetLinks::Get().removeEventListener) {
        NetLinks::Get().removeEventListener(m_stopListener);
    }
    m_stopListener = 0;
    Layer::onExit();
}
