/*
 * Draws a hero skill as a framed icon and turns taps into casts. Once a frame the button copies
 * the skill's cool-down times into its own fields, and the shade, the label and the tap handling
 * work from those copies. A tap either casts directly or makes the button the battle's focus node;
 * DoFocus then stores the chosen spot and starts the cast. Both ways meet in Cast, which ends in
 * castNow, at once or after the range circle. Between these steps only the skill id and the stored
 * target are carried, so a cast doesn't depend on the button still existing.
 */
#include "app/layers/battle/SkillButton.h"

#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Hero.h"
#include "app/actor/Home.h"
#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/layers/battle/BattleUIBase.h"
#include "app/layers/battle/MagicBannerLayer.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/BattleScene.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "native/CGameTileMap.h"
#include "pb/AchievementProto.pb.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kIconShare = 0.9f;
constexpr float kPressedScale = 0.9f;
constexpr float kLabelScale = 0.8f;
constexpr float kRangeScale = 2;
// Keys for g_LM().getBy, not display text.
constexpr const char* kAimHint = "a00217";
constexpr const char* kSpotRefused = "a00367";

// Null when the running scene is missing or isn't a BattleScene, so callers test the result before
// they show anything.
BattleUIBase* runningHud() {
    auto* scene = dynamic_cast<BattleScene*>(GameSceneBase::GetRunningScene());
    return scene ? scene->GetUILayer() : nullptr;
}

/// The steps of a cast after the range circle: the hero's magic, its flash, the record's
/// cool-down, the banner with the buttons locked meanwhile, and the report.
void castNow(int skillId) {
    // Everything is looked up afresh, because the range circle may have delayed this call and the
    // hero or the battle may have changed since the tap.
    GameDataManager* battle = GameDataManager::GetInstance();
    Hero* hero = battle->GetCurHero();
    SkillManager* skills = hero ? hero->GetSkillManager() : nullptr;
    if (battle->IsGameOver() || !hero || hero->IsDead() || !skills || !skills->GetSkill(skillId)) {
        engine::log::info("skill {}: no living hero with it on the map; the cast is dropped",
                          skillId);
        return;
    }
    hero->SetCurSkill(skillId, true);
    if (engine::Ptr<EffectBase> flash =
            EffectManager::GetInstance()->CreateEffect(SkillButton::kCastEffect)) {
        flash->AddToActor(hero);
    }
    if (BattleHeroData* record = battle->GetCurHeroData()) {
        (*record->skillCD)[skillId].time = 0;
    }
    // Payload 0 locks and 1 unlocks. The lock goes out before the banner exists, and exactly one
    // unlock has to follow it: from the banner's callback or from the branch without a parent.
    td::dispatchEvent(td::ENABLE_SKILL_BTN, 0);
    auto banner = MagicBannerLayer::create(
        skillId, [] { td::dispatchEvent(td::ENABLE_SKILL_BTN, 1); });
    // Outside a battle HUD the banner hangs on the running scene instead, so its end callback
    // still has a node to run on.
    engine::Node* parent = runningHud();
    if (!parent) {
        parent = engine::Director::getInstance()->getRunningScene();
    }
    if (parent) {
        parent->addChild(banner, MagicBannerLayer::kHudZ);
    } else {
        td::dispatchEvent(td::ENABLE_SKILL_BTN, 1);  // no banner can run: nothing stays locked
    }
    auto report = std::make_shared<korvat::AddByTypeRequest>();
    report->set_type(SkillButton::kCastAchievement);
    TDHttpRequest::getInstance()->SendPrivate(MsgRecord{td::RequestID::UpAchieventment, report, {}});
}

}  // namespace

engine::Ptr<SkillButton> SkillButton::create(const std::shared_ptr<SkillBase>& skill,
                                             bool isWeapon) {
    if (!skill) {
        return nullptr;
    }
    // The constructor copes with a missing record by using fallbacks; this check keeps such a
    // button from being handed out here.
    if (!SkillInfoManager::GetInstance()->GetInfo(skill->GetID())) {
        engine::log::warn("skill {} has no record; it gets no button", skill->GetID());
        return nullptr;
    }
    return engine::make<SkillButton>(skill, isWeapon);
}

// The skill is held weakly, so the button doesn't prolong its life. The id is copied because casts
// and HUD messages need it without the object.
SkillButton::SkillButton(const std::shared_ptr<SkillBase>& skill, bool isWeapon)
    : m_skill(skill), m_iSkillId(skill ? skill->GetID() : 0), m_bWeapon(isWeapon) {
    setTexture(kFrame);
    setAnchorPoint({0.5f, 0.5f});
    // With the cascade off, the grey set by setEnable tints the frame and leaves the icon, shade
    // and label in their own colours.
    setCascadeColorEnabled(false);
    const engine::Size size = getContentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    const std::optional<SkillInfo> info = SkillInfoManager::GetInstance()->GetInfo(m_iSkillId);
    m_bNeedTarget = info && info->type == td::SkillType::FixedMagic;
    const std::string iconFile = (info ? info->icon : std::string()) + ".png";

    auto icon = engine::Sprite::create(iconFile);
    const float iconWidth = icon->getContentSize().width;
    // Fits the icon to 90% of the frame's width: a frame 100 wide and an icon 120 wide give 100 *
    // 0.9 / 120 = 0.75. An image of zero width keeps scale 1 and avoids the division.
    const float iconScale = iconWidth > 0 ? size.width * kIconShare / iconWidth : 1.f;
    icon->setScale(iconScale);
    icon->setPosition(centre);
    addChild(icon, 1);
    m_icon = icon;

    // A second, darkened copy of the icon lies exactly over the first, so the radial timer appears
    // to shade the icon itself. Both need the same scale and position.
    auto shadeImage = engine::Sprite::create(iconFile);
    shadeImage->setColor(td::BTN_PRESSED_COLOR);
    m_shade = engine::ProgressTimer::create(shadeImage);
    m_shade->setType(engine::ProgressTimer::Type::Radial);
    m_shade->setReverseDirection(true);
    m_shade->setScale(iconScale);
    m_shade->setPosition(centre);
    addChild(m_shade, 2);

    m_cdLabel = td::CreateBMF("", kLabelFont, kLabelScale);
    m_cdLabel->setPosition(centre);
    m_cdLabel->setVisible(false);
    addChild(m_cdLabel, 3);

    auto select = engine::Scale9Sprite::create(kSelectFrame, engine::Rect{16, 16, 16, 16});
    select->setContentSize({size.width + 10, size.height + 10});
    select->setAnchorPoint({0.5f, 0.5f});
    select->setPosition(centre);
    select->setVisible(false);
    addChild(select, 4);
    m_selectFrame = select;

    if (isWeapon) {
        auto mark = engine::Sprite::create(kWeaponMark);
        mark->setPosition(size.width / 2, -mark->getContentSize().height / 2);
        addChild(mark, 0);
    }
    // Fills the shade and label before the first frame. No ready flash can come from this call,
    // since the button isn't running yet.
    _Refresh();
}

void SkillButton::onEnter() {
    engine::Sprite::onEnter();
    scheduleUpdate();
    // One listener per stay in the scene; onExit clears the pointer so that the next onEnter
    // registers again.
    if (m_listener) {
        return;
    }
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch& t, engine::EventTouch&) {
        if (!g_MC().GetEnableUI() || !isRunning() || !isVisibleInTree() ||
            !isTouchInNode(*this, convertToNodeSpace(t.getLocation()))) {
            return false;
        }
        // A locked button skips the pressed look but still claims the touch, so the tap doesn't
        // fall through to what lies beneath.
        if (m_iEnable >= 0) {
            setScale(kPressedScale);
        }
        return true;
    };
    touch->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) {
        setScale(1);
        _OnTap();
    };
    touch->onTouchCancelled = [this](engine::Touch&, engine::EventTouch&) { setScale(1); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touch, this);
    m_listener = touch;
}

void SkillButton::onExit() {
    if (m_listener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener = nullptr;
    }
    // A button taken off while aiming gives the focus (and the units' taps) back.
    if (m_bTargeting) {
        GameDataManager* battle = GameDataManager::GetInstance();
        // Clears the battle's focus only if this button still holds it. If another node has taken
        // over, just this button's own aiming state is undone and the other keeps its focus.
        if (battle->GetFocusNode().get() == static_cast<FocusNode*>(this)) {
            battle->SetFocusNode(nullptr);
        } else {
            InactiveFocus();
        }
    }
    unscheduleUpdate();
    engine::Sprite::onExit();
}

void SkillButton::update(float) {
    _Refresh();
}

void SkillButton::_Refresh() {
    std::shared_ptr<SkillBase> skill = m_skill.lock();
    if (!skill) {
        return;
    }
    m_fCD = skill->GetCD();
    m_fCDTime = skill->GetCDTime();
    // GetCDTime counts up towards GetCD. With a cool-down of 10 and a time of 4, 6 seconds are
    // left, the shade covers 60% and the label reads 6. At 0.5 left the label reads 0 and stays
    // visible until nothing is left.
    const double left = m_fCD - m_fCDTime;
    const float before = m_shade->getPercentage();
    const float now = m_fCD > 0 ? float(std::clamp(left / m_fCD * 100, 0.0, 100.0)) : 0.f;
    m_shade->setPercentage(now);
    m_cdLabel->setString(std::to_string(int(std::trunc(left))));
    m_cdLabel->setVisible(left > 0);
    // Compares the old shade with the new one, so the flash plays on the step from cooling to
    // ready and not on each later frame.
    if (before > 0 && now <= 0 && isRunning()) {
        td::UIEffectOptions flash;
        flash.zorder = 5;
        td::CreateUIEffect(this, kReadyFlash, flash);
        ++m_iFlashes;
    }
}

void SkillButton::setEnable(bool enabled) {
    // Two locks take the counter from 0 to -2; one unlock brings it to -1, still grey, and the
    // second restores white.
    m_iEnable += enabled ? 1 : -1;
    setColor(m_iEnable >= 0 ? td::WHITE : td::BTN_PRESSED_COLOR);
}

void SkillButton::ResetEnable() {
    m_iEnable = 0;
    setColor(td::WHITE);
}

bool SkillButton::isEnable() const {
    // Uses the times from the last _Refresh, so the answer is as fresh as the last update.
    return m_iEnable >= 0 && m_fCDTime >= m_fCD;
}

void SkillButton::_OnTap() {
    if (m_iEnable < 0) {
        return;
    }
    // The lock is tested before the cool-down, so a locked button doesn't open the offer to clear
    // it.
    if (m_fCDTime < m_fCD) {
        if (BattleUIBase* hud = runningHud()) {
            hud->ShowClearCDMsg(m_iSkillId);
        }
        return;
    }
    GameDataManager* battle = GameDataManager::GetInstance();
    if (m_bNeedTarget) {
        // A second tap while aiming cancels it. The highlight and m_bTargeting change in the focus
        // methods, not here.
        battle->SetFocusNode(m_bTargeting ? nullptr
                                          : std::dynamic_pointer_cast<FocusNode>(getPtr()));
        return;
    }
    Cast(m_iSkillId, false);
}

void SkillButton::ActiveFocus() {
    GameDataManager::GetInstance()->SetActorCanTouch(false);
    if (GuideManager::GetInstance()->ShouldWeakGuide()) {
        if (BattleUIBase* hud = runningHud()) {
            hud->ShowUIMessage(g_LM().getBy(kAimHint));
        }
    }
    m_selectFrame->setVisible(true);
    m_bTargeting = true;
}

void SkillButton::InactiveFocus() {
    GameDataManager::GetInstance()->SetActorCanTouch(true);
    if (GuideManager::GetInstance()->ShouldWeakGuide()) {
        if (BattleUIBase* hud = runningHud()) {
            hud->ShowUIMessage("");
        }
    }
    m_selectFrame->setVisible(false);
    m_bTargeting = false;
}

void SkillButton::DoFocus(const engine::Vec2& screenPoint) {
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    if (!map) {
        battle->SetFocusNode(nullptr);
        return;
    }
    const engine::Vec2 spot = map->GetMapPosFromWorldPos(screenPoint);
    if (m_iSkillId == kSummonTower || m_iSkillId == kHellDoor) {
        // Without a home the shield test drops out and walkability alone decides.
        const Home* home = ActorManager::GetInstance()->FindHome(false);
        if (!map->IsWalkable(map->GetTilePosFromPixelPos(spot)) ||
            (home && home->IsInEllipse(spot))) {
            td::alert(g_LM().getBy(kSpotRefused), true);
            return;  // still aiming: the next map tap tries again
        }
    }
    // Must come before Cast, which reads the stored target to place the range circle.
    battle->SetSkillTarget(spot);
    // A strong reference held to the end of the method, so the button can't be destroyed while its
    // own code is still running.
    auto keep = getPtr();
    Cast(m_iSkillId, true);
    battle->SetFocusNode(nullptr);
}

void SkillButton::Cast(int skillId, bool targeted) {
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    // Without a map there is nowhere to draw the circle, and without the effect nothing would call
    // back; both cases cast at once.
    if (!targeted || !map) {
        castNow(skillId);
        return;
    }
    engine::Ptr<EffectBase> circle = EffectManager::GetInstance()->CreateEffect(kRangeEffect);
    if (!circle) {
        castNow(skillId);
        return;
    }
    circle->setScale(kRangeScale);
    circle->setPosition(battle->GetSkillTarget());
    // Captures the id by value and not a button, so the cast goes ahead even if the button is
    // removed while the circle plays.
    circle->SetEndCallback([skillId] { castNow(skillId); });
    circle->AddToMap(map);
}
