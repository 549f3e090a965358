// The unlock of a hero the player does not own yet: its figure, stars, rating, name and base
// stats, and the unlock cost against the player's gold and items. Confirm sends the unlock when
// every entry is covered (else it reports the last short entry and points at the short item);
// a confirmed unlock carries the hero in a light trail to its place in the hero list and asks
// the server for the new hero list and skill library. Not a module of the router; opened by the
// hero hub's unlock button.
#pragma once

#include "app/info/InfoTypes.h"
#include "app/layers/MainMenuUI/UnlockDlgBase.h"

class HeroUnlockDlg : public UnlockDlgBase {
public:
    static constexpr float kCloseTime = 1.3f;

    /// Null (with a log line) for a hero id the hero table does not know.
    static engine::Ptr<HeroUnlockDlg> create(int heroId, engine::Vec2 iconPos);
    HeroUnlockDlg(int heroId, engine::Vec2 iconPos);

    void onEnter() override;

    void RefreshUI() override;
    void OnConfirmClicked();

    bool IsUnlocking() const { return IsBusy(); }

private:
    void InitUI();
    void UnlockCallback(const engine::Value& cbData);
    void PlayUnlockAnim(int heroId);

    int m_heroId = 0;
    engine::Vec2 m_iconPos;
    HeroInfo m_info;
};
