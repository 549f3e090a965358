// The older hero level-up: a hero's values at this level beside those of the next, and the
// force a level costs against the player's force. Nothing opens it. Its level-up runs the
// growth manager's check (level below the top, base camp above the hero, force enough); a
// passed check hands over to the level-up with experience items for that hero, since the
// game has no force-for-level request, and closes. Not a module of the router.
#pragma once

#include "app/data/ArmyData.h"
#include "app/layers/BaseDlg.h"

#include <optional>

class HeroUpgradeDlg : public BaseDlg {
public:
    static engine::Ptr<HeroUpgradeDlg> create();
    HeroUpgradeDlg();

    void onEnter() override;

    /// Stores the hero and fills the screen.
    void SetData(const HeroData& heroData);
    void RefreshUI();
    void OnUpgradeBtnClicked();

    bool HasData() const { return m_heroData.has_value(); }

private:
    std::optional<HeroData> m_heroData;
    engine::Node* m_bg = nullptr;
    engine::Ptr<engine::Node> m_figure;
    engine::Ptr<engine::Node> m_levelLine;
    engine::Ptr<engine::Node> m_costLine;
};
