/*
 * Shows a soldier's skill at its current level and raises it one level per confirmed request. The
 * skill id is fixed in the constructor, while the level is read from the player's record at each
 * use, so a redraw follows the record. CheckCanUpgrade decides both whether the button is enabled
 * and whether a tap sends. The reply reaches SkillUpgradeSuccess through m_guard, which listens
 * from onEnter to onExit; that method updates the record and then redraws. Wealth and item changes
 * redraw only the material count and the button.
 */
#include "app/layers/MainMenuUI/UnitSkillDlg.h"

#include "app/UserDataManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/widgets/HighlightText.h"
#include "app/widgets/TouchIcon.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "pb/RoleProto.pb.h"

namespace {

using engine::ui::LayoutLoader;

const SoldierData* soldierOf(int id) {
    return UserDataManager::GetInstance()->GetSoldierData(id);
}

/// The description texts of skill level `level`, when that level exists.
const std::vector<std::string>* levelTexts(const SoldierSkillInfo* info, int level) {
    // Level 1 is entry 0 of the table. An entry that is empty or starts with an empty text counts
    // as missing, so with three filled entries level 4 gives null. The result points into `info`
    // and is valid only as long as that is.
    if (!info || level < 1 || static_cast<std::size_t>(level) > info->variable.size()) {
        return nullptr;
    }
    const std::vector<std::string>& texts = info->variable[static_cast<std::size_t>(level - 1)];
    return texts.empty() || texts.front().empty() ? nullptr : &texts;
}

}  // namespace

engine::Ptr<UnitSkillDlg> UnitSkillDlg::create(int soldierId) {
    return engine::make<UnitSkillDlg>(soldierId);
}

UnitSkillDlg::UnitSkillDlg(int soldierId) : m_soldierId(soldierId) {
    setName("UnitSkillDlg");
    // Only the first skill in the list is used. Without a record, without skills or with an unset
    // first entry, m_skillId stays 0.
    if (const SoldierData* soldier = soldierOf(soldierId)) {
        if (!soldier->soldierInfo.skill.empty()) {
            m_skillId = soldier->soldierInfo.skill.front().value_or(0);
        }
    }
    // InitUI loads m_uiRoot and finds m_button, both of which RefreshUI uses, so the order
    // matters.
    InitUI();
    RefreshUI();
}

// A missing record and an unset skill level both count as level 1, so the formulas for need and
// level never start from 0 on that account.
int UnitSkillDlg::GetSkillLevel() const {
    const SoldierData* soldier = soldierOf(m_soldierId);
    return soldier ? soldier->skill_level.value_or(1) : 1;
}

void UnitSkillDlg::InitUI() {
    LoadUI("UnitSkillDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bg = LayoutLoader::find(*m_uiRoot, "Image_bg");
    SetTitle(g_LM().getBy("so00002"));
    AddCloseTip();
    const std::pair<const char*, std::string> captions[] = {
        {"Text_caption1", g_LM().getBy("a00389") + ":"},
        {"Text_caption2", g_LM().getBy("a00390")},
        {"Text_caption3", g_LM().getBy("a00082") + ":"}};
    for (const auto& [name, text] : captions) {
        if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
            label->setString(text);
        }
    }
    m_button = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_upgrade_3");
    if (m_button) {
        td::BtnSetTitle(m_button, g_LM().getBy("a00025"));
        td::BtnAddTouch(
            m_button, [this](engine::ui::Widget*) { OnUpgradeClicked(); }, 53,
            td::ButtonEffectType::Short);
    }
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_material")) {
        auto icon = TouchIcon::create(kMaterial);
        icon->setScale(0.5f);
        place->addChild(icon);
    }
}

void UnitSkillDlg::onEnter() {
    BaseDlg::onEnter();
    // The success handler changes the player model and the view; the failure handler only shows a
    // message and leaves both as they are.
    m_guard.Listen(
        td::RequestID::UpSoldierSkill,
        [this](const google::protobuf::Message&, const engine::Value&) { SkillUpgradeSuccess(); },
        [] { td::alertDebug(g_LM().getBy("so00005")); });
    // While a request is out an outside tap does not close the dialog, so a confirmed upgrade
    // always reaches the player model.
    CloseOnOutsideTouch(m_bg, 0.1f, [this] { return m_guard.IsBusy(); });
}

void UnitSkillDlg::onExit() {
    // The handlers capture this, so listening ends before the dialog leaves the scene.
    m_guard.StopListening();
    BaseDlg::onExit();
}

void UnitSkillDlg::OnWealthChanged() {
    BaseDlg::OnWealthChanged();
    // The button's state depends on the material held, so it has to be worked out again here and
    // in OnItemUpdate.
    RefreshNeedItem();
}

void UnitSkillDlg::OnItemUpdate() {
    BaseDlg::OnItemUpdate();
    RefreshNeedItem();
}

void UnitSkillDlg::RefreshUI() {
    const SoldierData* soldier = soldierOf(m_soldierId);
    const int level = GetSkillLevel();
    const std::optional<SkillInfo> skill = SkillInfoManager::GetInstance()->GetInfo(m_skillId);
    // Returns the label as well, or null when the layout has none, so that the caller can colour
    // it.
    auto set = [this](const char* name, const std::string& text) {
        if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
            label->setString(text);
        }
        return LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name);
    };
    if (auto* icon = LayoutLoader::find<engine::ui::ImageView>(*m_uiRoot, "Image_skill_icon");
        icon && skill && !skill->icon.empty()) {
        icon->loadTexture(skill->icon + std::string(td::PNG_Suffix));
    }
    set("Text_skill_name", skill ? skill->name : "");
    set("Text_skill_level", "LV." + std::to_string(level));
    // Skill level 1 asks for soldier level 0, level 2 for 2 and level 5 for 8. The text turns red
    // only when a record exists and its level is below that.
    if (engine::ui::Text* need =
            set("Text_need_level", "LV." + std::to_string(GetNeedLevel(level)))) {
        need->setTextColor(soldier && soldier->level < GetNeedLevel(level) ? td::RED : td::WHITE);
    }
    RefreshNeedItem();
    const SoldierSkillInfo* info = SkillInfoManager::GetInstance()->GetSoldierSkillInfo(m_skillId);
    // The old description leaves the panel before a new one is built; otherwise the texts of
    // successive levels would lie on top of each other.
    if (m_desc) {
        m_desc->removeFromParent();
        m_desc.reset();
    }
    engine::Node* place = LayoutLoader::find(*m_uiRoot, "Panel_desc");
    if (!place) {
        return;
    }
    // Stays empty when the skill is unknown; the text object is then still created, but blank.
    std::string marked;
    if (const std::vector<std::string>* texts = levelTexts(info, level); texts && skill) {
        marked = FillPlaceholders(skill->desc, *texts);
    } else if (skill) {
        marked = skill->desc;  // a skill without its level texts: the plain description
    }
    HighlightStyle style;
    style.box = engine::Size{320, place->getContentSize().height};
    m_desc = HighlightText(marked, style);
    // Anchored by its top-left corner to the top of the panel, so the first line stays in place
    // however long the text is.
    m_desc->setAnchorPoint({0, 1});
    m_desc->setPosition(0, place->getContentSize().height);
    place->addChild(m_desc);
}

// Skill level 3 needs 6 of the material, so holding 4 shows "4/6" in red. The button follows the
// whole check, so it can be disabled although the count is white, for example when the soldier's
// star is too low.
void UnitSkillDlg::RefreshNeedItem() {
    const int level = GetSkillLevel();
    const int held = UserDataManager::GetInstance()->GetItemNum(kMaterial);
    const int need = GetUpgradeNeedNum(level);
    if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_material")) {
        label->setString(std::to_string(held) + "/" + std::to_string(need));
        label->setTextColor(held < need ? td::RED : td::WHITE);
    }
    td::EnableButton(m_button, CheckCanUpgrade().first);
}

// The first failing condition gives the error code, so the order sets which message the player
// sees. Rising from skill level 3 takes texts for level 4, a star of at least kNeedStar, soldier
// level 4 and 6 of the material.
std::pair<bool, td::ErrorCode> UnitSkillDlg::CheckCanUpgrade() const {
    const SoldierData* soldier = soldierOf(m_soldierId);
    const int level = GetSkillLevel();
    const SoldierSkillInfo* info = SkillInfoManager::GetInstance()->GetSoldierSkillInfo(m_skillId);
    // The last level is recognised by the next one having no texts, not by a stored maximum.
    if (!soldier || !levelTexts(info, level + 1)) {
        return {false, td::ErrorCode::LEVEL_MAX};
    }
    if (soldier->star < kNeedStar) {
        return {false, td::ErrorCode::STAR_LOW};
    }
    if (soldier->level < GetNeedLevel(level)) {
        return {false, td::ErrorCode::LEVEL_LOW};
    }
    if (UserDataManager::GetInstance()->GetItemNum(kMaterial) < GetUpgradeNeedNum(level)) {
        return {false, td::ErrorCode::MATERIAL_NOT_ENOUGH};
    }
    return {true, td::ErrorCode::SUCCESS};
}

void UnitSkillDlg::OnUpgradeClicked() {
    // Checked again at the tap, since the conditions are read from the player's data at that
    // moment; a refusal shows its reason and sends nothing.
    const auto [can, code] = CheckCanUpgrade();
    if (!can) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    auto request = std::make_shared<korvat::UpSoldierSkillRequest>();
    request->set_role_id(m_soldierId);
    m_guard.Send(td::RequestID::UpSoldierSkill, request);
}

void UnitSkillDlg::SkillUpgradeSuccess() {
    // The record must be raised before RefreshUI, which takes the level, the texts and the next
    // need from it.
    StrongInfoManager::GetInstance()->UpdateSoldierSkill(m_soldierId);
    RefreshUI();
    if (engine::Node* icon = LayoutLoader::find(*m_uiRoot, "Image_skill_icon")) {
        td::CreateUIEffect(icon, kUpgradeEffect);
    }
}
