/*
 * Shows the camp's level, experience and figures, its animated model and the two base skills with
 * their buttons. RefreshUI reads the player's record anew and rewrites what is shown; it runs in
 * the constructor, on a camp upgrade and when wealth changes. Skill types 1 (mission) and 2
 * (arena) index m_buttons and m_glows at type - 1, and the same number goes to the base-skill
 * dialog as its open data.
 */
#include "app/layers/MainMenuUI/BaseCampUpgradeDlg.h"

#include "app/ModuleControl.h"
#include "app/RedPointChecks.h"
#include "app/UserDataManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::ui::LayoutLoader;

UserDataManager& model() {
    return *UserDataManager::GetInstance();
}

// Rounds down, so 12.9 becomes 12, and avoids the six decimals std::to_string gives a double.
std::string whole(double value) {
    return std::to_string(static_cast<long long>(std::floor(value)));
}

constexpr const char* kPanels[] = {"Panel_level", "Panel_numbers", "Panel_mission", "Panel_arena"};

}  // namespace

engine::Ptr<BaseCampUpgradeDlg> BaseCampUpgradeDlg::create() {
    return engine::make<BaseCampUpgradeDlg>();
}

// InitUI has to come first, as RefreshUI needs the buttons and the model area it finds.
BaseCampUpgradeDlg::BaseCampUpgradeDlg() : BaseDlg(255, true) {
    setName("BaseCampUpgradeDlg");
    m_uiId = td::UIModule::BaseCamp;
    InitUI();
    RefreshUI();
}

// Five camp levels share a stage: 5 gives (5 + 4) / 5 = 1, 6 gives 2 and 30 gives 6. Higher levels
// stay at 6, and level 0, which would come out as 0, is raised to 1.
int BaseCampUpgradeDlg::StageOf(int campLevel) {
    return std::max(1, (std::min(campLevel, 30) + 4) / 5);
}

bool BaseCampUpgradeDlg::HasGlow(int type) const {
    return (type == 1 || type == 2) && m_glows[static_cast<std::size_t>(type - 1)] != nullptr;
}

engine::ui::Button* BaseCampUpgradeDlg::GetSkillButton(int type) const {
    return type == 1 || type == 2 ? m_buttons[static_cast<std::size_t>(type - 1)] : nullptr;
}

void BaseCampUpgradeDlg::InitUI() {
    LoadUI("BaseCampUpgradeDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetTitle(g_LM().getBy("a00022"));
    m_buttons[0] = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_mission_2");
    m_buttons[1] = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_arena_2");
    for (engine::ui::Button* button : m_buttons) {
        if (button) {
            td::BtnSetTitle(button, g_LM().getBy("a00025"), 22);
        }
    }
    // The arena skill rises only once the arena is open; the screen checks when it is built.
    if (m_buttons[1] && !g_MC().IsModuleUnlock(td::UIModule::PVP, true)) {
        m_buttons[1]->setVisible(false);
    }
    m_modelArea = LayoutLoader::find(*m_uiRoot, "Panel_model");
    if (m_modelArea) {
        td::UIEffectOptions ring;
        ring.loop = true;
        ring.zorder = 0;
        // The ring lies at depth 0 on the same spot as the model, which RefreshModel adds at depth
        // 1 and so in front of it.
        ring.pos = engine::Vec2{m_modelArea->getContentSize().width * 0.5f,
                                m_modelArea->getContentSize().height * 0.3f};
        td::CreateUIEffect(m_modelArea, kRing, ring);
    }
}

void BaseCampUpgradeDlg::onEnter() {
    BaseDlg::onEnter();
    for (int type = 1; type <= 2; ++type) {
        if (engine::ui::Button* button = GetSkillButton(type)) {
            td::BtnAddTouch(button, [type](engine::ui::Widget*) {
                g_MC().OpenModule(td::UIModule::BaseSkill, engine::Value(type));
            });
        }
    }
    AddCustomEvent(std::string(td::BASECAMP_UPGRADE), [this](engine::EventCustom&) { RefreshUI(); });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    PlayEntry();
    CheckGuide();
}

// Each panel is moved 400 to the right and slides back to its layout place. Only panels that are
// found add to the delay; with all four they start after 0, 0.05, 0.1 and 0.15 seconds.
void BaseCampUpgradeDlg::PlayEntry() {
    int order = 0;
    for (const char* name : kPanels) {
        if (engine::Node* panel = LayoutLoader::find(*m_uiRoot, name)) {
            const engine::Vec2 at = panel->getPosition();
            panel->setPosition(at.x + 400, at.y);
            panel->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.05f * static_cast<float>(order++)),
                engine::MoveTo::create(0.2f, at)));
        }
    }
    if (m_modelArea) {
        m_modelArea->setOpacity(0);
        m_modelArea->runAction(engine::FadeIn::create(0.3f));
    }
}

// Wealth can decide whether a skill step is payable, so the glows have to be worked out again.
void BaseCampUpgradeDlg::OnWealthChanged() {
    BaseDlg::OnWealthChanged();
    RefreshUI();
}

void BaseCampUpgradeDlg::RefreshUI() {
    const UserDetail detail = model().GetUserDetail();
    m_campLevel = detail.camp;
    BaseInfoManager* bases = BaseInfoManager::GetInstance();
    const BaseInfo* row = bases->GetBaseInfo(detail.camp);
    // A level without a row, or a row without exp, gives 0; the bar then stays empty and nothing
    // is divided by it.
    const double need = row ? row->exp.value_or(0) : 0;
    td::SetText(m_uiRoot.get(), "Text_camp_level", "LV." + std::to_string(detail.camp));
    if (auto* bar = LayoutLoader::find<engine::ui::LoadingBar>(*m_uiRoot, "LoadingBar_exp")) {
        // 150 of 600 fills 25 percent. Experience beyond the need stops the bar at 100, while the
        // text still shows the full figure.
        const double part = need > 0 ? static_cast<double>(detail.campExp) / need : 0;
        bar->setPercent(static_cast<float>(std::clamp(part, 0.0, 1.0) * 100));
    }
    td::SetText(m_uiRoot.get(), "Text_exp",
                std::to_string(detail.campExp) + "/" + whole(need));
    const std::pair<const char*, std::string> numbers[] = {
        {"a00165", whole(row ? row->hp.value_or(0) : 0)},
        {"a00166", whole(row ? row->vit.value_or(0) : 0)},
        {"a00167", whole(td::CalculateTowerHp(detail.camp))},
        {"a00168", whole(td::CalculateTowerAttack(detail.camp))}};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        td::SetText(m_uiRoot.get(), "Text_number" + std::to_string(i + 1),
                    g_LM().getBy(numbers[i].first) + ": " + numbers[i].second);
    }
    RefreshHints(1, detail.mission_level);
    RefreshHints(2, detail.arena_level);
    RefreshModel(detail.camp);
    RefreshBaseSkill();
}

// Removes the old arrow and glow before adding what the level calls for, so a hint that no longer
// applies goes away on the next refresh. The glow needs CanPayBaseSkill on top of HintsBaseSkill,
// so a step that cannot be paid shows the arrow alone.
void BaseCampUpgradeDlg::RefreshHints(int type, int skillLevel) {
    engine::ui::Button* button = GetSkillButton(type);
    if (!button) {
        return;
    }
    while (engine::Node* old = button->getChildByName(kArrowName)) {
        old->removeFromParent();
    }
    // The glow hangs on the button's parent, so it is not found among the button's children as the
    // arrow is. The reference is kept to remove it later, and HasGlow reads it.
    engine::Ptr<engine::Node>& glow = m_glows[static_cast<std::size_t>(type - 1)];
    if (glow) {
        glow->removeFromParent();
        glow.reset();
    }
    if (!redpoint::HintsBaseSkill(skillLevel)) {
        return;
    }
    const engine::Size size = button->getContentSize();
    auto arrow = engine::Sprite::create(kArrow);
    arrow->setName(kArrowName);
    arrow->setPosition(size.width - 12, size.height - 6);
    button->addChild(arrow, 3);
    // Up 25 in 0.8 seconds and down 25 in 0.2: the moves cancel out, so the arrow does not drift.
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.8f, {0, 25}),
                                 engine::MoveBy::create(0.2f, {0, -25}))));
    // The glow promises only the step the base-skill dialog takes: the same row's price.
    // It lies under the button, so the title stays readable.
    if (engine::Node* panel = button->getParent(); panel && redpoint::CanPayBaseSkill(skillLevel)) {
        td::UIEffectOptions loop;
        loop.loop = true;
        loop.zorder = button->getLocalZOrder() - 1;
        loop.pos = button->getPosition();
        glow = td::CreateUIEffect(panel, kGlow, loop);
    }
}

void BaseCampUpgradeDlg::RefreshModel(int campLevel) {
    const int stage = StageOf(campLevel);
    // At an unchanged stage the present node stays, so a refresh does not restart its animation.
    if (!m_modelArea || (m_model && stage == m_stage)) {
        return;
    }
    if (m_model) {
        m_model->removeFromParent();
        m_model.reset();
    }
    m_stage = stage;
    const std::string file = std::string(td::HOME_FILE) + std::to_string(stage);
    if (auto spine = td::CreateSpine(file)) {
        spine->playAnimation(kModelAnimation, true);
        m_model = spine;
    } else {
        // An empty node stands in when the spine cannot be made. With m_model set, later refreshes
        // at the same stage do not try to load it again.
        m_model = engine::Node::create();
    }
    m_model->setName("BaseModel");
    m_model->setPosition(m_modelArea->getContentSize().width * 0.5f,
                         m_modelArea->getContentSize().height * 0.3f);
    m_modelArea->addChild(m_model, 1);
}

// The prefix picks a skill's three labels, such as Text_mission_level, Text_mission_name and
// Text_mission_force. The force is the model's GetInitRes for the map type paired with the skill,
// rounded down.
void BaseCampUpgradeDlg::RefreshBaseSkill() {
    const UserDetail detail = model().GetUserDetail();
    const struct {
        const char* prefix;
        int level;
        const char* caption;
        double force;
    } skills[] = {
        {"mission", detail.mission_level, "a00370", model().GetInitRes(td::MapType::TuiTa)},
        {"arena", detail.arena_level, "a00371", model().GetInitRes(td::MapType::PVP)}};
    for (const auto& skill : skills) {
        const std::string prefix = skill.prefix;
        td::SetText(m_uiRoot.get(), "Text_" + prefix + "_level", "LV." + std::to_string(skill.level));
        td::SetText(m_uiRoot.get(), "Text_" + prefix + "_name", g_LM().getBy(skill.caption));
        td::SetText(m_uiRoot.get(), "Text_" + prefix + "_force",
                    g_LM().getBy("a00374") + " " + whole(skill.force));
    }
}
