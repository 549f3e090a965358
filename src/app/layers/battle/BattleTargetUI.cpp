/*
 * Builds the goal rows off to the left in the constructor, then moves them with relative actions,
 * so each slide must run at most once. onEnter decides whether a timer or a custom event calls
 * Show; a touch or the optional auto-hide timer leads to Hide. The flags for shown, hiding and
 * hide asked keep these independent triggers from running a slide twice.
 */
#include "app/layers/battle/BattleTargetUI.h"

#include "app/GameDataManager.h"
#include "app/UserDataManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"

namespace {

constexpr const char* kRowBox = "UI/scale9/mubiaodikuang.png";
constexpr const char* kTargetIcon = "#UI/battle/mubiao_icon.png";

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

engine::Ptr<BattleTargetUI> BattleTargetUI::create(const config::MissionTarget& entry) {
    return engine::make<BattleTargetUI>(entry);
}

BattleTargetUI::BattleTargetUI(const config::MissionTarget& entry) : m_data(entry) {
    int i = 0;
    for (const config::TargetLine& item : m_data.items) {
        ++i;
        auto icon = engine::Sprite::create(kTargetIcon);
        auto title = td::CreateLabel(g_LM().getBy(item.title), td::YELLOW, 22, td::OL_BROWN, 2,
                                     std::nullopt, true);
        auto text = td::CreateLabel(g_LM().getBy(item.content), td::WHITE, 22, std::nullopt, 1,
                                    std::nullopt, true);
        const float iconW = icon->getContentSize().width;
        const float titleW = title->getContentSize().width;
        const float textW = text->getContentSize().width;
        auto box = engine::Scale9Sprite::create(kRowBox);
        // The parts start at x = 5 and the box is 20 wider than their sum, which leaves 15 free at
        // the right end.
        box->setContentSize({20 + iconW + titleW + textW, kRowHeight});
        box->setAnchorPoint({0, 0.5f});
        float x = 5;
        for (const engine::Ptr<engine::Node>& part :
             {engine::Ptr<engine::Node>(icon), engine::Ptr<engine::Node>(title),
              engine::Ptr<engine::Node>(text)}) {
            part->setAnchorPoint({0, 0.5f});
            part->setPosition(x, kRowHeight / 2);
            x += part->getContentSize().width;
            box->addChild(part, 1);
        }
        // Rows stack downwards from the panel's origin: the first lies at y = 0, the second at
        // -60, the third at -120.
        box->setPosition(-kSlide, -(i - 1) * kRowGap);
        addChild(box);
        m_rows.push_back(box);
    }
}

void BattleTargetUI::onEnter() {
    engine::Node::onEnter();
    const bool wonBefore = UserDataManager::GetInstance()->GetCityData(m_data.mapId) != nullptr;
    if (m_data.autoShow || wonBefore) {
        scheduleOnce(
            [this] {
                // Here the rows become touchable only together with the slide; in the event branch
                // the touch listener is added at once.
                Show();
                _AddTouch();
            },
            kShowDelay, "targetShow");
    } else {
        // The dispatcher holds this callback, so it captures a weak pointer: the listener neither
        // keeps the panel alive nor calls into one that is gone.
        engine::WeakPtr<engine::Node> weak = getPtr();
        auto listener = dispatcher().addCustomEventListener(
            std::string(td::SHOW_MISSON_TARGET),
            [weak](engine::EventCustom&) {
                if (auto self = std::static_pointer_cast<BattleTargetUI>(weak.lock())) {
                    self->Show();
                }
            },
            1);
        m_listener = listener;
        _AddTouch();
    }
}

void BattleTargetUI::onExit() {
    if (m_listener) {
        // This listener was added with a fixed priority and is not tied to the node, so it has to
        // be removed by hand, unlike the touch listener bound to the panel in _AddTouch.
        dispatcher().removeEventListener(m_listener);
        m_listener = nullptr;
    }
    engine::Node::onExit();
}

void BattleTargetUI::_AddTouch() {
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](engine::Touch& t, engine::EventTouch&) {
        for (const engine::Ptr<engine::Node>& row : m_rows) {
            // The point is converted into the row's own space at the time of the touch, so the
            // sensitive area follows the row while it slides.
            if (isTouchInNode(*row, row->convertToNodeSpace(t.getLocation()))) {
                // Several touches within the 0.1 s wait schedule a single hide.
                if (!m_bHideAsked) {
                    m_bHideAsked = true;
                    scheduleOnce([this] { Hide(); }, 0.1f, "targetHide");
                }
                break;
            }
        }
        return false;  // claims nothing: the touch goes on to the map and the controls
    };
    dispatcher().addEventListenerWithSceneGraphPriority(touch, this);
}

void BattleTargetUI::Show() {
    // The moves are relative, so a second run would push the rows another 800 px to the right. A
    // panel already on its way out is not shown again either.
    if (m_bShown || m_bHiding) {
        return;
    }
    m_bShown = true;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i]->runAction(engine::Sequence::create(
            engine::DelayTime::create(float(i) * kRowDelay),
            engine::EaseBackOut::create(engine::MoveBy::create(kSlideTime, {kSlide, 0}))));
    }
    if (m_data.autoHide) {
        // If a touch has hidden the panel before this timer fires, the guard in Hide makes the
        // late call do nothing.
        scheduleOnce([this] { Hide(); }, kAutoHideDelay, "targetAutoHide");
    }
}

void BattleTargetUI::Hide() {
    if (m_bHiding) {
        return;  // a second hide removes nothing more
    }
    m_bHiding = true;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // All slides take equally long and start in row order, so the last row also finishes last
        // and may remove the panel. With three rows it starts at 0.6 s and ends at 1.1 s.
        const bool last = i + 1 == m_rows.size();
        m_rows[i]->runAction(engine::Sequence::create(
            engine::DelayTime::create(float(i) * kRowDelay),
            engine::EaseBackIn::create(engine::MoveBy::create(kSlideTime, {-kSlide, 0})),
            engine::CallFunc::create([this, last] {
                if (last) {
                    removeFromParent();
                }
            })));
    }
    // Without rows there is no closing callback, so the panel is removed directly.
    if (m_rows.empty()) {
        removeFromParent();
    }
}
