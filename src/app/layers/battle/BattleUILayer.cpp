/*
 * Builds the HUD of the plain battles from a layout and keeps it in step with the fight. The
 * constructor creates the controls the map type and play mode call for; onEnter then connects
 * buttons, events and the purchase reply, and onExit undoes the global parts. Events mostly act as
 * signals: handlers read the current totals from GameDataManager and use the payload for the
 * change or the target. Controls that a layout or map lacks stay null, and the methods test for
 * that. A scheduled tick offers hints to an idle player, and a message box leads to the paid
 * clearing of a skill's cool-down.
 */
#include "app/layers/battle/BattleUILayer.h"

#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Hero.h"
#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillManager.h"
#include "app/config/mission_target.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/battle/ActorDetailDlg.h"
#include "app/layers/battle/BattleTargetUI.h"
#include "app/layers/battle/ChangeHeroMenu.h"
#include "app/layers/battle/CircleMenu.h"
#include "app/layers/battle/HeroButton.h"
#include "app/layers/battle/PauseDlg.h"
#include "app/layers/battle/Pipeline.h"
#include "app/layers/battle/ResourceMeter.h"
#include "app/layers/battle/SkillButton.h"
#include "app/layers/battle/SoldierButton.h"
#include "app/net/ReplyState.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/TextUtils.h"
#include "app/utils/TimeUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "pb/ItemProto.pb.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kLayout = "BattleUILayer";
constexpr const char* kChangeHeroImage = "UI/battle/qiehuan_icon.png";
constexpr const char* kChangeHeroPressed = "UI/battle/qiehuan1_icon.png";
constexpr const char* kHeroBarFrame = "#UI/battle/yingxiongxuetiao.png";
constexpr const char* kHitOverlayFrame = "#UI/battle/hongsezhezhao.png";
constexpr const char* kBossBarFrame = "#UI/battle/boss_jindutiao2.png";
constexpr const char* kTimeIcon = "UI/icon/shijian_icon.png";
constexpr const char* kMessageBox = "UI/scale9/tipskuang.png";
/// Room between the message bar's text and its box's ends.
constexpr float kMessageMargin = 12;
constexpr const char* kLowHealthEffect = "UI_effect/UI_yingxiongxuetiao_01";
constexpr const char* kSparkleEffect = "UI_effect/UI_zuanshishanguang_01";
constexpr const char* kBaseHitText = "a00325";
constexpr const char* kClearCDAsk = "btl004";
constexpr const char* kClearCDNone = "btl005";
// Marks the level label in its holder, so InitHeroUI can find it for the next hero and change its
// text. _RemoveHeroSlot leaves that label in place.
constexpr int kLevelTag = 11;
// BattleUIGuideLayer looks up the deploy buttons by the same number; the two constants must change
// together.
constexpr int kButtonTag = 1;
constexpr int kIconTag = 1;
// In percent of the hero's full hit points, not in points.
constexpr float kLowHealth = 50;
// The slot number is added to this: deploy slots 1 to 6 give the groups 61 to 66, and skill slots
// 1 to 4 give 67 to 70 from the next constant, so the two ranges do not overlap.
constexpr int kFirstDeployGroup = 60;
constexpr int kFirstSkillGroup = 66;
constexpr int kWeakGuidePriority = 1;
/// The hero switch menu stands above every other part of the HUD.
constexpr int kHeroMenuZ = 10;

engine::Ptr<engine::Label> hudLabel(const std::string& text, engine::Vec2 anchor) {
    auto label = td::CreateLabel(text, td::WHITE, 18, engine::Color4B{0, 0, 0, 255});
    label->setAnchorPoint(anchor);
    return label;
}

/// A horizontal bar that keeps its right end: it shrinks towards it as the value falls.
engine::Ptr<engine::ProgressTimer> rightBar(const std::string& frame) {
    auto bar = engine::ProgressTimer::create(engine::Sprite::create(frame));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint({1, 0.5f});
    bar->setBarChangeRate({1, 0});
    return bar;
}

void pop(engine::Node* node) {
    if (!node) {
        return;
    }
    // A change can arrive while the last pop is still running. Stopping it and resetting the scale
    // keeps the icon from being left at an in-between size.
    node->stopAllActions();
    node->setScale(1);
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.3f),
                                             engine::ScaleTo::create(0.1f, 0.8f),
                                             engine::ScaleTo::create(0.05f, 1.f)));
}

// Accepts a payload only if all of it is one finite number: "12" and "-3.5" pass, while "", "12a"
// and "inf" give no value. Callers can thus tell "no number sent" from a real 0.
std::optional<double> numberOf(const std::string& payload) {
    if (payload.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(payload.c_str(), &end);
    if (end == payload.c_str() || *end != '\0' || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

BattleHudHooks& BattleUILayer::Hooks() {
    // One set of hooks serves all HUDs. The constructor already reads the button and conveyor
    // hooks, so they must be set before a HUD is created. Empty ones fall back to the classes used
    // here; an empty hook for either of the two tip dialogs just means that no dialog opens.
    static BattleHudHooks hooks;
    return hooks;
}

engine::Ptr<BattleUILayer> BattleUILayer::create() {
    return engine::make<BattleUILayer>();
}

BattleUILayer::BattleUILayer() {
    m_uiId = td::UIModule::BattleUI;
    // Everything is built here and not in onEnter, so that a derived class can change the finished
    // controls in its own constructor, as BattleUIGuideLayer does.
    InitUI();
}

BattleUILayer::~BattleUILayer() {
    // The tick belongs to the director's scheduler and not to this node. The call covers a layer
    // destroyed with the tick still set and does nothing if onExit has stopped it already.
    _StopWeakGuide();
}

// ---- construction -------------------------------------------------------------------------------

void BattleUILayer::InitUI() {
    // Without mission info the map type and play mode stay empty. The HUD then gets barracks slots
    // and a time display showing zero, and no mission targets.
    GameDataManager* battle = GameDataManager::GetInstance();
    const MissionInfo* info = battle->GetGameMapInfo();
    m_mapType = info ? info->type : std::nullopt;
    m_playMode = info ? std::optional<td::PlayMode>(info->play_mode) : std::nullopt;
    const float f = td::GetAutoScale();
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();

    // 1. The layout and its three panels.
    m_uiRoot = LoadScreenLayout(kLayout);
    // Layer 1 leaves room for the base-hit overlay, which is added at 0 and so lies under all
    // controls.
    addChild(m_uiRoot, 1);
    m_pPanel_top = td::FindNode(m_uiRoot.get(), "Panel_top");
    m_pPanel_bottom_left = td::FindNode(m_uiRoot.get(), "Panel_bottom_left");
    m_pPanel_bottom_right = td::FindNode(m_uiRoot.get(), "Panel_bottom_right");
    if (m_pPanel_top) {
        td::SetAutoScale(m_pPanel_top, td::UIPosHorizontal::Center, td::UIPosVertical::Top);
    }
    if (m_pPanel_bottom_left) {
        td::SetAutoScale(m_pPanel_bottom_left, td::UIPosHorizontal::Left,
                         td::UIPosVertical::Bottom);
    }
    if (m_pPanel_bottom_right) {
        td::SetAutoScale(m_pPanel_bottom_right, td::UIPosHorizontal::Center,
                         td::UIPosVertical::Bottom);
    }

    // 2. Force and population.
    m_coinIcon = td::FindNode(m_uiRoot.get(), "CoinIcon");
    m_popuIcon = td::FindNode(m_uiRoot.get(), "PopuIcon");
    // Force can hold fractions; it is floored for display, so 12.7 counts as 12 and the player is
    // not shown more than is there. _OnResource does the same.
    m_coinLabel = hudLabel(td::NumberToText(std::floor(battle->GetCurResCount())), {0, 0.5f});
    if (engine::Node* holder = td::FindNode(m_uiRoot.get(), "CoinLabelNode")) {
        holder->addChild(m_coinLabel);
    }
    m_popuLabel = hudLabel(std::to_string(battle->GetCurPopulation()) + "/" +
                               std::to_string(battle->GetMaxPopulation()),
                           {0, 0.5f});
    if (engine::Node* holder = td::FindNode(m_uiRoot.get(), "PopuLabelNode")) {
        holder->addChild(m_popuLabel);
    }

    // 3. The message bar, hidden.
    m_msgBg = engine::Scale9Sprite::create(kMessageBox);
    m_msgBg->setContentSize({350, 50});
    m_msgBg->setVisible(false);
    m_msgLabel = td::CreateLabel("", td::YELLOW, 20);
    m_msgLabel->setAnchorPoint({0.5f, 0.5f});
    m_msgLabel->setPosition(175, 25);
    m_msgBg->addChild(m_msgLabel, 1);
    if (m_pPanel_top) {
        const engine::Size size = m_pPanel_top->getContentSize();
        m_msgBg->setPosition(size.width / 2, size.height - 35);
        m_pPanel_top->addChild(m_msgBg, 20);
    }

    // 4. The deploy controls: six barracks slots, or the conveyor.
    if (m_playMode.value_or(td::PlayMode::Build) == td::PlayMode::Build) {
        for (int slot = 1; slot <= 6; ++slot) {
            engine::Node* holder = td::FindNode(m_uiRoot.get(), "SoldierBtn_" + std::to_string(slot));
            // A hook may supply a different node; it takes part in selection, updates and hints
            // only if it is also a HudDeployButton.
            engine::Ptr<engine::Node> button = Hooks().soldierButton
                                                   ? Hooks().soldierButton(slot)
                                                   : engine::Ptr<engine::Node>(SoldierButton::create(slot));
            if (!holder || !button) {
                continue;
            }
            button->setTag(kButtonTag);
            const engine::Size box = holder->getContentSize();
            button->setPosition(box.width / 2, box.height / 2);
            holder->addChild(button);
            // Stored under the slot number and only when holder and button both exist; a missing
            // slot has no entry, and GetSoldierButton returns null for it.
            m_soldierBtns[slot] = button;
        }
    } else {
        // No barracks here: the empty slot frames of the layout would peek above the belt.
        for (int slot = 1; slot <= 6; ++slot) {
            if (engine::Node* holder =
                    td::FindNode(m_uiRoot.get(), "SoldierBtn_" + std::to_string(slot))) {
                holder->setVisible(false);
            }
        }
        m_pPipeline = Hooks().pipeline ? Hooks().pipeline() : engine::Ptr<engine::Node>(Pipeline::create());
        if (m_pPipeline) {
            // The conveyor hangs directly on the root and not in one of the three scaled panels,
            // so its size and its offset both need the factor.
            m_pPipeline->setScale(f);
            m_pPipeline->setPosition(310 * f, 50 * f);
            m_uiRoot->addChild(m_pPipeline, 1);
        }
    }

    // 5. The hero slot.
    CreateHeroUI(m_mapType);

    // 6. The resource meter of the resource maps.
    if (m_mapType == td::MapType::ZiYuan || m_mapType == td::MapType::Rob ||
        m_mapType == td::MapType::Collect) {
        auto meter = ResourceMeter::create();
        meter->setName("ResNode");
        meter->setScale(f);
        // The screen's lower right corner, in root coordinates.
        meter->setPosition(screen.width, 0);
        m_uiRoot->addChild(meter, 1);
        m_resMeter = meter;
    }

    // 7. The counter: waves, or the time left.
    if (engine::Node* round = td::FindNode(m_uiRoot.get(), "RoundNode")) {
        m_roundIcon = round->getChildByTag(kIconTag);
        // Either m_RoundLabel or m_timeLabel is made, not both. SetTime and _OnWave rely on this:
        // each returns at once when its own label is missing.
        if (m_mapType == td::MapType::FangShou || m_mapType == td::MapType::Endless) {
            m_RoundLabel = hudLabel("0", {0.5f, 0.5f});
            round->addChild(m_RoundLabel, 2);
        } else {
            if (auto* icon = dynamic_cast<engine::ui::ImageView*>(m_roundIcon)) {
                icon->loadTexture(kTimeIcon);
            }
            // A map without a time limit starts at 0 here; the display changes when SetTime is
            // called.
            const double maxTime = info ? info->max_time.value_or(0) : 0;
            m_timeLabel = hudLabel(td::GetStrForTime(maxTime), {0.5f, 0.5f});
            round->addChild(m_timeLabel, 2);
        }
    }

    // 8. The base-hit overlay: over the map, under every control.
    m_hitEffect = engine::Scale9Sprite::create(kHitOverlayFrame);
    // The size is divided by the factor and the node then scaled by it, so it covers the screen
    // exactly while the frame's borders scale like the rest. With a width of 1280 and a factor of
    // 0.8, 1600 times 0.8 gives 1280 again.
    m_hitEffect->setContentSize({screen.width / f, screen.height / f});
    m_hitEffect->setScale(f);
    m_hitEffect->setPosition(screen.width / 2, screen.height / 2);
    m_hitEffect->setVisible(false);
    addChild(m_hitEffect, 0);

    // 9. The mission targets.
    if (info) {
        // Only maps with an entry in the target table get the target display.
        if (const config::MissionTarget* target = config::FindMissionTarget(info->id)) {
            if (engine::Node* holder = td::FindNode(m_uiRoot.get(), "TargetNode")) {
                m_targetUI = BattleTargetUI::create(*target);
                holder->addChild(m_targetUI);
            }
        }
    }

    // 10. The new-enemy and counter-chart buttons, the pause and double-speed buttons.
    if (m_pPanel_top) {
        // The cast gives null both for a missing node and for one that is not a button, so the
        // later null tests cover both cases.
        m_tipButton = dynamic_cast<engine::ui::Button*>(td::FindNode(m_pPanel_top, "EnemyTip"));
        m_btnRestrain =
            dynamic_cast<engine::ui::Button*>(td::FindNode(m_pPanel_top, "Button_kezhi"));
        m_accBtn = dynamic_cast<engine::ui::Button*>(td::FindNode(m_pPanel_top, "AccBtn"));
    }
    m_pauseBtn = dynamic_cast<engine::ui::Button*>(td::FindNode(m_uiRoot.get(), "PauseBtn"));
}

void BattleUILayer::CreateHeroUI(std::optional<td::MapType> mapType) {
    GameDataManager* battle = GameDataManager::GetInstance();
    engine::Node* slotBg = td::FindNode(m_uiRoot.get(), "HeroSlotBg");
    // On all but the three resource map types the frame starts hidden. InitHeroUI does not show
    // it, so it stays hidden even if a hero record exists already; UpdateHeroUI brings it up.
    if (slotBg && mapType != td::MapType::ZiYuan && mapType != td::MapType::Rob &&
        mapType != td::MapType::Collect) {
        slotBg->setVisible(false);
    }
    if (engine::Node* heroNode = td::FindNode(m_uiRoot.get(), "HeroNode")) {
        m_changeBtn =
            engine::ui::Button::create(kChangeHeroImage, kChangeHeroPressed, kChangeHeroPressed);
        m_changeBtn->setName("Button_changeHero");
        m_changeBtn->setPosition(45, 45);
        // With a single hero there is nothing to switch to.
        m_changeBtn->setVisible(battle->GetHeroCount() > 1);
        heroNode->addChild(m_changeBtn, 10);
        td::BtnAddTouch(m_changeBtn.get(), [this](engine::ui::Widget*) {
            // While a menu is still attached to the tree, a further press opens no second one.
            if (m_heroMenu && m_heroMenu->getParent()) {
                return;
            }
            // The menu opens over the hero button. Between two heroes that button can be null, and
            // the switch button's own place is used.
            const engine::Vec2 at = m_heroBtn ? m_heroBtn->convertToWorldSpaceAR({0, 0})
                                              : m_changeBtn->convertToWorldSpaceAR({0, 0});
            auto menu = ChangeHeroMenu::create();
            menu->setPosition(at.x, at.y);
            m_uiRoot->addChild(menu, kHeroMenuZ);
            m_heroMenu = menu;
        });
    }
    if (const BattleHeroData* record = battle->GetCurHeroData()) {
        InitHeroUI(*record);
    } else if (slotBg) {
        slotBg->setVisible(false);
    }
}

// Plain skills fill slots 1 and 2, weapon skills 3 and 4, each kind in list order. With magic
// skills 5, 6, 7, 8 and weapon list {7}, skill 5 gets slot 1, 6 gets slot 2 and 7 gets slot 3; 8
// finds both plain slots taken and is left out.
std::vector<BattleUILayer::SkillSlot> BattleUILayer::AssignSkillSlots(
    const std::vector<std::pair<int, td::SkillType>>& skills,
    const std::vector<int>& weaponSkills) {
    std::vector<SkillSlot> slots;
    int plain = 1;
    int weapon = 3;
    for (const auto& [id, type] : skills) {
        // Skills of other types are not cast by button and use up no slot.
        if (type != td::SkillType::FixedMagic && type != td::SkillType::RandomMagic) {
            continue;
        }
        const bool isWeapon =
            std::find(weaponSkills.begin(), weaponSkills.end(), id) != weaponSkills.end();
        // A reference, so the increment below advances the counter of the right kind and leaves
        // the other alone.
        int& next = isWeapon ? weapon : plain;
        if (next > (isWeapon ? 4 : 2)) {
            continue;  // both slots of its kind are taken
        }
        slots.push_back({next++, id, isWeapon});
    }
    return slots;
}

void BattleUILayer::initHeroSkillUI(const BattleHeroData& record) {
    Hero* hero = GameDataManager::GetInstance()->GetCurHero();
    SkillManager* manager = hero ? hero->GetSkillManager() : nullptr;
    // The skills come from the hero object on the field, not from the record. With no hero there,
    // no buttons are made; a later UPDATE_HERO_SKILL or UpdateHeroUI can add them.
    if (!manager) {
        return;
    }
    // The list keeps the order for AssignSkillSlots, which needs only ids and types; the map leads
    // from the chosen id back to the skill object. If an id came twice, the map would keep the
    // first object.
    std::vector<std::pair<int, td::SkillType>> skills;
    std::map<int, std::shared_ptr<SkillBase>> objects;
    for (const auto& skill : manager->GetActiveSkills()) {
        if (skill) {
            skills.emplace_back(skill->GetID(), skill->GetType());
            objects.emplace(skill->GetID(), skill);
        }
    }
    for (const SkillSlot& slot : AssignSkillSlots(skills, record.weaponSkills)) {
        engine::Node* holder = td::FindNode(m_uiRoot.get(), "SkillNode" + std::to_string(slot.slot));
        auto button = holder ? SkillButton::create(objects[slot.skillId], slot.weapon) : nullptr;
        if (!button) {
            continue;
        }
        button->setName("Button_skill" + std::to_string(slot.slot));
        const engine::Size size = holder->getContentSize();
        button->setPosition(size.width / 2, size.height / 2);
        holder->addChild(button);
        // A remaining revive time means the hero is not fighting, so his skills start disabled.
        if (record.rebornTime > 0) {
            button->setEnable(false);
        }
        m_skillBtns[slot.slot] = button;
    }
}

void BattleUILayer::InitHeroUI(const BattleHeroData& record) {
    // This method only adds nodes. When a hero slot is already built, _RemoveHeroSlot must run
    // first, as in UpdateHeroUI, or buttons and bar would stand there twice.
    initHeroSkillUI(record);
    if (engine::Node* heroNode = td::FindNode(m_uiRoot.get(), "HeroNode")) {
        m_heroBtn = HeroButton::create(record.heroInfo);
        m_heroBtn->setName("Button_hero");
        m_heroBtn->SetSelected(true);
        const engine::Size size = heroNode->getContentSize();
        m_heroBtn->setPosition(size.width / 2, size.height / 2);
        heroNode->addChild(m_heroBtn, 1);
    }
    if (engine::Node* barBg = td::FindNode(m_uiRoot.get(), "BloodBarBg")) {
        m_heroHPBar = rightBar(kHeroBarFrame);
        const engine::Size size = barBg->getContentSize();
        m_heroHPBar->setPosition(size.width / 2, size.height / 2);
        barBg->addChild(m_heroHPBar, 1);
        // For a hero waiting to revive the bar starts empty and the button takes up the countdown,
        // with the total first and the rest second. The button has to exist by now, which is why
        // it is made before the bar.
        if (record.rebornTime > 0) {
            m_heroHPBar->setPercentage(0);
            if (m_heroBtn) {
                m_heroBtn->PlayCD(record.rebornCD, record.rebornTime);
            }
        } else {
            m_heroHPBar->setPercentage(100);
        }
    }
    if (engine::Node* lvNode = td::FindNode(m_uiRoot.get(), "LVNode")) {
        const std::string text = "LV." + std::to_string(record.level);
        // The label survives a hero switch, so its text is replaced; only the first hero creates
        // it.
        if (auto* label = dynamic_cast<engine::Label*>(lvNode->getChildByTag(kLevelTag))) {
            label->setString(text);
        } else {
            auto made = td::CreateLabel(text, td::LIGHT_GREEN, 16, engine::Color4B{0, 0, 0, 255});
            made->setAnchorPoint({0.5f, 0.5f});
            made->setTag(kLevelTag);
            const engine::Size size = lvNode->getContentSize();
            made->setPosition(size.width / 2, size.height / 2);
            lvNode->addChild(made);
        }
    }
}

void BattleUILayer::_RemoveHeroSlot() {
    for (auto& [slot, button] : m_skillBtns) {
        button->removeFromParent();
    }
    // The buttons leave the tree first and the map is emptied after, so no later event reaches a
    // button that is no longer shown.
    m_skillBtns.clear();
    if (m_heroBtn) {
        m_heroBtn->removeFromParent();
        m_heroBtn = nullptr;
    }
    if (m_heroHPBar) {
        m_heroHPBar->removeFromParent();
        m_heroHPBar = nullptr;
    }
}

void BattleUILayer::UpdateHeroUI() {
    // The old controls go before the record is read. With no current hero the slot therefore stays
    // empty and does not show the previous one.
    _RemoveHeroSlot();
    GameDataManager* battle = GameDataManager::GetInstance();
    if (m_changeBtn) {
        m_changeBtn->setVisible(battle->GetHeroCount() > 1);
    }
    if (const BattleHeroData* record = battle->GetCurHeroData()) {
        if (engine::Node* slotBg = td::FindNode(m_uiRoot.get(), "HeroSlotBg")) {
            slotBg->setVisible(true);
        }
        InitHeroUI(*record);
    }
}

// Replaces the skill buttons alone; the hero button with a running countdown and the health bar
// are left as they are.
void BattleUILayer::UpdateHeroSkillUI() {
    for (auto& [slot, button] : m_skillBtns) {
        button->removeFromParent();
    }
    m_skillBtns.clear();
    if (const BattleHeroData* record = GameDataManager::GetInstance()->GetCurHeroData()) {
        initHeroSkillUI(*record);
    }
}

void BattleUILayer::UpdateHero(const std::string& payload) {
    // With a payload the hero gained or lost the map focus; without, its hit points changed.
    if (std::optional<engine::Value> data = td::PayloadTable(payload); data && data->isTable()) {
        if (m_heroBtn && !data->get("hide").isNil()) {
            // A "hide" of 0 marks the button as selected, any other number clears the mark. A
            // table without "hide" changes nothing, and in neither case is the health bar touched.
            m_heroBtn->SetSelected(data->get("hide").asNumber() == 0);
        }
        return;
    }
    Hero* hero = GameDataManager::GetInstance()->GetCurHero();
    if (!hero || !m_heroHPBar) {
        return;
    }
    const double max = hero->GetMaxHp();
    // 120 of 300 hit points give 40. The test avoids dividing by a maximum of 0, which counts as
    // an empty bar.
    const float percent = max > 0 ? float(hero->GetCurHp() / max * 100) : 0.f;
    m_heroHPBar->setPercentage(percent);
    // The warning runs strictly between 0 and 50 percent. At exactly 50, or at 0 when the hero has
    // fallen, it is taken away.
    if (percent > 0 && percent < kLowHealth) {
        // Every hit below the limit comes through here; the test keeps the running effect from
        // being added again each time.
        if (!m_heroHPBar->getChildByName("RedPoint")) {
            td::UIEffectOptions loop;
            loop.loop = true;
            td::ShowRP(m_heroHPBar.get(), true, {0.5f, 0.5f},
                       td::CreateUIEffect(nullptr, kLowHealthEffect, loop));
        }
    } else {
        td::ShowRP(m_heroHPBar.get(), false);
    }
}

void BattleUILayer::PlayHeroCD(double total, double left) {
    if (m_heroBtn) {
        m_heroBtn->PlayCD(total, left);
    }
}

void BattleUILayer::ChangeHero(int index) {
    GameDataManager* battle = GameDataManager::GetInstance();
    // The choice is stored first, before the event goes out or the old hero is marked, so that it
    // is in place for whatever follows.
    battle->SetChangeHeroIndex(index);
    if (Hero* hero = battle->GetCurHero()) {
        // With a hero on the field, his position is kept for the switch and he is only marked for
        // removal. No event is sent from here in that case; CHANGE_HERO is dispatched directly
        // only when the field has no hero.
        battle->SetChangeHeroPos(hero->getPosition());
        hero->SetRemove(true);
        return;
    }
    td::dispatchEvent(td::CHANGE_HERO);
}

void BattleUILayer::StartPipe() {
    // On barracks maps the pointer is null and the cast yields null, so scenes may call this on
    // every map. StopPipe works the same way.
    if (auto* conveyor = dynamic_cast<HudConveyor*>(m_pPipeline.get())) {
        conveyor->Start();
    }
}

void BattleUILayer::StopPipe() {
    if (auto* conveyor = dynamic_cast<HudConveyor*>(m_pPipeline.get())) {
        conveyor->Stop();
    }
}

engine::Node* BattleUILayer::GetSoldierButton(int slot) const {
    auto it = m_soldierBtns.find(slot);
    return it == m_soldierBtns.end() ? nullptr : it->second.get();
}

HudDeployButton* BattleUILayer::_DeployButton(int slot) const {
    // Casting a null node gives null again, so an unknown slot number needs no test of its own
    // here.
    return dynamic_cast<HudDeployButton*>(GetSoldierButton(slot));
}

// ---- the countdown and the counters -------------------------------------------------------------

void BattleUILayer::SetTime(double seconds) {
    // On wave maps the counter belongs to the waves and the time is ignored.
    if (m_RoundLabel || !m_timeLabel) {
        return;
    }
    m_timeLabel->setString(td::GetStrForTime(seconds));
    if (seconds > WARN_TIME) {
        return;
    }
    // From here on each call makes the number jump to 1.5 and shrink back. The earlier shrink is
    // stopped first so that two of them do not overlap.
    m_timeLabel->stopAllActions();
    m_timeLabel->setScale(1.5f);
    m_timeLabel->runAction(engine::EaseOut::create(engine::ScaleTo::create(0.5f, 1.f)));
    // The red colour and the shaking icon start once, at the first call at or below the limit; the
    // flag keeps later calls from stacking more shakes.
    if (m_bIsWarning) {
        return;
    }
    m_bIsWarning = true;
    m_timeLabel->setColor(td::RED);
    if (m_roundIcon) {
        // The moves aim at fixed points around this saved position, and the last one returns to
        // it, so the icon does not drift. Six moves of 0.05 s repeated ten times last 3 s.
        const engine::Vec2 at = m_roundIcon->getPosition();
        auto move = [at](float dx, float dy) {
            return engine::MoveTo::create(0.05f, at + engine::Vec2{dx, dy});
        };
        m_roundIcon->runAction(engine::Repeat::create(
            engine::Sequence::create(move(5, 3), move(-3, 5), move(3, -3), move(-3, 5),
                                     move(-5, -5), move(0, 0)),
            10));
    }
}

void BattleUILayer::_OnWave(const std::string& payload) {
    // Bad payloads are dropped and the last shown wave stays.
    std::optional<engine::Value> wave = td::toTable(payload);
    if (!m_RoundLabel || !wave || !wave->isTable()) {
        return;
    }
    const std::string cur = td::NumberToText(wave->get("curCount").asNumber());
    // A defence map has a known number of waves and shows, for example, 3/10; an endless map shows
    // just 3.
    if (m_mapType == td::MapType::FangShou) {
        m_RoundLabel->setString(cur + "/" + td::NumberToText(wave->get("maxWave").asNumber()));
    } else {
        m_RoundLabel->setString(cur);
    }
}

void BattleUILayer::_FloatChange(engine::Node* holder, double change) {
    if (!holder) {
        return;
    }
    // Only the plus has to be added, because a negative number brings its own sign; a change of 0
    // reads "+0".
    const std::string text =
        change >= 0 ? "+" + td::NumberToText(change) : td::NumberToText(change);
    auto label = hudLabel(text, {0.5f, 0.5f});
    label->setPosition(0, -20);
    holder->addChild(label, 5);
    // Growing and fading run side by side for 0.5 s, then the label removes itself. Several quick
    // changes each have their own label.
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 2.f), engine::FadeTo::create(0.5f, 50)),
        engine::RemoveSelf::create()));
}

void BattleUILayer::_OnResource(const std::string& payload) {
    GameDataManager* battle = GameDataManager::GetInstance();
    // The payload feeds only the floating number. The total is read from GameDataManager, so a
    // missing or malformed payload cannot make the display drift from the real stock.
    if (std::optional<double> change = numberOf(payload)) {
        _FloatChange(td::FindNode(m_uiRoot.get(), "CoinLabelNode"), *change);
    }
    m_coinLabel->setString(td::NumberToText(std::floor(battle->GetCurResCount())));
    pop(m_coinIcon);
}

void BattleUILayer::_OnPopulation(const std::string& payload) {
    GameDataManager* battle = GameDataManager::GetInstance();
    // As with the force, the payload is just the change; current and maximum population are both
    // read afresh, since either may have moved.
    if (std::optional<double> change = numberOf(payload)) {
        _FloatChange(td::FindNode(m_uiRoot.get(), "PopuLabelNode"), *change);
    }
    m_popuLabel->setString(std::to_string(battle->GetCurPopulation()) + "/" +
                           std::to_string(battle->GetMaxPopulation()));
    pop(m_popuIcon);
}

// ---- menus, cards and bars ----------------------------------------------------------------------

void BattleUILayer::_OnBuildingMenu(const std::string& payload) {
    std::optional<engine::Value> msg = td::toTable(payload);
    if (!msg || !msg->isTable()) {
        return;
    }
    const int index = int(msg->get("index").asNumber());
    // The index names the deploy slot the menu belongs to; without a button there, as on conveyor
    // maps, the message is ignored.
    HudDeployButton* button = _DeployButton(index);
    if (!button) {
        return;
    }
    // A message with "hide" just takes the mark off the button and ends here; this method does not
    // remove the menu in that case.
    if (!msg->get("hide").isNil()) {
        button->SetSelected(false);
        return;
    }
    const int type = int(msg->get("bType").asNumber());
    const int level = int(msg->get("level").asNumber());
    const int branch = int(msg->get("branch").asNumber());
    engine::Ptr<engine::Node> menu = Hooks().circleMenu
                                         ? Hooks().circleMenu(index, type, level, branch)
                                         : CircleMenu::create(index, type, level, branch);
    if (!menu) {
        return;
    }
    // The old menu goes only after the new one was made, so a failed creation leaves it open. At
    // most one menu placed by this method is in the tree.
    if (m_circleMenu && m_circleMenu->getParent()) {
        m_circleMenu->removeFromParent();
    }
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = menu->getContentSize();
    // Keeps the menu one full width away from both sides. With a screen of 1000 and a menu of 200,
    // x = 50 becomes 200 and 950 becomes 800. The inner max matters on narrow screens: std::clamp
    // requires the upper bound not to be below the lower one.
    const float x = std::clamp(float(msg->get("x").asNumber()), size.width,
                               std::max(size.width, screen.width - size.width));
    const float y = std::clamp(float(msg->get("y").asNumber()), size.height,
                               std::max(size.height, screen.height - size.height));
    menu->setPosition(x, y);
    m_uiRoot->addChild(menu, 2);
    m_circleMenu = menu;
    button->SetSelected(true);
}

void BattleUILayer::_OnActorDetail(const std::string& payload) {
    ActorDetailDlg::Replace(m_actorDetailDlg, m_uiRoot.get(), payload);
}

void BattleUILayer::_OnBossHp(const std::string& payload) {
    std::optional<double> percent = numberOf(payload);
    if (!percent) {
        return;
    }
    // The bar is built by the first valid report, so battles without a boss never show its frame.
    // Later reports only move the bar.
    if (!m_bossHpBar) {
        engine::Node* bg = td::FindNode(m_uiRoot.get(), "BossBg");
        if (!bg) {
            return;
        }
        bg->setVisible(true);
        m_bossHpBar = rightBar(kBossBarFrame);
        const engine::Size size = bg->getContentSize();
        m_bossHpBar->setPosition(size.width * 0.618f, size.height * 0.4f);
        bg->addChild(m_bossHpBar, 1);
    }
    // Values outside the range are cut to it: -5 shows an empty bar and 120 a full one.
    m_bossHpBar->setPercentage(float(std::clamp(*percent, 0.0, 100.0)));
}

void BattleUILayer::pause() {
    td::popView(PauseDlg::create(), true);
}

void BattleUILayer::_ToggleAcc() {
    m_bIsAcc = !m_bIsAcc;
    if (m_accBtn) {
        m_accBtn->setColor(m_bIsAcc ? td::BTN_PRESSED_COLOR : td::WHITE);
    }
    // This is the director's scheduler, so the factor reaches everything it drives and not just
    // the HUD; onExit has to set it back.
    scheduler()->setTimeScale(m_bIsAcc ? 2.f : 1.f);
}

// ---- the life of the layer ----------------------------------------------------------------------

void BattleUILayer::onEnter() {
    BattleUIBase::onEnter();
    // Listeners, touch handlers and the network callback are set on entry, not in the constructor;
    // what outlives the layer is given back in onExit.
    _AddListeners();
    if (m_pauseBtn) {
        td::BtnAddTouch(m_pauseBtn, [this](engine::ui::Widget*) { pause(); });
    }
    if (m_accBtn) {
        m_accBtn->addTouchEventListener(
            [this](engine::ui::Widget*, engine::ui::TouchEventType type) {
                if (type == engine::ui::TouchEventType::Ended) {
                    _ToggleAcc();
                }
            });
    }
    if (m_tipButton) {
        td::BtnAddTouch(m_tipButton, [this](engine::ui::Widget*) {
            td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::BattleUI));
            // The button disappears with the press and returns with the next NEW_MONSTER_TIP.
            m_tipButton->setVisible(false);
            if (Hooks().showEnemyDesc) {
                Hooks().showEnemyDesc();
            }
        });
    }
    if (m_btnRestrain) {
        td::BtnAddTouch(m_btnRestrain, [this](engine::ui::Widget*) { ShowRestrain(); });
    }
    scheduleUpdate();
    // The kept handle is needed to unregister in onExit. Item type and skill id do not come from
    // the reply but from the table that BuyBattleItem attached to the request.
    m_buyHandler = TDHttpRequest::getInstance()->registerCallback(
        td::RequestID::BuyBattleItem,
        [this](const google::protobuf::Message& reply, const engine::Value& data) {
            if (!data.isTable()) {
                return;
            }
            BuyBattleItemCallback(reply, int(data.get("type").asNumber()),
                                  int(data.get("customData").asNumber()));
        });
    // The hints wait for a while after entry; _StartWeakGuide then decides whether this player
    // gets them at all.
    scheduleOnce([this] { _StartWeakGuide(); }, kWeakGuideDelay, "weakGuideDelay");
}

void BattleUILayer::onExit() {
    // The scheduler goes on after the battle, so without this line the next scene would still run
    // at double speed.
    scheduler()->setTimeScale(1);
    unscheduleUpdate();
    _StopWeakGuide();
    // The callback holds a plain pointer to this layer, and a reply may come after the battle has
    // ended. It must be unregistered before the layer goes.
    if (m_buyHandler) {
        TDHttpRequest::getInstance()->unregisterCallback(td::RequestID::BuyBattleItem,
                                                         *m_buyHandler);
        m_buyHandler.reset();
    }
    BattleUIBase::onExit();
}

void BattleUILayer::_AddListeners() {
    // Ties an event to a member function that takes just the payload text, which saves repeating
    // the same lambda for the handlers of that form.
    auto on = [this](std::string_view name, void (BattleUILayer::*handler)(const std::string&)) {
        AddCustomEvent(std::string(name), [this, handler](engine::EventCustom& event) {
            (this->*handler)(event.getPayload());
        });
    };
    on(td::UPDATE_RESOURCE, &BattleUILayer::_OnResource);
    on(td::UPDATE_POPULATION, &BattleUILayer::_OnPopulation);
    AddCustomEvent(std::string(td::ADD_BUIDING_EVENT), [this](engine::EventCustom& event) {
        std::optional<engine::Value> msg = td::toTable(event.getPayload());
        if (msg && msg->isTable()) {
            // The message names the slot that changed, and only that button refreshes itself.
            if (HudDeployButton* button = _DeployButton(int(msg->get("index").asNumber()))) {
                button->UpdateSelf();
            }
        }
    });
    on(td::BUIDING_MENU_EVENT, &BattleUILayer::_OnBuildingMenu);
    on(td::SHOW_ACTOR_DETAIL, &BattleUILayer::_OnActorDetail);
    on(td::UPDATE_HERO, &BattleUILayer::UpdateHero);
    AddCustomEvent(std::string(td::UPDATE_HERO_SKILL),
                   [this](engine::EventCustom&) { UpdateHeroSkillUI(); });
    AddCustomEvent(std::string(td::ENABLE_SKILL_BTN), [this](engine::EventCustom& event) {
        // A payload of 0, an empty one and one that is no number all disable the buttons; any
        // other number enables them.
        const bool enable = numberOf(event.getPayload()).value_or(0) != 0;
        for (auto& [slot, button] : m_skillBtns) {
            button->setEnable(enable);
        }
    });
    AddCustomEvent(std::string(td::ACTOR_DIED), [this](engine::EventCustom& event) {
        // Compares an optional with a number: an unreadable payload holds no value, counts as
        // different and is ignored like the death of any other actor.
        if (numberOf(event.getPayload()) != double(ActorManager::KEY_HERO)) {
            return;
        }
        if (m_heroBtn) {
            m_heroBtn->setEnable(false);
        }
        for (auto& [slot, button] : m_skillBtns) {
            button->setEnable(false);
        }
    });
    AddCustomEvent(std::string(td::HERO_GET_HURT), [this](engine::EventCustom& event) {
        if (m_changeBtn) {
            // The switch button works while the payload is 0 or holds no number; any other number
            // locks it.
            m_changeBtn->setEnabled(numberOf(event.getPayload()).value_or(0) == 0);
        }
    });
    AddCustomEvent(std::string(td::UPDATE_HOME_HP),
                   [this](engine::EventCustom&) { m_showHitEffectTime = kHitEffectTime; });
    on(td::UPDATE_BOSS_HP, &BattleUILayer::_OnBossHp);
    if (m_mapType == td::MapType::Endless || m_mapType == td::MapType::FangShou) {
        on(td::ADD_WAVE, &BattleUILayer::_OnWave);
    }
    AddCustomEvent(std::string(td::NEW_MONSTER_TIP),
                   [this](engine::EventCustom&) { ShowMonsterTip(); });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
}

void BattleUILayer::update(float dt) {
    if (m_showHitEffectTime > 0) {
        // The clamp stops the timer at exactly 0, the value that the test for hiding below relies
        // on.
        m_showHitEffectTime = std::clamp(m_showHitEffectTime - dt, 0.f, kHitEffectTime);
    }
    if (!m_hitEffect) {
        return;
    }
    // Acts only when the visible state and the timer disagree. The fade and the text therefore
    // start once per warning, and not in every frame or with every further hit.
    if (m_hitEffect->isVisible() && m_showHitEffectTime <= 0) {
        m_hitEffect->setVisible(false);
        m_hitEffect->stopAllActions();
    } else if (!m_hitEffect->isVisible() && m_showHitEffectTime > 0) {
        m_hitEffect->setOpacity(0);
        m_hitEffect->setVisible(true);
        // Fades in and out in a cycle of 2 s until the branch above stops it.
        m_hitEffect->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(1.f), engine::FadeOut::create(1.f))));
        td::alert(g_LM().getBy(kBaseHitText), true);
    }
}

// ---- the message bar and the tip buttons --------------------------------------------------------

void BattleUILayer::ShowUIMessage(const std::string& text) {
    if (!m_msgBg) {
        return;
    }
    // The previous text may have been shrunk to fit; going back to full scale first keeps that
    // from affecting a short message that follows.
    m_msgLabel->setScale(1);
    m_msgLabel->setString(text);
    // With the 350 wide box and 12 on each side, 326 remain for the text.
    td::FitToWidth(*m_msgLabel, m_msgBg->getContentSize().width - 2 * kMessageMargin);
    m_msgBg->setVisible(!text.empty());
}

void BattleUILayer::ShowMonsterTip() {
    if (!m_tipButton) {
        return;
    }
    // The event can come again while the button is still popping up. The old animation is stopped
    // and the new one starts small, ending at normal size after 0.8 s.
    m_tipButton->stopAllActions();
    m_tipButton->setScale(0.1f);
    m_tipButton->setVisible(true);
    m_tipButton->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.2f),
                                                    engine::ScaleTo::create(0.3f, 0.9f),
                                                    engine::ScaleTo::create(0.2f, 1.f)));
}

void BattleUILayer::ShowRestrain() {
    // Reports the guide step as done even when no hook supplies a chart, so a guide that points at
    // this button is told about the press in either case.
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::BattleUI));
    if (Hooks().restrainDlg) {
        if (engine::Ptr<engine::Node> dlg = Hooks().restrainDlg()) {
            td::popView(dlg, true);
        }
    }
}

// ---- the idle hints -----------------------------------------------------------------------------

void BattleUILayer::_StartWeakGuide() {
    // The second test keeps a repeated call from starting another tick, whose handle would replace
    // the first one and leave that one running.
    if (!GuideManager::GetInstance()->ShouldWeakGuide() || m_weakGuideScheduler.valid()) {
        return;
    }
    // The tick runs in the director's scheduler, so it holds the layer weakly: it neither keeps
    // the layer alive nor touches it after its end.
    engine::WeakPtr<engine::Node> weak = getPtr();
    m_weakGuideScheduler = scheduler()->schedule(
        [weak](float) {
            if (auto self = std::dynamic_pointer_cast<BattleUILayer>(weak.lock())) {
                self->WeakGuide();
            }
        },
        kWeakGuideTick);
    if (m_btnRestrain) {
        td::UIEffectOptions random;
        random.scale = 0.7f;
        random.random = true;
        td::CreateUIEffect(m_btnRestrain, kSparkleEffect, random);
    }
}

void BattleUILayer::_StopWeakGuide() {
    if (m_weakGuideScheduler.valid()) {
        // The director is tested because this also runs from the destructor, which may come when
        // the director is no longer there.
        if (engine::Director* director = engine::Director::getInstance()) {
            director->getScheduler()->unschedule(m_weakGuideScheduler);
        }
        // An empty handle makes the second stop harmless and lets _StartWeakGuide begin again.
        m_weakGuideScheduler = {};
    }
}

// Offers only what the player could press right now: a disabled or missing control gives no group.
// With deploy slot 2 and skill slot 1 enabled the result is {62, 67}.
std::vector<int> BattleUILayer::WeakGuideCandidates() const {
    std::vector<int> groups;
    for (int slot = 1; slot <= 6; ++slot) {
        if (HudDeployButton* button = _DeployButton(slot); button && button->isEnable()) {
            groups.push_back(kFirstDeployGroup + slot);
        }
    }
    for (const auto& [slot, button] : m_skillBtns) {
        if (slot >= 1 && slot <= 4 && button->isEnable()) {
            groups.push_back(kFirstSkillGroup + slot);
        }
    }
    return groups;
}

void BattleUILayer::WeakGuide() {
    // A running guide takes precedence, and after the end of the battle a hint would have no use.
    // Both are tested on each tick because they change during the battle.
    if (GuideManager::GetInstance()->IsGuiding() || GameDataManager::GetInstance()->IsGameOver()) {
        return;
    }
    // The time since the last recorded operation, measured against the server's clock; at exactly
    // kIdleSeconds no hint comes yet.
    const double idle = double(UserDataManager::GetInstance()->GetServerTime()) - g_MC().GetOpTime();
    if (idle <= kIdleSeconds) {
        return;
    }
    std::vector<int> groups = WeakGuideCandidates();
    if (groups.empty()) {
        return;
    }
    // A single candidate is taken without drawing a random number. Otherwise the upper bound is
    // size minus 1, the last valid index; the empty list was sorted out above, so the bounds stay
    // in order.
    const int group = groups.size() == 1
                          ? groups.front()
                          : groups[std::size_t(GameDataManager::GetInstance()->GetCosmeticRandom().nextInt(
                                0, int(groups.size()) - 1))];
    GuideManager::H_StartGuideGroup(group, kWeakGuidePriority);
}

// ---- the cool-down purchase ---------------------------------------------------------------------

void BattleUILayer::ShowClearCDMsg(int skillId) {
    const int bought = GameDataManager::GetInstance()->GetClearCDTime();
    // The price rises with each purchase: with none bought it is one kClearCDPrice, with two
    // bought it is three times that.
    const int price = (bought + 1) * kClearCDPrice;
    const int left = td::MAX_CLEAR_CD_TIME - bought;
    MessageBoxParams box;
    box.size = {454, 300};
    box.pause = true;
    // Once the limit is reached, the box only informs: its one button has no action.
    if (left < 1) {
        box.content = g_LM().getBy(kClearCDNone);
        box.buttons = {{g_LM().getBy("a00009"), nullptr}};
    } else {
        box.content = td::FormatText(g_LM().getBy(kClearCDAsk),
                                     {std::to_string(price), std::to_string(left)});
        // The message box may still be open when the HUD has gone, so the button checks whether
        // the layer lives before it acts.
        engine::WeakPtr<engine::Node> weak = getPtr();
        box.buttons = {{g_LM().getBy("a00009"),
                        [weak, price, bought, skillId](MessageBoxDlg&) {
                            auto self = std::dynamic_pointer_cast<BattleUILayer>(weak.lock());
                            if (!self) {
                                return;
                            }
                            // Checked at the press and not when the box opens, because the
                            // diamonds may have changed in between. With too few, an error text
                            // appears and no request is sent.
                            if (UserDataManager::GetInstance()->GetDiamond() < price) {
                                td::alert(g_LM().getMode("errormsg",
                                                         std::to_string(td::toInt(
                                                             td::ErrorCode::DIAMOND_NOT_ENOUGH))),
                                          true);
                                return;
                            }
                            // The number sent is the running number of this purchase, one more
                            // than those made, and matches the price shown in the box.
                            self->BuyBattleItem(kClearCDItem, bought + 1, skillId);
                        }},
                       {g_LM().getBy("a00116"), nullptr}};
    }
    MessageBoxDlg::create(std::move(box))->Show();
}

void BattleUILayer::BuyBattleItem(int itemId, int num, int customData) {
    auto request = std::make_shared<korvat::BuyBattleItemRequest>();
    request->set_type(itemId);
    request->set_num(num);
    // This table stays with the request and comes back with its reply. It is the only way the
    // callback learns which skill the purchase was for.
    engine::Value data = engine::Value::table();
    data.set("type", itemId);
    data.set("customData", customData);
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::BuyBattleItem, request, data});
}

void BattleUILayer::BuyBattleItemCallback(const google::protobuf::Message& reply, int itemId,
                                          int skillId) {
    if (!td::IsReplySuccess(reply) || itemId != kClearCDItem) {
        return;  // a refused purchase, or a hero revive, which the battle does not sell
    }
    // The cool-down is cleared here, after the server's approval, and not when the request is
    // sent, so a refused purchase leaves the skill as it was.
    GameDataManager::GetInstance()->ClearSkillCD(skillId);
}
