// The collection bar of the home screen: how full the store of city income is (a sliding fill
// with a glow once it is full), the exact amount on a first tap, and the collection on the
// second tap, which flies the item's icons to its counter. The bar refreshes only when told
// (Update), so after a failed collection it keeps what it showed.
#pragma once

#include "engine/nodes/Sprite.h"

#include <optional>

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

class SkeletonProgressBar;

class ProfitBar : public engine::Sprite {
public:
    /// What the bar shares with its screen: which bar's numbers are shown (none at the start),
    /// and the other bars by index.
    class Host {
    public:
        virtual ~Host() = default;
        virtual std::optional<int> GetShownBarIndex() const = 0;
        virtual void SetShownBarIndex(std::optional<int> index) = 0;
        virtual ProfitBar* GetProfitBar(int index) const = 0;
    };

    static constexpr const char* kFrame = "UI/mainmenu_new/tubiaofangzhikuang.png";
    static constexpr const char* kNumbersBox = "UI/scale9/lanseshuzi_dikuang.png";
    static constexpr const char* kLockEffect = "UI_effect/UI_ziyuansuoding_01";
    /// The glow of a full store (the glow of a claimable liveness chest).
    static constexpr const char* kFullEffect = "UI_effect/UI_baoxiangguang_01";
    static constexpr const char* kCollectEffect = "UI_effect/EFT_shoujiguang_02";
    static constexpr int kFlyingIcons = 6;
    static constexpr int kEmptySound = 53;
    static constexpr float kBarWidth = 125;
    static constexpr float kBarHeight = 30;

    /// The item id and fill effect of an index 1..5; nothing for another index.
    struct Item {
        int itemId;
        const char* fillEffect;
    };
    static std::optional<Item> ItemOf(int index);

    static engine::Ptr<ProfitBar> create(int index, Host* host);
    ProfitBar(int index, Host* host);

    void onEnter() override;

    /// Reads the stored amount and the capacity and shows them (a capacity of 0 shows an
    /// empty bar).
    void Update();
    void SetPercent(float percent);
    float GetPercent() const;
    void SetFull(bool full);
    void SetLocked(bool locked);
    /// The release of a touch that began on the bar: the first tap shows the numbers, the
    /// second collects.
    void OnTouch();

    void ShowNumbers(bool shown);
    bool IsNumbersShown() const;
    bool IsFull() const { return m_bIsFull; }
    bool IsLocked() const { return m_bIsLocked; }
    int GetIndex() const { return m_index; }
    int GetItemId() const { return m_itemId; }
    engine::Label* GetNumbersLabel() const { return m_label.get(); }
    engine::Node* GetFullEffect() const { return m_fullEffect.get(); }
    SkeletonProgressBar* GetFillBar() const { return m_bar.get(); }
    engine::Node* GetIcon() const { return m_icon.get(); }

private:
    int m_index;
    int m_itemId = 0;
    Host* m_host;
    bool m_bIsLocked = false;
    bool m_bIsFull = false;
    engine::Ptr<engine::Node> m_lockEffect;
    engine::Ptr<engine::Node> m_fullEffect;
    engine::Ptr<engine::Node> m_icon;
    engine::Ptr<SkeletonProgressBar> m_bar;
    engine::Ptr<engine::Label> m_label;
    engine::Ptr<engine::Scale9Sprite> m_box;
};
