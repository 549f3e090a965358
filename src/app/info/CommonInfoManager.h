// The shop and purchase manager: shop entries ("Config/store.csv"), arena rank rewards
// ("Config/arena_award.csv"), VIP levels ("Config/VIP.csv"), top-up packages ("Config/charge.csv"),
// month and week cards ("Config/moon.csv") and gift packs ("Config/reward_bag.csv").
#pragma once

#include "app/info/InfoManager.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/ServerEnums.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// A row of "Config/store.csv": one shop entry.
struct MallItemInfo {
    int id = 0;               ///< shop entry id
    std::optional<int> item;  ///< goods: weapon below 20000, gem above 80000, else item
    std::optional<double> price;
    std::optional<double> quantity;   ///< goods per purchase
    std::optional<double> max;        ///< purchase limit
    std::optional<int> consume_type;  ///< currency kind
};

/// A row of "Config/arena_award.csv".
struct ArenaAwardInfo {
    int id = 0;
    std::optional<td::Range> level;  ///< arena ranks the row covers
    td::ItemEntry award;             ///< the first pair of the reward list
};

/// A row of "Config/VIP.csv".
struct VipInfo {
    int vip = 0;                             ///< level
    std::optional<double> diamond_demand;    ///< bought diamonds needed for the level
    std::optional<double> gold_numbers;      ///< gold exchanges per day
    std::optional<double> vit_numbers;       ///< stamina exchanges per day
    std::optional<double> sign_in;           ///< make-up sign-ins per month
    std::optional<double> dungeon;           ///< attempts of each side mode per day
    std::optional<double> dungeon_numbers;   ///< side-mode attempts that can be bought per day
    std::optional<double> mission_purchase;  ///< attempt purchases per city and day
    std::optional<double> gold_speed;        ///< percent added to the cities' gold income
    std::optional<double> store_refresh;     ///< free shop refreshes per day
    td::ItemEntry sweep;                     ///< items received per day
    std::vector<td::ItemEntry> award_vip;    ///< bonus list shown in the top-up dialog
    std::optional<int> batch_sweep;          ///< 1 when the batch sweep is unlocked
};

/// A row of "Config/charge.csv", addressed by its row number.
struct ChargeInfo {
    int id = 0;                              ///< row number, from 1
    std::string product_id;                  ///< the iOS store's product id
    std::string product_id_gp;               ///< the Google Play product id
    std::string value;                       ///< price shown
    std::string name;                        ///< display text
    std::optional<double> diamond;           ///< diamonds counted into the VIP total
    std::optional<double> Discount_diamond;  ///< diamonds granted
    std::optional<double> first_time;        ///< factor of `diamond` granted at the first purchase
    std::optional<double> diamond_give;
};

/// A row of "Config/moon.csv": a month (30) or week (7) card, keyed by its days.
struct PeriodGiftInfo {
    int id = 0;                          ///< the days
    std::optional<double> diamond_give;  ///< diamonds granted and counted into the VIP total
    std::vector<td::ItemEntry> diamond_mail;
    std::string value;
    std::string name;  ///< display text
    std::string product_id;
    std::string product_id_gp;
};

/// A row of "Config/reward_bag.csv".
struct GiftPackInfo {
    int id = 0;
    std::vector<td::ItemEntry> reward;
    std::string custom_data;  ///< soldier type id of a soldier pack
    std::string value;
    std::string name;  ///< display text
    std::string product_id;
    std::string product_id_gp;
};

/// The products handed to the phone's purchase service.
struct ProductList {
    const std::map<int, ChargeInfo>* charges;
    const std::map<int, PeriodGiftInfo>* cards;
};

class CommonInfoManager : public InfoManager<CommonInfoManager> {
public:
    void Init();

    /// The shop entry in any currency group, or null.
    const MallItemInfo* GetMallItemInfo(int id) const;
    /// Currency kind to entry id to entry.
    const std::map<int, std::map<int, MallItemInfo>>& GetMallItemsInfo() const { return m_mall; }
    /// One currency group, or null.
    const std::map<int, MallItemInfo>* GetMallItemsInfo(int itemType) const;
    /// The shop entry selling the hero card of `heroId`, or null.
    const MallItemInfo* GetHeroMallItem(int heroId) const;

    const std::map<int, ArenaAwardInfo>& GetArenaAwardInfo() const { return m_arenaAwards; }
    /// The first row from id 1 upwards (stopping at a gap) whose range holds the rank, or null.
    const ArenaAwardInfo* GetArenaAwardInfo(int rank) const;

    /// The whole VIP table by level.
    const std::map<int, VipInfo>& GetVipInfo() const { return m_vips; }
    /// The row of a level, or null outside the table.
    const VipInfo* GetVipInfo(int level) const;
    /// The VIP level a total of bought diamonds reaches.
    int GetVipByCharge(double charge) const;

    const std::map<int, ChargeInfo>& GetChargeInfos() const { return m_charges; }
    const std::map<int, PeriodGiftInfo>& GetPeriodGiftInfos() const { return m_periodGifts; }
    const std::map<int, GiftPackInfo>& GetGiftPackInfos() const { return m_giftPacks; }
    /// One product by pay type: Charge by row number, Prop by days, any other a gift pack.
    const ChargeInfo* GetChargeInfo(int id) const;
    /// The month or week card keyed by its days, or null.
    const PeriodGiftInfo* GetGiftPackInfo(int id) const;
    /// The gift pack of an id, or null.
    const GiftPackInfo* GetRewardBagInfo(int id) const;
    ProductList GetAllProducts() const { return {&m_charges, &m_periodGifts}; }

private:
    friend class GameControlSingleton<CommonInfoManager, td::GameControlType::ExitGame>;
    CommonInfoManager();  ///< reads the tables; only GetInstance builds one

    std::map<int, std::map<int, MallItemInfo>> m_mall;
    std::map<int, ArenaAwardInfo> m_arenaAwards;
    std::map<int, VipInfo> m_vips;
    std::map<int, ChargeInfo> m_charges;
    std::map<int, PeriodGiftInfo> m_periodGifts;
    std::map<int, GiftPackInfo> m_giftPacks;
};
