/*
 * Compares a list of costs with what the player holds and draws the result as a row. The
 * constructor filters the costs, then Refresh computes the check and rebuilds backing, icon and
 * label for each remaining entry. HeldForCost is the one source of the held amount, so check,
 * label text and label colour agree. Nothing here watches the holdings; the row shows the state of
 * the last Refresh.
 */
#include "app/widgets/CostRow.h"

#include "app/UserDataManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/widgets/TouchIcon.h"
#include "engine/nodes/Scale9Sprite.h"

#include <utility>

namespace {

bool isGold(int itemId) {
    return itemId == td::ItemID_Gold;
}

}  // namespace

int HeldForCost(int itemId) {
    UserDataManager* player = UserDataManager::GetInstance();
    return isGold(itemId) ? player->GetGold() : player->GetItemNum(itemId);
}

CostCheck CheckCosts(const std::vector<td::ItemEntry>& costs) {
    CostCheck check;
    // The index recorded is the position in the list passed in, skipped entries included. For 500
    // gold with 300 held, followed by 5 of an item with 2 held, first is entry 0 with the gold
    // code, while last and lastMaterial are both entry 1.
    for (std::size_t i = 0; i < costs.size(); ++i) {
        if (!costs[i].itemId) {
            continue;
        }
        const int itemId = *costs[i].itemId;
        // A cost without a number needs 0.
        if (HeldForCost(itemId) >= costs[i].num.value_or(0)) {
            continue;
        }
        const CostCheck::Short entry{
            i, itemId,
            isGold(itemId) ? td::ErrorCode::GOLD_NOT_ENOUGH : td::ErrorCode::MATERIAL_NOT_ENOUGH};
        check.covered = false;
        if (!check.first) {
            check.first = entry;
        }
        check.last = entry;
        if (!isGold(itemId)) {
            check.lastMaterial = entry;
        }
    }
    return check;
}

std::string CostLabelText(const td::ItemEntry& cost, bool blankAfterX) {
    const int itemId = cost.itemId.value_or(0);
    const std::string needed = std::to_string(cost.num.value_or(0));
    if (isGold(itemId)) {
        return (blankAfterX ? "X " : "X") + needed;
    }
    // With 3 held and 10 needed this gives "3/10".
    return std::to_string(HeldForCost(itemId)) + "/" + needed;
}

engine::Ptr<CostRow> CostRow::create(const engine::Size& size, std::vector<td::ItemEntry> costs,
                                     CostRowStyle style) {
    auto row = engine::make<CostRow>(std::move(costs), std::move(style));
    // The size must be set before Refresh, which hands it to the style's place function.
    row->setContentSize(size);
    row->Refresh();
    return row;
}

CostRow::CostRow(std::vector<td::ItemEntry> costs, CostRowStyle style) : m_style(std::move(style)) {
    for (td::ItemEntry& cost : costs) {
        // Id 0 is dropped along with a missing id. Refresh therefore dereferences itemId
        // unchecked, and the indices of GetCosts, GetCheck, GetIcon and GetLabel match.
        if (cost.itemId && *cost.itemId != 0) {
            m_costs.push_back(cost);
        }
    }
}

void CostRow::Refresh() {
    // The old icons and labels are given up here, so pointers got from GetIcon or GetLabel must be
    // fetched again after a refresh.
    removeAllChildren();
    m_entries.clear();
    m_check = CheckCosts(m_costs);
    for (std::size_t i = 0; i < m_costs.size(); ++i) {
        const td::ItemEntry& cost = m_costs[i];
        auto icon = TouchIcon::create(*cost.itemId, m_style.iconStars);
        icon->setScale(m_style.iconScale);
        const engine::Size iconSize = icon->getContentSize();
        // Without a size of its own the backing covers the scaled icon: 100 by 100 at 0.7 gives 70
        // by 70.
        const engine::Size backingSize = m_style.backing.value_or(
            engine::Size{iconSize.width * m_style.iconScale, iconSize.height * m_style.iconScale});
        auto backing = engine::Scale9Sprite::create(kBacking, {10, 10, 4, 4});
        backing->setContentSize(backingSize);
        backing->setAnchorPoint({0.5f, 0.5f});
        backing->setScale(m_style.backingScale);
        // Without a place function every entry lands in the centre, which suits a row of one cost.
        const engine::Vec2 at =
            m_style.place ? m_style.place(i, m_costs.size(), getContentSize())
                          : engine::Vec2{getContentSize().width / 2, getContentSize().height / 2};
        backing->setPosition(at);
        addChild(backing);

        // The icon keeps its own scale whatever the backing's.
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition(at);
        addChild(icon, 1);

        const bool enough = HeldForCost(*cost.itemId) >= cost.num.value_or(0);
        auto label =
            td::CreateLabel(CostLabelText(cost, m_style.blankAfterX), enough ? td::WHITE : td::RED,
                            m_style.labelSize, td::OL_BLACK, 2);
        label->setAnchorPoint(m_style.labelAnchor);
        const float w = backingSize.width * m_style.backingScale;
        const float h = backingSize.height * m_style.backingScale;
        // labelAt counts from the backing's lower left corner in fractions of its scaled size.
        // With the centre at y 50, a height of 80 and -0.3, the label stands at 50 - 40 - 24 =
        // -14, which is 24 below the backing.
        label->setPosition(at.x - w / 2 + w * m_style.labelAt.x,
                           at.y - h / 2 + h * m_style.labelAt.y);
        addChild(label, 2);
        if (m_style.glow) {
            td::UIEffectOptions glow;
            glow.scale = 2;
            td::CreateUIEffect(backing.get(), kGlowEffect, glow);
        }
        m_entries.push_back({icon, label});
    }
}

TouchIcon* CostRow::GetIcon(std::size_t index) const {
    return index < m_entries.size() ? m_entries[index].icon.get() : nullptr;
}

engine::Label* CostRow::GetLabel(std::size_t index) const {
    return index < m_entries.size() ? m_entries[index].label.get() : nullptr;
}
