/*
 * Shows one mission's detail and starts its battle, its sweeps and the purchase of more attempts.
 * The constructor copies the mission's data, then builds the dialog in the displaced state from
 * which PlayEnterAni, run by onEnter, brings it into place. What is allowed is decided by the free
 * CheckCanFight: RefreshUI enables the buttons from its result, and StartGame and sweep ask it
 * again before acting. City record, stamina and tickets are read anew at each check, while the
 * mission data and the counter-attack flag are the ones SetMissionData stored.
 */
#include "app/layers/MainMenuUI/MissionLayer.h"

#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

// InitUI moves the panels out by these distances and PlayEnterAni moves them back; the moves are
// relative, so both must use the same constants.
constexpr float kLeftShift = 75;
constexpr float kRightShift = 510;
constexpr const char* kSweepLine = "sweepCost";

std::string number(std::optional<double> value) {
    return td::NumberToText(value.value_or(0));
}

}  // namespace

// The type is 0 for a fight, 1 for one sweep and 2 for ten. The first failed test decides the
// error code, so the order is part of the result: the tickets come last because sweep offers
// diamonds on SWEEP_NOT_ENOUGH and relies on the other conditions having passed.
std::pair<bool, td::ErrorCode> CheckCanFight(int type, const FightCheckState& s) {
    using td::ErrorCode;
    // A fight against a counter-attack skips the limits below, stamina and attempts included;
    // sweeps do not, and a counter-attack refuses them further down.
    if (type == 0 && s.counterAttack) {
        return {true, ErrorCode::SUCCESS};
    }
    if (s.stamina < GetStaminaCost(type, s.vit)) {
        return {false, ErrorCode::TL_NOT_ENOUGH};
    }
    // Attempts count only above difficulty 1 and only with a city record. Ten sweeps need the full
    // allowance: one attempt below td::MissionTime refuses type 2, while types 0 and 1 pass down
    // to a single attempt.
    if (s.difficulty > 1 && s.hasCity &&
        ((type == 2 && s.attempts < td::MissionTime) || s.attempts <= 0)) {
        return {false, ErrorCode::TIME_NOT_ENOUGH};
    }
    if (type == 1 || type == 2) {
        if (!s.hasCity) {
            return {false, ErrorCode::MISSION_LOCKED};
        }
        if (s.counterAttack) {
            return {false, ErrorCode::MISSION_OCCUPED};
        }
        if (s.stars < 3) {
            return {false, ErrorCode::STAR_LOW_SWEEP};
        }
        if (type == 2 && s.vipLevel < 3) {
            return {false, ErrorCode::VIP_LOW};
        }
        if (s.tickets < GetSweepCost(type, s.sweep)) {
            return {false, ErrorCode::SWEEP_NOT_ENOUGH};
        }
    }
    return {true, ErrorCode::SUCCESS};
}

engine::Ptr<MissionLayer> MissionLayer::create(int missionId) {
    return engine::make<MissionLayer>(missionId);
}

MissionLayer::MissionLayer(int missionId) : BaseDlg(255, true) {
    m_uiId = td::UIModule::MissionDetail;
    setName("MissionLayer");
    SetMissionData(missionId);
    InitUI();
}

const CityData* MissionLayer::city() const {
    return UserDataManager::GetInstance()->GetCityData(m_missionId);
}

void MissionLayer::SetMissionData(int missionId) {
    m_missionId = missionId;
    const MissionInfoManager* missions = MissionInfoManager::GetInstance();
    if (const MissionInfo* info = missions->GetMissionInfo(missionId)) {
        // m_info is a copy, so the counter-attack values written below stay out of the shared
        // mission table.
        m_info = *info;
    } else {
        engine::log::error("mission detail: mission {} is not in the mission table", missionId);
        m_info.reset();
        return;
    }
    const CityData* record = city();
    m_bCounterAttack = record && record->occupation != td::OccupState::Normal;
    if (!m_bCounterAttack) {
        return;
    }
    // Only the stamina cost, the experience and the awards come from the defense mission; name,
    // goal, recommended level, star conditions and sweep cost stay those of the city's own
    // mission. If the defense mission is not found, all values stay the city's.
    if (const MissionInfo* defense =
            missions->GetMissionInfo(m_info->defense_mission.value_or(0))) {
        m_info->vit = defense->vit;
        m_info->exp = defense->exp;
        m_info->award = defense->award;
    } else {
        engine::log::error("mission detail: the counter-attack of mission {} is not in the table",
                           missionId);
    }
}

// The position is stored in the parent's space, so the parent has to convert it to world space.
// Without the picture or its parent the result is a default Vec2.
engine::Vec2 MissionLayer::GetImageMapPos() const {
    engine::Node* map = td::FindNode(m_uiRoot.get(), "Image_map");
    if (!map || !map->getParent()) {
        return {};
    }
    return map->getParent()->convertToWorldSpace(map->getPosition());
}

FightCheckState MissionLayer::GetCheckState() const {
    UserDataManager* player = UserDataManager::GetInstance();
    FightCheckState state;
    state.counterAttack = m_bCounterAttack;
    state.stamina = player->GetStamina();
    state.vit = m_info ? m_info->vit.value_or(0) : 0;
    state.difficulty = m_info ? m_info->mode.value_or(1) : 1;
    // Without a record the attempts and stars keep the defaults of FightCheckState; a record that
    // lacks num counts as having the full td::MissionTime attempts.
    if (const CityData* record = city()) {
        state.hasCity = true;
        state.attempts = record->num.value_or(td::MissionTime);
        state.stars = static_cast<int>(record->star.size());
    }
    state.vipLevel = player->GetVipLevel();
    state.tickets = player->GetItemNum(kSweepTicket);
    state.sweep = m_info ? m_info->sweep.value_or(0) : 0;
    return state;
}

std::pair<bool, td::ErrorCode> MissionLayer::CheckCanFight(int type) const {
    if (!m_info) {
        return {false, td::ErrorCode::MISSION_LOCKED};
    }
    return ::CheckCanFight(type, GetCheckState());
}

// Fills the layout first and displaces it last, so that lists, cost rows and titles are placed
// against the layout's own coordinates. Without mission data it shows an alert and stops before
// any list or button is set up.
void MissionLayer::InitUI() {
    LoadUI("MissionLayer", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Mission");
    engine::Node* root = m_uiRoot.get();
    if (!m_info) {
        td::alert(g_LM().getBy("mission_unknown"), true);
        return;
    }
    const MissionInfo& info = *m_info;
    const int difficulty = info.mode.value_or(1);
    if (auto* map = dynamic_cast<engine::ui::ImageView*>(td::FindNode(root, "Image_map"))) {
        // Loading a texture can resize the view, so the size is taken before the load and restored
        // after it.
        const engine::Size frame = map->getContentSize();  // the picture fills its frame
        map->loadTexture(info.mini_map + std::string(td::PNG_Suffix));
        map->setContentSize(frame);
    }
    if (difficulty == 2 || difficulty == 3) {
        if (auto* frame = dynamic_cast<engine::ui::ImageView*>(td::FindNode(root, "Image_mapBg"))) {
            frame->loadTexture(difficulty == 2 ? "UI/mission/kunnan_tupian2_kuang.png"
                                               : "UI/mission/emeng_tupian2_kuang.png");
        }
    }
    if (engine::Node* modeBg = td::FindNode(root, "Mode_bg")) {
        std::string typeText;
        switch (info.type ? td::toInt(*info.type) : -1) {
            case 0:
                typeText = g_LM().getBy("a00135");
                break;
            case 1:
                typeText = g_LM().getBy("a00137");
                break;
            case 2:
                typeText = g_LM().getBy("t00058");
                break;
            case 3:
                typeText = g_LM().getBy("a00136");
                break;
            case 4:
                typeText = g_LM().getBy("a00138");
                break;
            default:
                break;
        }
        auto label = td::CreateLabel(typeText, td::YELLOW, 20, td::OL_BROWN, 1);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setName("Label_type");
        td::AddRelaPos(modeBg, label, 1);
    }
    td::SetText(root, "Text_name", info.name);
    td::SetText(root, "Text_recommend_lvl", g_LM().getBy("a00131") + number(info.base_level));
    td::SetText(root, "Text_mode",
                g_LM().getBy(difficulty == 1   ? "a00177"
                             : difficulty == 2 ? "a00178"
                                               : "a00262"));
    td::SetText(root, "Text_goal", info.text);
    td::SetText(root, "Text_stamina_cost", g_LM().getBy("a00082") + ":");
    td::SetText(root, "Text_cost_data", "x" + number(info.vit));
    td::SetText(root, "Text_exp_gain", g_LM().getBy("a00260") + ":");
    td::SetText(root, "Text_gain_data", number(info.exp));
    td::SetText(root, "Text_times_left", g_LM().getBy("a00188"));
    td::BtnAddTouch(engine::ui::LayoutLoader::find<engine::ui::Widget>(*root, "Button_add_chance"),
                    [this](engine::ui::Widget*) { BuyTime(); });
    const std::tuple<const char*, const char*, std::function<void()>> buttons[] = {
        {"Button_start_3", "a00232", [this] { BtnStartCallback(); }},
        {"Button_quick_5", "a00309", [this] { BtnQuickCallback(); }},
        {"Button_quick10_5", "a00261", [this] { BtnBatchCallback(); }}};
    for (const auto& [name, title, action] : buttons) {
        auto* button = engine::ui::LayoutLoader::find<engine::ui::Button>(*root, name);
        if (!button) {
            continue;
        }
        td::BtnSetTitle(button, g_LM().getBy(title));
        // run is a copy of the function: the buttons array is local and gone by the time the
        // button is tapped.
        td::BtnAddTouch(button, [run = action](engine::ui::Widget*) { run(); });
    }
    CreateTargetList();
    CreateRewardList();
    RefreshUI();
    RefreshDefenseUI();

    // The entry animation starts from here: the left panel 75 to the left, the right panel's
    // parts 510 to the right, the picture clear.
    if (engine::Node* panel = td::FindNode(root, "Panel_bg")) {
        panel->setPositionX(panel->getPositionX() - kLeftShift);
    }
    if (engine::Node* right = td::FindNode(root, "Panel_right")) {
        for (const auto& child : right->getChildren()) {
            child->setPositionX(child->getPositionX() + kRightShift);
        }
    }
    if (engine::Node* bg = td::FindNode(root, "Image_bg")) {
        bg->setOpacity(0);
        if (engine::Node* faded = bg->getChildByTag(2)) {
            faded->setOpacity(0);
        }
    }
    // The picture stays hidden until the background's fade in PlayEnterAni has finished, 0.8
    // seconds in.
    if (engine::Node* map = td::FindNode(root, "Image_map")) {
        map->setVisible(false);
    }
    // The mask is removed by the finish step of PlayEnterAni, which both of its paths reach; a new
    // early return there would leave the mask up.
    CreateForgroundMask();
}

// Colours each star's condition by whether its number, 1 to 3, is in the record's star set, and
// adds a price row beside those not earned. The rows are added without removing earlier ones, so
// this runs once, from InitUI.
void MissionLayer::CreateTargetList() {
    if (!m_info) {
        return;
    }
    const CityData* record = city();
    for (int i = 1; i <= 3; ++i) {
        auto* label = dynamic_cast<engine::ui::Text*>(
            td::FindNode(m_uiRoot.get(), "Text_desc" + std::to_string(i)));
        if (!label) {
            continue;
        }
        const bool earned = record && record->star.contains(i);
        label->setTextColor(earned ? engine::Color4B{td::YELLOW.r, td::YELLOW.g, td::YELLOW.b, 255}
                                   : engine::Color4B{td::GRAY.r, td::GRAY.g, td::GRAY.b, 255});
        std::string text;
        // star_level counts from 0 and the stars from 1: star 3 needs at least three entries and
        // reads index 2. A missing entry leaves the text empty.
        if (static_cast<std::size_t>(i) <= m_info->star_level.size()) {
            text = StarConditionText(m_info->star_level[static_cast<std::size_t>(i - 1)]);
        }
        label->setString(text);
        if (auto* target = dynamic_cast<engine::ui::ImageView*>(
                td::FindNode(m_uiRoot.get(), "Sprite_target" + std::to_string(i)))) {
            if (earned) {
                target->loadTexture(kStarEarned);
            }
        }
        if (!earned && label->getParent()) {
            // what a star costs when it is bought instead of earned
            auto row = engine::Node::create();
            row->setName("Node_starPrice" + std::to_string(i));
            auto icon = engine::Sprite::create(std::string(td::DIAMOND_ICON));
            icon->setScale(0.5f);
            icon->setAnchorPoint({0, 0.5f});
            row->addChild(icon);
            auto price = td::CreateLabel("x10", td::WHITE, 16);
            price->setAnchorPoint({0, 0.5f});
            // The content size does not include the scale, so the width is halved here as well: an
            // icon 60 wide puts the price at 32.
            price->setPosition(icon->getContentSize().width * 0.5f + 2, 0);
            row->addChild(price);
            const engine::Rect box = label->getBoundingBox();
            row->setPosition(box.getMaxX() + 12, box.getMidY());
            label->getParent()->addChild(row, label->getLocalZOrder());
        }
    }
}

// Shows the awards of m_info, which SetMissionData has already replaced for a counter-attack.
// Entries without an item id are left out.
void MissionLayer::CreateRewardList() {
    engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_award");
    if (!panel || !m_info) {
        return;
    }
    m_awards = engine::ui::ListView::create();
    m_awards->setDirection(engine::ui::ScrollView::Direction::Horizontal);
    m_awards->setContentSize({400, 100});
    m_awards->setName("List_award");
    panel->addChild(m_awards);
    const float uiScale = 1;
    for (const td::ItemEntry& award : m_info->award) {
        if (!award.itemId) {
            continue;
        }
        auto item = engine::ui::Layout::create();
        item->setContentSize({(75 + 10) * uiScale, (75 + 5) * uiScale});
        auto frame = engine::Scale9Sprite::create(kAwardFrame);
        frame->setContentSize({75, 75});
        frame->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(frame);
        auto icon = TouchIcon::create(*award.itemId, true, false);
        icon->setScale(0.7f);
        icon->setPosition(37.5f, 37.5f);
        frame->addChild(icon);
        m_awards->pushBackCustomItem(item);
    }
    m_awards->refreshView();
}

// Replaces the cost row under a sweep button, so RefreshUI can call it repeatedly. The row's
// origin is the seam between icon and number: the icon ends there, the number starts 2 to the
// right, and the seam sits under the button's middle, 14 below its lower edge.
void MissionLayer::sweepLine(engine::ui::Button* button, int type) {
    if (!button || !button->getParent() || !m_info) {
        return;
    }
    engine::Node* parent = button->getParent();
    const std::string name = std::string(kSweepLine) + std::to_string(type);
    parent->removeChildByName(name);
    const double cost = GetSweepCost(type, m_info->sweep.value_or(0));
    // The same comparison as the ticket test in CheckCanFight, so the colour agrees with the
    // check: against a cost of 10, 9 tickets show red and 10 show white.
    const bool short_ = UserDataManager::GetInstance()->GetItemNum(kSweepTicket) < cost;
    auto row = engine::Node::create();
    row->setName(name);
    auto icon = engine::Sprite::create(td::GetItemIcon(kSweepTicket).value_or(""));
    icon->setScale(0.3f);
    icon->setAnchorPoint({1, 0.5f});
    row->addChild(icon);
    auto label = td::CreateLabel("x" + td::NumberToText(cost), short_ ? td::RED : td::WHITE, 18);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(2, 0);
    row->addChild(label);
    const engine::Rect box = button->getBoundingBox();
    row->setPosition(box.getMidX(), box.getMinY() - 14);
    parent->addChild(row, button->getLocalZOrder());
}

// Runs during the build and again on mission and wealth events, so whatever is put here must
// replace or set things and not add to them. It does not reread m_info or the counter-attack flag,
// and it can hide the attempts panel but does not show it again.
void MissionLayer::RefreshUI() {
    if (!m_info) {
        return;
    }
    engine::Node* root = m_uiRoot.get();
    const int difficulty = m_info->mode.value_or(1);
    const CityData* record = city();
    if (engine::Node* panel = td::FindNode(root, "Panel_time_left")) {
        if ((difficulty == 2 || difficulty == 3) && record) {
            td::SetText(
                panel, "Text_times",
                td::FormatText("%d/%d", {std::to_string(record->num.value_or(td::MissionTime)),
                                         std::to_string(td::MissionTime)}));
        } else {
            panel->setVisible(false);
        }
    }
    if (m_bCounterAttack) {
        if (engine::Node* panel = td::FindNode(root, "Panel_time_left")) {
            panel->setVisible(false);
        }
    }
    auto* sweepOnce = engine::ui::LayoutLoader::find<engine::ui::Button>(*root, "Button_quick_5");
    auto* sweepTen = engine::ui::LayoutLoader::find<engine::ui::Button>(*root, "Button_quick10_5");
    sweepLine(sweepOnce, 1);
    sweepLine(sweepTen, 2);
    td::EnableButton(engine::ui::LayoutLoader::find<engine::ui::Button>(*root, "Button_start_3"),
                     CheckCanFight(0).first);
    td::EnableButton(sweepOnce, CheckCanFight(1).first);
    td::EnableButton(sweepTen, CheckCanFight(2).first);
}

// Must follow the button setup in InitUI, because it overwrites the title given there to
// Button_start_3.
void MissionLayer::RefreshDefenseUI() {
    if (!m_bCounterAttack) {
        return;
    }
    if (engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_time_left")) {
        panel->setVisible(false);
    }
    td::BtnSetTitle(td::FindNode(m_uiRoot.get(), "Button_start_3"), "Fight");
    engine::Node* map = td::FindNode(m_uiRoot.get(), "Image_map");
    if (!map) {
        return;
    }
    auto mark = engine::Sprite::create(kOccupMark);
    mark->setName("Sprite_occup");
    mark->setScale(3);
    mark->setOpacity(0);
    td::AddRelaPos(map, mark, 5);
    // The mark waits one second, longer than the 0.8 seconds PlayEnterAni takes to reveal the
    // picture, then shrinks from three times its size to normal while it fades in.
    mark->runAction(engine::Sequence::create(
        engine::DelayTime::create(1),
        engine::Spawn::create(engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.5f, 1))));
}

void MissionLayer::BtnStartCallback() {
    g_MC().SetOnlyEnableName("");
    if (!m_info) {
        td::alert(g_LM().getBy("mission_unknown"), true);
        return;
    }
    // Only a total power below the recommended level asks first: a level of 5000 asks at 4999 and
    // starts at once at 5000. A missing level counts as 0.
    if (m_info->base_level.value_or(0) > UserDataManager::GetInstance()->GetTotalPower()) {
        MessageBoxParams box;
        box.content = g_LM().getBy("a00214");
        // The box holds the layer weakly, so confirming after the layer is gone does nothing
        // instead of using a dead pointer.
        engine::WeakPtr<engine::Node> weak = getPtr();
        box.buttons.push_back({g_LM().getBy("a00009"), [weak](MessageBoxDlg&) {
                                   if (auto self =
                                           std::static_pointer_cast<MissionLayer>(weak.lock())) {
                                       self->StartGame();
                                   }
                               }});
        box.buttons.push_back({g_LM().getBy("a00116"), {}});
        MessageBoxDlg::create(std::move(box))->Show();
        return;
    }
    StartGame();
}

// CheckCanFight refuses when m_info is empty, so the code after the check may dereference it.
void MissionLayer::StartGame() {
    const auto [ok, code] = CheckCanFight(0);
    if (!ok) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    const CityData* record = city();
    // The record is read again at this moment. While the city is occupied the battle is the
    // defense mission, with the city's own mission as the second argument.
    if (record && record->occupation != td::OccupState::Normal) {
        td::EnterBattle(m_info->defense_mission.value_or(0), m_missionId);
    } else {
        td::EnterBattle(m_missionId);
    }
}

// Sends the request when the check passes. If only the tickets are short, it offers to pay with
// diamonds instead; any other failure shows its error and ends there.
void MissionLayer::sweep(int type) {
    const auto [ok, code] = CheckCanFight(type);
    const int count = type == 2 ? 10 : 1;
    if (ok) {
        MissionInfoManager::GetInstance()->SendQuickMissionRequest(m_missionId, count);
        return;
    }
    if (code != td::ErrorCode::SWEEP_NOT_ENOUGH) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    const int diamonds = type == 2 ? kBatchSweepDiamonds : kSweepDiamonds;
    MessageBoxParams box;
    box.size = {454, 300};
    box.content = td::FormatText(g_LM().getBy("a00263"), {std::to_string(diamonds)});
    const int missionId = m_missionId;
    // The callback holds values and not the layer, and compares the diamonds when the player
    // confirms, since the balance may change while the box is open.
    box.buttons.push_back({g_LM().getBy("a00009"), [missionId, diamonds, count](MessageBoxDlg&) {
                               if (UserDataManager::GetInstance()->GetDiamond() >= diamonds) {
                                   MissionInfoManager::GetInstance()->SendQuickMissionRequest(
                                       missionId, count);
                               } else {
                                   td::alertErrorMsg(td::toInt(td::ErrorCode::DIAMOND_NOT_ENOUGH));
                               }
                           }});
    box.buttons.push_back({g_LM().getBy("a00116"), {}});
    MessageBoxDlg::create(std::move(box))->Show();
}

void MissionLayer::BtnQuickCallback() {
    sweep(1);
}

void MissionLayer::BtnBatchCallback() {
    sweep(2);
}

// The refusals come in this order: VIP level below 1, attempts still left, buy_num at 0 or below.
// A record without num counts as full and stops at the second; no record at all counts as zero
// purchases and gets the notice that has no buy button.
void MissionLayer::BuyTime() {
    UserDataManager* player = UserDataManager::GetInstance();
    if (player->GetVipLevel() < 1) {
        td::alert(g_LM().getBy("a00346"));
        return;
    }
    const CityData* record = city();
    if (record && record->num.value_or(td::MissionTime) > 0) {
        td::alert(g_LM().getBy("a00347"));
        return;
    }
    const int purchases = record ? record->buy_num.value_or(0) : 0;
    MessageBoxParams box;
    box.size = {454, 300};
    if (purchases <= 0) {
        box.content = g_LM().getMode("errormsg", td::toInt(td::ErrorCode::TIME_NOT_ENOUGH));
        box.buttons.push_back({g_LM().getBy("a00009"), {}});
        MessageBoxDlg::create(std::move(box))->Show();
        return;
    }
    box.content = g_LM().getBy("a00348") + std::to_string(purchases) + g_LM().getBy("a00349");
    const int missionId = m_missionId;
    box.buttons.push_back(
        {g_LM().getBy("a00009"), [missionId](MessageBoxDlg&) {
             if (UserDataManager::GetInstance()->GetDiamond() >= kBuyTimeDiamonds) {
                 MissionInfoManager::GetInstance()->SendBuyMissionRequest(missionId);
             } else {
                 td::alertErrorMsg(td::toInt(td::ErrorCode::DIAMOND_NOT_ENOUGH));
             }
         }});
    box.buttons.push_back({g_LM().getBy("a00116"), {}});
    MessageBoxDlg::create(std::move(box))->Show();
}

void MissionLayer::QuickFightDone(const std::string& payload) {
    std::optional<engine::Value> table = td::toTable(payload);
    if (!table || !table->isTable()) {
        return;  // a battle's FIGHT_WIN carries no awards table
    }
    g_MC().OpenModule(td::UIModule::FightWin, *table);
}

// Stamina and tickets decide which buttons are enabled and which costs are red, so a wealth change
// needs a full RefreshUI.
void MissionLayer::OnWealthChanged() {
    BaseDlg::OnWealthChanged();
    RefreshUI();
}

void MissionLayer::PlayEnterAni() {
    engine::Node* root = m_uiRoot.get();
    G_SoundUtil().PlaySound(67);
    for (const char* name : {"Sprite_gear1", "Sprite_gear2"}) {
        if (engine::Node* gear = td::FindNode(root, name)) {
            gear->runAction(engine::EaseSineOut::create(engine::RotateBy::create(1.5f, 540)));
        }
    }
    for (const char* name : {"Sprite_clip1", "Sprite_clip2"}) {
        if (engine::Node* clip = td::FindNode(root, name)) {
            clip->runAction(engine::RotateTo::create(0.5f, 0));
        }
    }
    if (engine::Node* panel = td::FindNode(root, "Panel_bg")) {
        panel->runAction(engine::MoveBy::create(0.5f, {kLeftShift, 0}));
    }
    if (engine::Node* bg = td::FindNode(root, "Image_bg")) {
        engine::Node* map = td::FindNode(bg, "Image_map");
        bg->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                               engine::FadeIn::create(0.5f),
                                               engine::CallFunc::create([map] {
                                                   if (map) {
                                                       map->setVisible(true);
                                                   }
                                               })));
        if (engine::Node* faded = bg->getChildByTag(2)) {
            faded->runAction(engine::Sequence::create(engine::DelayTime::create(0.55f),
                                                      engine::FadeIn::create(0.3f)));
        }
    }
    // Ends the entry: the guide checks run once the right panel's parts have arrived, and the mask
    // goes after them.
    auto finish = [this] {
        CheckGuide();
        CheckGuideNode();
        RemoveForgroundMask();
    };
    engine::Node* right = td::FindNode(root, "Panel_right");
    // With nothing in the right panel no action could call finish, so a timer does it after 0.5
    // seconds; otherwise the mask would stay.
    if (!right || right->getChildren().empty()) {
        scheduleOnce(finish, 0.5f, "enterDone");
        return;
    }
    const auto children = right->getChildren();
    for (std::size_t k = 0; k < children.size(); ++k) {
        // Each child starts 0.05 seconds after the one before: the first at 0.35, the eighth at
        // 0.7, arriving at 1.0. The last child is also the last to arrive, which is why it alone
        // calls finish.
        const float delay = 0.3f + static_cast<float>(k + 1) * 0.05f;
        const bool last = k + 1 == children.size();
        children[k]->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::EaseBackOut::create(engine::MoveBy::create(0.3f, {-kRightShift, 0})),
            engine::CallFunc::create([finish, last] {
                if (last) {
                    finish();
                }
            })));
    }
}

void MissionLayer::onEnter() {
    BaseDlg::onEnter();
    AddCustomEvent(std::string(td::FIGHT_WIN),
                   [this](engine::EventCustom& event) { QuickFightDone(event.getPayload()); });
    for (std::string_view name :
         {td::MISSION_UPDATE, td::MISSION_DATA_INITED, td::USERWEALTH_CHANGED}) {
        AddCustomEvent(std::string(name), [this](engine::EventCustom&) { RefreshUI(); });
    }
    PlayEnterAni();
}

// MISSION_CLOSE goes out however the layer is closed, and before BaseDlg does its own exit work.
void MissionLayer::onExit() {
    td::dispatchEvent(td::MISSION_CLOSE);
    BaseDlg::onExit();
}
