#include "app/layers/MessageBoxDlg.h"

#include "app/utils/constants/UiEnums.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/text/Label.h"

namespace {

constexpr const char* kFont = "fonts/DejaVuSans.ttf";
constexpr float kFontSize = 24.f;
constexpr engine::Size kButtonSize{150.f, 56.f};
const engine::Color4B kGreen{58, 160, 70, 255};
const engine::Color4B kBlue{52, 110, 190, 255};

}  // namespace

engine::Ptr<MessageBoxDlg> MessageBoxDlg::create(MessageBoxData data) {
    auto box = engine::make<MessageBoxDlg>(std::move(data));
    box->build();
    return box;
}

MessageBoxDlg::MessageBoxDlg(MessageBoxData data) : m_data(std::move(data)) {
    setName("MessageBoxDlg");
}

void MessageBoxDlg::build() {
    const engine::Size screen = getContentSize();
    addChild(engine::LayerColor::create({0, 0, 0, 150}));  // modal mask
    auto panel =
        engine::LayerColor::create({40, 40, 48, 240}, m_data.size.width, m_data.size.height);
    panel->setName("panel");
    panel->setPosition((screen.width - m_data.size.width) / 2,
                       (screen.height - m_data.size.height) / 2);
    addChild(panel);

    auto content = engine::Label::createWithTTF(m_data.content, kFont, kFontSize,
                                                {m_data.size.width - 40.f, 0.f},
                                                engine::TextHAlignment::Center);
    content->setName("content");
    content->setPosition(m_data.size.width / 2, m_data.size.height * 0.62f);
    panel->addChild(content);

    // Two buttons: the first (green) at three quarters of the width, the second (blue) at one
    // quarter; one button sits in the middle.
    const std::size_t count = m_data.buttons.size();
    for (std::size_t i = 0; i < count && i < 2; ++i) {
        const float x = count == 1 ? 0.5f : (i == 0 ? 0.75f : 0.25f);
        auto button = engine::LayerColor::create(i == 0 ? kGreen : kBlue, kButtonSize.width,
                                                 kButtonSize.height);
        button->setName("button" + std::to_string(i + 1));
        button->setPosition(m_data.size.width * x - kButtonSize.width / 2, 30.f);
        auto text = engine::Label::createWithTTF(m_data.buttons[i].text, kFont, kFontSize);
        text->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
        button->addChild(text);
        panel->addChild(button);
        m_buttons.push_back(button);
    }

    // Modal: every touch stops here; one that ends on a button presses it.
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch&, engine::EventTouch&) { return true; };
    touches->onTouchEnded = [this](engine::Touch& touch, engine::EventTouch&) {
        for (std::size_t i = 0; i < m_buttons.size(); ++i) {
            const engine::Node* parent = m_buttons[i]->getParent();
            if (m_buttons[i]->getBoundingBox().containsPoint(
                    parent->convertToNodeSpace(touch.getLocation()))) {
                PressButton(i);
                return;
            }
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

engine::Node* MessageBoxDlg::GetButton(std::size_t index) const {
    return index < m_buttons.size() ? m_buttons[index].get() : nullptr;
}

void MessageBoxDlg::Show() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (m_shown || scene == nullptr) {
        return;
    }
    m_shown = true;
    scene->addChild(std::static_pointer_cast<engine::Node>(shared_from_this()),
                    td::toInt(td::ZORDER::Disconnect));
}

void MessageBoxDlg::PressButton(std::size_t index) {
    if (index >= m_data.buttons.size()) {
        return;
    }
    // The box may be the last owner of itself once it leaves the scene.
    auto keep = shared_from_this();
    if (m_data.buttons[index].callFunc) {
        m_data.buttons[index].callFunc(*this);
    }
    removeFromParent();
}
