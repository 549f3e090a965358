/*
 * Fills six maps from the shop and purchase tables and looks products, rank rewards and VIP levels
 * up in them. The tables differ in their key: some use the row id, the VIP levels and period cards
 * use a column of their own, and the top-up packages use their position in the file. Lookups
 * return pointers into the maps, which hold until Init clears and refills them.
 */
#include "app/info/CommonInfoManager.h"

#include "app/config/shop_item_hero.h"

namespace {

// Pairs after the first are dropped. Text without a pair gives a default ItemEntry, so callers
// need no check for an empty list.
td::ItemEntry FirstPair(const std::string& text) {
    std::vector<td::ItemEntry> items = td::ParserItemStr(text);
    return items.empty() ? td::ItemEntry{} : items.front();
}

}  // namespace

CommonInfoManager::CommonInfoManager() {
    Init();
}

void CommonInfoManager::Init() {
    // The maps are emptied before reading because rows are only added or overwritten: a row gone
    // from a table would otherwise survive a second Init, and the numbering of `m_charges` would
    // not restart at 1.
    m_mall.clear();
    m_arenaAwards.clear();
    m_vips.clear();
    m_charges.clear();
    m_periodGifts.clear();
    m_giftPacks.clear();

    info::ForEachRow("Config/store.csv", [&](const info::Row& row, int id) {
        MallItemInfo entry{id,
                           row.Whole("item"),
                           row.Number("price"),
                           row.Number("quantity"),
                           row.Number("max"),
                           row.Whole("consume_type")};
        // The currency kind is the outer key of `m_mall`, so a row without one has no group to go
        // into and is reported and left out.
        if (!entry.consume_type) {
            row.Reject("consume_type", "is no currency kind");
            return;
        }
        // Entry 12 with currency kind 2 is stored as `m_mall[2][12]`; the group is created by its
        // first entry.
        m_mall[*entry.consume_type][id] = entry;
    });
    info::ForEachRow("Config/arena_award.csv", [&](const info::Row& row, int id) {
        m_arenaAwards[id] = {id, td::ParseRangeStr(row.Text("level")),
                             FirstPair(row.Text("award"))};
    });

    info::ForEachRecord("Config/VIP.csv", [&](const info::Row& row) {
        // The level column is the key here, so a row without a readable level is rejected.
        std::optional<int> level = row.Whole("vip");
        if (!level) {
            row.Reject("vip", "is not a level");
            return;
        }
        VipInfo vip;
        vip.vip = *level;
        vip.diamond_demand = row.Number("diamond_demand");
        vip.gold_numbers = row.Number("gold_numbers");
        vip.vit_numbers = row.Number("vit_numbers");
        vip.sign_in = row.Number("sign_in");
        vip.dungeon = row.Number("dungeon");
        vip.dungeon_numbers = row.Number("dungeon_numbers");
        vip.mission_purchase = row.Number("mission_purchase");
        vip.gold_speed = row.Number("gold_speed");
        vip.store_refresh = row.Number("store_refresh");
        vip.sweep = FirstPair(row.Text("sweep"));
        std::string award = row.Text("award_vip");
        if (!award.empty()) {
            vip.award_vip = td::ParserItemStr(award);
        }
        vip.batch_sweep = row.Whole("batch_sweep");
        m_vips[*level] = std::move(vip);
    });

    info::ForEachRecord("Config/charge.csv", [&](const info::Row& row) {
        // The size is taken before the row is added, so rows get 1, 2, 3 and so on without gaps.
        // Moving a row in the file therefore changes its id.
        int id = static_cast<int>(m_charges.size()) + 1;  // addressed by row number
        m_charges[id] = {id,
                         row.Text("product_id"),
                         row.Text("product_id_gp"),
                         row.Text("value"),
                         row.Translated("name"),
                         row.Number("diamond"),
                         row.Number("Discount_diamond"),
                         row.Number("first_time"),
                         row.Number("diamond_give")};
    });

    info::ForEachRecord("Config/moon.csv", [&](const info::Row& row) {
        std::optional<int> days = row.Whole("days");
        if (!days) {
            row.Reject("days", "is not a number of days");
            return;
        }
        // Keyed by days, so two cards with the same length cannot coexist: the later row replaces
        // the earlier.
        m_periodGifts[*days] = {*days,
                                row.Number("diamond_give"),
                                td::ParserItemStr(row.Text("diamond_mail")),
                                row.Text("value"),
                                row.Translated("name"),
                                row.Text("product_id"),
                                row.Text("product_id_gp")};
    });
    info::ForEachRow("Config/reward_bag.csv", [&](const info::Row& row, int id) {
        m_giftPacks[id] = {id,
                           td::ParserItemStr(row.Text("reward")),
                           row.Text("custom_data"),
                           row.Text("value"),
                           row.Translated("name"),
                           row.Text("product_id"),
                           row.Text("product_id_gp")};
    });
}

// The id alone does not tell the currency, so the groups are searched in turn. If an id stands in
// two groups, the lower currency kind wins.
const MallItemInfo* CommonInfoManager::GetMallItemInfo(int id) const {
    for (const auto& [type, entries] : m_mall) {
        if (auto it = entries.find(id); it != entries.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

const std::map<int, MallItemInfo>* CommonInfoManager::GetMallItemsInfo(int itemType) const {
    auto it = m_mall.find(itemType);
    return it == m_mall.end() ? nullptr : &it->second;
}

// Goes from hero to card item to shop entry, and gives null when either step finds nothing. If
// several entries sell the card, the lowest currency kind wins, then the lowest entry id.
const MallItemInfo* CommonInfoManager::GetHeroMallItem(int heroId) const {
    std::optional<int> card = config::HeroCardItem(heroId);
    if (!card) {
        return nullptr;
    }
    for (const auto& [type, entries] : m_mall) {
        for (const auto& [id, entry] : entries) {
            if (entry.item == *card) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// Ids must run on from 1: with rows 1, 2 and 4, row 4 is never reached. A row without a range is
// passed over, and where ranges overlap the lower id wins.
const ArenaAwardInfo* CommonInfoManager::GetArenaAwardInfo(int rank) const {
    for (int id = 1;; ++id) {
        auto it = m_arenaAwards.find(id);
        if (it == m_arenaAwards.end()) {
            return nullptr;
        }
        if (it->second.level && it->second.level->Holds(rank)) {
            return &it->second;
        }
    }
}

const VipInfo* CommonInfoManager::GetVipInfo(int level) const {
    auto it = m_vips.find(level);
    return it == m_vips.end() ? nullptr : &it->second;
}

// Climbs from level 1 and stops at the first missing level or unmet demand, so demands should rise
// with the level. With demands of 100, 300 and 500, a charge of 350 gives 2, exactly 300 also
// gives 2, and 99 gives 0. An empty demand counts as 0.
int CommonInfoManager::GetVipByCharge(double charge) const {
    int result = 0;
    for (int level = 1;; ++level) {
        const VipInfo* vip = GetVipInfo(level);
        if (!vip || charge < vip->diamond_demand.value_or(0)) {
            return result;
        }
        result = level;
    }
}

const ChargeInfo* CommonInfoManager::GetChargeInfo(int id) const {
    auto it = m_charges.find(id);
    return it == m_charges.end() ? nullptr : &it->second;
}

// Searches the period cards by days; the gift packs of `m_giftPacks` are served by
// GetRewardBagInfo.
const PeriodGiftInfo* CommonInfoManager::GetGiftPackInfo(int id) const {
    auto it = m_periodGifts.find(id);
    return it == m_periodGifts.end() ? nullptr : &it->second;
}

const GiftPackInfo* CommonInfoManager::GetRewardBagInfo(int id) const {
    auto it = m_giftPacks.find(id);
    return it == m_giftPacks.end() ? nullptr : &it->second;
}
