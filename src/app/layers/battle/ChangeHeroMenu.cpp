/*
 * Builds one tappable portrait for each battle hero except the current one, lifts them out of a
 * common foot point and passes the chosen list position to the battle HUD. The constructor creates
 * the entries hidden. Entering the scene focuses the current hero, registers the touch listener
 * and starts the rise. A release is then either matched to an entry or taken as a request to
 * close, and both ways end with the menu leaving its parent.
 */
#include "app/layers/battle/ChangeHeroMenu.h"

#include "app/GameDataManager.h"
#include "app/actor/Hero.h"
#include "app/layers/battle/BattleUIBase.h"
#include "app/scenes/BattleScene.h"
#include "app/utils/LayoutUtils.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

#include <string>

namespace {

constexpr float kPortraitScale = 0.8f;
constexpr float kElasticPeriod = 1;

}  // namespace

engine::Ptr<ChangeHeroMenu> ChangeHeroMenu::create() {
    return engine::make<ChangeHeroMenu>();
}

ChangeHeroMenu::ChangeHeroMenu() {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    m_column = engine::Node::create();
    m_column->setScale(td::GetAutoScale());
    addChild(m_column);

    GameDataManager* battle = GameDataManager::GetInstance();
    const BattleHeroData* current = battle->GetCurHeroData();
    const std::vector<BattleHeroData>& heroes = battle->GetHeros();
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        // The current hero is recognised by address, so GetCurHeroData must point into this same
        // list; a copy with equal contents would not be skipped.
        if (&heroes[i] == current) {
            continue;
        }
        const std::string portrait = heroes[i].heroInfo.head + ".png";
        auto button = engine::ui::Button::create(kEntryImage, kEntryImage);
        button->setTouchEnabled(false);  // the menu's own listener answers the taps
        button->setName("HeroEntry" + std::to_string(i + 1));
        button->setVisible(false);
        const engine::Size size = button->getContentSize();
        auto head = engine::Sprite::create(portrait);
        head->setScale(kPortraitScale);
        head->setPosition(size.width / 2, size.height / 2);
        button->addChild(head, 1);
        auto frame = engine::Sprite::create(kEntryFrame);
        frame->setPosition(size.width / 2, size.height / 2);
        button->addChild(frame, 2);
        // An earlier hero of the list is drawn over a later one.
        m_column->addChild(button, -int(m_entries.size()));
        // The index counts the whole hero list, not the entries: with three heroes and the second
        // one current, the two entries carry 1 and 3.
        m_entries.push_back({button, int(i) + 1});
    }
}

void ChangeHeroMenu::setPosition(float x, float y) {
    m_column->setPosition(x, y);
}

void ChangeHeroMenu::onEnter() {
    engine::Layer::onEnter();
    GameDataManager* battle = GameDataManager::GetInstance();
    Hero* hero = battle->GetCurHero();
    battle->SetFocusNode(hero ? std::dynamic_pointer_cast<FocusNode>(hero->getPtr()) : nullptr);
    if (!m_listener) {
        auto touch = engine::EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        touch->onTouchBegan = [](engine::Touch&, engine::EventTouch&) { return true; };
        // Only the release point counts, so a finger may land anywhere and slide onto an entry.
        // Entries are tested before the rise flag, which lets one be chosen while it is still
        // moving.
        touch->onTouchEnded = [this](engine::Touch& t, engine::EventTouch&) {
            if (const Entry* entry = _EntryAt(t.getLocation())) {
                _Choose(entry->index);
            } else if (m_bRiseOver) {
                removeFromParent();
            }
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(touch, this);
        m_listener = touch;
    }
    _Rise();
}

void ChangeHeroMenu::onExit() {
    if (m_listener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        // Clearing the pointer lets a later onEnter register a fresh listener.
        m_listener = nullptr;
    }
    engine::Layer::onExit();
}

void ChangeHeroMenu::_Rise() {
    for (std::size_t k = 1; k <= m_entries.size(); ++k) {
        const float rise = kRiseBase + kRiseStep * float(k);
        engine::ui::Button* button = m_entries[k - 1].button.get();
        button->stopAllActions();
        // MoveBy is relative, so each entry has to start from the foot; otherwise entering again
        // would add a second rise to the first. Entry 1 travels 15 + 80 = 95 units in about 0.32
        // s, entry 2 travels 175 in about 0.58 s.
        button->setPosition(0, 0);
        button->setVisible(true);
        button->runAction(engine::Sequence::create(
            engine::EaseElasticOut::create(engine::MoveBy::create(rise / kRiseSpeed, {0, rise}),
                                           kElasticPeriod),
            engine::CallFunc::create([this] { m_bRiseOver = true; })));
    }
}

const ChangeHeroMenu::Entry* ChangeHeroMenu::_EntryAt(const engine::Vec2& screenPoint) const {
    for (const Entry& entry : m_entries) {
        if (entry.button->isVisible() &&
            isTouchInNode(*entry.button, entry.button->convertToNodeSpace(screenPoint))) {
            return &entry;
        }
    }
    return nullptr;
}

void ChangeHeroMenu::_Choose(int index) {
    // Holds a reference so that the menu outlives both the HUD call and its own removal from the
    // parent.
    auto keep = getPtr();
    if (auto* scene = dynamic_cast<BattleScene*>(GameSceneBase::GetRunningScene())) {
        if (BattleUIBase* hud = scene->GetUILayer()) {
            hud->ChangeHero(index);
        }
    }
    removeFromParent();
}
