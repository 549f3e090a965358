// The level-up of a hero or a soldier with experience items (module UpgradeHeroOrSoldier): the
// player picks one kind of experience item from a row, holds + or - to set how many to use,
// sees the level that would give, and confirms. One request for that item and count; a
// confirmed use adds the experience to the record, tells the opener (SOLDIER_UPGRADE 1 or
// HERO_UPGRADE) and closes. The counts are read once, at opening.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/widgets/HoldStepper.h"
#include "app/widgets/RequestGuard.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

class UpgradeDlg : public BaseDlg {
public:
    static constexpr int kHeroType = 1;
    static constexpr int kSoldierType = 3;

    struct ExpItem {
        int itemId = 0;
        int num = 0;  ///< held at opening
        int exp = 0;  ///< experience of one unit
    };
    /// What a record is for the preview.
    struct Target {
        int level = 1;
        int exp = 0;
        int star = 1;
        int quality = 0;
        bool hero = false;
    };

    /// {type, id}: type 1 a hero by unique id, any other type a soldier by role id.
    static engine::Ptr<UpgradeDlg> create(const engine::Value& data);
    explicit UpgradeDlg(const engine::Value& data);

    void onEnter() override;
    void onExit() override;

    /// The level `quantity` units of an entry worth `exp` each would give, and whether that
    /// reaches the level cap (star x 10). Experience past the cap plays no part.
    static std::pair<int, bool> CalNextLevel(const Target& target, int exp, int quantity);

    void OnListItemClicked(std::size_t index);
    void ModifyQuantity(int step);
    bool CheckQuantity(int step) const;
    void OnConfirmClicked();

    int GetQuantity() const { return m_quantity; }
    std::optional<std::size_t> GetChoseIndex() const { return m_choseIndex; }
    const std::vector<ExpItem>& GetExpItems() const { return m_vExpItem; }
    bool IsMax() const { return m_bIsMax; }
    bool IsOriMax() const { return m_bIsOriMax; }
    HoldStepper& GetStepper() { return m_stepper; }
    engine::ui::ListView* GetList() const { return m_list; }

private:
    std::optional<Target> ReadTarget() const;
    void InitList();
    void SetText(const char* name, const std::string& text);
    void ShowAfterLevel();
    void SoldierUpgradeCallback(const engine::Value& cbData);
    void HeroUpgradeCallback(const engine::Value& cbData);

    int m_upgradeType = kSoldierType;
    std::int64_t m_id = 0;
    Target m_target;
    bool m_bIsOriMax = false;
    bool m_bIsMax = false;
    int m_quantity = 0;
    std::optional<std::size_t> m_choseIndex;
    std::vector<ExpItem> m_vExpItem;
    std::vector<engine::Ptr<engine::ui::Widget>> m_cells;
    engine::ui::ListView* m_list = nullptr;
    engine::Node* m_bg = nullptr;
    HoldStepper m_stepper;
    RequestGuard m_guard;
};
