/*
 * Shows the player's arena standing and three tabs: rivals to challenge, past fights and rewards
 * by rank. The constructor fills the fixed texts, onEnter subscribes to events and requests the
 * arena data, and SetData then builds the tabs and the rank label. Each tab change goes through
 * UpdatePanels, which drops the chosen card and makes a new list in that tab's panel. A tap on a
 * rival sets m_currIndex, which StartBattle turns into the opponent's details before entering the
 * battle. m_data points at the record held by UserDataManager, so what is written through it is
 * seen outside the dialog.
 */
#include "app/layers/MainMenuUI/ArenaDlg.h"

#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TimeUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RollNumberLabel.h"
#include "app/widgets/TabButton.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "pb/ArenaProto.pb.h"

#include <fmt/format.h>

namespace {

using engine::ui::LayoutLoader;

// One row per tab, in the order of the layout's Tab_1 to Tab_3 and List_1 to List_3. SetData reads
// row i - 1 for tab i, so reordering the rows changes which title stands above which list.
struct TabRow {
    const char* title;
    const char* icon;  ///< %d: 2 normal, 1 highlighted
};
constexpr TabRow kTabs[] = {{"Challenge", "UI/arena/tiaozhan{}_icon.png"},
                            {"Logs", "UI/arena/zhandourizhi{}_icon.png"},
                            {"Reward Info", "UI/arena/jianglishuoming{}_icon.png"}};

}  // namespace

engine::Ptr<ArenaDlg> ArenaDlg::create() {
    return engine::make<ArenaDlg>();
}

ArenaDlg::ArenaDlg() : BaseDlg(255, true) {
    m_uiId = td::UIModule::PVP;
    setName("ArenaDlg");
    m_data = &UserDataManager::GetInstance()->GetPVPData();
    // The stamina cost has to be known before InitUI, which prints it and picks its colour. If the
    // arena mission is not found, the member keeps its initial value.
    if (const MissionInfo* mission = MissionInfoManager::GetInstance()->GetMissionInfo(td::ARENA_ID)) {
        m_staminaCost = static_cast<int>(mission->vit.value_or(0));
    }
    InitUI();
}

void ArenaDlg::InitUI() {
    LoadUI("ArenaDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetTitle(g_LM().getBy("a00119"));
    UserDataManager* model = UserDataManager::GetInstance();
    engine::Node* root = m_uiRoot.get();
    td::SetText(root, "Text_name", model->GetNickname().first);
    if (auto* avatar = dynamic_cast<engine::ui::ImageView*>(td::FindNode(root, "Image_avatar"))) {
        // A portrait known to WardenInfoManager supplies its own file name; for one that is not,
        // the path comes from td::GetPortrait.
        const PortraitInfo* portrait =
            WardenInfoManager::GetInstance()->GetPortraitInfo(model->GetPortrait());
        td::LoadKeepingSize(
            avatar, portrait ? portrait->file + ".png" : td::GetPortrait(model->GetPortrait()));
    }
    td::SetText(root, "Text_power",
                g_LM().getBy("a00032") + ":" + std::to_string(model->GetTotalPower()));
    refreshTicket();
    td::SetText(root, "Text_rank", g_LM().getBy("a00163") + ":");
    if (auto* stamina = dynamic_cast<engine::ui::Text*>(td::FindNode(root, "Text_stam_data"))) {
        stamina->setString("x" + std::to_string(m_staminaCost));
        // Stamina equal to the cost is enough: with a cost of 5, a player with 5 sees white and
        // one with 4 sees red. StartBattle uses the same comparison, so the two should change
        // together.
        stamina->setTextColor(model->GetStamina() < m_staminaCost ? td::RED : td::WHITE);
    }
    td::SetText(root, "Text_rewardInfo", g_LM().getBy("a00243"));
    auto* start = LayoutLoader::find<engine::ui::Button>(*root, "Button_start_4");
    td::BtnSetTitle(start, g_LM().getBy("a00160"), 24);
    td::BtnAddTouch(start, [this](engine::ui::Widget*) { StartBattle(); }, 53,
                    td::ButtonEffectType::Long);
    // These widgets are looked up as plain widgets, so touch is switched on before the handler is
    // added. The action is moved into the handler, which outlives this call.
    auto pressable = [this](const char* name, std::function<void()> action) {
        if (auto* widget = LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, name)) {
            widget->setTouchEnabled(true);
            td::BtnAddTouch(widget, [action = std::move(action)](engine::ui::Widget*) { action(); },
                            53, td::ButtonEffectType::Short);
        }
    };
    pressable("Image_leaderboard", [this] { GoToLeaderboard(); });
    pressable("Image_goldnote", [this] { GoToArenaStore(); });
    // Until the data arrives and UpdatePanels runs, the challenge panel alone is visible.
    for (int i = 1; i <= 3; ++i) {
        if (engine::Node* list = td::FindNode(root, fmt::format("List_{}", i))) {
            list->setVisible(i == 1);
        }
    }
}

// Rebuilds the whole caption with the current number of tickets. OnItemUpdate calls it again so
// that the number does not go stale while the dialog is open.
void ArenaDlg::refreshTicket() {
    td::SetText(m_uiRoot.get(), "Text_ticket",
                g_LM().getBy("it00075") + ":" +
                    std::to_string(UserDataManager::GetInstance()->GetItemNum(td::ItemID_Check)));
}

void ArenaDlg::OnItemUpdate() {
    refreshTicket();
}

void ArenaDlg::onEnter() {
    BaseDlg::onEnter();
    AddCustomEvent(std::string(td::ARENA_UPDATE), [this](engine::EventCustom&) { SetData(); });
    AddCustomEvent(std::string(td::RANK_UPDATE), [this](engine::EventCustom&) { PlayRankAni(); });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    AddEvents();
    // Sent after the listeners are in place, so that an ARENA_UPDATE that follows finds SetData
    // already subscribed.
    UserDataManager::GetInstance()->SendGetPVPDataRequest();
    // The guide group starts only for a player who holds at least one ticket.
    if (UserDataManager::GetInstance()->GetItemNum(td::ItemID_Check) > 0) {
        GuideManager::H_StartGuideGroup(kGuideGroup);
    }
}

void ArenaDlg::onExit() {
    BaseDlg::onExit();
}

void ArenaDlg::CheckGuide() {
    BaseDlg::CheckGuide();
}

// Runs on each ARENA_UPDATE, so it must cope with being called again: the tabs and the rank label
// are made once and reused. Each later call returns to the first tab, which rebuilds the rival
// list and drops the chosen card.
void ArenaDlg::SetData() {
    m_data = &UserDataManager::GetInstance()->GetPVPData();
    if (!m_tabs) {
        std::vector<TabButtonEntry> entries;
        for (int i = 1; i <= 3; ++i) {
            TabButtonEntry entry;
            entry.tab = LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, fmt::format("Tab_{}", i));
            entry.text = kTabs[i - 1].title;
            // The path is picked at run time, so fmt::runtime is needed to pass it as a format
            // string. The first tab gets tiaozhan2_icon.png normally and tiaozhan1_icon.png when
            // highlighted.
            entry.normalIconFile = fmt::format(fmt::runtime(kTabs[i - 1].icon), 2);
            entry.highIconFile = fmt::format(fmt::runtime(kTabs[i - 1].icon), 1);
            entry.iconScale = 0.6f;
            entry.callfunc = [this](int chosen) -> std::optional<bool> {
                UpdatePanels(chosen);
                return true;
            };
            entries.push_back(std::move(entry));
        }
        TabButtonInfo info;
        info.textSize = 20;
        info.normalTextColor = td::LIGHT_BLUE;
        info.highTextColor = td::YELLOW;
        m_tabs = TabButton::create(std::move(entries), info);
    } else if (m_tabs->getCurTableCount() == 1) {
        // The first tab is already current here, so its panel is refreshed directly rather than by
        // a tab change.
        UpdatePanels(1);
    } else {
        m_tabs->changeCount(1);
    }
    if (m_data->selfData) {
        if (!m_rankLabel) {
            RollNumberParams params;
            // The label starts from the old rank, and PlayRankAni below moves it to next_rank.
            // With rank 12 and next_rank 9 it is made with 12 and then set to 9.
            params.num = m_data->selfData->rank;
            params.color = td::WHITE;
            params.size = 20;
            m_rankLabel = RollNumberLabel::create(params);
            m_rankLabel->setName("RankRoll");
            if (engine::Node* info = td::FindNode(m_uiRoot.get(), "Image_info_bg")) {
                engine::Node* caption = td::FindNode(m_uiRoot.get(), "Text_rank");
                m_rankLabel->setAnchorPoint({0, 0.5f});
                if (caption) {
                    // Half the width is added because the caption's x is taken as its centre: at x
                    // 100 with a width of 60, the label starts at 100 + 30 + 8 = 138. Its own
                    // anchor is on the left edge, so longer numbers grow away from the caption.
                    m_rankLabel->setPosition(caption->getPositionX() +
                                                 caption->getContentSize().width / 2 + 8,
                                             caption->getPositionY());
                }
                info->addChild(m_rankLabel, 3);
            }
        }
        PlayRankAni();
    }
}

// Called from SetData and on RANK_UPDATE, which may come before there is any data or label, hence
// the guard. Writing next_rank into rank updates the shared record, so a second call with nothing
// new does nothing, and InfoForCard then reports the new rank.
void ArenaDlg::PlayRankAni() {
    if (!m_data || !m_data->selfData || !m_rankLabel) {
        return;
    }
    SelfPVPData& self = *m_data->selfData;
    if (self.rank != self.next_rank) {
        self.rank = self.next_rank;
        m_rankLabel->SetNumber(self.rank);
    }
}

// Forgets the chosen card. Both nodes are held weakly, so if a list took them down with it, lock
// gives null and nothing is removed twice. An m_currIndex of 0 means no card is chosen.
void ArenaDlg::dropChoice() {
    if (auto selection = m_selection.lock()) {
        selection->removeFromParent();
    }
    m_selection.reset();
    m_pedestal.reset();
    m_currIndex = 0;
}

void ArenaDlg::UpdatePanels(int index) {
    dropChoice();
    // Must be set before CreateList and RefreshList, which read it to choose the panel, the
    // direction and the rows.
    m_tabIndex = index;
    for (int i = 1; i <= 3; ++i) {
        if (engine::Node* list = td::FindNode(m_uiRoot.get(), fmt::format("List_{}", i))) {
            list->setVisible(i == index);
        }
    }
    if (engine::Node* start = td::FindNode(m_uiRoot.get(), "Panel_start")) {
        start->setVisible(index == 1);
    }
    auto* button = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_start_4");
    if (button) {
        td::EnableButton(button, false);  // until a card is chosen
    }
    // The list is replaced, not refilled, because its parent panel, size and scroll direction
    // depend on the tab.
    if (m_list) {
        m_list->removeFromParent();
        m_list = nullptr;
    }
    CreateList();
    RefreshList();
}

// Makes an empty list the size of the tab's panel. Without that panel m_list stays null, and
// RefreshList then does nothing.
void ArenaDlg::CreateList() {
    engine::Node* panel = td::FindNode(m_uiRoot.get(), fmt::format("List_{}", m_tabIndex));
    if (!panel) {
        return;
    }
    m_list = engine::ui::ListView::create();
    m_list->setName("ListView");
    m_list->setDirection(m_tabIndex == 1 ? engine::ui::ScrollView::Direction::Horizontal
                                         : engine::ui::ScrollView::Direction::Vertical);
    m_list->setContentSize(panel->getContentSize());
    m_list->setTouchEnabled(false);  // the dialog hands it its touches
    m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
        // Only rival cards react to a tap; rows of the other two tabs ignore it. The index from 0
        // becomes a position from 1.
        if (name == "clicked" && m_tabIndex == 1) {
            OnRivalClicked(index + 1);
        }
    });
    panel->addChild(m_list, 1);
}

// Leaves the player out of the rivals. The list's cards, OnRivalClicked and InfoForCard all count
// positions in this filtered order, so they must all use it: if the data holds A, the player and
// B, position 2 is B. The pointers lead into m_data->rivals and are good only until that data
// changes, so callers use them at once and do not keep them.
std::vector<const korvat::OtherArenaProto*> ArenaDlg::ShownRivals() const {
    std::vector<const korvat::OtherArenaProto*> shown;
    if (!m_data) {
        return shown;
    }
    const std::string& self = UserDataManager::GetInstance()->GetUId();
    for (const korvat::OtherArenaProto& rival : m_data->rivals) {
        if (rival.uid() != self) {
            shown.push_back(&rival);
        }
    }
    return shown;
}

void ArenaDlg::RefreshList() {
    if (!m_list || !m_data) {
        return;
    }
    m_list->removeAllItems();
    switch (m_tabIndex) {
        case 1:
            for (const korvat::OtherArenaProto* rival : ShownRivals()) {
                m_list->pushBackCustomItem(CreateRivalItem(*rival));
            }
            break;
        case 2:
            for (const korvat::ArenaLogProto& log : m_data->log) {
                m_list->pushBackCustomItem(CreateLogItem(log));
            }
            break;
        default:
            for (const auto& [id, row] : CommonInfoManager::GetInstance()->GetArenaAwardInfo()) {
                m_list->pushBackCustomItem(CreateAwardInfoItem(row));
            }
            break;
    }
    m_list->refreshView();
}

engine::Ptr<engine::ui::Widget> ArenaDlg::CreateRivalItem(const korvat::OtherArenaProto& rival) {
    engine::Ptr<engine::ui::Widget> item = LayoutLoader::load("ArenaRivalItem");
    // An empty box takes the place of a card whose layout fails to load, so that the cards after
    // it keep the positions ShownRivals gives them.
    if (!item) {
        item = engine::ui::Layout::create();
        item->setContentSize({200, 300});
        return item;
    }
    item->setScale(m_scale);
    const int rank = rival.has_rank() ? rival.rank() : 1;
    if (engine::Node* holder = td::FindNode(item.get(), "Node_rank")) {
        engine::Ptr<engine::Node> mark;
        // The first three ranks have pictures, with the number padded to two digits: rank 2 loads
        // no02.png. Any other rank is written in the number font, so 14 appears as text.
        if (rank >= 1 && rank <= 3) {
            mark = engine::Sprite::create(fmt::format("UI/words/no{:02}.png", rank));
        } else {
            mark = td::CreateBMF(std::to_string(rank), kNumberFont);
        }
        mark->setName("rank");
        holder->addChild(mark);
    }
    td::SetText(item.get(), "Text_power_label", g_LM().getBy("a00032") + ": ");
    td::SetText(item.get(), "Text_power_data", std::to_string(rival.max_attack()));
    if (engine::Node* holder = td::FindNode(item.get(), "Node_pedestal")) {
        td::UIEffectOptions options;
        options.pos = engine::Vec2{0, 0};
        options.scale = 0.35f;
        options.ani = "animation_01";
        options.loop = true;
        auto pedestal = td::CreateUIEffect(holder, kPedestal, options);
        if (pedestal) {
            // OnRivalClicked finds the pedestal by this name to change its animation.
            pedestal->setName("pedestal");
        }
    }
    if (auto* avatar = dynamic_cast<engine::ui::ImageView*>(td::FindNode(item.get(), "Image_avatar"))) {
        td::LoadKeepingSize(avatar, td::GetPortrait(rival.image_id()));
    }
    td::SetText(item.get(), "Text_name", rival.name());
    if (auto* vip = dynamic_cast<engine::ui::ImageView*>(td::FindNode(item.get(), "Image_vip"))) {
        td::LoadKeepingSize(vip, td::GetVIPIcon(rival.vip_level()));
    }
    // The list lays its items out by their boxes: the card's box at the dialog's scale.
    auto holder = engine::ui::Layout::create();
    // The card's content size does not include its scale, so it is multiplied here: a card of 200
    // by 300 at a scale of 0.5 needs a box of 100 by 150.
    const engine::Size size = item->getContentSize();
    holder->setContentSize({size.width * m_scale, size.height * m_scale});
    item->setAnchorPoint({0, 0});
    item->setPosition(0, 0);
    // OnRivalClicked uses this tag to get from the list's item, which is the box, to the card
    // inside it.
    item->setTag(11);
    holder->addChild(item);
    return holder;
}

// Returns the two halves of the sentence in reading order. Results 0 and 1 are fights the player
// started, so the other name comes second; otherwise it comes first.
std::pair<std::string, std::string> ArenaDlg::GetLogText(const korvat::ArenaLogProto& log) {
    if (log.result() == 0 || log.result() == 1) {
        return {"You challenged ", log.other_name()};
    }
    return {log.other_name(), " challenged you"};
}

// Builds a row by hand, without a layout file. Offsets are given for an unscaled row and
// multiplied by m_scale, so a new element needs the same factor to stay in line.
engine::Ptr<engine::ui::Widget> ArenaDlg::CreateLogItem(const korvat::ArenaLogProto& log) {
    auto item = engine::ui::Layout::create();
    const float width = kRowWidth * m_scale;
    const float height = kRowHeight * m_scale;
    item->setContentSize({width, height});
    const float middle = height / 2;

    auto icon = engine::Sprite::create(IsLogWon(log.result()) ? kSuccessIcon : kFailureIcon);
    icon->setName("Image_result");
    icon->setScale(m_scale);
    icon->setPosition(50 * m_scale, middle);
    item->addChild(icon, 1);

    const auto [first, second] = GetLogText(log);
    // Tells which half holds the other player's name, so that the name is yellow and the rest
    // white. For result 2 the name is parts[0]; for result 0 it is parts[1]. It has to agree with
    // the order GetLogText returns.
    const bool nameFirst = log.result() == 2 || log.result() == 3;
    std::vector<td::RichItem> parts(2);
    parts[0].str = first;
    parts[0].color = nameFirst ? td::YELLOW : td::WHITE;
    parts[0].size = 20;
    parts[1].str = second;
    parts[1].color = nameFirst ? td::WHITE : td::YELLOW;
    parts[1].size = 20;
    auto sentence = td::RichText(parts);
    sentence->setName("Text_log");
    sentence->setAnchorPoint({0, 0.5f});
    sentence->setPosition(110 * m_scale, middle);
    item->addChild(sentence, 1);

    // A smaller rank is better, so a negative change is a rise. From 12 to 9 gives -3, shown as
    // the rise arrow and a green 3; from 9 to 12 gives the fall arrow and a red 3. An unchanged
    // rank gets neither.
    const int change = log.erank() - log.srank();
    if (change != 0) {
        auto arrow = engine::Sprite::create(change > 0 ? kFallArrow : kRiseArrow);
        arrow->setName("Image_arrow");
        arrow->setPosition(480 * m_scale, middle);
        item->addChild(arrow, 1);
        auto places = td::CreateLabel(std::to_string(change > 0 ? change : -change),
                                      change > 0 ? td::RED : td::GREEN, 20);
        places->setName("Text_change");
        places->setAnchorPoint({0, 0.5f});
        places->setPosition(500 * m_scale, middle);
        item->addChild(places, 1);
    }
    auto age = td::CreateLabel(td::GetSimpleTime(static_cast<double>(log.time())), td::GRAY, 18);
    age->setName("Text_time");
    age->setPosition(630 * m_scale, middle);
    item->addChild(age, 1);

    auto info = engine::ui::Button::create(kInfoButton);
    info->setName("Button_info");
    info->setScale(m_scale);
    info->setPosition({770 * m_scale, middle});
    // The id is copied into the handler because the log entry is only a reference into the arena
    // data, which may be replaced before the button is pressed.
    const std::string other = log.other_id();
    td::BtnAddTouch(info.get(), [other](engine::ui::Widget*) {
        // The other player's card belongs to the friends' screens.
        engine::Value data = engine::Value::table();
        data.set("uid", engine::Value(other));
        g_MC().OpenModule(td::UIModule::Friend, data);
    });
    item->addChild(info, 1);

    auto line = engine::Sprite::create(kSeparator);
    line->setName("Image_line");
    line->setAnchorPoint({0.5f, 0});
    line->setPosition(width / 2, 0);
    const engine::Size lineSize = line->getContentSize();
    // Stretches the separator to the full row: a picture 300 wide in a row of 900 is scaled by 3.
    // The test avoids dividing by zero when the sprite has no size.
    if (lineSize.width > 0) {
        line->setScaleX(width / lineSize.width);
    }
    item->addChild(line, 1);
    return item;
}

// The ranks below 4 are shown singly, later ones as a range: low 2 gives NO.2, while low 4 and
// high 10 give NO.4-NO.10. A row without a level counts as 0 and reads NO.0.
std::string ArenaDlg::RewardRankText(const ArenaAwardInfo& row) {
    const int low = row.level ? static_cast<int>(row.level->low) : 0;
    const int high = row.level ? static_cast<int>(row.level->high) : 0;
    if (low < 4) {
        return fmt::format("NO.{}", low);
    }
    return fmt::format("NO.{}-NO.{}", low, high);
}

engine::Ptr<engine::ui::Widget> ArenaDlg::CreateAwardInfoItem(const ArenaAwardInfo& row) {
    auto item = engine::ui::Layout::create();
    const float width = kRowWidth * m_scale;
    const float height = kRowHeight * m_scale;
    item->setContentSize({width, height});
    const float middle = height / 2;
    auto rank = td::CreateLabel(RewardRankText(row), td::YELLOW, 22);
    rank->setName("Text_rank");
    rank->setPosition(120 * m_scale, middle);
    item->addChild(rank, 1);
    const int itemId = row.award.itemId.value_or(0);
    // If no icon can be made for the item, the row goes on without one and the name and amount
    // still appear.
    if (auto icon = td::CreateItemIcon(itemId, false)) {
        icon->setName("Image_item");
        icon->setScale(0.7f * m_scale);
        icon->setPosition(330 * m_scale, middle);
        item->addChild(icon, 1);
    }
    const ItemInfo* info = ItemInfoManager::GetInstance()->GetItemInfo(itemId);
    // An unknown item leaves the name empty, so an amount of 5 reads just x5; a missing amount
    // counts as 0.
    auto name = td::CreateLabel((info ? info->name : std::string()) + "x" +
                                    std::to_string(row.award.num.value_or(0)),
                                td::WHITE, 20);
    name->setName("Text_award");
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(390 * m_scale, middle);
    item->addChild(name, 1);
    auto line = engine::Sprite::create(kSeparator);
    line->setAnchorPoint({0.5f, 0});
    line->setPosition(width / 2, 0);
    if (line->getContentSize().width > 0) {
        line->setScaleX(width / line->getContentSize().width);
    }
    item->addChild(line, 1);
    return item;
}

void ArenaDlg::OnRivalClicked(int position) {
    // The position is checked against the current rivals, since everything below, and StartBattle
    // later, relies on m_currIndex naming a real card.
    const auto rivals = ShownRivals();
    if (position < 1 || position > static_cast<int>(rivals.size()) || !m_list) {
        return;
    }
    m_currIndex = position;
    // The previous card is put back first, while m_selection and m_pedestal still refer to it;
    // once they are overwritten below, its marker and animation could no longer be reached.
    // Tapping the same card again removes its marker and makes a new one.
    if (auto selection = m_selection.lock()) {
        selection->removeFromParent();
    }
    if (auto pedestal = std::dynamic_pointer_cast<engine::SkeletonNode>(m_pedestal.lock())) {
        pedestal->playAnimation("animation_01", true);
    }
    engine::ui::Widget* holder = m_list->getItem(static_cast<std::size_t>(position - 1));
    engine::Node* card = holder ? holder->getChildByTag(11) : nullptr;
    if (engine::Node* bg = td::FindNode(card, "Image_bg")) {
        td::UIEffectOptions options;
        options.loop = true;
        options.zorder = 5;
        options.scale = 2.5f;
        auto selection = td::CreateUIEffect(bg, kSelection, options);
        if (selection) {
            selection->setName("selection");
            m_selection = selection;
        }
    }
    if (engine::Node* pedestalHolder = td::FindNode(card, "Node_pedestal")) {
        if (auto* pedestal =
                dynamic_cast<engine::SkeletonNode*>(pedestalHolder->getChildByName("pedestal"))) {
            pedestal->playAnimation("animation_02", true);
            m_pedestal = pedestal->getPtr();
        }
    }
    // The counterpart of UpdatePanels, which disables the button on every tab change; with a card
    // chosen, the battle can start.
    td::EnableButton(LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_start_4"), true);
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::PVP));
}

// Gathers what the battle needs to know about the rival at a position. It checks the range again
// itself and returns nothing for a position outside the list. The player's own rank is 0 when the
// data has no selfData.
std::optional<CurPVPInfo> ArenaDlg::InfoForCard(int position) const {
    const auto rivals = ShownRivals();
    if (position < 1 || position > static_cast<int>(rivals.size())) {
        return std::nullopt;
    }
    const korvat::OtherArenaProto& rival = *rivals[static_cast<std::size_t>(position - 1)];
    CurPVPInfo info;
    info.myRank = m_data && m_data->selfData ? m_data->selfData->rank : 0;
    info.id = rival.uid();
    info.enemyName = rival.name();
    info.enemyRank = rival.rank();
    info.enemyZhanli = rival.max_attack();
    info.enemyHeadId = rival.image_id();
    return info;
}

void ArenaDlg::StartBattle() {
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::PVP));
    // A position of 0, or one no longer in the list, gives no info and ends in the alert, so the
    // choice of a card is checked before stamina.
    std::optional<CurPVPInfo> info = m_currIndex > 0 ? InfoForCard(m_currIndex) : std::nullopt;
    if (!info) {
        td::alert(g_LM().getBy("a00339"));
        return;
    }
    if (UserDataManager::GetInstance()->GetStamina() < m_staminaCost) {
        td::alertErrorMsg(td::toInt(td::ErrorCode::STAMINA_NOT_ENOUGH));
        return;
    }
    // The opponent is stored before EnterBattle, so the details are in place when the battle
    // begins. Both refusals above return earlier and leave the stored opponent untouched.
    GameDataManager::GetInstance()->SetCurPVPInfo(std::move(*info));
    td::EnterBattle(td::ARENA_ID);
}

void ArenaDlg::GoToLeaderboard() {
    g_MC().OpenModule(td::UIModule::Rank, {}, std::vector<int>{3});
}

void ArenaDlg::GoToArenaStore() {
    engine::Value data = engine::Value::table();
    data.set("type", engine::Value(2.0));
    g_MC().OpenModule(td::UIModule::Store, data);
}

void ArenaDlg::AddEvents() {
    ListTouchOptions options;
    options.claim = ListTouchClaim::WhenAccepted;
    // The challenge strip does not scroll under the finger: a card is tapped, not dragged.
    options.takesMoves = [this] { return m_tabIndex != 1; };
    // The list is handed over as a function, not a pointer, because UpdatePanels replaces m_list
    // on each tab change and it is still null when onEnter calls this. A pointer taken once would
    // soon refer to a removed list.
    ForwardListTouches(
        *this, [this] { return m_list.get(); }, std::move(options));
}
