// The gains of a base-camp level-up: base hit points, stamina cap, defence-tower hit points and
// attack, shown half a second after the popup opens; the first touch after that dismisses it.
#pragma once

#include "app/layers/BaseDlg.h"

#include <functional>

class LevelUpDlg : public BaseDlg {
public:
    static constexpr float kShowDelay = 0.5f;
    /// The title over the gains: the base camp's new level.
    static constexpr const char* kTitleText = "a00429";

    /// `reportsToQueue`: opened by the info queue, which goes on when the popup goes.
    static engine::Ptr<LevelUpDlg> create(std::function<void()> cb, bool reportsToQueue = false);
    LevelUpDlg(std::function<void()> cb, bool reportsToQueue);

    void InitUI();
    /// Fills in the gains of the level reached and shows the panel.
    void ShowLevelUp();
    void onTouchEnded();

    void onEnter() override;
    void onExit() override;

    bool IsShown() const { return m_bShown; }

private:
    std::function<void()> m_cb;
    bool m_bReportsToQueue = false;
    bool m_bShown = false;
    bool m_bDismissed = false;
};
