// The item manager: item definitions ("Config/item.csv"), friend donations
// ("Config/donation.csv"), experience items ("Config/item_exp.csv"), compose recipes
// ("Config/item_synthetic.csv") and break-down recipes ("Config/item_decompose.csv").
#pragma once

#include "app/info/InfoManager.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/PackedCell.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A row of "Config/item.csv" (ids 20000 to 80000).
struct ItemInfo {
    int id = 0;
    std::string name;                    ///< display text
    std::string desc;                    ///< display text
    std::optional<int> quality;          ///< quality grade
    std::string icon;                    ///< icon path without extension
    std::optional<int> bag_type;         ///< backpack tab; 2 skill book; 0 kept out
    std::optional<double> sale;          ///< gold per unit sold
    std::vector<td::ItemSource> source;  ///< where the item comes from
    td::IdList use_type;                 ///< action buttons (td::ItemUseType); 0 none
};

/// A row of "Config/donation.csv": the last pair of its reward, as texts.
struct DonateInfo {
    int id = 0;
    struct {
        std::string itemId;
        std::string num;
    } reward;
};

/// A row of "Config/item_exp.csv".
struct ExpItemInfo {
    int id = 0;
    std::optional<double> quantity;  ///< experience per unit
    std::optional<int> use_type;     ///< 1 hero, 2 weapon, 3 soldier experience
};

/// A row of "Config/item_synthetic.csv", keyed by the item consumed.
struct ComposeInfo {
    int id = 0;
    std::optional<int> gain_id;      ///< item made
    std::optional<double> cost_num;  ///< units consumed per unit made
};

/// A row of "Config/item_decompose.csv", keyed by the item or weapon broken down.
struct DecomposeInfo {
    int id = 0;
    std::optional<int> gain_id;      ///< item gained
    std::optional<double> gain_num;  ///< units gained per unit broken down
};

class ItemInfoManager : public InfoManager<ItemInfoManager> {
public:
    void Init();

    const ItemInfo* GetItemInfo(int id) const;
    const std::map<int, ItemInfo>& GetItemAllInfos() const { return m_items; }
    const DonateInfo* GetDonateInfo(int id) const;
    const std::map<int, DonateInfo>& GetDonateInfos() const { return m_donations; }
    const ExpItemInfo* GetExpItemInfo(int id) const;
    /// Experience per unit of an experience item; 0 for any other item.
    double GetItemExp(int id) const;
    /// The experience items of a kind, in ascending item id.
    std::vector<const ExpItemInfo*> GetExpItemInfos(int type) const;
    const ComposeInfo* GetComposeInfo(int id) const;
    const DecomposeInfo* GetDecomposeInfo(int id) const;

private:
    friend class GameControlSingleton<ItemInfoManager, td::GameControlType::ExitGame>;
    ItemInfoManager();  ///< reads the tables; only GetInstance builds one

    /// How the shared formulas (GetItemInfo) reach the item records: the shared record, which
    /// lives as long as the manager.
    class FormulaLookup : public td::ItemInfoLookup {
    public:
        explicit FormulaLookup(const ItemInfoManager& owner) : m_owner(owner) {}
        std::shared_ptr<const ItemInfo> GetItemInfo(int id) const override;

    private:
        const ItemInfoManager& m_owner;
    };
    FormulaLookup m_formulaLookup{*this};

    std::map<int, ItemInfo> m_items;
    std::map<int, DonateInfo> m_donations;
    std::map<int, ExpItemInfo> m_expItems;
    std::map<int, ComposeInfo> m_compose;
    std::map<int, DecomposeInfo> m_decompose;
};
