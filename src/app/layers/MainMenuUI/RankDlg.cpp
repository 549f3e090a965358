/*
 * Shows four leaderboards in one dialog, driven by a single table that gives a kind its request,
 * tab image and columns. A tab press goes to pressItemBtn, which draws the list kept in
 * UserRecordsManager or sends the request; the reply comes back through RequestCallBack, is stored
 * first and is then drawn if its tab is still showing. Drawing goes in batches: m_currPos is the
 * 1-based position of the next row, and the list's nextPage event continues from it. The
 * constructor builds the headers, while tabs, list and reply handlers wait for onEnter.
 */
#include "app/layers/MainMenuUI/RankDlg.h"

#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/TabButton.h"
#include "engine/platform/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include "pb/RankProto.pb.h"

#include <fmt/format.h>

#include <vector>

namespace {

using td::RankType;
using td::RequestID;

struct Column {
    const char* key;
    float x;
};

// What sets one board apart. Column 0 holds the place and column 1 the portrait with the name; the
// columns after these are filled by the switch in initItem, which must agree with the captions
// here. The x of a column serves both its caption and its cells.
struct KindRow {
    RankType kind;
    RequestID request;
    const char* tabImage;
    std::vector<Column> columns;
};

// The rows must stand in the order of the RankType numbers, starting at 1, because rowOf finds a
// kind at index kind - 1. Their count must equal RankDlg::kKinds, which bounds rowOf and sizes the
// header and tab arrays.
const std::vector<KindRow>& kinds() {
    static const std::vector<KindRow> rows = {
        {RankType::General,
         RequestID::RankZhanli_req,
         "zonghezhanli_button",
         {{"a00163", 100}, {"a00031", 280}, {"a00064", 480}, {"a00037", 630}, {"a00032", 790}}},
        {RankType::Hero,
         RequestID::RankHero_req,
         "yingxiongzhanli_button",
         {{"a00163", 120}, {"a00031", 340}, {"a00310", 560}, {"a00311", 780}}},
        {RankType::Arena,
         RequestID::RankArena_req,
         "arena_button",
         {{"a00163", 120}, {"a00031", 340}, {"a00064", 560}, {"a00032", 780}}},
        {RankType::Endless,
         RequestID::GetEndlessRank,
         "wujinmoshi_button",
         {{"a00163", 120}, {"a00031", 340}, {"a00312", 560}, {"a00313", 780}}},
    };
    return rows;
}

// Turns a kind number into its table row: 1 gives the first row, 4 the last, 0 and 5 give null.
// The range is checked before the difference is cast to an unsigned index. The table is static, so
// the pointer stays valid.
const KindRow* rowOf(int kind) {
    return kind >= 1 && kind <= RankDlg::kKinds ? &kinds()[static_cast<std::size_t>(kind - 1)]
                                                : nullptr;
}

/// The kept list of the kind (empty when none is kept).
const std::vector<korvat::RankProto>* keptList(RankType kind) {
    const auto& lists = UserRecordsManager::GetInstance()->GetRankRecords().GetRankListData();
    auto found = lists.find(td::toInt(kind));
    // Null means that no list of the kind is stored. A stored list without entries gives a
    // non-null pointer, so pressItemBtn shows an empty board for it and sends no request.
    return found == lists.end() ? nullptr : &found->second;
}

/// The list field of a reply.
std::optional<std::vector<korvat::RankProto>> listOf(const google::protobuf::Message& reply) {
    auto copy = [](const auto& field) {
        return std::vector<korvat::RankProto>(field.begin(), field.end());
    };
    // The replies keep their rows under different field names, so the concrete message type
    // decides which one is read. A reply of a known type with zero rows still gives a list, an
    // empty one.
    if (auto* zhanli = dynamic_cast<const korvat::RankZhanliResponse*>(&reply)) {
        return copy(zhanli->attackproto());
    }
    if (auto* hero = dynamic_cast<const korvat::RankHeroResponse*>(&reply)) {
        return copy(hero->herorankproto());
    }
    if (auto* arena = dynamic_cast<const korvat::RankArenaResponse*>(&reply)) {
        return copy(arena->arenarankproto());
    }
    if (auto* endless = dynamic_cast<const korvat::GetEndlessRankResponse*>(&reply)) {
        return copy(endless->otherendlessproto());
    }
    // An unknown reply type gives nothing rather than an empty list, so RequestCallBack can drop
    // it instead of storing a blank board.
    return std::nullopt;
}

}  // namespace

engine::Ptr<RankDlg> RankDlg::create() {
    return engine::make<RankDlg>();
}

RankDlg::RankDlg() : BaseDlg(255, true) {
    m_uiId = td::UIModule::Rank;
    setName("RankDlg");
    InitUI();
}

std::optional<td::RequestID> RankDlg::RequestOf(int kind) {
    const KindRow* row = rowOf(kind);
    return row ? std::optional(row->request) : std::nullopt;
}

std::optional<td::RankType> RankDlg::KindOf(td::RequestID request) {
    for (const KindRow& row : kinds()) {
        if (row.request == request) {
            return row.kind;
        }
    }
    return std::nullopt;
}

std::string RankDlg::ShownName(const korvat::RankProto& data) {
    return data.nickname().empty() ? "NO." + data.uid() : data.nickname();
}

engine::Node* RankDlg::GetHeader(int kind) const {
    return kind >= 1 && kind <= kKinds ? m_vHeaders[static_cast<std::size_t>(kind - 1)].get()
                                       : nullptr;
}

void RankDlg::InitUI() {
    LoadUI("RankDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetTitle(g_LM().getBy("a00046"));
    // Without Image_bg m_listBg stays null, and initHeaders, CreateTabs and CreateList return at
    // once; the dialog then has a title but no board.
    if (engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg")) {
        m_listBg = bg->getPtr();
    }
    initHeaders();
}

void RankDlg::initHeaders() {
    if (!m_listBg) {
        return;
    }
    const engine::Size bgSize = m_listBg->getContentSize();
    for (const KindRow& row : kinds()) {
        auto header = engine::Node::create();
        header->setName(fmt::format("Header_{}", td::toInt(row.kind)));
        header->setPosition(0, bgSize.height + 18);
        for (const Column& column : row.columns) {
            auto label = td::CreateLabel(g_LM().getBy(column.key), td::BLUE, 22);
            label->setPosition(column.x, 0);
            header->addChild(label);
        }
        header->setVisible(row.kind == RankType::General);
        m_listBg->addChild(header, 2);
        m_vHeaders[static_cast<std::size_t>(td::toInt(row.kind) - 1)] = header;
    }
}

void RankDlg::onEnter() {
    BaseDlg::onEnter();
    // m_tabs doubles as the built flag: a second entry keeps the widgets and the chosen tab and
    // adds just the reply handlers again.
    if (!m_tabs) {
        CreateTabs();
        CreateList();
        AddEvents();
    }
    for (const KindRow& row : kinds()) {
        m_replies.Add(row.request,
                      [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                          RequestCallBack(reply, cbData);
                      });
    }
}

void RankDlg::onExit() {
    m_replies.RemoveAll();
    BaseDlg::onExit();
}

void RankDlg::CreateTabs() {
    if (!m_listBg) {
        return;
    }
    std::vector<TabButtonEntry> entries;
    const float step = m_listBg->getContentSize().height / kKinds;
    for (const KindRow& row : kinds()) {
        const int index = td::toInt(row.kind);
        const std::string base = std::string(td::Word_Path) + row.tabImage;
        auto image = engine::ui::ImageView::create(base + "1.png");
        image->setName(fmt::format("Tab_{}", index));
        // Centres the tab in its quarter of the height, from the top down. With a height of 400
        // the step is 100, tab 1 lies at 350 and tab 4 at 50.
        image->setPosition(-70, m_listBg->getContentSize().height - step * (index - 0.5f));
        m_listBg->addChild(image, 2);
        m_tabImages[static_cast<std::size_t>(index - 1)] = image;
        TabButtonEntry entry;
        entry.tab = image.get();
        entry.normalImageFile = base + "1.png";
        entry.highImageFile = base + "2.png";
        entry.callfunc = [this](int chosen) -> std::optional<bool> {
            pressItemBtn(chosen);
            return true;
        };
        entries.push_back(std::move(entry));
    }
    TabButtonInfo info;
    const std::vector<int>& sub = GetEnterSubIndex();
    // The opener can name a tab through the first sub index. {3} opens the third board; an empty
    // list or a number outside 1 to 4, such as 7, falls back to 1. The empty test must come before
    // front().
    info.autoSelectIndex = !sub.empty() && rowOf(sub.front()) ? sub.front() : 1;
    m_tabs = TabButton::create(std::move(entries), info);
}

void RankDlg::CreateList() {
    if (!m_listBg) {
        return;
    }
    auto caption = td::CreateLabel(g_LM().getBy("a00417"), td::BLUE, 20);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(10, -18);
    caption->setName("Text_myRankCaption");
    m_listBg->addChild(caption, 2);
    auto mine = td::CreateLabel("-", td::YELLOW, 20);
    mine->setAnchorPoint({0, 0.5f});
    // Starts 10 after the measured caption, so a longer translation moves the number along: a
    // caption 120 wide puts it at 10 + 120 + 10 = 140.
    mine->setPosition(caption->getPositionX() + caption->getContentSize().width + 10, -18);
    mine->setName("Text_myRank");
    m_listBg->addChild(mine, 2);
    m_myRankLabel = mine;

    m_list = engine::ui::ListView::create();
    m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_list->setContentSize({kListWidth, kListHeight});
    m_list->setPosition(kListMargin, kListMargin);
    m_list->setName("List_rank");
    m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int) {
        if (name == "nextPage") {
            if (auto kind = rowOf(m_curTabIndex)) {
                refreshRankListByType(kind->kind);
            }
        } else if (name == "moved") {
            m_scrollPos = m_list->getInnerOffset().y;
        }
    });
    m_listBg->addChild(m_list, 1);
}

void RankDlg::AddEvents() {
    if (m_list) {
        ForwardListTouches(*this, *m_list);
    }
}

void RankDlg::pressItemBtn(int index) {
    const KindRow* row = rowOf(index);
    if (!row) {
        return;
    }
    // Position 1 makes refreshRankListByType clear the rows of the former tab, and dropping the
    // offset keeps that tab's scroll position from being applied to this one.
    m_currPos = 1;
    m_scrollPos.reset();
    // The old header has to be hidden before m_curTabIndex changes, as that index is the record of
    // which one is visible. Pressing the current tab hides and shows the same header.
    if (engine::Node* old = GetHeader(m_curTabIndex)) {
        old->setVisible(false);
    }
    m_curTabIndex = index;
    if (engine::Node* header = GetHeader(index)) {
        header->setVisible(true);
    }
    if (keptList(row->kind)) {
        refreshRankListByType(row->kind);
        return;
    }
    // Nothing of another kind stays under this header while its list is asked for.
    if (m_list) {
        m_list->removeAllItems();
    }
    refreshListViewBottom(row->kind);
    SendRequest(index);
}

// The request number travels along as callback data, which RequestCallBack turns back into a kind
// through KindOf. An index that names no kind sends nothing.
void RankDlg::SendRequest(int index) {
    if (auto request = RequestOf(index)) {
        TDHttpRequest::getInstance()->Send(
            MsgRecord{*request, nullptr, engine::Value(static_cast<double>(td::toInt(*request)))});
    }
}

// Stores a reply and redraws if it belongs to the shown tab. If Hero is tapped and then Arena
// before the first answer, the hero list arrives with kind 2 while m_curTabIndex is 3: it is
// stored, the view stays, and a later tap on Hero finds it without a request.
void RankDlg::RequestCallBack(const google::protobuf::Message& reply, const engine::Value& cbData) {
    std::optional<RankType> kind;
    if (cbData.isNumber()) {
        kind = KindOf(static_cast<td::RequestID>(static_cast<int>(cbData.asInt())));
    }
    std::optional<std::vector<korvat::RankProto>> list = listOf(reply);
    if (!kind || !list) {
        engine::log::warn("rankings: a reply that names no leaderboard is skipped");
        return;
    }
    UserRecordsManager::GetInstance()->GetRankRecords().UpdateRankListData(
        std::move(*list), *kind, UserDataManager::GetInstance()->GetUId());
    // A list of another kind than the one shown is kept for its own tab.
    if (td::toInt(*kind) != m_curTabIndex) {
        return;
    }
    m_currPos = 1;
    refreshRankListByType(*kind);
}

// Adds up to kBatch rows from m_currPos on. A list of 14 fills as 1 to 6, 7 to 12 and 13 to 14;
// m_currPos is then 15, past the count, and a further nextPage adds no rows.
void RankDlg::refreshRankListByType(RankType rankType) {
    if (!m_list) {
        return;
    }
    if (m_currPos == 1) {
        m_list->removeAllItems();
    }
    const std::vector<korvat::RankProto>* list = keptList(rankType);
    const int count = list ? static_cast<int>(list->size()) : 0;
    if (count > 0 && m_currPos <= count) {
        const int last = std::min(count, m_currPos + kBatch - 1);
        float rowHeight = 0;
        for (int position = m_currPos; position <= last; ++position) {
            auto item = createItem(rankType, (*list)[static_cast<std::size_t>(position - 1)],
                                   position);
            rowHeight = item->getContentSize().height;
            m_list->pushBackCustomItem(item);
        }
        m_list->refreshView();
        if (m_scrollPos) {
            *m_scrollPos -= static_cast<float>(m_currPos) * rowHeight;
            m_list->scrollToOffset({0, *m_scrollPos}, 0.f);
            m_scrollPos = m_list->getInnerOffset().y;
        }
        m_currPos = last + 1;
    }
    refreshListViewBottom(rankType);
}

void RankDlg::refreshListViewBottom(RankType rankType) {
    auto* label = dynamic_cast<engine::Label*>(m_myRankLabel.get());
    if (!label) {
        return;
    }
    const int place = UserRecordsManager::GetInstance()->GetRankRecords().GetMyRank(rankType);
    label->setString(place == 0 ? "-" : std::to_string(place));
}

engine::Ptr<engine::ui::Widget> RankDlg::createItem(RankType rankType,
                                                     const korvat::RankProto& data,
                                                     int rankValue) {
    engine::Ptr<engine::ui::Widget> item = engine::ui::LayoutLoader::load("RankItem");
    // When the layout cannot be loaded a bare row stands in. It has no Image_bg, so initItem sizes
    // it 60 + 7 = 67 high and adds the value columns without place, portrait or name.
    if (!item) {
        item = engine::ui::Layout::create();
        item->setContentSize({kListWidth, 60});
    }
    initItem(*item, rankType, data, rankValue);
    return item;
}

void RankDlg::initItem(engine::ui::Widget& item, RankType rankType, const korvat::RankProto& data,
                       int rankValue) {
    engine::Node* bg = td::FindNode(&item, "Image_bg");
    // The row is higher than its background by kRowGap and the background is centred, so half the
    // gap lies on each side: a 70 high image gives a 77 high row with 3.5 above and below.
    const float height = (bg ? bg->getContentSize().height : 60) + kRowGap;
    item.setContentSize({kListWidth, height});
    if (bg) {
        bg->setAnchorPoint({0.5f, 0.5f});
        bg->setPosition(kListWidth / 2, height / 2);
    }
    const KindRow* row = rowOf(td::toInt(rankType));
    if (!row) {
        return;
    }
    const float middle = height / 2;

    if (engine::Node* place = td::FindNode(&item, "Node_rank")) {
        place->setPosition(row->columns[0].x, middle);
        place->removeAllChildren();
        engine::Ptr<engine::Node> mark;
        // Places 1 to 3 get a medal picture, 2 for instance UI/words/no02.png; from 4 on the
        // number is drawn with the bitmap font.
        if (rankValue >= 1 && rankValue <= 3) {
            mark = engine::Sprite::create(fmt::format(kMedalFormat, rankValue));
        } else {
            mark = td::CreateBMF(std::to_string(rankValue), kNumberFont);
        }
        mark->setName("rank");
        place->addChild(mark);
    }
    if (engine::Node* avatar = td::FindNode(&item, "Node_avatar")) {
        avatar->setPosition(row->columns[1].x, middle);
        if (auto* head = dynamic_cast<engine::ui::ImageView*>(td::FindNode(avatar, "Image_head"))) {
            td::LoadKeepingSize(head, td::GetPortrait(data.image_id()));
        }
        if (auto* name = dynamic_cast<engine::ui::Text*>(td::FindNode(avatar, "Text_name"))) {
            name->setString(ShownName(data));
        }
        if (auto* vip = dynamic_cast<engine::ui::ImageView*>(td::FindNode(avatar, "Image_vip"))) {
            td::LoadKeepingSize(vip, td::GetVIPIcon(data.vip_level()));
        }
    }

    auto value = [&](const std::string& text, std::size_t column) {
        auto label = td::CreateLabel(text, td::LIGHT_BLUE, 20);
        label->setPosition(row->columns[column].x, middle);
        label->setName(fmt::format("Text_column{}", column + 1));
        item.addChild(label, 2);
    };
    switch (rankType) {
        case RankType::General: {
            value("LV." + std::to_string(data.level()), 2);
            if (const HonorInfo* honor =
                    WardenInfoManager::GetInstance()->GetHonorInfoByRepu(data.reputation())) {
                auto emblem = engine::Sprite::create(honor->image + ".png");
                emblem->setScale(0.45f);
                // Emblem and title share column 3 around its x of 630: the emblem is centred at
                // 590 and the title starts at 615, left-aligned so that a long one grows to the
                // right.
                emblem->setPosition(row->columns[3].x - 40, middle);
                emblem->setName("Image_honor");
                item.addChild(emblem, 2);
                auto rankName = td::CreateLabel(honor->military_rank, td::YELLOW, 18);
                rankName->setAnchorPoint({0, 0.5f});
                rankName->setPosition(row->columns[3].x - 15, middle);
                rankName->setName("Text_column4");
                item.addChild(rankName, 2);
            }
            value(std::to_string(data.attack()), 4);
            break;
        }
        case RankType::Hero:
            value(std::to_string(data.num()), 2);
            value(std::to_string(data.attack()), 3);
            break;
        case RankType::Arena:
            value("LV." + std::to_string(data.level()), 2);
            value(std::to_string(data.attack()), 3);
            break;
        case RankType::Endless:
            value(std::to_string(data.max_attack()), 2);
            value(std::to_string(data.max_wave()), 3);
            break;
    }
}
