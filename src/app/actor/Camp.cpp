/*
 * Takes a barracks spot through its states: locked, empty, under construction, finished, and empty
 * again after a sale. Orders arrive as CAMP_UPDATE_EVENT messages, which UpdateCamp turns into
 * Build, LevelUp, Sell or Lock; a tap changes nothing on the spot itself and just sends events or
 * an alert. Build loads the record and starts the bar, and _BuildOver runs once the bar is full.
 * Two flags guard the steps: m_bBuild and m_bBuildOver must both be true before a level is raised
 * or a sale made. Finishing, raising and selling each send ADD_BUIDING_EVENT with the spot's index
 * and its new soldier type.
 */
#include "app/actor/Camp.h"

#include "app/GameDataManager.h"
#include "app/ModuleControl.h"
#include "app/actor/TipBubble.h"
#include "app/effect/EffectManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/ProgressActions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kEmptyLook = "bingying/jianzao";
constexpr const char* kLockedLook = "bingying/suoding";
constexpr const char* kBuiltAnimation = "bingying_01";
// Names the delayed look change that _BuildOver schedules, so that it can be cancelled before it
// fires.
constexpr const char* kLookKey = "camp_finished_look";
constexpr int kBuildSound = 711;

}  // namespace

Camp::Camp() : ActorBase(td::ActorType::Camp, "") {}

void Camp::onEnter() {
    ActorBase::onEnter();
    AddTouch();
    AddListeners();
    // The look is chosen from the lock flag as it stands on entering, so a lock set before the
    // spot joins the scene shows at once.
    _ShowLook(m_bIsLocked ? kLockedLook : kEmptyLook, "animation");
    if (!m_bBuild && !m_bIsLocked) {
        ShowBuildeTip();
    }
}

void Camp::onExit() {
    // The message listener captures this camp, so it has to go when the camp leaves the scene;
    // otherwise a later message would still reach it.
    RemoveListeners();
    ActorBase::onExit();
}

// ---- touch and messages -------------------------------------------------------------------------

void Camp::AddTouch() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        // Returning false leaves the touch to whatever lies beneath. The parent is needed for the
        // conversion below, so a spot without one takes no touch.
        if (!GameDataManager::GetInstance()->GetActorCanTouch() || !g_MC().GetEnableUI() ||
            !getParent()) {
            return false;
        }
        // The touch is compared in the parent's space, where the position is the lower left corner
        // of the spot. A spot at (100, 50) sized 80 by 60 takes x from 100 to 180 and y from 50 to
        // 110, edges included.
        engine::Vec2 p = getParent()->convertToNodeSpace(touch.getLocation());
        engine::Vec2 origin = getPosition();
        engine::Size size = getContentSize();
        return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y &&
               p.y <= origin.y + size.height;
    };
    listener->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) { TouchCallback(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

void Camp::TouchCallback() {
    g_MC().UpdateOpTime();
    // The flag is false only while the bar runs, so taps during construction do nothing. It starts
    // out true, which lets an empty spot open its menu too, with type -1 and level 0.
    if (!m_bBuildOver) {
        return;
    }
    if (m_bIsLocked) {
        td::alert(g_LM().getBy("a00173"), true);
        return;
    }
    // The menu is anchored at the middle of the spot's width and a third of its height, then
    // converted from the parent's space to world space so that the receiver needs no knowledge of
    // the map node.
    engine::Vec2 point(getPositionX() + getContentSize().width / 2,
                       getPositionY() + getContentSize().height / 3);
    if (getParent()) {
        point = getParent()->convertToWorldSpace(point);
    }
    engine::Value menu = engine::Value::table();
    menu.set("index", m_iID);
    menu.set("bType", m_iCampType);
    menu.set("level", m_iCurLevel);
    menu.set("branch", m_iBranch);
    menu.set("x", point.x);
    menu.set("y", point.y);
    td::dispatchEvent(td::BUIDING_MENU_EVENT, menu);
    td::dispatchEvent(td::GUIDE_FINISHED, int(td::UIModule::BattleScene));
}

void Camp::AddListeners() {
    // Dropping the old listener first keeps a repeated call from registering two, which would
    // apply each message twice.
    RemoveListeners();
    m_pUpdateListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::CAMP_UPDATE_EVENT), [this](engine::EventCustom& event) {
            // The payload arrives as text and may not parse to a table; such a message is logged
            // and dropped before it can change the spot.
            std::optional<engine::Value> message = td::toTable(event.getPayload());
            if (!message) {
                engine::log::warn("camp {}: unreadable camp message \"{}\"", m_iID,
                                  event.getPayload());
                return;
            }
            UpdateCamp(*message);
        });
}

void Camp::RemoveListeners() {
    if (m_pUpdateListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            m_pUpdateListener);
        m_pUpdateListener = nullptr;
    }
}

void Camp::UpdateCamp(const engine::Value& message) {
    // Lock and unlock are handled before the index is compared, so they apply to each spot that
    // hears them, whatever index the message carries.
    if (message.has("lock")) {
        Lock(true);
        return;
    }
    if (message.has("unlock")) {
        // A spot the mission or the player's army forbids stays locked.
        if (!GameDataManager::GetInstance()->IsCampForbidden(m_iID)) {
            Lock(false);
        }
        return;
    }
    // From here on a message concerns a single spot, and the others ignore it.
    if (message.get("index").asInt(-1) != m_iID) {
        return;
    }
    if (message.has("build") && message.has("bType")) {
        Build(int(message.get("bType").asInt()));
    } else if (message.has("upgrade")) {
        const engine::Value& branch = message.get("branch");
        // A message without a branch passes none on, which makes LevelUp keep the current branch.
        LevelUp(branch.isNil() ? std::nullopt : std::optional<int>(int(branch.asInt())));
    } else if (message.has("sell")) {
        Sell();
    }
}

// ---- building, levels, selling ------------------------------------------------------------------

void Camp::Build(int campType, int level, int branch) {
    // m_bBuild is set as soon as construction starts, so this also turns away a second order while
    // the bar is still running.
    if (m_bBuild) {
        engine::log::warn("camp {}: already holds a barracks, no second build", m_iID);
        return;
    }
    std::optional<CampInfo> info = ActorInfoManager::GetInstance()->GetCampInfo(campType);
    if (!info) {
        engine::log::warn("camp {}: no camp type {}", m_iID, campType);
        return;
    }
    m_iCampType = campType;
    // The order matters: SetLevel reads the soldier from m_pData, and _UpdateSoldierCost looks up
    // the soldier SetLevel has just chosen. Swapped, the cost would belong to the previous
    // soldier.
    m_pData = std::move(info);
    SetLevel(level > 0 ? level : 1, branch);
    _UpdateSoldierCost();
    m_bBuild = true;
    m_bBuildOver = false;

    const engine::Size size = getContentSize();
    td::UIEffectOptions effect;
    effect.pos = engine::Vec2(size.width / 2, 10);
    effect.zorder = 1;
    effect.ani = "jianzaotexiao";
    effect.loop = true;
    m_pBuildEffect = td::CreateUIEffect(this, "bingying/jiaozaotexiao", effect);

    // The bar is made once and stays a child after construction, hidden, so a later build on the
    // same spot uses it again.
    if (!m_pBuildBar) {
        m_pBuildBar = engine::ProgressTimer::create(engine::Sprite::create("#UI/battle/buildbar_2.png"));
        m_pBuildBar->setType(engine::ProgressTimer::Type::Bar);
        // The midpoint at the left edge and a change rate along x alone make the bar fill from
        // left to right at full height.
        m_pBuildBar->setMidpoint({0, 0.5f});
        m_pBuildBar->setBarChangeRate({1, 0});
        auto back = engine::Sprite::create("#UI/battle/buildbar_1.png");
        back->setPosition(m_pBuildBar->getContentSize().width / 2,
                          m_pBuildBar->getContentSize().height / 2);
        // As a child of the bar this picture moves and hides with it; the negative order draws it
        // behind the fill.
        m_pBuildBar->addChild(back, -1);
        m_pBuildBar->setPosition(size.width / 2, 80);
        addChild(m_pBuildBar, 3);
    }
    // A reused bar still stands at 100 and hidden from the last build, so it is stopped, emptied
    // and shown before the new run.
    m_pBuildBar->stopAllActions();
    m_pBuildBar->setPercentage(0);
    m_pBuildBar->setVisible(true);
    // A record without a build time, or with a negative one, counts as 0 seconds, so the bar fills
    // without a wait.
    float seconds = float(std::max(0.0, m_pData->buildTime.value_or(0)));
    // The sequence calls _BuildOver only after the progress action has ended, so the bar's own
    // action is the construction clock: with 4 seconds it stands at 50 after 2.
    m_pBuildBar->runAction(engine::Sequence::create(engine::ProgressFromTo::create(seconds, 0, 100),
                                                    engine::CallFunc::create([this] { _BuildOver(); })));
    RemoveAnimation();  // only the construction effect shows
    G_SoundUtil().PlaySound(kBuildSound, false);
}

void Camp::_BuildOver() {
    m_bBuildOver = true;
    m_pBuildBar->setVisible(false);
    if (m_pBuildEffect) {
        m_pBuildEffect->removeFromParent();
        m_pBuildEffect = nullptr;
    }
    PlayUpgradeEffect();
    // The new look waits 0.3 s while the upgrade effect is already playing. The file name is read
    // when the timer fires, not when it is set.
    scheduleOnce(
        [this] {
            _ShowLook(m_sCurFile, kBuiltAnimation);
            _RemoveBuildBubble();
        },
        0.3f, kLookKey);

    engine::Value added = engine::Value::table();
    added.set("index", m_iID);
    added.set("type", m_iSoldierId);
    added.set("cost", m_iSoldierCost);
    added.set("cd", m_iSoldierCd);
    std::optional<SoldierInfo> soldier = ActorInfoManager::GetInstance()->GetSoldierInfo(m_iSoldierId);
    // Without a soldier record the career goes out as Non, so the message still carries the field.
    added.set("career", int(soldier ? soldier->career : td::CareerType::Non));
    td::dispatchEvent(td::ADD_BUIDING_EVENT, added);
    GameDataManager* battle = GameDataManager::GetInstance();
    // The limit rises only here, when construction has ended, and Sell takes the same amount back.
    // Since Sell refuses an unfinished barracks, the two stay balanced.
    battle->UpdateMaxPopulation(Population);
    battle->UpdateStarCondition(td::StarLevel::BARRACK_LIMIT, 1);
    TriggerManager::GetInstance()->SendEvent(TriggerEvent(
        td::ConditionType::BuildCamp, {{"campId", m_iID}, {"campType", m_iCampType}, {"level", 1}}));
}

void Camp::SetLevel(int level, int branch) {
    // Level and branch are stored even without a record; soldier, cool-down and look then keep
    // their old values, as they do for a level outside 1 to 4.
    m_iCurLevel = level;
    m_iBranch = branch;
    if (!m_pData) {
        return;
    }
    // The soldier columns in order: level 1, level 2, level 3 of branch 1 and 2, level 4 of
    // branch 1 and 2; any branch but 1 takes the second.
    int column = 0;
    switch (level) {
        case 1:
            column = 0;
            break;
        case 2:
            column = 1;
            break;
        case 3:
            // Branch 0, the default, therefore counts as the second: level 3 with branch 0 reads
            // column 3, and level 4 after it column 5.
            column = branch == 1 ? 2 : 3;
            break;
        case 4:
            column = branch == 1 ? 4 : 5;
            break;
        default:
            return;
    }
    // The three lookups share one column number, so the two arrays here and data.image must keep
    // the same order. A soldier or cool-down missing from the record becomes 0.
    const CampInfo& data = *m_pData;
    const std::optional<int> soldiers[] = {data.level1_role,    data.level2_role,
                                           data.level3_branch1, data.level3_branch2,
                                           data.level4_final1,  data.level4_final2};
    const std::optional<double> cds[] = {data.level1_role_cd,    data.level2_role_cd,
                                         data.level3_branch1_cd, data.level3_branch2_cd,
                                         data.level4_final1_cd,  data.level4_final2_cd};
    m_iSoldierId = soldiers[column].value_or(0);
    m_iSoldierCd = cds[column].value_or(0);
    m_sCurFile = data.image[column];
}

void Camp::LevelUp(std::optional<int> branch) {
    if (!m_bBuild || !m_bBuildOver) {
        engine::log::warn("camp {}: nothing finished to raise", m_iID);
        return;
    }
    if (m_iCurLevel >= kMaxLevel) {
        return;
    }
    // The given branch replaces the current one; without it the camp stays on its path. Level 2
    // raised with branch 1 reads column 2, and the next raise without a branch reads column 4.
    SetLevel(m_iCurLevel + 1, branch.value_or(m_iBranch));
    unschedule(kLookKey);
    _ShowLook(m_sCurFile, kBuiltAnimation);
    PlayUpgradeEffect();
    // Has to follow SetLevel, which changes the soldier whose cost is looked up, and precede the
    // message that carries the cost.
    _UpdateSoldierCost();
    engine::Value raised = engine::Value::table();
    raised.set("index", m_iID);
    raised.set("type", m_iSoldierId);
    raised.set("cost", m_iSoldierCost);
    raised.set("cd", m_iSoldierCd);
    td::dispatchEvent(td::ADD_BUIDING_EVENT, raised);
}

void Camp::Sell() {
    if (!m_bBuild || !m_bBuildOver) {
        engine::log::warn("camp {}: nothing finished to sell", m_iID);
        return;
    }
    // A look change still pending from _BuildOver would put the barracks look back on the emptied
    // spot and remove the bubble shown below.
    unschedule(kLookKey);
    // m_bBuildOver stays true, so the empty spot can be tapped, while m_bBuild set to false allows
    // the next Build.
    m_bBuild = false;
    m_iCurLevel = 0;
    m_iCampType = -1;
    m_iBranch = 0;
    _ShowLook(kEmptyLook, "animation");
    ShowBuildeTip();
    GameDataManager::GetInstance()->UpdateMaxPopulation(-Population);
    engine::Value sold = engine::Value::table();
    sold.set("index", m_iID);
    // Type -1 in place of a soldier id marks the spot as empty for the listeners; cost and
    // cool-down are left out.
    sold.set("type", -1);
    td::dispatchEvent(td::ADD_BUIDING_EVENT, sold);
}

void Camp::_UpdateSoldierCost() {
    std::optional<SoldierInfo> soldier = ActorInfoManager::GetInstance()->GetSoldierInfo(m_iSoldierId);
    if (!soldier) {
        engine::log::warn("camp {}: no soldier {} for its cost", m_iID, m_iSoldierId);
    }
    // An unknown soldier or a record without a cost gives 0, so the old soldier's cost never
    // lingers.
    m_iSoldierCost = soldier ? int(soldier->cost.value_or(0)) : 0;
}

bool Camp::CheckCanUpgrade() const {
    if (!m_bBuild || !m_pData || m_iCurLevel < 1 || m_iCurLevel >= kMaxLevel) {
        return false;
    }
    ActorInfoManager* info = ActorInfoManager::GetInstance();
    // A column the record leaves empty counts as locked, so a missing next soldier rules the
    // upgrade out.
    auto unlocked = [info](const std::optional<int>& id) { return id && info->IsRoleUnlock(*id); };
    const CampInfo& data = *m_pData;
    bool next = false;
    std::optional<double> cost;
    if (m_iCurLevel == 1) {
        next = unlocked(data.level2_role);
        cost = data.levelup1;
    } else if (m_iCurLevel == 2) {
        // The branch is still to be chosen at level 2, so one unlocked branch is enough; at level
        // 3 only the branch already taken counts.
        next = unlocked(data.level3_branch1) || unlocked(data.level3_branch2);
        cost = data.levelup2;
    } else {
        next = unlocked(m_iBranch == 1 ? data.level4_final1 : data.level4_final2);
        cost = data.levelup3;
    }
    // Having exactly the cost is enough, and a cost missing from the record counts as 0.
    return next && GameDataManager::GetInstance()->GetCurResCount() >= cost.value_or(0);
}

// ---- looks ----------------------------------------------------------------------------------------

void Camp::_ShowLook(const std::string& file, const std::string& animation) {
    CreateAnimation(file);
    PlayAnimation(animation, true);
}

void Camp::PlayUpgradeEffect() {
    td::UIEffectOptions burst;
    burst.pos = engine::Vec2(getContentSize().width / 2, 10);
    burst.zorder = 2;
    burst.ani = "bingyingshengji";
    td::CreateUIEffect(this, "bingying/bingyingshengji", burst);
}

void Camp::PlayCreateSoldierAni() {
    // The effect may come back null, in which case nothing is added.
    if (engine::Ptr<EffectBase> effect = EffectManager::GetInstance()->CreateEffect(
            2066, nullptr, nullptr, engine::Vec2(getContentSize().width / 2, 0))) {
        addChild(effect);
    }
}

void Camp::ShowBuildeTip() {
    // Removing the old bubble first keeps at most one on the spot, however often this is called.
    _RemoveBuildBubble();
    m_buildSkeleton = CreateTipBubble(g_LM().getBy("t00007"));
    m_buildSkeleton->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.7f);
    addChild(m_buildSkeleton, 2);
}

void Camp::_RemoveBuildBubble() {
    // Does nothing without a bubble, so callers need not check. The pointer is cleared so that the
    // same node is not removed twice.
    if (m_buildSkeleton) {
        m_buildSkeleton->removeFromParent();
        m_buildSkeleton = nullptr;
    }
}

// ---- what the battle interface reads ---------------------------------------------------------------

engine::Vec2 Camp::GetBornPos() const {
    // The point is in the parent's space, centred below the spot: at (200, 300) with a width of
    // 100 it is (250, 260), while GetRoleBornPos gives (250, 270).
    return {getPositionX() + getContentSize().width / 2, getPositionY() - 40};
}

engine::Vec2 Camp::GetRoleBornPos() const {
    return {getPositionX() + getContentSize().width / 2, getPositionY() - 30};
}

Camp::CampData Camp::GetCampData() const {
    // The values are matched to CampData by position, so their order must follow the struct's
    // fields.
    return {m_iCurLevel, m_iCampType, m_iBranch, m_iSoldierId, m_iSoldierCost, m_iSoldierCd};
}
