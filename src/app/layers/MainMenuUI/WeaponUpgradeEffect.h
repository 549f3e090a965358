// The show of a confirmed feeding: the fed piece rises to the middle of the screen, the icons of
// the food appear in a row below and fly into it one after another, and when the show is over
// the callback runs (the dialog levels the piece then) and the show closes itself. It has no
// module and no controls; its mask takes every touch while it plays.
#pragma once

#include "app/data/ArmyData.h"
#include "app/layers/BaseDlg.h"

#include <functional>
#include <vector>

struct WeaponUpgradeConfig {
    struct Food {
        int id = 0;   ///< item id
        int num = 0;  ///< units eaten
    };
    WeaponData weaponData;            ///< the fed piece before levelling
    std::vector<Food> materials;      ///< the items eaten
    std::vector<WeaponData> weapons;  ///< the pieces eaten
};

class WeaponUpgradeEffect : public BaseDlg {
public:
    static constexpr int kMaxIcons = 5;
    static constexpr float kDesignWidth = 1136;
    static constexpr float kRowY = 120;
    static constexpr engine::Vec2 kCentre{568, 500};
    static constexpr int kAbsorbSound = 71;
    static constexpr const char* kRays = "Effect/shexian_01.plist";
    static constexpr const char* kTrail = "Effect/guiji_01.plist";
    static constexpr const char* kBurst = "Effect/baodian05.plist";
    static constexpr const char* kAppear = "UI_effect/UI_iconchuxian_01";
    static constexpr const char* kAbsorb = "UI_effect/UI_iconxishou_01";

    static engine::Ptr<WeaponUpgradeEffect> create(WeaponUpgradeConfig config,
                                                   std::function<void()> callback);
    WeaponUpgradeEffect(WeaponUpgradeConfig config, std::function<void()> callback);

    /// Seconds from the start to the callback with `icons` food icons.
    static float Duration(std::size_t icons) { return 2.3f + 0.6f * static_cast<float>(icons); }
    /// The x of food icon `k` (from 1) of `n` icons `width` wide, in the design width.
    static float IconX(std::size_t k, std::size_t n, float width);

    /// The food icons in their order: what each stands for.
    struct Shown {
        bool piece = false;
        int id = 0;  ///< weapon definition id or item id
        int star = 0;
    };
    const std::vector<Shown>& GetShown() const { return m_shown; }
    const std::vector<engine::Ptr<engine::Node>>& GetItems() const { return m_items; }
    engine::Node* GetMainIcon() const { return m_main.get(); }

private:
    void SetData(const WeaponUpgradeConfig& config);
    void InitUI(std::function<void()> callback);
    void RunActions(std::function<void()> callback);

    WeaponData m_weaponData;
    std::vector<WeaponData> m_weapons;
    std::vector<int> m_materials;  ///< item ids, one per unit
    std::vector<Shown> m_shown;
    engine::Node* m_content = nullptr;
    engine::Ptr<engine::Node> m_main;
    std::vector<engine::Ptr<engine::Node>> m_items;
};
