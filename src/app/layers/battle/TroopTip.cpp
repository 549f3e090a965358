/*
 * Runs the countdown marker of a coming wave and its twin at the screen's edge. AddToMap() checks
 * the path point, hangs the marker on the map and, if a battle HUD is running, builds the hidden
 * twin on the HUD's root; onEnter() then starts the touches and the countdown. update() first
 * moves or hides the twin, then advances the elapsed time both rings show, until _Over() reports
 * the wave and schedules the removal. The twin and both lists are children of the map or the HUD,
 * not of the marker, so RemoveOther() has to take them away.
 */
#include "app/layers/battle/TroopTip.h"

#include "app/GameDataManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/layers/battle/BattleUIBase.h"
#include "app/scenes/BattleScene.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace {

constexpr const char* kBody = "#UI/battle/combat.png";
constexpr const char* kFlyBody = "#UI/battle/flayTag.png";
constexpr const char* kLight = "#UI/battle/combatLight.png";
constexpr const char* kFlyLight = "#UI/battle/flayTagLight.png";
constexpr const char* kArrow = "#UI/battle/arrow.png";
constexpr const char* kRing = "#UI/battle/progress.png";
constexpr const char* kListPanel = "UI/scale9/shang_dikuang.png";
/// How far from the body's centre the arrow stands.
constexpr float kArrowRadius = 36;
/// The pulse: up to 1.1, down to 0.95, 0.6 s each way.
constexpr float kPulseTime = 0.6f;

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

// The one gate for both touch listeners: while the game data manager says no, neither the marker
// nor its twin claims a touch.
bool actorsTakeTouches() {
    return GameDataManager::GetInstance()->GetActorCanTouch();
}

// Runs until the node goes. It is given the body alone, so the ring and the arrow around it keep
// their size.
void pulse(engine::Node& node) {
    node.runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kPulseTime, 1.1f),
                                 engine::ScaleTo::create(kPulseTime, 0.95f))));
}

/// The arrow at `rotation` degrees, placed around `centre` in the direction it points.
void aimArrow(engine::Node& arrow, engine::Vec2 centre, float rotation) {
    // Rotation is clockwise from straight up, so sine gives x and cosine gives y, the reverse of
    // the usual pairing. At 90 degrees the arrow stands 36 to the right of the centre, at -90 it
    // stands 36 to the left, and at 0 right above it.
    const float radians = rotation * std::numbers::pi_v<float> / 180;
    arrow.setRotation(rotation);
    arrow.setPosition(centre.x + kArrowRadius * std::sin(radians),
                      centre.y + kArrowRadius * std::cos(radians));
}

engine::Ptr<engine::ProgressTimer> makeRing() {
    auto ring = engine::ProgressTimer::create(engine::Sprite::create(kRing));
    ring->setType(engine::ProgressTimer::Type::Radial);
    ring->setPercentage(0);
    return ring;
}

/// A body, its ring behind it and its arrow, centred in a node of the ring's size.
engine::Ptr<engine::Node> makeFigure(bool fly, engine::Ptr<engine::Sprite>& body,
                                     engine::Ptr<engine::ProgressTimer>& ring,
                                     engine::Ptr<engine::Sprite>& arrow) {
    // The three parts come back through the reference parameters, because the caller goes on
    // turning the arrow and filling the ring. The arrow gets no position here; _UpdateCopy() aims
    // it whenever the figure shows.
    auto figure = engine::make<engine::Node>();
    ring = makeRing();
    body = engine::Sprite::create(fly ? kFlyBody : kBody);
    arrow = engine::Sprite::create(kArrow);
    const engine::Size size = ring->getContentSize();
    figure->setContentSize(size);
    figure->setAnchorPoint({0.5f, 0.5f});
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    ring->setPosition(centre);
    body->setPosition(centre);
    figure->addChild(ring, 0);
    figure->addChild(body, 1);
    figure->addChild(arrow, 2);
    return figure;
}

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return {size.width / 2, size.height / 2};
}

/// The HUD's root of the running battle scene, or null.
engine::Node* hudRoot() {
    // A running scene of another kind makes the cast give null, and the marker then works without
    // an edge indicator.
    auto* scene = dynamic_cast<BattleScene*>(GameSceneBase::GetRunningScene());
    BattleUIBase* hud = scene ? scene->GetUILayer() : nullptr;
    return hud ? hud->GetUIRoot() : nullptr;
}

}  // namespace

engine::Ptr<TroopTip> TroopTip::create(const TroopTipInfo& info) {
    return engine::make<TroopTip>(info);
}

TroopTip::TroopTip(TroopTipInfo info) : m_info(std::move(info)) {
    setName("TroopTip");
    m_ring = makeRing();
    m_body = engine::Sprite::create(m_info.bFly ? kFlyBody : kBody);
    m_light = engine::Sprite::create(m_info.bFly ? kFlyLight : kLight);
    m_arrow = engine::Sprite::create(kArrow);
    const engine::Size size = m_ring->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    const engine::Vec2 centre = centreOf(*this);
    // The arrow is left out of this loop because aimArrow() places it on its circle round the
    // centre.
    for (engine::Node* part : {static_cast<engine::Node*>(m_ring.get()),
                               static_cast<engine::Node*>(m_light.get()),
                               static_cast<engine::Node*>(m_body.get())}) {
        part->setPosition(centre);
    }
    m_light->setVisible(false);
    // The light lies under the ring and the body, and is seen only while the marker's own list is
    // open.
    addChild(m_light, -1);
    addChild(m_ring, 0);
    addChild(m_body, 1);
    addChild(m_arrow, 2);
    aimArrow(*m_arrow, centre, ArrowRotation(m_info.dir));
    pulse(*m_body);
}

float TroopTip::ArrowRotation(int dir) {
    // Codes run clockwise in steps of 45 degrees from left: 0 gives -90 (left), 2 gives 0 (up), 4
    // gives 90 (right) and 7 gives 225 (down-left).
    return -90.f + 45.f * float(dir);
}

float TroopTip::AngleTowards(engine::Vec2 from, engine::Vec2 to) {
    // The arguments are x before y on purpose: that turns the usual angle from the x axis,
    // counter-clockwise, into one from straight up, clockwise. A vector (10, 0) gives 90 and (0,
    // -10) gives 180, which is what aimArrow() expects.
    return std::atan2(to.x - from.x, to.y - from.y) * 180 / std::numbers::pi_v<float>;
}

std::optional<engine::Vec2> TroopTip::EdgePosition(engine::Vec2 p, engine::Size screen,
                                                   float uiScale) {
    // The borders count as on screen, so a marker exactly on the edge has no indicator.
    if (p.x >= 0 && p.x <= screen.width && p.y >= 0 && p.y <= screen.height) {
        return std::nullopt;
    }
    // The margin is held to half the width on both sides, so left can't exceed right on a very
    // narrow screen; std::clamp requires its bounds in order.
    const float margin = kEdgeMargin * uiScale;
    const float left = std::min(margin, screen.width / 2);
    const float right = std::max(screen.width - margin, screen.width / 2);
    // On a 960 x 640 screen at scale 1 the limits are x 50 to 910 and y 160 to 544, so a marker at
    // (1200, 700) puts the indicator at (910, 544). Both axes are held to the limits even if only
    // one is off screen: (-30, 100) gives (50, 160).
    return engine::Vec2{std::clamp(p.x, left, right),
                        std::clamp(p.y, kBandLow * screen.height, kBandHigh * screen.height)};
}

bool TroopTip::AddToMap(native::CGameTileMap* map) {
    if (!map) {
        return false;
    }
    const std::vector<int> keys = map->GetMapPath(m_info.pathID);
    // The test for less than 1 must come first: a negative index cast to size_t would become huge.
    // An empty path fails here for every index.
    if (m_info.pathIndex < 1 || std::size_t(m_info.pathIndex) > keys.size()) {
        const std::string message = "TroopTip position error,pathId:" +
                                    std::to_string(m_info.pathID) +
                                    ",pathIndex:" + std::to_string(m_info.pathIndex);
        td::alertDebug(message);  // the platform log and, in a debug build, a toast
        return false;
    }
    // Path points are counted from 1 and the vector from 0. Each key packs a tile position, which
    // GetPointForInt() unpacks.
    const engine::Vec2 tile =
        native::PulibcFunc::GetInstance()->GetPointForInt(keys[std::size_t(m_info.pathIndex) - 1]);
    // The tile's centre: the lower-left corner plus half a tile.
    setPosition(map->GetPixelPosFromTilePos({tile.x + 0.5f, tile.y + 0.5f}));
    map->addChild(getPtr(), td::toInt(td::InMapZOrder::UI));
    m_bPlaced = true;

    // The twin hangs on the HUD so that the map's scrolling and scale don't touch it. Without a
    // HUD the marker is still placed and true is returned.
    if (engine::Node* root = hudRoot()) {
        m_copy = makeFigure(m_info.bFly, m_copyBody, m_copyRing, m_copyArrow);
        m_copy->setName("TroopTipCopy");
        m_copy->setScale(td::GetAutoScale());
        m_copy->setVisible(false);
        pulse(*m_copyBody);
        // Behind the HUD's controls.
        root->addChild(m_copy, -1);
        m_copyTouch = engine::EventListenerTouchOneByOne::create();
        m_copyTouch->setSwallowTouches(true);
        m_copyTouch->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
            // A hidden indicator must not claim touches, since its node stays in the HUD at its
            // last position.
            if (!actorsTakeTouches() || !m_copy || !m_copy->isVisible()) {
                return false;
            }
            // With the list open a touch anywhere is claimed, so a tap beside the list closes it
            // too.
            return m_bCopyListOpen ||
                   isTouchInNode(*m_copy, m_copy->convertToNodeSpace(touch.getLocation()));
        };
        // The twin acts when the finger lifts, unlike the marker itself, which acts as soon as it
        // is touched.
        m_copyTouch->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) {
            if (m_bCopyListOpen) {
                CloseCopyList();
            } else {
                OpenCopyList();
            }
        };
        dispatcher().addEventListenerWithSceneGraphPriority(m_copyTouch, m_copy.get());
    }
    return true;
}

void TroopTip::onEnter() {
    engine::Node::onEnter();
    td::UIEffectOptions once;
    once.pos = centreOf(*this);
    td::CreateUIEffect(this, kEnterEffect, once);
    _AddTouches();
    scheduleUpdate();
    // A wait of 10 makes the scene's end time 12, so this marker reports first. A negative wait
    // leaves the scene's time alone; a wait of 0 sets it to 2, though update() runs no countdown
    // for it.
    if (m_info.waitTime >= 0) {
        GameDataManager::GetInstance()->SetEndTime(m_info.waitTime + TIMEOFFSET);
    }
}

void TroopTip::onExit() {
    // Detaching the marker does not detach the lists and the twin, because they hang on other
    // parents.
    RemoveOther();
    engine::Node::onExit();
}

void TroopTip::_AddTouches() {
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    // The list opens or closes on touch-down. A hit is claimed and reported to the guide; a miss
    // returns false, so the touch can still reach the map.
    touch->onTouchBegan = [this](engine::Touch& t, engine::EventTouch&) {
        if (!actorsTakeTouches()) {
            return false;
        }
        if (isTouchInNode(*this, convertToNodeSpace(t.getLocation()))) {
            td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::BattleScene));
            if (m_bListOpen) {
                CloseList();
            } else {
                OpenList();
            }
            return true;
        }
        if (m_bListOpen) {
            CloseList();  // and the touch goes on to what lies below
        }
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(touch, this);
}

void TroopTip::update(float dt) {
    // Done before the pause test, so the indicator keeps following the marker while the scene is
    // paused and the countdown stands still.
    _UpdateCopy();
    GameSceneBase* scene = GameSceneBase::GetRunningScene();
    if ((scene && scene->IsPause()) || m_info.waitTime <= 0 || m_bOver) {
        return;
    }
    // Clamping to the wait keeps the ring at 100 percent at the most, even after a long frame.
    // With a wait of 20, 5 elapsed seconds show as 25 percent.
    m_elapsed = std::clamp(m_elapsed + double(dt), 0.0, m_info.waitTime);
    m_ring->setPercentage(GetPercentage());
    if (m_elapsed >= m_info.waitTime) {
        _Over();
    }
}

float TroopTip::GetPercentage() const {
    return m_info.waitTime > 0 ? float(m_elapsed / m_info.waitTime * 100) : 0.f;
}

void TroopTip::_Over() {
    m_bOver = true;
    // Stops the indicator's updates along with the countdown, so it keeps its last place and fill
    // for the 0.1 s that remain.
    unscheduleUpdate();
    engine::Value payload = engine::Value::table();
    payload.set("index", m_info.index);
    td::dispatchEvent(td::TROOP_TIME_OVER, payload);
    scheduleOnce(
        [this] {
            // removeFromParent() may drop the last reference to the marker while this lambda is
            // still running on it; keep holds it until the end. The removal leads to onExit() and
            // RemoveOther() again, which finds nothing left to do.
            auto keep = getPtr();
            RemoveOther();
            removeFromParent();
        },
        kRemoveDelay, "troopTipGone");
}

engine::Vec2 TroopTip::GetScreenPoint() const {
    // The position is in the parent's space, so the parent converts it. Before the marker is
    // placed there is no parent, and the raw position is returned.
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

void TroopTip::_UpdateCopy() {
    if (!m_copy || !m_copy->getParent()) {
        return;
    }
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 marker = GetScreenPoint();
    const std::optional<engine::Vec2> edge = EdgePosition(marker, screen, td::GetAutoScale());
    if (!edge) {
        // On screen: the indicator hides; its open list stays until tapped or the marker goes.
        m_copy->setVisible(false);
        return;
    }
    // The effect plays only on the change from hidden to shown, so once each time the marker
    // leaves the screen, not on every frame.
    if (!m_copy->isVisible()) {
        m_copy->setVisible(true);
        td::UIEffectOptions once;
        once.pos = centreOf(*m_copy);
        td::CreateUIEffect(m_copy.get(), kEnterEffect, once);
    }
    // The edge point is in screen space and has to be brought into the HUD root's space. The arrow
    // below is aimed with both points still in screen space.
    m_copy->setPosition(m_copy->getParent()->convertToNodeSpace(*edge));
    aimArrow(*m_copyArrow, centreOf(*m_copy), AngleTowards(*edge, marker));
    m_copyRing->setPercentage(GetPercentage());
}

engine::Ptr<engine::Node> TroopTip::_CreateList(bool pointerLeft) const {
    auto panel = engine::Scale9Sprite::create(kListPanel);
    panel->setContentSize({kListWidth, kListHeight});
    auto title = td::CreateLabel(g_LM().getBy("a00117"), td::YELLOW, 18, td::OL_BROWN, 2);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(kListWidth / 2, kListHeight - 22);
    panel->addChild(title, 1);
    auto line = engine::DrawNode::create();
    line->drawLine({16, kListHeight - 42}, {kListWidth - 16, kListHeight - 42},
                   engine::Color4F{0.78f, 0.63f, 0.38f, 1.f}, 2);
    panel->addChild(line, 1);
    // The first row's centre is at 200 - 42 - 20 - 4 = 134 and each next one is 40 lower: 94, 54,
    // 14.
    float y = kListHeight - 42 - kRowGap / 2 - 4;
    for (const TipMonster& entry : m_info.monstInfo) {
        std::optional<MonsterInfo> monster = ActorInfoManager::GetInstance()->GetMonsterInfo(entry.monstId);
        // An unknown monster is logged and skipped before y moves, so it leaves no gap between the
        // rows.
        if (!monster) {
            engine::log::warn("wave marker: monster {} is not in the monster table", entry.monstId);
            continue;
        }
        float x = 20;
        if (auto icon = td::CreateCareerIcon(monster->career)) {
            // At half scale the icon is width / 2 wide, so a quarter of the full width puts its
            // left edge at x. A 48 wide icon is centred at 32 and the text starts at 20 + 24 + 8 =
            // 52; without an icon the text starts at 20.
            icon->setScale(0.5f);
            icon->setPosition(x + icon->getContentSize().width / 4, y);
            panel->addChild(icon, 1);
            x += icon->getContentSize().width / 2 + 8;
        }
        auto row = td::CreateLabel(monster->name + " x" + std::to_string(entry.monstNum), td::WHITE,
                                   18);
        row->setAnchorPoint({0, 0.5f});
        row->setPosition(x, y);
        panel->addChild(row, 1);
        y -= kRowGap;
    }
    // The pointer on the edge that faces the marker, pointing at it.
    auto pointer = engine::Sprite::create(kArrow);
    // The same rotation convention as aimArrow(): -90 points left, 90 points right. The pointer
    // stands 8 outside the panel's edge.
    pointer->setRotation(pointerLeft ? -90.f : 90.f);
    pointer->setPosition(pointerLeft ? -8.f : kListWidth + 8, kListHeight / 2);
    panel->addChild(pointer, 2);
    return panel;
}

void TroopTip::OpenList() {
    engine::Node* map = getParent();
    if (m_bListOpen || !map) {
        return;
    }
    m_bListOpen = true;
    m_light->setVisible(true);
    const float screenMiddle = engine::Director::getInstance()->getVisibleSize().width / 2;
    // A marker in the left half gets its list on the right, and the reverse, so the list opens
    // towards the middle of the screen. The side is chosen once, on opening.
    const bool toTheRight = GetScreenPoint().x < screenMiddle;
    m_list = _CreateList(toTheRight);
    m_list->setName("TroopTipList");
    // Shown at the UI scale whatever the map's own scale.
    const float mapScale = map->convertToWorldSpace({1, 0}).x - map->convertToWorldSpace({0, 0}).x;
    // The list is a child of the map and inherits its scale, so that scale is divided out: UI
    // scale 1 on a map at 0.5 gives a list scale of 2. A measured scale of 0 or less counts as 1
    // and avoids the division by zero.
    m_list->setScale(td::GetAutoScale() / (mapScale > 0 ? mapScale : 1.f));
    m_list->setPosition(getPositionX() + (toTheRight ? kListOffset : -kListOffset), getPositionY());
    map->addChild(m_list, getLocalZOrder());
}

// Can be called when no list is open, which RemoveOther() relies on.
void TroopTip::CloseList() {
    m_bListOpen = false;
    if (m_light) {
        m_light->setVisible(false);
    }
    if (m_list) {
        m_list->removeFromParent();
        m_list = nullptr;
    }
}

void TroopTip::OpenCopyList() {
    engine::Node* root = m_copy ? m_copy->getParent() : nullptr;
    if (m_bCopyListOpen || !root) {
        return;
    }
    m_bCopyListOpen = true;
    const float scale = td::GetAutoScale();
    // The offset is worked out in screen space and converted back afterwards, so 160 x UI scale
    // holds whatever the HUD root's own transform is. The list is placed once and does not follow
    // the indicator as it slides along the edge.
    const engine::Vec2 at = m_copy->getParent()->convertToWorldSpace(m_copy->getPosition());
    const bool toTheRight = at.x < engine::Director::getInstance()->getVisibleSize().width / 2;
    m_copyList = _CreateList(toTheRight);
    m_copyList->setName("TroopTipCopyList");
    m_copyList->setScale(scale);
    const engine::Vec2 centre{at.x + (toTheRight ? 1 : -1) * kCopyListOffset * scale, at.y};
    m_copyList->setPosition(root->convertToNodeSpace(centre));
    root->addChild(m_copyList, m_copy->getLocalZOrder() + 1);
}

void TroopTip::CloseCopyList() {
    m_bCopyListOpen = false;
    if (m_copyList) {
        m_copyList->removeFromParent();
        m_copyList = nullptr;
    }
}

// Each pointer is cleared as its node goes, so a second call does nothing. _Over() and onExit()
// both come through here.
void TroopTip::RemoveOther() {
    CloseList();
    CloseCopyList();
    if (m_copy) {
        if (m_copyTouch) {
            // The listener's callbacks hold a bare pointer to this marker, so it has to go before
            // the marker does.
            dispatcher().removeEventListener(m_copyTouch);
            m_copyTouch = nullptr;
        }
        m_copy->removeFromParent();
        m_copy = nullptr;
    }
}
