// The interface of the tutorial battles (the training map, and map 1000 until it is won): the
// battle HUD with force, population, the deploy slots and the hero slot held back, revealed in
// three staged animations when the map's trigger data dispatches GUIDE_UI (force and population,
// then the first deploy button, then the other five), the hero slot brought back by GUIDE_HERO
// and a drag hint over the training map on GUIDE_MAP. When the last stage ends it dispatches
// GUIDE_CONTINUE, which lets a guide group waiting after a paused step go on.
#pragma once

#include "app/layers/battle/BattleUILayer.h"

#include <array>
#include <string>
#include <vector>

class MaskLayer;

class BattleUIGuideLayer : public BattleUILayer {
public:
    /// Length of each reveal stage, seconds.
    static constexpr float kResourceStage = 9;
    static constexpr float kFirstSoldierStage = 2.75f;
    static constexpr float kOtherSoldiersStage = 3.6f;
    /// How far the hidden parts start below (slots, hero slot) or above (resource bar).
    static constexpr float kOffset = 200;
    /// Text codes of the captions of the force and population reveals.
    static constexpr const char* kForceCaption = "gdh001";
    static constexpr const char* kPopulationCaption = "gdh002";

    /// One revealed node with where the layout puts it and the caption it shows.
    struct GuideItem {
        engine::Node* node = nullptr;
        engine::Vec2 pos;
        std::string caption;
    };

    static engine::Ptr<BattleUIGuideLayer> create();
    BattleUIGuideLayer();

    void onEnter() override;

    void PrepareGuide();
    /// Runs the next reveal stage; from the fourth call on nothing.
    void DoGuide();
    void GuideResource();
    void GuideSoldier1();
    void GuideSoldier2();
    void GuideHero();
    void GuideMoveMap();

    int GetGuideStep() const { return m_guideUIStep; }
    const std::vector<GuideItem>& GetGuideItems(int group) const {
        return m_guideItems[std::size_t(group - 1)];
    }
    engine::Node* GetResourceBar() const { return m_resourceBar; }
    /// The masks of the stages running now.
    int GetMaskCount() const;

private:
    bool _IsTraining() const;
    /// Covers the map under the HUD's controls for one stage; the stage removes it at its end.
    engine::Ptr<MaskLayer> _AddMask();
    /// A slot jumps to the screen centre, flashes its deploy button, shows, waits 2 s, goes
    /// back and pops; `then` runs after the pop.
    void _PresentSlot(const GuideItem& slot, std::function<void()> then);

    int m_guideUIStep = 1;
    std::array<std::vector<GuideItem>, 3> m_guideItems;
    engine::Node* m_resourceBar = nullptr;
    std::vector<engine::WeakPtr<engine::Node>> m_masks;
};
