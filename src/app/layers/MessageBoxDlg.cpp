/*
 * Builds a message box from its parameters and runs it from display to removal. The create call
 * makes the box and its nodes, and Show attaches it to a scene or the overlay, which leads to
 * onEnter. There the game is paused if asked, and boxes that may be dismissed from outside get a
 * touch listener. A button press runs its callback and then removes the box; onExit undoes the
 * pause on whichever way out was taken.
 */
#include "app/layers/MessageBoxDlg.h"

#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

#include <algorithm>

engine::Ptr<MessageBoxDlg> MessageBoxDlg::create(MessageBoxParams params) {
    auto box = engine::make<MessageBoxDlg>(std::move(params));
    box->build();
    return box;
}

// The parameters are moved into m_info, so the other members read from m_info and not from params.
// This needs m_info to be declared before them in the class.
MessageBoxDlg::MessageBoxDlg(MessageBoxParams params)
    : m_info(std::move(params)), m_size(m_info.size), bPauseGame(m_info.pause) {
    setName("MessageBoxDlg");
}

bool MessageBoxDlg::closesOnOutsideTouch() const {
    // A box without buttons has no other way out.
    return m_info.noModal || m_info.buttons.empty();
}

void MessageBoxDlg::build() {
    const engine::Size screen = getContentSize();
    const float width = m_size.width;
    const float height = m_size.height;
    m_bg = engine::Scale9Sprite::create(kBoxImage, {110, 80, 5, 2});
    m_bg->setContentSize(m_size);
    m_bg->setAnchorPoint({0.5f, 0.5f});
    m_bg->setPosition(screen.width / 2, screen.height / 2);
    m_bg->setScale(td::GetAutoScale());
    addChild(m_bg, kRootZ);

    // The y of the next free spot, going down from the top. In a box 400 high the title starts at
    // 380; a title 24 high moves the cursor to 356 and the content to 306, and without a title the
    // content starts at 330.
    float cursor = height - 20;
    if (!m_info.title.empty()) {
        auto title = td::CreateLabel(m_info.title, td::LIGHT_BLUE, 20);
        title->setName("Text_title");
        title->setAnchorPoint({0.5f, 1.f});
        title->setPosition(width / 2, cursor);
        m_bg->addChild(title);
        cursor -= title->getContentSize().height;
    }
    engine::Ptr<engine::Node> content = m_info.contentNode;
    if (!content) {
        td::LabelParams text;
        text.str = m_info.content;
        // Centred in the box, the text keeps a margin of 40 on each side.
        text.dimen = engine::Size{width - 80, 0};
        text.align = engine::TextHAlignment::Center;
        content = td::CreateLabel2(text);
        content->setName("Text_content");
    }
    content->setAnchorPoint({0.5f, 1.f});
    content->setPosition(width / 2, cursor - 50);
    m_bg->addChild(content);

    // The check box exists only when there is a function to call, so its handler can call it
    // without testing.
    if (m_info.noPromptCallFunc) {
        auto check = engine::ui::CheckBox::create(kCheckBoxImage, kCheckedImage);
        check->setName("CheckBox_noPrompt");
        check->setPosition(80, 120);
        td::BtnAddTouch(check.get(), [this](engine::ui::Widget*) { m_info.noPromptCallFunc(*this); });
        m_bg->addChild(check);
        auto label = td::CreateLabel(g_LM().getBy("a00198"), td::LIGHT_BLUE, 16);
        label->setAnchorPoint({0.f, 0.5f});
        label->setPosition(95, 120);
        m_bg->addChild(label);
    }

    // One button in the middle; with more, the first (green) on the right and the others
    // (blue) to its left, each in an equal share of the width.
    const std::size_t count = m_info.buttons.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto button = td::CreateBtn(i == 0 ? td::BtnType::GreenShort : td::BtnType::BlueShort);
        button->setName("Button_" + std::to_string(i + 1));
        const float share = width / static_cast<float>(count);
        const float buttonWidth = button->getContentSize().width;
        if (buttonWidth > share - 10 && buttonWidth > 0) {
            // Shrinks a wide button to leave 10 px of its share free: 320 wide in a share of 300
            // is scaled by 290 / 320. The lower bound of 1 keeps the scale positive when there are
            // very many buttons.
            button->setScale(std::max(share - 10, 1.f) / buttonWidth);
        }
        button->setAnchorPoint({0.5f, 1.f});
        // With a width of 600 and two buttons the share is 300, so button 0 is centred at 450 and
        // button 1 at 150.
        button->setPosition(share * (static_cast<float>(count - i) - 0.5f), kButtonTop);
        if (!m_info.buttons[i].text.empty()) {
            td::BtnSetTitle(button.get(), m_info.buttons[i].text);
        }
        td::BtnAddTouch(
            button.get(), [this, i](engine::ui::Widget*) { PressButton(i); }, 53, {},
            td::InputLimits::Ignored);
        m_bg->addChild(button);
        m_buttons.push_back(button);
    }
}

engine::Node* MessageBoxDlg::GetButton(std::size_t index) const {
    return index < m_buttons.size() ? m_buttons[index].get() : nullptr;
}

void MessageBoxDlg::Show() {
    engine::Director* director = engine::Director::getInstance();
    engine::Node* parent =
        m_info.aboveScenes ? director->getOverlay() : director->getRunningScene();
    // A second call while the box is up does nothing. Without a parent the flag stays unset, so a
    // later call can still succeed.
    if (m_bShowing || parent == nullptr) {
        return;
    }
    m_bShowing = true;
    parent->addChild(getPtr(), td::toInt(td::ZORDER::Disconnect));
}

void MessageBoxDlg::PressButton(std::size_t index) {
    if (index >= m_info.buttons.size()) {
        return;
    }
    auto keep = getPtr();  // the box may be the last owner of itself once it leaves the scene
    if (m_info.buttons[index].callFunc) {
        // Runs while the box is still in place, so the callback can use it, and before onExit
        // lifts any pause. The box goes afterwards, whether or not there was a callback.
        m_info.buttons[index].callFunc(*this);
    }
    removeFromParent();
}

void MessageBoxDlg::onEnter() {
    BaseDlg::onEnter();
    engine::Director* director = engine::Director::getInstance();
    // The flag records that this box made the pause, so onExit resumes only what was paused here.
    if (bPauseGame && !m_bPausedGame) {
        m_bPausedGame = true;
        director->pause();
        director->setOwnPause(true);
        G_SoundUtil().Pause(true);
    }
    if (!closesOnOutsideTouch()) {
        return;
    }
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        // The bounding box of m_bg is in the coordinates of its parent, this node, so the touch is
        // converted to the same space before the test.
        const engine::Vec2 point = convertToNodeSpace(touch.getLocation());
        if (!m_bg->getBoundingBox().containsPoint(point)) {
            // The delay would never end while the game is paused: then close at once.
            if (engine::Director::getInstance()->isPaused()) {
                close();
            } else {
                scheduleOnce([this] { close(); }, 0.1f, "close");
            }
        }
        // Touches inside the box are claimed as well, so with swallowing on they go no further.
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

void MessageBoxDlg::onExit() {
    if (m_bPausedGame) {
        m_bPausedGame = false;
        engine::Director* director = engine::Director::getInstance();
        director->resume();
        director->setOwnPause(false);
        G_SoundUtil().Resume(true);
    }
    BaseDlg::onExit();
}
