// The star-up of an owned hero: the hero before and after (stars and level cap), the items and
// gold the step costs against the player's holdings and the level the hero must have reached.
// The star-up button sends the request when the check passes; a confirmed star-up plays its
// effect, raises the star in the player model and hands over to the evolution popup, whose end
// (HERO_EVO) makes the hero hub refresh. Not a module of the router.
#pragma once

#include "app/layers/MainMenuUI/StarUpDlgBase.h"

#include <cstdint>
#include <utility>

struct HeroData;

class HeroEvoDlg : public StarUpDlgBase {
public:
    /// The dialog of the owned hero of unique id `heroId`.
    static engine::Ptr<HeroEvoDlg> create(std::int64_t heroId);
    explicit HeroEvoDlg(std::int64_t heroId);

    std::pair<bool, td::ErrorCode> CheckCanEvo() const override;
    void RefreshNeedItems() override;

    bool IsAnimating() const { return m_bAnimating; }

private:
    const HeroData* Hero() const;
    void InitInfo();
    bool SendEvo() override;
    void EvoSuccess() override;

    std::int64_t m_heroId = 0;
};
