/*
 * Loads five item tables from the Config CSV files into maps keyed by row id, and answers lookups
 * with pointers to the stored records. The constructor fills the maps through Init and then links
 * the shared formulas to the item records by way of FormulaLookup. The pointers aim into the maps,
 * so they hold only until Init runs again and clears them.
 */
#include "app/info/ItemInfoManager.h"

#include "app/utils/TextUtils.h"

namespace {

// Returns null for an unknown id instead of adding an empty record, as operator[] would. The
// pointer aims into `table`, so the map must outlive it.
template <typename Map>
const typename Map::mapped_type* Find(const Map& table, int id) {
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

ItemInfoManager::ItemInfoManager() {
    Init();
    td::GetFormulaLinks().items = &m_formulaLookup;
}

// Pairs an empty owner with the record's address: the result tests true, counts no references and
// frees nothing. An unknown id gives a null pointer.
std::shared_ptr<const ItemInfo> ItemInfoManager::FormulaLookup::GetItemInfo(int id) const {
    const ItemInfo* item = m_owner.GetItemInfo(id);
    // Managers are never destroyed: the record can be handed out without an owner.
    return item ? std::shared_ptr<const ItemInfo>(std::shared_ptr<void>(), item) : nullptr;
}

void ItemInfoManager::Init() {
    m_items.clear();
    m_donations.clear();
    m_expItems.clear();
    m_compose.clear();
    m_decompose.clear();
    info::ForEachRow("Config/item.csv", [&](const info::Row& row, int id) {
        m_items[id] = {id,
                       row.Translated("name"),
                       row.Translated("desc"),
                       row.Whole("quality"),
                       row.Text("icon"),
                       row.Whole("bag_type"),
                       row.Number("sale"),
                       td::ParseItemSourceStr(row.Text("source")),
                       td::ParseIdListStr(row.Text("use_type"))};
    });
    info::ForEachRow("Config/donation.csv", [&](const info::Row& row, int id) {
        DonateInfo donation;
        donation.id = id;
        // Each pair replaces the one before: the last pair remains.
        td::ForEachPiece(row.Text("reward"), "|", [&](std::string_view pair) {
            std::string_view fields[2];
            std::size_t count = 0;
            td::ForEachPiece(pair, "#", [&](std::string_view field) {
                if (count < 2) {
                    fields[count] = field;
                }
                ++count;
            });
            // `fields` only views the cell text, so the strings take copies here. "20001#5" gives
            // itemId "20001" and num "5"; a third field is counted but not kept, and a pair
            // without "#" leaves num empty.
            donation.reward.itemId = fields[0];
            donation.reward.num = fields[1];
        });
        m_donations.insert_or_assign(m_donations.end(), id, std::move(donation));
    });
    info::ForEachRow("Config/item_exp.csv", [&](const info::Row& row, int id) {
        m_expItems[id] = {id, row.Number("quantity"), row.Whole("use_type")};
    });
    info::ForEachRow("Config/item_synthetic.csv", [&](const info::Row& row, int id) {
        m_compose[id] = {id, row.Whole("gain_id"), row.Number("cost_num")};
    });
    info::ForEachRow("Config/item_decompose.csv", [&](const info::Row& row, int id) {
        m_decompose[id] = {id, row.Whole("gain_id"), row.Number("gain_num")};
    });
}

const ItemInfo* ItemInfoManager::GetItemInfo(int id) const {
    return Find(m_items, id);
}

const DonateInfo* ItemInfoManager::GetDonateInfo(int id) const {
    return Find(m_donations, id);
}

const ExpItemInfo* ItemInfoManager::GetExpItemInfo(int id) const {
    return Find(m_expItems, id);
}

double ItemInfoManager::GetItemExp(int id) const {
    const ExpItemInfo* item = GetExpItemInfo(id);
    return item ? item->quantity.value_or(0) : 0;
}

// An item with an empty use_type equals no int and is left out.
std::vector<const ExpItemInfo*> ItemInfoManager::GetExpItemInfos(int type) const {
    std::vector<const ExpItemInfo*> items;
    for (const auto& [id, item] : m_expItems) {
        if (item.use_type == type) {
            items.push_back(&item);
        }
    }
    return items;
}

const ComposeInfo* ItemInfoManager::GetComposeInfo(int id) const {
    return Find(m_compose, id);
}

const DecomposeInfo* ItemInfoManager::GetDecomposeInfo(int id) const {
    return Find(m_decompose, id);
}
