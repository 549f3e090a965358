/*
 * Shows one of two base skills and asks the server to raise it by a level. The constructor loads
 * the layout first and then sets the type, which ends in RefreshUI; that redraw reads the player
 * model anew and rebuilds level, price, sentence and button. A click runs CheckCanUpgrade and
 * sends through the request guard, whose answer ends in UpgradeSuccess or UpgradeRefused, and both
 * redraw. The guard is set to listen in onEnter and stopped in onExit.
 */
#include "app/layers/MainMenuUI/BaseSkillDlg.h"

#include "app/UserDataManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::LayoutLoader;

UserDataManager& model() {
    return *UserDataManager::GetInstance();
}

/// The value a skill level gives: the row's starting force of the kind.
std::optional<double> valueOf(BaseSkillDlg::Types type, int level) {
    const BaseInfo* row = BaseInfoManager::GetInstance()->GetBaseInfo(level);
    if (!row) {
        return std::nullopt;
    }
    return type == BaseSkillDlg::Types::Mission ? row->init_force : row->arena_resource_max;
}

std::string whole(std::optional<double> value) {
    // The cast cuts the fraction off rather than rounding, so 12.9 shows as 12; an empty value
    // shows as 0.
    return std::to_string(static_cast<long long>(value.value_or(0)));
}

}  // namespace

engine::Ptr<BaseSkillDlg> BaseSkillDlg::create(int type) {
    return engine::make<BaseSkillDlg>(type);
}

BaseSkillDlg::BaseSkillDlg(int type) {
    setName("BaseSkillDlg");
    m_uiId = td::UIModule::BaseSkill;
    // The layout has to exist before SetData, because SetData ends in RefreshUI, which
    // dereferences m_uiRoot and updates m_button.
    InitUI();
    SetData(type);
}

std::optional<int> BaseSkillDlg::StepPrice(int level) {
    return BaseInfoManager::GetInstance()->GetBaseSkillCost(level);
}

int BaseSkillDlg::GetSkillLevel() const {
    const UserDetail detail = model().GetUserDetail();
    return m_type == Types::Mission ? detail.mission_level : detail.arena_level;
}

void BaseSkillDlg::InitUI() {
    LoadUI("BaseSkillDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bg = LayoutLoader::find(*m_uiRoot, "Image_bg");
    SetTitle(g_LM().getBy("bs00001"));
    const std::pair<const char*, const char*> captions[] = {
        {"Text_caption1", "a00373"}, {"Text_caption2", "a00372"}, {"Text_caption3", "a00082"}};
    for (const auto& [name, key] : captions) {
        td::SetText(m_uiRoot.get(), name, g_LM().getBy(key) + ":");
    }
    m_button = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_upgrade_2");
    if (m_button) {
        td::BtnSetTitle(m_button, g_LM().getBy("a00025"), 22);
    }
}

void BaseSkillDlg::SetData(int type) {
    // Any number other than Arena's 2 falls back to Mission, so 0 or 7 opens the mission skill.
    m_type = type == td::toInt(Types::Arena) ? Types::Arena : Types::Mission;
    RefreshUI();
}

void BaseSkillDlg::RefreshUI() {
    const bool mission = m_type == Types::Mission;
    m_level = GetSkillLevel();
    const UserDetail detail = model().GetUserDetail();
    if (auto* icon = LayoutLoader::find<engine::ui::ImageView>(*m_uiRoot, "Image_icon")) {
        icon->loadTexture(mission ? kMissionIcon : kArenaIcon);
    }
    const std::string desc = g_LM().getBy(mission ? "a00370" : "a00371");
    td::SetText(m_uiRoot.get(), "Text_desc", desc);
    td::SetText(m_uiRoot.get(), "Text_level", "LV." + std::to_string(m_level));
    if (auto* need = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_need_level")) {
        need->setString(std::to_string(m_level + 1));
        // Same rule as the first test of CheckCanUpgrade: a step from level 4 needs camp 5, so
        // camp 4 shows a red 5 and camp 5 a white one.
        need->setTextColor(detail.camp < m_level + 1 ? td::RED : td::WHITE);
    }
    const std::optional<int> price = StepPrice(m_level);
    if (auto* cost = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_cost")) {
        cost->setString("x" + std::to_string(price.value_or(0)));
        cost->setTextColor(price.value_or(0) > model().GetGold() ? td::RED : td::WHITE);
    }
    // The sentence is built anew on each refresh, so the old one must leave the panel first or the
    // two would overlap.
    if (m_line) {
        m_line->removeFromParent();
        m_line.reset();
    }
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Panel_line")) {
        const std::optional<double> now = valueOf(m_type, m_level);
        const std::optional<double> next = valueOf(m_type, m_level + 1);
        std::vector<td::RichItem> items(4);
        items[0].str = desc;
        items[1].str = " " + whole(now) + " ";
        items[1].color = td::GREEN;
        items[2].str = g_LM().getBy("a00374");
        // At the last row there is no next value; the current one is then shown on both sides
        // instead of a 0.
        items[3].str = " " + whole(next ? next : now);
        items[3].color = td::GREEN;
        for (td::RichItem& item : items) {
            item.size = 18;
        }
        m_line = td::RichText(items, place->getContentSize());
        m_line->setName("RichText_line");
        m_line->setAnchorPoint({0, 0});
        m_line->setPosition(0, 0);
        place->addChild(m_line);
    }
    if (m_button) {
        // CheckCanUpgrade prices the step from m_level, so this has to run after m_level was read
        // at the top of the refresh.
        const bool can = !m_refused && !m_guard.IsBusy() && CheckCanUpgrade().first;
        m_button->setEnabled(can);
        td::EnableButton(m_button, can);
    }
}

std::pair<bool, td::ErrorCode> BaseSkillDlg::CheckCanUpgrade() const {
    if (GetSkillLevel() >= model().GetUserDetail().camp) {
        return {false, td::ErrorCode::BASE_LEVEL_LOW};
    }
    const std::optional<int> price = StepPrice(m_level);
    if (!price) {
        return {false, td::ErrorCode::LEVEL_MAX};
    }
    if (*price > model().GetGold()) {
        return {false, td::ErrorCode::GOLD_NOT_ENOUGH};
    }
    return {true, td::ErrorCode::SUCCESS};
}

void BaseSkillDlg::onEnter() {
    BaseDlg::onEnter();
    if (m_button) {
        td::BtnAddTouch(m_button, [this](engine::ui::Widget*) { OnUpgradeClicked(); });
    }
    // Both ids are listened to whatever the current type is, as SetData can switch the skill while
    // the dialog is open.
    for (const td::RequestID id : {td::RequestID::UpgradeMissionRes, td::RequestID::UpgradeArenaRes}) {
        m_guard.Listen(
            id,
            [this](const google::protobuf::Message&, const engine::Value&) { UpgradeSuccess(); },
            [this] { UpgradeRefused(); });
    }
    CloseOnOutsideTouch(m_bg, 0.1f);
    CheckGuide();
}

void BaseSkillDlg::onExit() {
    // The handlers capture this dialog, so listening ends before the base class takes it down.
    m_guard.StopListening();
    BaseDlg::onExit();
}

void BaseSkillDlg::OnUpgradeClicked() {
    // Tested again at the click: the gold may have changed since the last redraw, and the button
    // state dates from then.
    const auto [can, code] = CheckCanUpgrade();
    if (!can) {
        td::EnableButton(m_button, false);
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    SendUpgradeRequest();
}

void BaseSkillDlg::SendUpgradeRequest() {
    const td::RequestID id = m_type == Types::Mission ? td::RequestID::UpgradeMissionRes
                                                      : td::RequestID::UpgradeArenaRes;
    // Off while the request is out; a send the request layer drops leaves it off.
    if (m_button) {
        m_button->setEnabled(false);
        td::EnableButton(m_button, false);
    }
    // The request has no body; the id alone tells the server which skill to raise.
    m_guard.Send(id, nullptr);
}

void BaseSkillDlg::UpgradeSuccess() {
    // The model goes first, since RefreshUI takes the level from it: after a step from 4 the
    // dialog shows LV.5 and the price of row 5.
    model().UpdateBaseSkill(td::toInt(m_type));
    td::dispatchEvent(td::BASECAMP_UPGRADE);
    RefreshUI();
    if (engine::Node* icon = LayoutLoader::find(*m_uiRoot, "Image_icon")) {
        td::CreateUIEffect(icon, kGainEffect);
    }
    G_SoundUtil().PlaySound(kUpgradeSound);
}

void BaseSkillDlg::UpgradeRefused() {
    // The level stays, and the button stays off while the dialog is open.
    m_refused = true;
    td::alert(g_LM().getBy("a00340"));
    RefreshUI();
}
