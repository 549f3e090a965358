// The trial floor's own screens around its battle: the level card shown before the placement
// (level, mini map, the enemies' careers, the trial force, a start button) and the result (won;
// or lost with a hint that leads where the army grows stronger, and a retry of the same floor in
// a new trial scene, with nothing sent to the server).
#pragma once

#include "app/layers/battle/ResultDlg.h"
#include "app/utils/constants/BattleEnums.h"
#include "app/utils/constants/UiEnums.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class TrialInfoDlg : public BaseDlg {
public:
    /// The most careers the card shows, their badges' scale and distance, and the row's middle.
    static constexpr std::size_t kMaxCareers = 4;
    static constexpr float kBadgeScale = 0.65f;
    static constexpr float kBadgeGap = 45;
    static constexpr float kBadgeMiddle = 450;

    /// The careers of the enemies of a plan ("id:x:y" entries joined by ";"), each once, in the
    /// order they first occur, at most four; entries whose monster has no record are skipped.
    static std::vector<td::CareerType> EnemyCareers(const std::string& monsterPlan);
    /// The x of badge `i` (from 1) of `n` in the card.
    static float BadgeX(std::size_t i, std::size_t n);

    static engine::Ptr<TrialInfoDlg> create();
    TrialInfoDlg();

    /// What the start button runs, once.
    void SetCallback(std::function<void()> fn) { m_callback = std::move(fn); }
    /// The start button: runs the callback, forgets it and closes; nothing without one.
    void PressStart();

    const std::vector<td::CareerType>& GetCareers() const { return m_careers; }
    /// The row of career badges, in order.
    std::vector<engine::Node*> GetBadges() const;

private:
    std::function<void()> m_callback;
    std::vector<td::CareerType> m_careers;
    engine::Node* m_badgeRow = nullptr;
};

class TrialOverLayer : public ResultDlg {
public:
    static const std::array<FailHint, 2> kFailConfig;

    static engine::Ptr<TrialOverLayer> create(bool win);
    explicit TrialOverLayer(bool win);

    void onEnter() override;
    /// Taps beside the buttons do nothing.
    void OnTap() override {}

    /// The exit button: leaves for the trial dialog, once it has shown.
    void OnExit();
    /// The hint's button: leaves for the hint's module.
    void OnHint();
    /// The retry button: the same floor (mode and level read when the layer was made) in a new
    /// trial scene. False when nothing happened (a won floor, the layer not shown yet, a floor
    /// that cannot be set up again).
    bool Retry();

    bool IsWin() const { return m_bWin; }
    int GetMode() const { return m_mode; }
    int GetLevel() const { return m_level; }
    /// The hint row shown after a loss, from 0; -1 after a win.
    int GetHintRow() const { return m_hintRow; }

private:
    engine::ui::Button* _Button(const std::string& name) const;

    bool m_bWin;
    int m_mode = 0;
    int m_level = 0;
    int m_hintRow = -1;
    bool m_bEntered = false;
};
