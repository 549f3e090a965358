// The feeding page and the star-up page of the equipment dialog.
#include "app/UserDataManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/MainMenuUI/WeaponDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/CostRow.h"
#include "app/widgets/TouchIcon.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using engine::ui::LayoutLoader;

UserDataManager* player() {
    return UserDataManager::GetInstance();
}

// An unset quality counts as 1. Quality is the highest star a piece can reach, so such a piece is
// already at its limit at star 1.
int qualityOf(const WeaponData& data) {
    return data.weaponInfo.quality.value_or(1);
}

// The clearing loop, the filling loop and GetCostLabel all index this array, so a cost's position
// means the same cell everywhere. Its size also limits how many costs are drawn.
constexpr const char* kCostCells[] = {"Image_cost1", "Image_cost2", "Image_cost3"};

}  // namespace

// ---- feeding ------------------------------------------------------------------------------

void WeaponDlg::ShowUpgrade() {
    // Set before the page is built, because OnWealthChanged and OnItemUpdate read it and would
    // otherwise bring the star-up page back over this one.
    m_opType = OpType::Upgrade;
    if (engine::Node* replace = Find("Button_replace")) {
        replace->setVisible(false);
    }
    ClearRightBg([this] {
        if (engine::Node* panel = Find("Panel_upgrade")) {
            panel->setVisible(true);
        }
        // The list has to exist first: RefreshMaterialList returns at once while m_list is null.
        CreateList(kFoodListSize, Find("Panel_materials"));
        RefreshMaterialList();
        td::BtnSetTitle(GetButton("Button_yes_4"), g_LM().getBy("a00009"));
        for (const char* name : {"Button_yes_4", "Button_back"}) {
            if (engine::Node* button = Find(name)) {
                button->setVisible(true);
            }
        }
    });
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::WeaponUpgrade));
}

// Rebuilds the food list from what the player holds now and drops the whole selection. The cells,
// their minus buttons and UpdateMaterial all address food by its index in m_vMeterial, so the
// vector and the list are always rebuilt together.
void WeaponDlg::RefreshMaterialList() {
    if (!m_list) {
        return;
    }
    m_list->removeAllItems();
    m_selItems.clear();
    m_selPieces.clear();
    engine::ui::Button* confirm = GetButton("Button_yes_4");
    td::EnableButton(confirm, false);
    if (confirm) {
        confirm->setEnabled(true);  // the grey skin alone; the tap is still taken
    }
    m_vMeterial.clear();
    const ItemInfoManager& items = *ItemInfoManager::GetInstance();
    for (const ExpItemInfo* food : items.GetExpItemInfos(2)) {
        const int held = player()->GetItemNum(food->id);
        // An item stack becomes one entry whose num is the amount held, which is the upper limit
        // UpdateMaterial sets on the choice.
        if (held >= 1) {
            m_vMeterial.push_back({1, food->id, held, items.GetItemExp(food->id)});
        }
    }
    for (const WeaponData* piece : player()->GetIdleWeapons(std::nullopt, std::nullopt)) {
        // The piece being fed must not be offered as its own food.
        if (m_dataId && piece->id == *m_dataId) {
            continue;
        }
        // A piece is a single unit, so its num is 1 and a second tap on it changes nothing.
        m_vMeterial.push_back({2, piece->id, 1,
                               td::CalWeaponProvideExp(piece->star, piece->level, piece->exp,
                                                       qualityOf(*piece))});
    }
    // Rounds up to full rows of three: 7 materials give (7 + 2) / 3 = 3 rows. A short or empty
    // list is still padded to kFoodMinRows rows of frames.
    const std::size_t rows =
        std::max<std::size_t>((m_vMeterial.size() + 2) / 3, static_cast<std::size_t>(kFoodMinRows));
    for (std::size_t row = 0; row < rows; ++row) {
        m_list->pushBackCustomItem(CreateMeterialItem(row));
    }
}

// Builds one row of three cells; row counts from 0 here, while OnMaterialClicked counts from 1.
// The child names "num" and "minus" are what UpdateMaterial looks up later, so they must change in
// both places.
engine::Ptr<engine::ui::Widget> WeaponDlg::CreateMeterialItem(std::size_t row) {
    const float width = kFoodListSize.width;
    auto item = engine::ui::Widget::create();
    item->setContentSize({width, kRowHeight});
    auto content = engine::Node::create();
    content->setTag(kContentTag);
    content->setContentSize(item->getContentSize());
    item->addChild(content);
    for (int column = 1; column <= 3; ++column) {
        // Columns run from 1 to 3 but the index starts at 0: row 2, column 3 gives 2 * 3 + 3 - 1 =
        // 8.
        const std::size_t index = row * 3 + static_cast<std::size_t>(column) - 1;
        auto frame = engine::Sprite::create(kCellFrame);
        frame->setTag(column);
        frame->setScale(0.8f);
        // Centres the frames at 1/6, 3/6 and 5/6 of the width, the middles of three equal columns.
        frame->setPosition(width / 6 * static_cast<float>(2 * column - 1), kRowHeight * 0.58f);
        content->addChild(frame);
        // Past the last material the bare frame stays as an empty slot, without icon, label or
        // button.
        if (index >= m_vMeterial.size()) {
            continue;
        }
        const Material& material = m_vMeterial[index];
        engine::Ptr<engine::Node> icon;
        std::string count;
        if (material.type == 1) {
            icon = td::CreateItemIcon(static_cast<int>(material.id), true);
            count = std::to_string(material.num);
        } else if (const WeaponData* piece = player()->GetWeaponData(material.id)) {
            icon = td::CreateWeaponIcon(piece->weaponId, piece->star);
            count = "LV." + std::to_string(piece->level);
        }
        if (icon) {
            icon->setName("icon");
            icon->setScale(0.75f);
            td::AddRelaPos(frame.get(), icon, 1, {0.5f, 0.56f});
        }
        auto label = td::CreateLabel(count, td::WHITE, 24, td::OL_BLACK, 2);
        label->setName("num");
        td::AddRelaPos(frame.get(), label, 3, {0.5f, -0.02f});
        auto minus = engine::ui::Button::create(kMinusNormal, kMinusPressed);
        minus->setName("minus");
        minus->setVisible(false);
        td::AddRelaPos(frame.get(), minus, 4, {0.9f, 0.9f});
        // Captures the index, not the Material, which lives in a vector that is cleared on
        // refresh. The button calls UpdateMaterial directly, so food can still be taken back when
        // m_bIsMax blocks further additions.
        td::BtnAddTouch(minus.get(), [this, index](engine::ui::Widget*) { UpdateMaterial(index, -1); });
    }
    return item;
}

// Turns a tap on a list row into one more unit of the food under it. The row counts from 1 and x
// is measured from the row's left edge.
void WeaponDlg::OnMaterialClicked(int row, float x) {
    if (!m_list || row < 1 || static_cast<std::size_t>(row) > m_list->getItems().size()) {
        return;
    }
    // The chosen food already fills the level cap of this star, so more is refused. The message
    // depends on whether a further star is possible: with quality 4, star 2 gives EVOLUTION_LOW
    // and star 4 gives LEVEL_MAX.
    if (m_bIsMax) {
        const WeaponData* data = GetData();
        const bool canRise = data && data->star < qualityOf(*data);
        td::alertErrorMsg(td::toInt(canRise ? td::ErrorCode::EVOLUTION_LOW
                                            : td::ErrorCode::LEVEL_MAX));
        return;
    }
    const float width = m_list->getItem(static_cast<std::size_t>(row - 1))->getContentSize().width;
    // With a width of 600 each column is 200 wide, so x = 250 gives ceil(1.25) = 2. The clamp puts
    // x = 0, which would give column 0, into column 1 and holds rounding at the right edge to 3.
    const int column = std::clamp(static_cast<int>(std::ceil(x / (width / 3))), 1, 3);
    const std::size_t index = static_cast<std::size_t>((row - 1) * 3 + column);
    // The index counts from 1 here, hence <= and the - 1 in the call: row 2, column 2 is the fifth
    // entry, index 4. A tap on an empty frame selects nothing.
    if (index <= m_vMeterial.size()) {
        UpdateMaterial(index - 1, +1);
    }
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::WeaponUpgrade));
}

// Changes the chosen amount of one food by delta, then recomputes the preview and redraws what
// depends on it. Both a tap on a cell (+1) and the minus button (-1) end here, so the limits are
// enforced in this one place.
void WeaponDlg::UpdateMaterial(std::size_t index, int delta) {
    if (index >= m_vMeterial.size() || !GetData()) {
        return;
    }
    const Material& material = m_vMeterial[index];
    // The count() test comes before operator[], because operator[] alone would insert a zero entry
    // and make an empty selection look like a choice.
    const int chosen = material.type == 1
                           ? (m_selItems.count(static_cast<int>(material.id))
                                  ? m_selItems[static_cast<int>(material.id)]
                                  : 0)
                           : (m_selPieces.count(material.id) ? m_selPieces[material.id] : 0);
    const int count = chosen + delta;
    // Asking for more than is held, or for less than none, leaves everything as it was.
    if (count > material.num || count < 0) {
        return;
    }
    // CellAt takes row and column from 1: index 4 gives row 4 / 3 + 1 = 2 and column 4 % 3 + 1 =
    // 2.
    engine::Node* cell = CellAt(index / 3 + 1, static_cast<int>(index % 3) + 1);
    engine::Node* minus = cell ? cell->getChildByName("minus") : nullptr;
    // A zero amount is erased, not stored, so an empty map always means that nothing of that kind
    // is chosen; the confirm button's state below relies on it.
    if (count == 0) {
        if (material.type == 1) {
            m_selItems.erase(static_cast<int>(material.id));
        } else {
            m_selPieces.erase(material.id);
        }
    } else if (material.type == 1) {
        m_selItems[static_cast<int>(material.id)] = count;
    } else {
        m_selPieces[material.id] = count;
    }
    if (minus) {
        minus->setVisible(count > 0);
    }
    // Must follow the map changes above, since MakeRepData sums the two selection maps.
    // RefreshReplaceUI comes after both m_repData and m_bIsMax are up to date.
    m_repData = MakeRepData();
    // Each star allows five levels, so at star 2 the preview is full at level 10 and
    // OnMaterialClicked stops adding.
    m_bIsMax = m_repData->level >= m_repData->star * 5;
    RefreshReplaceUI();
    // Only item cells show chosen/held, such as "2/7"; a piece keeps its level label and shows its
    // choice through the minus button alone.
    if (material.type == 1 && cell) {
        if (auto* label = dynamic_cast<engine::Label*>(cell->getChildByName("num"))) {
            label->setString(std::to_string(count) + "/" + std::to_string(material.num));
        }
    }
    td::EnableButton(GetButton("Button_yes_4"), !m_selItems.empty() || !m_selPieces.empty());
}

// Works out the piece as it would be after eating the selection, on a copy, so the player's own
// level and exp stay untouched. It also sets m_upgExp as a side effect. Without a piece it returns
// a default WeaponData and leaves m_upgExp alone.
WeaponData WeaponDlg::MakeRepData() {
    const WeaponData* data = GetData();
    if (!data) {
        return {};
    }
    WeaponData copy = *data;
    const ItemInfoManager& items = *ItemInfoManager::GetInstance();
    double total = data->exp;
    for (const auto& [id, count] : m_selItems) {
        total += items.GetItemExp(id) * count;
    }
    for (const auto& [uid, one] : m_selPieces) {
        // A chosen piece the player no longer has adds nothing to the sum.
        if (const WeaponData* piece = player()->GetWeaponData(uid)) {
            total += td::CalWeaponProvideExp(piece->star, piece->level, piece->exp,
                                             qualityOf(*piece));
        }
    }
    // Taken before the loop spends the total, so it is the full exp of the chosen food, including
    // any part the level cap discards.
    m_upgExp = total - data->exp;
    const int quality = qualityOf(*data);
    const int cap = data->star * 5;
    int gained = 0;
    double need = td::CalWeaponExp(data->star, data->level, quality);
    // Pays for one level at a time, as the price depends on the level reached. Say star 2 (cap
    // 10), level 8, prices 100 and then 120: a total of 210 reaches level 9 with 110 left, while
    // 250 pays 100, then reaches level 10, where the remainder is dropped and exp becomes 0.
    while (data->level + gained < cap && total >= need) {
        ++gained;
        if (data->level + gained >= cap) {
            total = 0;
        } else {
            total -= need;
        }
        need = td::CalWeaponExp(data->star, data->level + gained, quality);
    }
    copy.exp = static_cast<int>(total);
    copy.level = data->level + gained;
    StrongInfoManager::GetInstance()->SaveWeaponAttr(copy);
    return copy;
}

// ---- star-up ------------------------------------------------------------------------------

std::pair<bool, td::ErrorCode> WeaponDlg::CheckCanEvolve(int star, int level,
                                                         const WeaponInfo& info) {
    if (star >= info.quality.value_or(1)) {
        return {false, td::ErrorCode::LEVEL_MAX};
    }
    if (level < star * 5) {
        return {false, td::ErrorCode::LEVEL_LOW};
    }
    std::vector<td::ItemEntry> costs;
    // The costs of leaving star s sit at index s - 1, so star 2 reads star_cost[1]. A star outside
    // the table has no costs and passes the material test.
    if (star >= 1 && static_cast<std::size_t>(star) <= info.star_cost.size()) {
        costs = info.star_cost[static_cast<std::size_t>(star - 1)];
    }
    for (const td::ItemEntry& cost : costs) {
        // Entries with no item id, or id 0, are blanks and are skipped; a missing amount counts as
        // 0.
        if (cost.itemId && *cost.itemId != 0 && HeldForCost(*cost.itemId) < cost.num.value_or(0)) {
            return {false, td::ErrorCode::MATERIAL_NOT_ENOUGH};
        }
    }
    return {true, td::ErrorCode::SUCCESS};
}

// Finds the label that ShowEvolve names "count". The index counts the costs drawn, not the entries
// of star_cost, since blanks are dropped there. The result is null beyond the last cell or when
// the cell holds no label.
engine::Label* WeaponDlg::GetCostLabel(std::size_t index) const {
    engine::Node* cell = index < std::size(kCostCells) ? Find(kCostCells[index]) : nullptr;
    return cell ? dynamic_cast<engine::Label*>(cell->getChildByName("count")) : nullptr;
}

// Fills the star-up page from the current piece. It runs again on each relevant wealth or item
// change, so every container it adds to is emptied first.
void WeaponDlg::ShowEvolve() {
    m_opType = OpType::Evol;
    if (engine::Node* replace = Find("Button_replace")) {
        replace->setVisible(false);
    }
    ClearRightBg([this] {
        if (engine::Node* panel = Find("Panel_evolve")) {
            panel->setVisible(true);
        }
        const WeaponData* data = GetData();
        if (!data) {
            return;
        }
        const int quality = qualityOf(*data);
        WeaponData before = *data;
        // Both sides are compared at the full level of their star, not at the present level. A
        // star 2, level 7 piece of quality 4 is shown as star 2 at level 10 beside star 3 at level
        // 15.
        before.level = before.star * 5;
        StrongInfoManager::GetInstance()->SaveWeaponAttr(before);
        WeaponData after = *data;
        // Stops at the quality, so a piece at its limit shows the same star on both sides.
        after.star = std::min(data->star + 1, quality);
        after.level = after.star * 5;
        StrongInfoManager::GetInstance()->SaveWeaponAttr(after);

        for (auto [name, copy] : {std::pair{"Image_before", &before}, std::pair{"Image_after", &after}}) {
            if (engine::Node* frame = Find(name)) {
                frame->removeAllChildren();
                auto icon = td::CreateWeaponIcon(copy->weaponId, copy->star);
                icon->setScale(0.8f);
                td::AddRelaPos(frame, icon, 1);
            }
        }
        if (m_beforeLevel && m_afterLevel) {
            // Red tells that the piece has yet to reach the level needed for the next star; at the
            // star limit no level is needed, so the text stays white.
            const bool low = data->level < data->star * 5 && data->star < quality;
            m_beforeLevel->setTextColor(engine::Color4B(low ? td::RED : td::WHITE));
            if (data->star >= quality) {
                m_beforeLevel->setString("Max");
                m_afterLevel->setString("Max");
            } else {
                m_beforeLevel->setString("LV." + std::to_string(data->star * 5));
                m_afterLevel->setString("LV." + std::to_string(after.star * 5));
            }
        }
        // Every cost cell is emptied first: no cost of an earlier star stays.
        for (const char* name : kCostCells) {
            if (engine::Node* cell = Find(name)) {
                cell->removeAllChildren();
            }
        }
        std::vector<td::ItemEntry> costs;
        if (data->star >= 1 && static_cast<std::size_t>(data->star) <= data->weaponInfo.star_cost.size()) {
            for (const td::ItemEntry& entry :
                 data->weaponInfo.star_cost[static_cast<std::size_t>(data->star - 1)]) {
                // Blanks are left out before the cells are assigned, so the real costs fill the
                // cells from the first without gaps.
                if (entry.itemId && *entry.itemId != 0) {
                    costs.push_back(entry);
                }
            }
        }
        for (std::size_t i = 0; i < costs.size() && i < std::size(kCostCells); ++i) {
            engine::Node* cell = Find(kCostCells[i]);
            if (!cell) {
                continue;
            }
            const int item = *costs[i].itemId;
            const int need = costs[i].num.value_or(0);
            const int held = HeldForCost(item);
            auto icon = TouchIcon::create(item, true);
            icon->setScale(0.7f);
            td::AddRelaPos(cell, icon, 1);
            auto label = td::CreateLabel(std::to_string(held) + "/" + std::to_string(need),
                                         held < need ? td::RED : td::WHITE, 26, td::OL_BLACK, 2);
            label->setName("count");
            td::AddRelaPos(cell, label, 2, {0.5f, -0.2f});
        }
        for (auto [name, copy] : {std::pair{"Node_before", &before}, std::pair{"Node_after", &after}}) {
            engine::Node* column = Find(name);
            if (!column) {
                continue;
            }
            // Without this the labels of an earlier call would stay beneath the new ones.
            column->removeAllChildren();
            float y = 0;
            for (const auto& [type, value] : copy->property) {
                auto [label, shown] = td::GetWeaponPropLabel(type, value);
                label->setAnchorPoint({0, 0.5f});
                label->setPosition(0, y);
                shown->setAnchorPoint({0, 0.5f});
                shown->setPosition(label->getContentSize().width + 6, y);
                column->addChild(label);
                column->addChild(shown);
                // Lines go downward from the node's origin in steps of 28, so the third property
                // sits at y = -56.
                y -= 28;
            }
        }
        engine::ui::Button* confirm = GetButton("Button_yes_4");
        // Passes the full level instead of the real one, so LEVEL_LOW cannot come back: the
        // button's look depends on the star limit and the costs, and a low level is shown by the
        // red text.
        td::EnableButton(confirm, CheckCanEvolve(data->star, data->star * 5, data->weaponInfo).first);
        td::BtnSetTitle(confirm, g_LM().getBy("a00009"));
        for (const char* name : {"Button_yes_4", "Button_back"}) {
            if (engine::Node* button = Find(name)) {
                button->setVisible(true);
            }
        }
        if (confirm) {
            // Has to come after EnableButton, which may have just switched the button off; a tap
            // is then accepted even with a cost unmet.
            confirm->setEnabled(true);
        }
    });
}

void WeaponDlg::OnWealthChanged() {
    BaseDlg::OnWealthChanged();
    // Held amounts are part of this page, so it is rebuilt, but only while it is the current page
    // and m_bActionOver is set. The feeding page is not refreshed here, as that would clear the
    // selection.
    if (m_opType == OpType::Evol && m_bActionOver) {
        ShowEvolve();
    }
}

void WeaponDlg::OnItemUpdate() {
    BaseDlg::OnItemUpdate();
    if (m_opType == OpType::Evol && m_bActionOver) {
        ShowEvolve();
    }
}
