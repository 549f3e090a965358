/*
 * Runs a conveyor belt that deals soldier cards the player puts on the battle map. While started,
 * a repeating timer picks an id from the player's highest unlocked tiers and adds a card inside
 * the clipped belt, where it travels until it is deployed or reaches the end. A card is deployed
 * by dragging it off itself, or by tapping it to take the battle's input focus and then tapping
 * the map. Both ways end in AddSoldier, which checks the cost and the spot, sends an event with
 * the order and removes the card. The belt surface moves in update at the cards' speed.
 */
#include "app/layers/battle/Pipeline.h"

#include "app/layers/battle/DeployChecks.h"

#include "app/actor/ActorManager.h"
#include "app/actor/Home.h"
#include "app/info/ActorInfoManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameEnums.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kBelt = "UI/battle/di.png";
constexpr const char* kStripe = "UI/battle/diwen.png";
constexpr const char* kBeltFrame = "UI/battle/biankuang.png";
constexpr const char* kCardFrame = "UI/battle/touxiangkuang.png";
constexpr const char* kCardGlass = "UI/battle/touxiangdi.png";
constexpr const char* kCardGlow = "UI/battle/xuanzhongfaguangkuang.png";
/// Pixels per second of the cards and the belt surface.
constexpr float kSpeed = Pipeline::kTravel / Pipeline::kTravelTime;

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

// ---- a card -----------------------------------------------------------------------------------------

engine::Ptr<PipeSoldierButton> PipeSoldierButton::create(int soldierId) {
    return engine::make<PipeSoldierButton>(soldierId);
}

// A soldier without a record, or with a record that has no cost, counts as costing 0; an absent
// portrait name falls back to the not-found icon.
PipeSoldierButton::PipeSoldierButton(int soldierId) : m_soldierId(soldierId) {
    setContentSize({kSize, kSize});
    setAnchorPoint({0.5f, 0.5f});
    const engine::Vec2 centre{kSize / 2, kSize / 2};
    std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(soldierId);
    m_cost = info ? info->cost.value_or(0) : 0;

    auto glass = engine::Sprite::create(kCardGlass);
    glass->setPosition(centre);
    addChild(glass, 0);
    const std::string head = info && !info->head.empty() ? info->head + ".png"
                                                         : std::string(td::NOT_FOUND_ICON);
    auto portrait = engine::Sprite::create(head);
    const engine::Size size = portrait->getContentSize();
    // The smaller ratio fits the whole portrait inside the card with 10 to spare, keeping its
    // proportions. An image of zero size is left unscaled, which avoids a division by zero.
    if (size.width > 0 && size.height > 0) {
        portrait->setScale(std::min((kSize - 10) / size.width, (kSize - 10) / size.height));
    }
    portrait->setPosition(centre);
    addChild(portrait, 1);
    auto frame = engine::Sprite::create(kCardFrame);
    frame->setPosition(centre);
    addChild(frame, 2);

    auto force = engine::Sprite::create(std::string(td::FORCE_ICON));
    force->setScale(0.5f);
    force->setPosition(kSize * 0.3f - 12, kSize * 0.8f);
    addChild(force, 3);
    auto cost = td::CreateLabel(td::NumberToText(m_cost), td::WHITE, 16,
                                engine::Color4B{0, 0, 0, 255}, 2);
    cost->setAnchorPoint({0, 0.5f});
    cost->setPosition(kSize * 0.3f, kSize * 0.8f);
    addChild(cost, 3);
}

void PipeSoldierButton::onEnter() {
    engine::Node::onEnter();
    _AddTouch();
}

// A card can leave while it is chosen, for instance when the whole belt goes, so it gives up the
// focus here and map taps are not sent to a card off the screen.
void PipeSoldierButton::onExit() {
    if (m_listener) {
        dispatcher().removeEventListener(m_listener);
        m_listener = nullptr;
    }
    if (m_bActive) {
        GameDataManager::GetInstance()->SetFocusNode(nullptr);
    }
    _RemoveDragMarker();
    engine::Node::onExit();
}

// Measured against where the card is at this moment. Since cards keep travelling, a finger held
// still can begin inside a card and end outside it.
bool PipeSoldierButton::_Inside(const engine::Vec2& worldPoint) const {
    return isTouchInNode(*this, convertToNodeSpace(worldPoint));
}

void PipeSoldierButton::_ShowGlow() {
    if (m_glow) {
        return;
    }
    auto glow = engine::Sprite::create(kCardGlow);
    glow->setPosition(kSize / 2, kSize / 2);
    addChild(glow, 4);
    m_glow = glow;
}

void PipeSoldierButton::_RemoveGlow() {
    if (m_glow) {
        m_glow->removeFromParent();
        m_glow = nullptr;
    }
}

void PipeSoldierButton::_RemoveDragMarker() {
    if (m_dragMarker) {
        m_dragMarker->removeFromParent();
        m_dragMarker = nullptr;
    }
}

void PipeSoldierButton::_AddTouch() {
    // One listener per card: onEnter adds it and onExit clears the pointer, so a card that enters
    // again gets a new one.
    if (m_listener) {
        return;
    }
    auto touch = engine::EventListenerTouchOneByOne::create();
    // A touch that a card accepts goes no further, so it does not also act on what lies below.
    touch->setSwallowTouches(true);
    // A card takes its touches whether or not the rest of the interface is on.
    touch->onTouchBegan = [this](engine::Touch& t, engine::EventTouch&) {
        if (m_gone || !isRunning() || !isVisibleInTree() || !_Inside(t.getLocation())) {
            return false;
        }
        m_bPressed = true;
        _ShowGlow();
        return true;
    };
    touch->onTouchMoved = [this](engine::Touch& t, engine::EventTouch&) {
        // A chosen card is placed by map taps, so it shows no drag marker; without a belt there is
        // no node to hold one.
        if (!m_bEnable || m_bActive || !m_belt) {
            return;
        }
        if (_Inside(t.getLocation())) {
            _RemoveDragMarker();
            return;
        }
        // On the belt panel itself, above the clipping, so it shows beyond the belt.
        td::MoveDragMarker(m_dragMarker, *m_belt, t.getLocation());
    };
    // A release has three outcomes. A card that was already chosen is let go, wherever the finger
    // is; a release outside the card deploys at that point; a release inside chooses the card.
    touch->onTouchEnded = [this](engine::Touch& t, engine::EventTouch&) {
        m_bPressed = false;
        if (!m_bEnable || m_gone) {
            return;
        }
        // Deploying removes the card from its parent, which may drop the last reference to it
        // while this callback is still running.
        auto keep = getPtr();
        GameDataManager* battle = GameDataManager::GetInstance();
        if (m_bActive) {
            battle->SetFocusNode(nullptr);
            return;
        }
        if (!_Inside(t.getLocation())) {
            _RemoveDragMarker();
            AddSoldier(t.getLocation());
            return;
        }
        battle->SetFocusNode(std::dynamic_pointer_cast<FocusNode>(getPtr()));
    };
    touch->onTouchCancelled = [this](engine::Touch&, engine::EventTouch&) {
        m_bPressed = false;
        _RemoveDragMarker();
        // A chosen card keeps its glow when a touch is cancelled, since it still holds the focus.
        if (!m_bActive) {
            _RemoveGlow();
        }
    };
    dispatcher().addEventListenerWithSceneGraphPriority(touch, this);
    m_listener = touch;
}

// While a card is chosen the units on the map take no touches, so that a tap there can mean a
// place to deploy. InactiveFocus gives the touches back.
void PipeSoldierButton::ActiveFocus() {
    GameDataManager::GetInstance()->SetActorCanTouch(false);
    _ShowGlow();
    m_bActive = true;
}

void PipeSoldierButton::InactiveFocus() {
    GameDataManager::GetInstance()->SetActorCanTouch(true);
    _RemoveGlow();
    m_bActive = false;
}

void PipeSoldierButton::DoFocus(const engine::Vec2& screenPoint) {
    // A failed deployment keeps the focus for the next map tap; a good one removes the card.
    AddSoldier(screenPoint);
}

// True only when the order was sent and the card is gone. On a refusal the card stays on the belt
// and keeps travelling.
bool PipeSoldierButton::AddSoldier(const engine::Vec2& screenPoint) {
    if (m_gone) {
        return false;
    }
    _RemoveGlow();
    // 0 means the cost can be met. Any other code refuses the deployment, with one text for too
    // little force and another for every other reason.
    if (const int fault = td::DeployCostError(m_cost); fault != 0) {
        const bool force = fault == td::toInt(td::ErrorCode::FORCE_NOT_ENOUGH);
        td::alert(g_LM().getBy(force ? "a00174" : "a00175"), true);
        return false;
    }
    // There may be no home; the target search then gets an empty position instead of one read
    // through a null pointer.
    Home* home = ActorManager::GetInstance()->FindHome(false);
    std::optional<td::DeployTarget> found =
        td::FindDeployTarget(screenPoint, td::DeploySnap::Always,
                             home ? std::optional(home->getPosition()) : std::nullopt);
    // No message here: without a usable spot the card simply stays.
    if (!found) {
        return false;
    }
    // The target marker where the finger was.
    td::ShowDeployTarget(*found->map, found->touched);
    const engine::Vec2 target = found->target;
    m_lastTarget = target;
    // Only the order is sent. The soldier is neither created nor paid for here, so whoever handles
    // the event must do both from the id and the position.
    engine::Value order = engine::Value::table();
    order.set("type", td::toInt(td::PlayMode::Pipeline));
    order.set("id", m_soldierId);
    order.set("x", target.x);
    order.set("y", target.y);
    td::dispatchEvent(td::ADD_SOLDIER_EVENT, order);
    Disappear();
    return true;
}

// Reached both by deployment and by the end of the travel; the flag makes the second call do
// nothing.
void PipeSoldierButton::Disappear() {
    if (m_gone) {
        return;
    }
    // Set before the removal, so that touches and deployments arriving from now on are refused.
    m_gone = true;
    // The parent may hold the last reference, so the card is kept alive until this method returns.
    auto keep = getPtr();
    stopAllActions();
    _RemoveDragMarker();
    if (m_bActive) {
        GameDataManager::GetInstance()->SetFocusNode(nullptr);
    }
    removeFromParent();
}

// ---- the belt ---------------------------------------------------------------------------------------

engine::Ptr<Pipeline> Pipeline::create() {
    return engine::make<Pipeline>();
}

Pipeline::Pipeline() {
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0.5f, 0.5f});
    // The list is read at creation, not at each deal.
    m_soldierIds = GetSoldierIds();

    auto panel = engine::Scale9Sprite::create(kBelt);
    panel->setContentSize({kWidth, kHeight});
    panel->setAnchorPoint({0, 0});
    addChild(panel, 0);

    // Stripes and cards are children of the clip, so they are cut off at the belt's edges, while
    // the frame lies above both.
    m_clip = engine::ClippingRectangleNode::create({0, 0, kWidth - kClipInset, kHeight});
    addChild(m_clip, 1);
    // Stripes are stored from left to right, one gap apart, and each position is that of the
    // stripe's right edge. The wrapping in update depends on this order.
    for (int i = 0; i < PatternCount; ++i) {
        auto stripe = engine::Sprite::create(kStripe);
        stripe->setAnchorPoint({1, 0.5f});
        stripe->setPosition(kFirstPattern + float(i) * PatternGap, kHeight / 2);
        m_clip->addChild(stripe, 0);
        m_stripes.push_back(stripe);
    }
    auto frame = engine::Sprite::create(kBeltFrame);
    frame->setPosition(kWidth / 2, kHeight / 2);
    addChild(frame, 2);
}

Pipeline::~Pipeline() {
    Stop();
}

// Entering moves the surface but deals nothing until Start is called. A win or a loss ends the
// dealing only; cards already on the belt travel on.
void Pipeline::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
    m_listeners.add(std::string(td::FIGHT_WIN), [this](engine::EventCustom&) { Stop(); });
    m_listeners.add(std::string(td::FIGHT_LOSE), [this](engine::EventCustom&) { Stop(); });
}

void Pipeline::onExit() {
    // Leaving the screen drops the timer, so dealing needs a new Start after the belt enters
    // again.
    Stop();
    m_listeners.removeAll(this);
    unscheduleUpdate();
    engine::Node::onExit();
}

std::vector<int> Pipeline::GetSoldierIds() {
    return HighestTiers(ActorInfoManager::GetInstance()->GetUnlockedRoleIds());
}

// An id is type x 100 + tier. From 101, 102, 103 and 201, 102 drops 101 and 103 drops 101 and 102,
// which leaves 103 and 201. Only tiers 1 and 2 are ever dropped, so a tier above 3 does not remove
// tier 3.
std::vector<int> Pipeline::HighestTiers(const std::vector<int>& unlocked) {
    std::vector<int> ids = unlocked;
    auto drop = [&ids](int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); };
    // Walks the input while erasing from the copy, so the loop's own list never changes; dropping
    // an id that is absent has no effect.
    for (int id : unlocked) {
        // Rounding yields the type as long as the last two digits are below 50: 103 gives 1, while
        // 150 would give 2.
        const int type = int(std::lround(double(id) / 100));
        const int role = id % 100;
        if (role >= 2) {
            drop(type * 100 + 1);
        }
        if (role > 2) {
            drop(type * 100 + 2);
        }
    }
    return ids;
}

void Pipeline::Start() {
    // A second Start while the timer runs changes nothing, so cards never come from two timers at
    // once.
    if (m_timer.valid() && scheduler()->isScheduled(m_timer)) {
        return;
    }
    if (m_soldierIds.empty()) {
        engine::log::warn("conveyor: the player has no soldier to deal");
        return;
    }
    // The timer holds the belt weakly, so it does not keep it alive, and a tick after the belt is
    // gone does nothing.
    engine::WeakPtr<engine::Node> weak = getPtr();
    m_timer = scheduler()->schedule(
        [weak](float) {
            if (auto self = std::dynamic_pointer_cast<Pipeline>(weak.lock())) {
                self->_Deal();
            }
        },
        m_timeGap);
}

// May be called any number of times, as the win, the loss, onExit and the destructor do; the
// cleared handle makes later calls do nothing. The director is tested because it may already be
// gone when the belt is destroyed.
void Pipeline::Stop() {
    if (m_timer.valid()) {
        if (engine::Director* director = engine::Director::getInstance()) {
            director->getScheduler()->unschedule(m_timer);
        }
        m_timer = {};
    }
}

void Pipeline::_Deal() {
    if (m_soldierIds.empty()) {
        return;
    }
    // The highest index, so the draw stays within the list. Nothing prevents the same soldier from
    // coming twice in a row.
    const int last = int(m_soldierIds.size()) - 1;
    AddPipeSoldierBtn(m_soldierIds[std::size_t(GameDataManager::GetInstance()->GetRandom().nextInt(0, last))]);
}

void Pipeline::AddPipeSoldierBtn(int soldierId) {
    if (!ActorInfoManager::GetInstance()->GetSoldierInfo(soldierId)) {
        engine::log::warn("conveyor: soldier {} has no record; no card is dealt", soldierId);
        return;
    }
    auto card = PipeSoldierButton::create(soldierId);
    card->SetUILayer(m_uiLayer);
    // The card hangs its drag marker on the belt, so without this link a drag would show none.
    card->SetBelt(this);
    card->setPosition(kCardStart, kHeight / 2);
    m_clip->addChild(card, 1);
    // The action belongs to the card, so the plain pointer is valid whenever it runs; an owning
    // pointer would tie card and action in a cycle that keeps both alive.
    PipeSoldierButton* raw = card.get();
    auto travel = engine::Sequence::create(engine::MoveBy::create(kTravelTime, {kTravel, 0}),
                                           engine::CallFunc::create([raw] { raw->Disappear(); }));
    card->runAction(travel);
}

std::vector<PipeSoldierButton*> Pipeline::GetCards() const {
    std::vector<PipeSoldierButton*> cards;
    // The clip also holds the stripes, which the cast leaves out.
    for (const auto& child : m_clip->getChildren()) {
        if (auto* card = dynamic_cast<PipeSoldierButton*>(child.get())) {
            cards.push_back(card);
        }
    }
    return cards;
}

void Pipeline::update(float dt) {
    // The belt surface moves with the cards; a stripe at the right end goes in behind the
    // leftmost one, so the stripes make an endless band.
    const float step = kSpeed * dt;
    for (const auto& stripe : m_stripes) {
        stripe->setPositionX(stripe->getPositionX() + step);
    }
    // The starting place of the last stripe, which therefore wraps on the first update.
    const float end = kFirstPattern + float(PatternCount - 1) * PatternGap;
    for (std::size_t i = 0; i < m_stripes.size(); ++i) {
        if (m_stripes[i]->getPositionX() >= end) {
            // The following stripe in the ring is the leftmost one: the last stripe goes behind
            // the first, later the one before last goes behind the last. Placing it from that
            // neighbour, not from a fixed point, keeps the gap even however far the step overshot
            // the end.
            const auto& next = m_stripes[(i + 1) % m_stripes.size()];
            m_stripes[i]->setPositionX(next->getPositionX() - PatternGap);
        }
    }
}
