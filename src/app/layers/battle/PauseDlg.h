// The pause dialog of the main battle HUD: it halts the whole game (every update, timer, action
// and sound) while it is open and offers continue, replay and leaving the battle; on campaign
// missions it shows the three star conditions with their progress so far. With a native advert
// it uses the layout with the advert's panel.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/layers/battle/DirectorPause.h"
#include "app/utils/constants/GameEnums.h"

#include <optional>
#include <string>

struct MissionInfo;
namespace engine::ui {
class Button;
}

class PauseDlg : public BaseDlg {
public:
    /// The background's size on maps without star conditions.
    static constexpr float kShortWidth = 700;
    static constexpr float kShortHeight = 250;
    /// The message boxes of the exit.
    static constexpr float kBoxWidth = 454;
    static constexpr float kBoxHeight = 300;
    static constexpr const char* kLitStar = "UI/icon/xingxing_icon.png";

    static engine::Ptr<PauseDlg> create();
    PauseDlg();

    /// Campaign missions (maps 1000 to 3999) show their star conditions.
    static bool ShowsStars(int mapId);
    /// Campaign missions always; other maps unless endless, robbery, collect or bombardment.
    static bool OffersReplay(int mapId, std::optional<td::MapType> type);
    /// The endless waves passed: (loop - 1) x waves per loop + current wave - 1, at least 0.
    static int EndlessWavesPassed(int loop, int wavesPerLoop, int curWave);

    /// After the base's start: the whole engine, the native flag and every sound pause.
    void onEnter() override;
    /// After the base's end, whichever way the dialog goes: the engine resumes, the native flag
    /// clears and the advert goes.
    void onExit() override;
    /// No bounce: the game stands still while the dialog is open, and so would the closing one.
    void enterAnim() override {}

    void OnContinue();
    void OnReplay();
    void OnExit();

    bool HasAd() const { return m_bHasAd; }
    bool IsAdShown() const { return m_bAdShown; }
    const std::string& GetLayoutName() const { return m_layout; }

private:
    void _InitStars(const MissionInfo& map);
    void _HideAd();
    engine::ui::Button* _Button(const char* name) const;

    bool m_bHasAd = false;
    bool m_bAdShown = false;
    DirectorPause m_pause;
    bool m_bLeaving = false;  ///< replay or leaving asked: the scene goes at the next frame
    std::string m_layout;
    std::optional<td::MapType> m_mapType;
};
