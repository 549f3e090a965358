// The hub's detail of the selected hero: figure, name, power, rating, level and experience, the
// stats with the passive skills' additions, the action buttons and the stars.
#include "app/ModuleControl.h"
#include "app/RedPointChecks.h"
#include "app/UserDataManager.h"
#include "app/info/BuffInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/MainMenuUI/HeroEvoDlg.h"
#include "app/layers/MainMenuUI/HeroInfoNewDlg.h"
#include "app/layers/MainMenuUI/HeroUnlockDlg.h"
#include "app/layers/MainMenuUI/StarKit.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/ProgressActions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include <cmath>

namespace {

using engine::ui::LayoutLoader;
using td::Property;

constexpr int kLevelUpSound = 55;
constexpr const char* kLevelUpEffect = "UI_effect/UI_shengji_01";
constexpr const char* kUpHint = "UI_effect/UI_shengjitishi_02";

/// The six stats in the order of their nodes "Text_prop1" .. "Text_prop6".
constexpr Property kShownKeys[] = {Property::HP,    Property::Atk,  Property::Def,
                                   Property::AtkSp, Property::Crit, Property::Dodge};

// A stat the hero lacks counts as 0, so a percentage buff on it also adds 0.
double valueOf(const HeroInfo& info, Property key) {
    auto found = info.property.find(key);
    return found == info.property.end() ? 0 : found->second.value;
}

double additionOf(const std::map<Property, double>& additions, Property key) {
    auto found = additions.find(key);
    return found == additions.end() ? 0 : found->second;
}

std::string levelText(int level) {
    return "LV." + std::to_string(level);
}

}  // namespace

// Sums what the passive skills add to each stat, as absolute amounts. Each percentage is taken of
// the value in finalInfo and not of the running sum, so two 10 percent attack buffs on 200 give 20
// + 20 = 40, not 42. Stats without a buff keep their entry at 0.
std::map<Property, double> HeroInfoNewDlg::CalculateSkillAddition(const HeroInfo& finalInfo) {
    std::map<Property, double> add{{Property::HP, 0},    {Property::Atk, 0},   {Property::Def, 0},
                                   {Property::AtkSp, 0}, {Property::Speed, 0}, {Property::Crit, 0},
                                   {Property::Dodge, 0}};
    // Skill slots and buff ids are optional values. An empty one is skipped, as is an id that its
    // table does not know.
    for (const std::optional<int>& skillId : finalInfo.skill) {
        std::optional<SkillInfo> skill =
            skillId ? SkillInfoManager::GetInstance()->GetInfo(*skillId) : std::nullopt;
        // Only passive buffs count towards the shown stats; skills of other types are passed over.
        if (!skill || skill->type != td::SkillType::BuffPassive) {
            continue;
        }
        for (const std::optional<int>& buffId : skill->get_buff_id) {
            const BuffInfo* buff =
                buffId ? BuffInfoManager::GetInstance()->GetInfo(*buffId) : nullptr;
            // Only the first value of a buff is used, so a buff without a type or without that
            // value adds nothing.
            if (!buff || !buff->type || buff->value.empty() || !buff->value.front()) {
                continue;
            }
            const double v = *buff->value.front();
            switch (*buff->type) {
                case td::toInt(td::BuffType::AtkAdd):
                    // The sign of the value is dropped for attack, health and defence: 10 and -10
                    // both add 10 percent.
                    add[Property::Atk] += valueOf(finalInfo, Property::Atk) * std::abs(v) / 100;
                    break;
                case td::toInt(td::BuffType::HpMaxAdd):
                    add[Property::HP] += valueOf(finalInfo, Property::HP) * std::abs(v) / 100;
                    break;
                case td::toInt(td::BuffType::DefAdd):
                    add[Property::Def] += valueOf(finalInfo, Property::Def) * std::abs(v) / 100;
                    break;
                case td::toInt(td::BuffType::AtkSpVary_P):
                    // AtkSp holds an interval, so a positive buff has to shorten it. With an
                    // interval of 2 and a value of 25 the addition is -0.5, leaving 1.5, and
                    // ShownStats then gives a rate of 40 instead of 30.
                    add[Property::AtkSp] += valueOf(finalInfo, Property::AtkSp) * (-v / 100);
                    break;
                case td::toInt(td::BuffType::SpVary_P):
                    // The sign is kept here, so a negative value lowers the speed.
                    add[Property::Speed] += valueOf(finalInfo, Property::Speed) * v / 100;
                    break;
                default:
                    break;
            }
        }
    }
    return add;
}

// Health, attack and defence stay unrounded here; RefreshStats rounds them up for display. Crit
// and dodge are taken without additions, which loses nothing because CalculateSkillAddition leaves
// both at 0.
HeroShownStats HeroInfoNewDlg::ShownStats(const HeroInfo& finalInfo,
                                          const std::map<Property, double>& additions) {
    HeroShownStats stats;
    stats.hp = valueOf(finalInfo, Property::HP) + additionOf(additions, Property::HP);
    stats.atk = valueOf(finalInfo, Property::Atk) + additionOf(additions, Property::Atk);
    stats.def = valueOf(finalInfo, Property::Def) + additionOf(additions, Property::Def);
    // An interval of 0 or less (additions can take it there) has no rate to show.
    const double interval =
        valueOf(finalInfo, Property::AtkSp) + additionOf(additions, Property::AtkSp);
    // The rate is rounded down: an interval of 0.7 gives 60 / 0.7 = 85.7 and shows as 85.
    const double rate = interval > 0 ? std::floor(60 / interval) : 0;
    // The bounds are tested before the cast because converting a double outside the range of int
    // is undefined. A tiny interval could produce such a value, and it then shows as 0.
    stats.attackRate = std::isfinite(rate) && rate > 0 && rate < 1e9 ? static_cast<int>(rate) : 0;
    stats.crit = valueOf(finalInfo, Property::Crit);
    stats.dodge = valueOf(finalInfo, Property::Dodge);
    return stats;
}

// Decides titles and enabled states from the record alone, without touching any node;
// RefreshButtons applies the result. The defaults of HeroButtonState stand for whatever a branch
// does not set.
HeroButtonState HeroInfoNewDlg::ButtonState(const HeroData& hero) {
    HeroButtonState state;
    // An id of 0 marks a hero the player does not own yet. The up button then stays enabled, as
    // OnUpClicked uses it to open the unlock dialog.
    if (hero.id == 0) {
        state.upTitle = "a00256";
        state.upEnabled = true;
        return state;
    }
    state.evoEnabled = true;
    // The stars cap the level at ten per star: a hero of 3 stars stops at level 30. At the cap
    // upEnabled is not set, and the title tells whether another star is possible (star below
    // quality) or not. A missing quality counts as 0, so such a hero reads as having all its
    // stars.
    if (hero.level >= hero.star * 10) {
        state.upTitle = hero.star >= hero.quality.value_or(0) ? "a00255" : "a00025";
        return state;
    }
    state.upTitle = "a00025";
    state.upEnabled = true;
    state.upRedPoint = redpoint::IsHeroCanUpgrade(hero.id);
    return state;
}

// Redraws the whole detail from the selected record, and does nothing without a selection. The
// unlock, upgrade and evolution paths can all call it, as it keeps nothing from the previous hero.
void HeroInfoNewDlg::RefreshHeroDetail() {
    const HeroData* hero = m_curHeroIndex ? HeroAt(*m_curHeroIndex) : nullptr;
    if (!hero) {
        return;
    }
    m_bUnlock = hero->id != 0;
    // The level on screen. UpgradeCallback measures its roll from this value, so it must not move
    // to the new level before that roll has started.
    m_curHeroLevel = hero->level;
    SetFigure(*hero);
    setText("Text_name", hero->heroInfo.name);
    const double power = StrongInfoManager::GetInstance()->CalculateHeroPower(*hero);
    setText("Text_power", g_LM().getBy("a00032") + ": " +
                              std::to_string(static_cast<long long>(std::floor(power))));
    if (engine::Node* rate = node("Image_rate")) {
        // The badge is added anew on each refresh, so the old one has to go first or they would
        // pile up.
        rate->removeAllChildren();
        if (auto badge =
                td::CreateRatingIcon(static_cast<td::Rating>(hero->heroInfo.rate.value_or(0)))) {
            td::AddRelaPos(rate, badge);
        }
    }
    RefreshLevel(*hero);
    RefreshFightButton(*hero);
    RefreshStats(StrongInfoManager::GetInstance()->GetHeroFinalInfo(*hero));
    RefreshHeroWeapon(*hero);
    RefreshHeroSkills(*hero);
    RefreshHeroGems(*hero);
    // These three work only for an owned hero. The up and evolve buttons follow their own rules in
    // RefreshButtons.
    for (const char* name : {"Button_fight", "Button_weapon", "Button_armor"}) {
        if (engine::ui::Button* b = button(name)) {
            b->setEnabled(m_bUnlock);
        }
    }
    RefreshButtons(*hero);
    RefreshStars(*hero);
}

void HeroInfoNewDlg::SetFigure(const HeroData& hero) {
    engine::Node* place = node("Node_figure");
    // The old figure goes before the checks below, so a missing node or a skeleton that fails to
    // load leaves no figure instead of the previous hero's.
    if (m_figure) {
        m_figure->removeFromParent();
        m_figure.reset();
    }
    if (!place) {
        return;
    }
    m_figure = native::SkeletonUnit::create(hero.heroInfo.image);
    if (!m_figure) {
        return;  // the skeleton loader has said why
    }
    m_figure->PlayAni("stand", true);
    m_figure->setScale(static_cast<float>(hero.heroInfo.scale.value_or(1)));
    // A hero not yet owned is tinted to set it apart from the owned ones.
    if (hero.id == 0) {
        m_figure->setColor(td::BTN_PRESSED_COLOR);
    }
    place->addChild(m_figure);
}

void HeroInfoNewDlg::RefreshLevel(const HeroData& hero) {
    setText("Text_level", levelText(hero.level));
    const double need = td::CalHeroExp(hero.level);
    // With 50 experience of 200 needed the bar stands at 25 percent. A need of 0 or less shows an
    // empty bar and avoids the division.
    td::SlideExpBar(m_expBar.get(), need > 0 ? static_cast<float>(hero.exp / need * 100) : 0);
    setText("Text_exp", td::ExpText(hero.exp, need));
}

void HeroInfoNewDlg::RefreshFightButton(const HeroData& hero) {
    if (engine::ui::Button* fight = button("Button_fight")) {
        fight->loadTextures(hero.battle == 0 ? kJoinSkin : kLeaveSkin, "", "");
    }
}

void HeroInfoNewDlg::RefreshStats(const HeroInfo& finalInfo) {
    const HeroShownStats stats = ShownStats(finalInfo, CalculateSkillAddition(finalInfo));
    // The order must match kShownKeys, since one index picks the stat's name, its value and its
    // pair of nodes. Fractions round up, so 120.2 shows as 121; the attack rate is a whole number
    // already.
    const std::string values[] = {
        std::to_string(static_cast<long long>(std::ceil(stats.hp))),
        std::to_string(static_cast<long long>(std::ceil(stats.atk))),
        std::to_string(static_cast<long long>(std::ceil(stats.def))),
        std::to_string(stats.attackRate),
        std::to_string(static_cast<long long>(std::ceil(stats.crit))) + "%",
        std::to_string(static_cast<long long>(std::ceil(stats.dodge))) + "%",
    };
    for (std::size_t i = 0; i < std::size(kShownKeys); ++i) {
        const std::string index = std::to_string(i + 1);
        setText(("Text_propName" + index).c_str(),
                g_LM().getMode("prop", static_cast<double>(td::toInt(kShownKeys[i]))));
        setText(("Text_prop" + index).c_str(), values[i]);
    }
}

void HeroInfoNewDlg::RefreshButtons(const HeroData& hero) {
    const HeroButtonState state = ButtonState(hero);
    if (engine::ui::Button* up = button("Button_up_3")) {
        td::BtnSetTitle(up, g_LM().getBy(state.upTitle));
        up->setEnabled(state.upEnabled);
        // The mark is turned off first, so a hero that cannot be upgraded does not keep the one
        // set for the hero shown before.
        td::ShowRP(up, false);
        if (state.upRedPoint) {
            td::UIEffectOptions loop;
            loop.loop = true;
            auto hint = engine::Node::create();
            td::CreateUIEffect(hint.get(), kUpHint, loop);
            td::ShowRP(up, true, {0.5f, 0.5f}, hint);
        }
    }
    if (engine::ui::Button* evo = button("Button_evo_1")) {
        evo->setEnabled(state.evoEnabled);
    }
}

void HeroInfoNewDlg::RefreshStars(const HeroData& hero) {
    td::ShowStarSlots(*m_uiRoot, 5, hero.quality.value_or(0), hero.star, m_filledStars);
}

// Animates an upgrade after the hero's record has taken its new level and experience.
// m_curHeroLevel still holds the old level, and the distance between the two is what the bar has
// to roll. Without a hero or a bar the detail is just redrawn.
void HeroInfoNewDlg::UpgradeCallback() {
    const HeroData* hero = m_curHeroIndex ? HeroAt(*m_curHeroIndex) : nullptr;
    if (!hero || !m_expBar) {
        RefreshHeroDetail();
        return;
    }
    G_SoundUtil().PlaySound(kLevelUpSound);
    const double need = td::CalHeroExp(hero->level);
    // In percent, one full bar per level. Going from level 5 to level 7 with 30 of 120 experience
    // gives (0.25 + 7 - 5) * 100 = 225: two full bars and a quarter.
    const float target =
        static_cast<float>((hero->exp / need + hero->level - m_curHeroLevel) * 100);
    m_bUpgrading = true;
    td::RollLevelUp(
        *m_expBar, target,
        [this] {
            // Stats, power, buttons and skills keep their old values while the bar rolls; this
            // refresh brings them up to date.
            m_bUpgrading = false;
            RefreshHeroDetail();
        },
        [this] {
            // Counts the shown level up one bar at a time, so the label keeps pace with the roll
            // instead of jumping to the final level.
            ++m_curHeroLevel;
            setText("Text_level", levelText(m_curHeroLevel));
            if (engine::Node* area = node("Node_figure")) {
                td::UIEffectOptions once;
                once.pos = engine::Vec2{0, 80};
                td::CreateUIEffect(area, kLevelUpEffect, once);
            }
        });
}

void HeroInfoNewDlg::EvoCallback() {
    RefreshHeroDetail();
}

void HeroInfoNewDlg::OnUpClicked() {
    // Sent before the selection is checked, so the guide step ends even if no hero is selected.
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Hero));
    const HeroData* hero = m_curHeroIndex ? HeroAt(*m_curHeroIndex) : nullptr;
    if (!hero) {
        return;
    }
    // An owned hero is named by its id, a locked one by its hid, because every locked hero has the
    // id 0.
    if (hero->id != 0) {
        engine::Value data = engine::Value::table();
        data.set("type", 1);
        data.set("id", hero->id);
        g_MC().OpenModule(td::UIModule::UpgradeHeroOrSoldier, data);
        return;
    }
    // The unlock dialog gets the centre of the hero's list item in world coordinates. This panel's
    // own position is the fallback when the index has no item in the list.
    engine::Vec2 iconPos = getPosition();
    if (*m_curHeroIndex < m_items.size()) {
        engine::Node* item = m_items[*m_curHeroIndex].get();
        const engine::Size& size = item->getContentSize();
        iconPos = item->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    if (auto unlock = HeroUnlockDlg::create(hero->hid, iconPos)) {
        td::popView(unlock, true);
    }
}

void HeroInfoNewDlg::OnEvoClicked() {
    const HeroData* hero = m_curHeroIndex ? HeroAt(*m_curHeroIndex) : nullptr;
    // Only an owned hero has an id that the evolution dialog can work with.
    if (!hero || hero->id == 0) {
        return;
    }
    td::popView(HeroEvoDlg::create(hero->id), false);
}
