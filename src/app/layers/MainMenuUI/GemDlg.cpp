/*
 * Shows one gem socket of one hero and lets the player fill, replace or empty it. Opening the
 * dialog picks a view by whether the socket holds a gem, and both views pass through SwitchView,
 * which runs the entry animation the first time and then fills the right and left halves. A tap on
 * a list cell sets m_candidate, and that alone decides whether confirming sockets a gem or takes
 * the worn one out. The request carries a copy of its own values, from which the reply handler
 * updates the player data before the views are drawn again.
 */
#include "app/layers/MainMenuUI/GemDlg.h"

#include "app/info/StrongInfoManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include "pb/GemstoneProtos.pb.h"

#include <algorithm>
#include <set>

namespace {

using engine::ui::LayoutLoader;

// Height of one list row; as kListSize is 300 wide, each of the three cells gets a 100 by 100
// square.
constexpr float kCell = 100;

UserDataManager* player() {
    return UserDataManager::GetInstance();
}

}  // namespace

engine::Ptr<GemDlg> GemDlg::create(const engine::Value& data) {
    return engine::make<GemDlg>(data);
}

// The base constructor must already have loaded the layout, because the button lookups dereference
// m_uiRoot. The views are not filled here but in onEnter, once SetData has fixed the hero and
// socket.
GemDlg::GemDlg(const engine::Value& data) : TwoHalvesDlg("GemDlg", td::UIModule::Gem, "GemDlg") {
    if (engine::ui::Button* replace = GetReplace()) {
        td::BtnSetTitle(replace, g_LM().getBy("a00235"));
        td::BtnAddTouch(replace, [this](engine::ui::Widget*) { ShowWeapons(); });
    }
    if (engine::ui::Button* back = GetBack()) {
        td::BtnSetTitle(back, g_LM().getBy("a00240"));
        td::BtnAddTouch(back, [this](engine::ui::Widget*) { ShowInfo(); });
    }
    td::BtnAddTouch(GetConfirm(), [this](engine::ui::Widget*) { OnYesBtnClicked(); });
    SetData(data);
}

engine::ui::Button* GemDlg::GetConfirm() const {
    return LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_confirm_3");
}

engine::ui::Button* GemDlg::GetBack() const {
    return LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_back_5");
}

engine::ui::Button* GemDlg::GetReplace() const {
    return LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_replace_3");
}

void GemDlg::SetData(const engine::Value& data) {
    if (data.has("heroId")) {
        m_heroId = data.get("heroId").asInt(0);
    }
    if (data.has("slotId")) {
        // Sockets count from 1, and Socketed() indexes the hero's gems with m_slot - 1, so the
        // clamp keeps that index within 0 to 3: a slotId of 0 becomes 1 and 9 becomes 4.
        m_slot = std::clamp(static_cast<int>(data.get("slotId").asInt(1)), 1, 4);
    }
}

// Odd sockets take weapon gems and even ones armor gems: 1 and 3 give Weapon, 2 and 4 give Armor.
// RefreshGemList uses this to choose which idle gems to offer.
td::WeaponType GemDlg::SocketKind() const {
    return m_slot % 2 == 1 ? td::WeaponType::Weapon : td::WeaponType::Armor;
}

// Looks the gem up afresh on each call instead of caching it, so callers see a change as soon as
// UpdateHeroGem has written it. An unknown hero gives null, which callers treat like an empty
// socket.
const GemData* GemDlg::Socketed() const {
    const HeroData* hero = player()->GetHeroData(m_heroId);
    return hero ? player()->GetGemData(hero->gems[static_cast<std::size_t>(m_slot - 1)]) : nullptr;
}

void GemDlg::onEnter() {
    BaseDlg::onEnter();
    m_guard.Listen(td::RequestID::EquipGem,
                   [this](const google::protobuf::Message&, const engine::Value& cbData) {
                       EquipCallback(cbData);
                   });
    // The predicate is true until the entry animation has ended and while an equip request is out,
    // so that a stray touch at those times can be told from one meant to close the dialog.
    CloseOnOutsideTouch(LayoutLoader::find(*m_uiRoot, "Panel_frame"), 0.1f,
                        [this] { return !m_bEntryDone || m_guard.IsBusy(); });
    if (Socketed()) {
        ShowInfo();
    } else {
        ShowWeapons();
    }
}

void GemDlg::onExit() {
    // The reply handler captures this, so it has to be gone before the dialog is.
    m_guard.StopListening();
    BaseDlg::onExit();
}

// ---- left half --------------------------------------------------------------------------------

void GemDlg::ClearLeft() {
    // Takes the icon and rows out of the layout as well as out of the members. Both refresh
    // methods call this first; otherwise new rows would be drawn over old ones, and AddRow would
    // start too low because it counts m_rows.
    if (m_icon) {
        m_icon->removeFromParent();
        m_icon.reset();
    }
    for (auto& [name, value] : m_rows) {
        name->removeFromParent();
        value->removeFromParent();
    }
    m_rows.clear();
}

// An id of 0 stands for an empty socket and shows the plus picture. The new icon is stored in
// m_icon so that ClearLeft can remove it later.
void GemDlg::ShowGemIcon(int gemId) {
    engine::Node* frame = LayoutLoader::find(*m_uiRoot, "Image_gemFrame");
    if (!frame) {
        return;
    }
    if (gemId != 0) {
        m_icon = td::CreateItemIcon(gemId, true);
        m_icon->setScale(0.75f);
    } else {
        m_icon = engine::Sprite::create(kPlusIcon);
    }
    td::AddRelaPos(frame, m_icon, 1);
}

void GemDlg::AddRow(engine::Node& rows,
                    std::pair<engine::Ptr<engine::Node>, engine::Ptr<engine::Node>> row) {
    // The offset comes from the rows already present: the first sits at 0, the third at -100.
    const float y = -kRowGap * static_cast<float>(m_rows.size());
    auto& [name, shown] = row;
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(0, y);
    shown->setAnchorPoint({0, 0.5f});
    shown->setPosition(name->getContentSize().width + 8, y);
    rows.addChild(name);
    rows.addChild(shown);
    // name and shown are references into row, so the move must come after their last use.
    m_rows.push_back(std::move(row));
}

// Draws the worn gem without any comparison. With an empty socket, or a gem that has no info
// entry, the texts are blanked and no rows are added, but an icon is still shown.
void GemDlg::RefreshUI() {
    ClearLeft();
    engine::Node* rows = LayoutLoader::find(*m_uiRoot, "Node_rows");
    const GemData* gem = Socketed();
    std::optional<GemInfo> info =
        gem ? StrongInfoManager::GetInstance()->GetGemInfo(gem->gemstoneId) : std::nullopt;
    td::SetText(m_uiRoot.get(), "Text_gemName", info ? info->name : "");
    td::SetText(m_uiRoot.get(), "Text_desc", info ? info->desc : "");
    ShowGemIcon(gem ? gem->gemstoneId : 0);
    if (!info || !rows) {
        return;
    }
    for (const auto& [type, value] : info->property) {
        AddRow(*rows, td::GetWeaponPropLabel(type, value));
    }
}

// Draws the candidate with the difference to the worn gem. It does nothing without a candidate, so
// the left half then keeps what it showed.
void GemDlg::RefreshReplaceUI() {
    if (!m_candidate) {
        return;
    }
    ClearLeft();
    engine::Node* rows = LayoutLoader::find(*m_uiRoot, "Node_rows");
    std::optional<GemInfo> candidate = StrongInfoManager::GetInstance()->GetGemInfo(*m_candidate);
    const GemData* gem = Socketed();
    std::optional<GemInfo> worn =
        gem ? StrongInfoManager::GetInstance()->GetGemInfo(gem->gemstoneId) : std::nullopt;
    td::SetText(m_uiRoot.get(), "Text_gemName", candidate ? candidate->name : "");
    td::SetText(m_uiRoot.get(), "Text_desc", candidate ? candidate->desc : "");
    ShowGemIcon(*m_candidate);
    if (!rows) {
        return;
    }
    // The union of both gems' properties, so that one the player would lose also gets a row. The
    // set removes duplicates and fixes the order of the rows.
    std::set<td::Property> types;
    for (const auto* source :
         {candidate ? &candidate->property : nullptr, worn ? &worn->property : nullptr}) {
        if (source) {
            for (const auto& [type, value] : *source) {
                types.insert(type);
            }
        }
    }
    auto amount = [](const std::optional<GemInfo>& of, td::Property type) {
        if (!of) {
            return 0.0;
        }
        auto found = of->property.find(type);
        return found == of->property.end() ? 0.0 : found->second;
    };
    // A property missing from a gem counts as 0. If the candidate has 30 and the worn gem 20, the
    // row gets 30 and +10; if only the worn gem has it, with 15, the row gets 0 and -15.
    for (td::Property type : types) {
        const double v = amount(candidate, type);
        AddRow(*rows, td::GetWeaponPropLabel(type, v, v - amount(worn, type)));
    }
}

// ---- views ------------------------------------------------------------------------------------

void GemDlg::PlayEnterAni(std::function<void()> then) {
    if (!m_right || m_right->isVisible() || !m_left) {
        then();
        return;
    }
    OpenRightHalf(kSlide);
    m_right->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeIn::create(0.5f),
                                 engine::CallFunc::create([this, then = std::move(then)] {
                                     RemoveForgroundMask();
                                     m_bEntryDone = true;
                                     then();
                                 })));
}

// Drops the old list and choice at once, but changes the panels only inside the callback, which
// may run after the entry animation. m_selectedFrame points into a cell of the list without owning
// it, so it must be cleared together with the list.
void GemDlg::SwitchView(bool list) {
    if (m_list) {
        m_list->removeFromParent();
        m_list.reset();
    }
    m_candidate.reset();
    m_selectedFrame = nullptr;
    PlayEnterAni([this, list] {
        m_bListView = list;
        if (engine::Node* info = LayoutLoader::find(*m_uiRoot, "Panel_info")) {
            info->setVisible(!list);
        }
        if (engine::Node* replace = LayoutLoader::find(*m_uiRoot, "Panel_replace")) {
            replace->setVisible(list);
        }
        if (list) {
            if (engine::ui::Button* back = GetBack()) {
                // With an empty socket there is no gem to describe, so the way back to the info
                // view is closed.
                back->setEnabled(Socketed() != nullptr);
            }
            RefreshGemList();
        }
        RefreshUI();
    });
}

void GemDlg::ShowInfo() {
    SwitchView(false);
}

void GemDlg::ShowWeapons() {
    SwitchView(true);
}

// Builds the list widget only if there is none, then refills it, so it serves both a switch of
// view and the update after a reply.
void GemDlg::RefreshGemList() {
    engine::Node* place = LayoutLoader::find(*m_uiRoot, "Panel_list");
    if (!m_list && place) {
        m_list = engine::ui::ListView::create();
        m_list->setName("ListView_gem");
        m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
        m_list->setContentSize(kListSize);
        place->addChild(m_list);
        m_list->addEventListener(
            [this](engine::ui::Widget* sender, const std::string& name, int row) {
                if (name != "clicked" || row < 0 || !m_list) {
                    return;
                }
                engine::ui::Widget* item = m_list->getItem(static_cast<std::size_t>(row));
                // The list reports only the row, so the column comes from the touch position
                // inside the item. At a width of 300, x = 250 gives 250 / 100 = 2, plus 1 is
                // column 3; the clamp keeps a touch on the right edge from giving 4.
                const float x = item->convertToNodeSpace(sender->getTouchEndPosition()).x;
                const int column =
                    std::clamp(static_cast<int>(x / (item->getContentSize().width / 3)) + 1, 1, 3);
                OnGemClicked(row + 1, column);
            });
    }
    if (!m_list) {
        return;
    }
    m_list->removeAllItems();
    m_selectedFrame = nullptr;
    m_kinds = player()->GetIdleGems(SocketKind());
    const GemData* socketed = Socketed();
    // The 1 is the socket's own cell and the 2 rounds up: 3 idle kinds make 4 cells and so 2 rows,
    // and no kinds still make 1 row.
    const std::size_t rows = (m_kinds.size() + 1 + 2) / 3;
    for (std::size_t r = 0; r < rows; ++r) {
        auto row = engine::ui::Widget::create();
        row->setContentSize({kListSize.width, kCell});
        for (std::size_t c = 0; c < 3; ++c) {
            const std::size_t cell = r * 3 + c;
            auto bg = engine::Sprite::create(kCellBg);
            bg->setName("cell" + std::to_string(c + 1));
            bg->setScale(0.9f);
            // Centres the cell in its third of the row: x is 50, 150 and 250.
            bg->setPosition(kListSize.width / 6 * static_cast<float>(2 * c + 1), kCell / 2);
            row->addChild(bg);
            engine::Ptr<engine::Node> icon;
            if (cell == 0) {
                icon =
                    socketed
                        ? engine::Ptr<engine::Node>(td::CreateItemIcon(socketed->gemstoneId, true))
                        : engine::Ptr<engine::Node>(engine::Sprite::create(kPlusIcon));
            } else if (cell <= m_kinds.size()) {
                // Cell 0 is the socket, so cell n shows m_kinds[n - 1]; OnGemClicked relies on the
                // same shift. Cells past the last kind keep their background but get no icon.
                const IdleGemEntry& kind = m_kinds[cell - 1];
                icon = td::CreateItemIcon(kind.itemId, true);
                auto count =
                    td::CreateLabel(std::to_string(kind.num), td::WHITE, 18, td::OL_BLACK, 2);
                count->setAnchorPoint({1, 0});
                td::AddRelaPos(bg.get(), count, 3, {0.95f, 0.05f});
            }
            if (icon) {
                icon->setScale(0.8f);
                td::AddRelaPos(bg.get(), icon, 1);
            }
            auto frame = engine::Scale9Sprite::create(kCellFrame, {20, 20, 8, 8});
            frame->setName("frame");
            frame->setContentSize(bg->getContentSize());
            frame->setVisible(false);
            td::AddRelaPos(bg.get(), frame, 2);
        }
        m_list->pushBackCustomItem(row);
    }
    // Each refill ends with the socket cell selected, which also clears any candidate left from
    // the former contents.
    OnGemClicked(1, 1);
}

// Takes row and column counted from 1. It moves the highlight, then sets the candidate, the
// confirm button and the left half to match the cell.
void GemDlg::OnGemClicked(int row, int column) {
    engine::ui::Button* confirm = GetConfirm();
    td::EnableButton(confirm, true);
    if (m_selectedFrame) {
        m_selectedFrame->setVisible(false);
        m_selectedFrame = nullptr;
    }
    if (m_list && row >= 1) {
        if (engine::ui::Widget* item = m_list->getItem(static_cast<std::size_t>(row - 1))) {
            if (engine::Node* bg = item->getChildByName("cell" + std::to_string(column))) {
                m_selectedFrame = bg->getChildByName("frame");
                if (m_selectedFrame) {
                    m_selectedFrame->setVisible(true);
                }
            }
        }
    }
    // Row 2, column 3 gives cell 5, which is m_kinds[4].
    const int cell = (row - 1) * 3 + column - 1;
    m_candidate.reset();
    if (cell >= 1 && static_cast<std::size_t>(cell) <= m_kinds.size()) {
        m_candidate = m_kinds[static_cast<std::size_t>(cell - 1)].itemId;
    }
    if (cell == 0) {
        if (confirm) {
            td::BtnSetTitle(confirm, g_LM().getBy("a00096"));
            confirm->setEnabled(Socketed() != nullptr);
        }
        RefreshUI();
        return;
    }
    if (confirm) {
        td::BtnSetTitle(confirm, g_LM().getBy("a00086"));
        // A filler cell at the end of the last row has no candidate, so confirm is disabled and
        // the left half stays as it was.
        confirm->setEnabled(m_candidate.has_value());
    }
    if (m_candidate) {
        RefreshReplaceUI();
    }
}

void GemDlg::OnYesBtnClicked() {
    if (m_candidate) {
        // The list offers kinds, but the request needs one particular gem, so a single uid of the
        // chosen kind is picked here.
        const std::vector<std::int64_t> idle = player()->GetCostGemUid(*m_candidate, 1);
        if (idle.empty()) {
            td::alertErrorMsg(td::toInt(td::ErrorCode::NOT_EXIST_GEM));
            return;
        }
        SendEquipRequest(idle.front(), 1);
    } else if (const GemData* gem = Socketed()) {
        SendEquipRequest(gem->id, 0);
    }
}

// Type 1 sockets the gem `uid`, type 0 takes it out. EquipCallback reads cbData by the same keys,
// so the two must change together.
void GemDlg::SendEquipRequest(std::int64_t uid, int type) {
    auto request = std::make_shared<korvat::EquipGemRequest>();
    request->set_hero_id(m_heroId);
    request->set_id(uid);
    request->set_type(type);
    request->set_index(m_slot);
    engine::Value cbData = engine::Value::table();
    cbData.set("hero_id", m_heroId);
    cbData.set("id", uid);
    cbData.set("type", type);
    cbData.set("index", m_slot);
    m_guard.Send(td::RequestID::EquipGem, request, cbData);
}

void GemDlg::EquipCallback(const engine::Value& cbData) {
    const std::int64_t heroId = cbData.get("hero_id").asInt(m_heroId);
    const int slot = static_cast<int>(cbData.get("index").asInt(m_slot));
    const bool socket = cbData.get("type").asInt(0) == 1;
    // Must come before the refreshes, which read the socket through Socketed(). Taking a gem out
    // writes 0; the uid in cbData is then that of the removed gem and is not used.
    player()->UpdateHeroGem(heroId, slot, socket ? cbData.get("id").asInt(0) : 0);
    m_candidate.reset();
    RefreshUI();
    if (m_bListView) {
        // Reads the idle gems again, since the exchange has changed which ones are free.
        RefreshGemList();
    }
    td::dispatchEvent(td::HERO_GEM_UPDATE);
    player()->UpdateTotalPower();
}
