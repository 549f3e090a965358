// The offer of one hero: its figure, rating, career, name, a profile text with four rating bars,
// and either its price with the buy button or the way it is obtained instead (the first top-up
// reward or a VIP reward). A confirmed purchase reveals the hero and reloads the player's heroes
// and skill library. Opened by whatever offers a hero for sale (nothing does yet); the funds are
// read once, when it opens.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/widgets/RequestGuard.h"

#include <optional>
#include <string>

namespace native {
class SkeletonUnit;
}
namespace engine::ui {
class Button;
}

class HeroBuyDlg : public BaseDlg {
public:
    /// The store's currencies: a consume_type equal to GOLD is gold, any other diamonds.
    enum class BuyType { DIAMOND = 1, GOLD = 2 };
    static constexpr int kSourceStore = 3;
    static constexpr const char* kBar = "UI/mall/jindutiao.png";
    static constexpr const char* kRevealEffect = "UI_effect/UI_goumaiyingxiong_01";

    static engine::Ptr<HeroBuyDlg> create(int heroId);
    explicit HeroBuyDlg(int heroId);

    void onEnter() override;
    void onExit() override;

    /// The buy button's title for a source: 1 first top-up, 2 VIP level, 3 the store's "buy".
    static std::string GetSourceText(int source);
    void DoCallback();
    void ShowHeroAnim();

    int GetSource() const { return m_source; }
    bool IsRevealing() const { return m_bRevealing; }
    /// The player can buy: a store entry, and funds that cover its price.
    bool CanBuy() const;
    engine::ui::Button* GetBuyButton() const { return m_buy; }

private:
    void FillDialog();

    int m_heroId = 0;
    int m_source = kSourceStore;
    std::string m_anim = "stand";
    std::optional<int> m_entryId;
    int m_price = 0;
    BuyType m_currency = BuyType::DIAMOND;
    int m_funds = 0;
    bool m_bRevealing = false;
    RequestGuard m_guard;
    engine::ui::Button* m_buy = nullptr;
    engine::Ptr<native::SkeletonUnit> m_figure;
};
