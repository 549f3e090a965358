// The star-up of an owned hero: the hero before and after (stars and level cap), the items and
// gold the step costs against the player's holdings and the level the hero must have reached.
// The star-up button sends the request when the check passes; a confirmed star-up plays its
// effect, raises the star in the player model and hands over to the evolution popup, whose end
// (HERO_EVO) makes the hero hub refresh. Not a module of the router.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RequestGuard.h"

#include <cstdint>
#include <utility>

class CostRow;
struct HeroData;
namespace engine::ui {
class Button;
}

class HeroEvoDlg : public BaseDlg {
public:
    static constexpr const char* kGainEffect = "UI_effect/EFT_dedaojineng_01";

    /// The dialog of the owned hero of unique id `heroId`.
    static engine::Ptr<HeroEvoDlg> create(std::int64_t heroId);
    explicit HeroEvoDlg(std::int64_t heroId);

    void onEnter() override;
    void onExit() override;
    void OnWealthChanged() override;
    void OnItemUpdate() override;

    /// (possible, why not): the highest star, the level cap, then the first short cost entry.
    std::pair<bool, td::ErrorCode> CheckCanEvo() const;
    void RefreshNeedItems();
    void OnBtnClicked();

    bool IsAnimating() const { return m_bAnimating; }
    bool IsTitleBright() const { return m_bTitleBright; }
    CostRow* GetCostRow() const { return m_costRow.get(); }
    engine::ui::Button* GetButton() const { return m_button; }

private:
    const HeroData* Hero() const;
    void InitInfo();
    void InitBtn();
    void EvoSuccess();

    std::int64_t m_heroId = 0;
    bool m_bAnimating = false;
    bool m_bTitleBright = false;
    RequestGuard m_guard;
    engine::Node* m_costPanel = nullptr;
    engine::ui::Button* m_button = nullptr;
    engine::Ptr<CostRow> m_costRow;
};
