// The cost row of the unlock and star-up dialogs: one icon per cost entry with a count under or
// beside it, white when the player holds enough and red when not. Gold (td::ItemID_Gold) shows
// "X" and the amount and is compared with the player's gold; any other item shows the held
// count, "/" and the needed count. The row also answers whether every entry is covered and which
// entries are short, first and last, with the error code of each (a dialog reports one of the
// two). Rebuilt by Refresh, which the dialogs call on USERWEALTH_CHANGED and ITEM_UPDATE.
#pragma once

#include "app/utils/PackedCell.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TouchIcon;
namespace engine {
class Label;
}

/// How far a list of cost entries is covered by the player's holdings.
struct CostCheck {
    struct Short {
        std::size_t index = 0;  ///< position in the cost list
        int itemId = 0;
        td::ErrorCode code = td::ErrorCode::SUCCESS;  ///< GOLD_NOT_ENOUGH or MATERIAL_NOT_ENOUGH
    };
    bool covered = true;
    std::optional<Short> first;         ///< the first entry held short, in list order
    std::optional<Short> last;          ///< the last one
    std::optional<Short> lastMaterial;  ///< the last short entry that is not gold
};

/// What a cost of `itemId` is compared with: the player's gold for gold, else the held count.
int HeldForCost(int itemId);
/// Entries without an item id count as covered.
CostCheck CheckCosts(const std::vector<td::ItemEntry>& costs);
/// "X" + amount for gold ("X " + amount with `blankAfterX`), else "held/needed".
std::string CostLabelText(const td::ItemEntry& cost, bool blankAfterX = false);

struct CostRowStyle {
    /// Where the centre of entry `index` (from 0) of `count` lies in the row's box.
    std::function<engine::Vec2(std::size_t index, std::size_t count, const engine::Size& box)>
        place;
    bool blankAfterX = false;  ///< the unlock dialogs write "X 500"
    bool iconStars = false;    ///< the item's quality stars on its icon
    float iconScale = 0.7f;
    /// The translucent backing behind each icon: this size, or the icon's size when absent.
    std::optional<engine::Size> backing;
    float backingScale = 1;
    float labelSize = 28;
    engine::Vec2 labelAt{0.5f, -0.3f};  ///< relative to the backing
    engine::Vec2 labelAnchor{0.5f, 0.5f};
    bool glow = false;  ///< the hint effect UI_kezhitishi_01 once on each backing, at scale 2
};

class CostRow : public engine::Node {
public:
    static constexpr const char* kBacking = "UI/scale9/bantoumingdikuang3.png";
    static constexpr const char* kGlowEffect = "UI_effect/UI_kezhitishi_01";

    /// A row of `costs` in a box of `size` (put it over the dialog's cost panel), built at once.
    static engine::Ptr<CostRow> create(const engine::Size& size, std::vector<td::ItemEntry> costs,
                                       CostRowStyle style);
    CostRow(std::vector<td::ItemEntry> costs, CostRowStyle style);

    /// Rebuilds the row and the check from the holdings now.
    void Refresh();
    const CostCheck& GetCheck() const { return m_check; }
    const std::vector<td::ItemEntry>& GetCosts() const { return m_costs; }
    /// The icon and the count label of entry `index`, null past the end.
    TouchIcon* GetIcon(std::size_t index) const;
    engine::Label* GetLabel(std::size_t index) const;

private:
    struct Entry {
        engine::Ptr<TouchIcon> icon;
        engine::Ptr<engine::Label> label;
    };

    std::vector<td::ItemEntry> m_costs;  ///< entries with an item id, in table order
    CostRowStyle m_style;
    CostCheck m_check;
    std::vector<Entry> m_entries;
};
