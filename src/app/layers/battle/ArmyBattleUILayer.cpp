/*
 * Runs the battle HUD shared by arena, guild-war and trial battles: a timer, and for each side a
 * unit count and a strength bar. The constructor loads a layout, builds the widgets and counts the
 * units already registered; after that the events wired in onEnter keep the totals current. A Side
 * holds its count and its current and maximum hit points, and _Show puts them on the widgets.
 * Layout nodes are found by name and may be absent, so the totals are kept whether or not there is
 * anything to show them on. The derived HUDs choose the layout and add their own texts.
 */
#include "app/layers/battle/ArmyBattleUILayer.h"

#include "app/GameDataManager.h"
#include "app/UserDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Door.h"
#include "app/actor/FangYuTa.h"
#include "app/actor/Home.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/battle/ActorDetailDlg.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kArenaLayout = "PVPBattleUILayer";
constexpr const char* kTrialLayout = "TrialBattleUILayer";
constexpr float kCountScale = 1.2f;

/// A full bar of the side's hit points that keeps its `keepEnd` (0 left, 1 right) and empties
/// from the other end.
engine::Ptr<engine::ProgressTimer> sideBar(const std::string& frame, float keepEnd) {
    auto bar = engine::ProgressTimer::create(engine::Sprite::create(frame));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // The midpoint is the end that stays put, and the change rate of {1, 0} shrinks the bar in
    // width only.
    bar->setMidpoint({keepEnd, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    return bar;
}

/// A caption in the bitmap font followed by a count at 1.2 scale, the pair's left end at `at`.
engine::Ptr<engine::Label> addCaptionAndCount(engine::Node& parent, const std::string& caption,
                                              engine::Vec2 at) {
    auto title = td::CreateBMF(caption, ArmyBattleUILayer::kNumberFont);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(at);
    parent.addChild(title, 2);
    auto count = td::CreateBMF("0", ArmyBattleUILayer::kNumberFont, kCountScale);
    count->setAnchorPoint({0, 0.5f});
    // The count starts after the caption's drawn width, so captions of any length in any language
    // fit. A caption 80 wide at scale 1 placed at x 20 puts the count at 106.
    count->setPosition(at.x + title->getContentSize().width * title->getScaleX() + 6, at.y);
    parent.addChild(count, 2);
    return count;
}

// Nothing for text that is no number or lies outside the range of int, where the cast would be
// undefined. A fraction is cut off.
std::optional<int> tagOf(const std::string& payload) {
    std::optional<double> tag = td::ParseNumber(payload);
    if (!tag || *tag < -2147483648.0 || *tag > 2147483647.0) {
        return std::nullopt;
    }
    return int(*tag);
}

}  // namespace

// ---- the shared design --------------------------------------------------------------------------

std::string ArmyBattleUILayer::TimeText(double seconds) {
    // Negative, infinite and NaN times all read "00:00". For 125.9 the minutes are 2 and the rest
    // is 5.9, cut to 5, giving "02:05".
    const double t = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    const double minutes = std::floor(t / 60);
    const double rest = std::floor(t - 60 * minutes);
    char text[32];
    // Minutes do not roll over into hours: 3600 seconds reads "60:00". The cap of a million keeps
    // the cast within int.
    std::snprintf(text, sizeof text, "%02d:%02d", int(std::min(minutes, 1e6)), int(rest));
    return text;
}

// Each class with hit points is tried in turn. An actor of another class still adds to its side's
// count but gives 0 to the bar, so a new kind with hit points needs its own case here.
double ArmyBattleUILayer::HpOf(const ActorBase& actor) {
    if (const auto* unit = dynamic_cast<const Actor*>(&actor)) {
        return unit->GetCurHp();
    }
    if (const auto* home = dynamic_cast<const Home*>(&actor)) {
        return home->GetCurHp();
    }
    if (const auto* door = dynamic_cast<const Door*>(&actor)) {
        return door->GetCurHp();
    }
    if (const auto* tower = dynamic_cast<const FangYuTa*>(&actor)) {
        return tower->GetCurHp();
    }
    return 0;
}

ArmyBattleUILayer::ArmyBattleUILayer(const std::string& layout, bool timeAnywhere) {
    m_uiRoot = LoadScreenLayout(layout);
    addChild(m_uiRoot, 1);
    m_panelTop = td::FindNode(m_uiRoot.get(), "Panel_top");
    m_panelBottom = td::FindNode(m_uiRoot.get(), "Panel_bottom");
    if (m_panelTop) {
        td::SetAutoScale(m_panelTop, td::UIPosHorizontal::Center, td::UIPosVertical::Top);
    }
    if (m_panelBottom) {
        td::SetAutoScale(m_panelBottom, td::UIPosHorizontal::Center, td::UIPosVertical::Bottom);
    }

    // The timer, first showing the whole battle time.
    const MissionInfo* map = GameDataManager::GetInstance()->GetGameMapInfo();
    // Without map data or a battle time the timer starts at "00:00".
    m_time = td::CreateLabel(TimeText(map ? map->max_time.value_or(0) : 0), td::WHITE, 18,
                             td::OL_BLACK);
    m_time->setAnchorPoint({0.5f, 0.5f});
    // The arena layout is searched only below its top panel, the trial layout as a whole. If no
    // node is found, m_time still exists, so SetTime and GetTimeText keep working.
    engine::Node* timeNode = td::FindNode(timeAnywhere ? m_uiRoot.get() : m_panelTop, "TimeNode");
    if (timeNode) {
        timeNode->addChild(m_time, 1);
    }

    // The strength panel: the two captions with their counts, and the two bars.
    m_strength = td::FindNode(m_uiRoot.get(), "Image_bg");
    // Without this panel the labels and bars stay null; _Show and the percent getters check for
    // that.
    if (m_strength) {
        const engine::Size size = m_strength->getContentSize();
        m_own.countLabel = addCaptionAndCount(*m_strength, g_LM().getBy("a00289"),
                                              {size.width * 0.06f, size.height * 0.78f});
        m_enemy.countLabel = addCaptionAndCount(*m_strength, g_LM().getBy("a00290"),
                                                {size.width * 0.56f, size.height * 0.78f});
        // The own bar keeps its right end and the enemy bar its left, so both drain toward the
        // middle of the panel. On a panel 400 wide they meet at 198 and 202, with a gap of 4.
        m_own.bar = sideBar(kOwnBarFrame, 1);
        m_own.bar->setAnchorPoint({1, 0.5f});
        m_own.bar->setPosition(size.width / 2 - 2, size.height * 0.42f);
        m_strength->addChild(m_own.bar, 1);
        m_enemy.bar = sideBar(kEnemyBarFrame, 0);
        m_enemy.bar->setAnchorPoint({0, 0.5f});
        m_enemy.bar->setPosition(size.width / 2 + 2, size.height * 0.42f);
        m_strength->addChild(m_enemy.bar, 1);
    }
    // Must come after the widgets are made, because it writes the first counts and percentages to
    // them.
    _Count();
}

// Starts both sides afresh from the registry. Units of 100, 250 and 50 hit points give a count of
// 3, a maximum of 400 and a full bar. Hit points already lost by then are not seen: current is set
// equal to maximum.
void ArmyBattleUILayer::_Count() {
    ActorManager* registry = ActorManager::GetInstance();
    for (bool enemy : {false, true}) {
        Side& side = enemy ? m_enemy : m_own;
        const ActorManager::ActorMap& table = enemy ? registry->GetEnemyVec() : registry->GetSelfVec();
        side.count = std::clamp(int(table.size()), 0, kMaxCount);
        side.maximum = 0;
        // A null entry is included in the count above but adds no hit points.
        for (const auto& [tag, actor] : table) {
            side.maximum += actor ? HpOf(*actor) : 0;
        }
        side.current = side.maximum;
        _Show(side);
    }
}

// Reads the bar, so the value is already held to 0..100; without a bar it reports a full side.
float ArmyBattleUILayer::GetOwnPercent() const {
    return m_own.bar ? m_own.bar->getPercentage() : 100;
}

float ArmyBattleUILayer::GetEnemyPercent() const {
    return m_enemy.bar ? m_enemy.bar->getPercentage() : 100;
}

void ArmyBattleUILayer::_Show(Side& side) {
    if (side.countLabel) {
        side.countLabel->setString(std::to_string(side.count));
    }
    if (side.bar) {
        // Nothing counted yet: the bar stays full rather than dividing by nothing; healing past
        // what was counted caps the bar, while the total keeps the true sum.
        const double percent =
            side.maximum > 0 ? side.current / side.maximum * 100 : (side.current < 0 ? 0 : 100);
        // With 150 of 400 left this is 37.5. A side with nothing counted shows empty only once its
        // current total has gone below 0.
        side.bar->setPercentage(float(std::clamp(percent, 0.0, 100.0)));
    }
}

// Every group other than Self counts as the enemy. Null for a null actor, which lets the event
// handlers ignore a tag they cannot find.
ArmyBattleUILayer::Side* ArmyBattleUILayer::_SideOf(const ActorBase* actor) {
    if (!actor) {
        return nullptr;
    }
    return actor->GetRealGroupType() == td::GroupType::Self ? &m_own : &m_enemy;
}

void ArmyBattleUILayer::onEnter() {
    BattleUIBase::onEnter();
    auto on = [this](std::string_view name, void (ArmyBattleUILayer::*handler)(const std::string&)) {
        // The handler is captured by value because the helper and its arguments are gone by the
        // time an event arrives.
        AddCustomEvent(std::string(name), [this, handler](engine::EventCustom& event) {
            (this->*handler)(event.getPayload());
        });
    };
    on(td::SHOW_ACTOR_DETAIL, &ArmyBattleUILayer::_OnActorDetail);
    on(td::ACTOR_DIED, &ArmyBattleUILayer::_OnDied);
    on(td::ACTOR_BORN, &ArmyBattleUILayer::_OnBorn);
    on(td::ACTOR_CHANGE_HP, &ArmyBattleUILayer::_OnChangeHp);
}

void ArmyBattleUILayer::onExit() {
    BattleUIBase::onExit();
    // The scheduler is shared by the whole game, so a changed battle speed would otherwise carry
    // on into the next screen.
    engine::Director::getInstance()->getScheduler()->setTimeScale(1);
}

// The unit has to be registered before the event is sent, since only its tag arrives.
void ArmyBattleUILayer::_OnBorn(const std::string& payload) {
    std::optional<int> tag = tagOf(payload);
    ActorBase* actor = tag ? ActorManager::GetInstance()->FindActorByTag(*tag) : nullptr;
    Side* side = _SideOf(actor);
    if (!side) {
        return;
    }
    side->count = std::clamp(side->count + 1, 0, kMaxCount);
    const double hp = HpOf(*actor);
    // Both totals grow, so a newcomer also lifts the percentage of a worn side: 200 of 400 is 50,
    // and after a birth with 100 hit points 300 of 500 is 60.
    side->maximum += hp;
    side->current += hp;
    _Show(*side);
}

// Only the count falls. The dead unit's hit points stay in maximum, so the bar measures against
// everyone counted so far; current is left to _OnChangeHp. The unit must still be registered, as
// its side is read from it.
void ArmyBattleUILayer::_OnDied(const std::string& payload) {
    std::optional<int> tag = tagOf(payload);
    ActorBase* actor = tag ? ActorManager::GetInstance()->FindActorByTag(*tag) : nullptr;
    Side* side = _SideOf(actor);
    if (!side) {
        return;
    }
    side->count = std::clamp(side->count - 1, 0, kMaxCount);
    _Show(*side);
}

// The payload carries a signed change and the group, so no unit has to be looked up. A change of
// -30 takes 30 off the side's current total; maximum stays as it is.
void ArmyBattleUILayer::_OnChangeHp(const std::string& payload) {
    std::optional<engine::Value> change = td::toTable(payload);
    if (!change || !change->isTable()) {
        return;
    }
    const double hp = change->get("hp").asNumber(0);
    // An infinite or NaN change would stay in the running total and spoil every later percentage.
    if (!std::isfinite(hp)) {
        return;
    }
    // As in _SideOf, a group other than Self goes to the enemy.
    Side& side = int(change->get("group").asNumber(-1)) == td::toInt(td::GroupType::Self) ? m_own
                                                                                          : m_enemy;
    side.current += hp;
    _Show(side);
}

void ArmyBattleUILayer::_OnActorDetail(const std::string& payload) {
    // The order of 10, instead of Replace's default of 2, is taken among the layout root's
    // children. m_actorDetail holds the card now showing, so a new selection replaces it.
    ActorDetailDlg::Replace(m_actorDetail, m_uiRoot.get(), payload, 10);
}

void ArmyBattleUILayer::SetTime(double seconds) {
    m_time->setString(TimeText(seconds));
}

std::string ArmyBattleUILayer::GetTimeText() const {
    return m_time->getString();
}

// ---- arena and friend duel ----------------------------------------------------------------------

engine::Ptr<PVPBattleUILayer> PVPBattleUILayer::create() {
    return engine::make<PVPBattleUILayer>();
}

PVPBattleUILayer::PVPBattleUILayer() : ArmyBattleUILayer(kArenaLayout, false) {
    // The cards are filled once, here, so the opponent record has to be in place before the HUD is
    // created.
    _FillCards();
}

void PVPBattleUILayer::_FillCards() {
    if (!m_panelBottom) {
        return;
    }
    // Without an opponent record the cards show no rank and no opponent: empty, not made up.
    const std::optional<CurPVPInfo>& rival = GameDataManager::GetInstance()->GetCurPVPInfo();
    UserDataManager* user = UserDataManager::GetInstance();
    struct Card {
        const char* frame;
        const char* plate;
        engine::Color3B color;
        std::optional<int> portrait;
        std::string name;
        std::optional<int> rank;
        std::optional<int> power;
    };
    // The own portrait, name and power come from the user data, but the own rank comes from the
    // opponent record and is missing along with it.
    const Card cards[] = {
        {"lanse_touxiangkuang", "infobg1", td::LIGHT_BLUE, user->GetPortrait(),
         user->GetNickname().first,
         rival ? std::optional(rival->myRank) : std::nullopt, user->GetTotalPower()},
        {"hongse_touxiangkuang", "infobg2", td::RED,
         rival ? std::optional(rival->enemyHeadId) : std::nullopt, rival ? rival->enemyName : "",
         rival ? std::optional(rival->enemyRank) : std::nullopt,
         rival ? std::optional(rival->enemyZhanli) : std::nullopt},
    };
    // The portrait frame and the plate are looked up separately, so a card without one still gets
    // the other.
    for (const Card& card : cards) {
        if (engine::Node* frame = td::FindNode(m_panelBottom, card.frame)) {
            // The portrait image is the frame's child with tag 1. The cast gives null for an
            // absent child or one of another class, and then neither branch runs.
            if (auto* head = dynamic_cast<engine::ui::ImageView*>(frame->getChildByTag(1));
                head && card.portrait) {
                head->loadTexture(td::GetPortrait(*card.portrait));
            } else if (head) {
                // Hidden so that the layout's own picture does not pass for a portrait.
                head->setVisible(false);
            }
        }
        engine::Node* plate = td::FindNode(m_panelBottom, card.plate);
        if (!plate) {
            continue;
        }
        // A mirrored plate (x scale -1) flips its texts back so that they read normally.
        const float flip = plate->getScaleX() < 0 ? -1.f : 1.f;
        const engine::Size size = plate->getContentSize();
        // On a mirrored plate x runs from right to left on the screen, so the visible left margin
        // lies at the far end: 184 on a plate 200 wide.
        const float left = flip < 0 ? size.width - 16 : 16;
        auto place = [&](const engine::Ptr<engine::Node>& node, float y) {
            node->setAnchorPoint({0, 0.5f});
            // The plate's -1 times this -1 gives 1. Anchored at its own left end, the flipped text
            // then runs toward smaller x, which is rightward on the screen.
            node->setScaleX(node->getScaleX() * flip);
            node->setPosition(left, y);
            plate->addChild(node, 1);
        };
        auto name = td::CreateLabel(card.name, card.color, 20, td::OL_BLACK);
        name->setName("Label_name");
        place(name, size.height * 0.78f);
        // Without a rank the label is still added, empty, so it can be found by name; the power
        // node below is likewise added without children.
        auto rank = td::CreateLabel(
            card.rank ? td::FormatText(g_LM().getBy("a00276"), {std::to_string(*card.rank)}) : "",
            card.color, 18);
        rank->setName("Label_rank");
        place(rank, size.height * 0.5f);
        // The power line: its caption in the bitmap font, the number in white after it.
        auto power = engine::Node::create();
        power->setName("Node_power");
        if (card.power) {
            auto caption = td::CreateBMF(g_LM().getBy("a00032") + ":", kNumberFont);
            caption->setAnchorPoint({0, 0.5f});
            power->addChild(caption);
            auto value = td::CreateLabel(std::to_string(*card.power), td::WHITE, 18);
            value->setName("Label_power");
            value->setAnchorPoint({0, 0.5f});
            // Set from the caption's drawn width plus a gap of 4, so the number follows a caption
            // of any length.
            value->setPosition(caption->getContentSize().width * caption->getScaleX() + 4, 0);
            power->addChild(value);
        }
        place(power, size.height * 0.22f);
    }
}

// ---- guild war ----------------------------------------------------------------------------------

engine::Ptr<PVPGuildBattleUILayer> PVPGuildBattleUILayer::create() {
    return engine::make<PVPGuildBattleUILayer>();
}

PVPGuildBattleUILayer::PVPGuildBattleUILayer() : ArmyBattleUILayer(kArenaLayout, false) {
    // Guild war shares the arena layout but has no single opponent to show, so the panel with the
    // two player cards is hidden and left unfilled.
    if (m_panelBottom) {
        m_panelBottom->setVisible(false);
    }
}

// ---- trial floor --------------------------------------------------------------------------------

engine::Ptr<TrialBattleUILayer> TrialBattleUILayer::create() {
    return engine::make<TrialBattleUILayer>();
}

TrialBattleUILayer::TrialBattleUILayer() : ArmyBattleUILayer(kTrialLayout, true) {
    // Read once at construction, so the trial data must be set before this HUD is made; without it
    // the level text is empty.
    const std::optional<TrialBattleData>& trial = GameDataManager::GetInstance()->GetTrialData();
    m_level = td::CreateLabel(
        trial ? td::FormatText(g_LM().getBy("a00288"), {std::to_string(trial->level)}) : "",
        td::YELLOW, 22, td::OL_BLACK);
    m_level->setAnchorPoint({0.5f, 0.5f});
    // Without the strength panel the label is not shown, but it is still held, so GetLevelText
    // keeps working.
    if (m_strength) {
        const engine::Size size = m_strength->getContentSize();
        m_level->setPosition(size.width / 2, size.height / 4);
        // The order of 3 draws the level above the bars at 1 and the counts at 2.
        m_strength->addChild(m_level, 3);
    }
}

std::string TrialBattleUILayer::GetLevelText() const {
    return m_level->getString();
}
