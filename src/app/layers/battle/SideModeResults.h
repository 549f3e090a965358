// The results of the side modes: the endless run (waves reached against the best record), the
// collect run (what it gathered), the bombardment (its drops) and the guild boss (the damage
// dealt). One frame: the sound, the entry effect on "BgNode", ready, the first tap leaves for
// the mode's dialog.
#pragma once

#include "app/layers/battle/ResultDlg.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class RollNumberLabel;

/// The frame of the side-mode results: layout, sound, entry effect (none: ready at once) and
/// the module the tap leaves for.
class SideModeResultDlg : public ResultDlg {
public:
    static constexpr int kWinSound = 51;

    SideModeResultDlg(const std::string& layout, std::optional<std::string> effect, int sound,
                      td::UIModule leaveTo);
    void onEnter() override;

    engine::Node* GetBgNode() const { return m_bgNode; }

protected:
    /// When the entry effect's first part has played; by default shows BgNode and is ready.
    virtual void OnEntryDone();

    engine::Node* m_bgNode = nullptr;

private:
    std::optional<std::string> m_effect;
    int m_sound;
    bool m_bEntered = false;
};

class EndlessFightOverDlg : public SideModeResultDlg {
public:
    static engine::Ptr<EndlessFightOverDlg> create();
    EndlessFightOverDlg();

    /// (cycle - 1) x waves per cycle + the current wave, 0 at least.
    static int WavesReached();
    int GetWaves() const { return m_waves; }
    /// The record shown: its wave and time (seconds since the epoch); nothing without one.
    std::optional<std::pair<int, std::int64_t>> GetRecord() const { return m_record; }
    /// The record line's date text "a00216" filled with the local date of `time`.
    static std::string RecordDate(const std::string& pattern, std::int64_t time);

private:
    int m_waves = 0;
    std::optional<std::pair<int, std::int64_t>> m_record;
};

class CollectOverDlg : public SideModeResultDlg {
public:
    static engine::Ptr<CollectOverDlg> create();
    CollectOverDlg();
};

class BombFightOverDlg : public SideModeResultDlg {
public:
    static constexpr float kIconGap = 0.2f;

    static engine::Ptr<BombFightOverDlg> create(const std::map<int, int>& awards);
    explicit BombFightOverDlg(const std::map<int, int>& awards);
    const std::map<int, int>& GetAwards() const { return m_awards; }

private:
    std::map<int, int> m_awards;
};

class GuildBossFightOverDlg : public SideModeResultDlg {
public:
    static constexpr const char* kEffect = "UI_effect/UI_shilianshengli_02";

    /// The guild results leave with the arena's module id, 3.
    static engine::Ptr<GuildBossFightOverDlg> create(bool isWin, double harm);
    GuildBossFightOverDlg(bool isWin, double harm);
    int GetHarm() const { return m_harm; }
    RollNumberLabel* GetNumber() const { return m_number.get(); }

protected:
    void OnEntryDone() override;

private:
    int m_harm = 0;
    engine::Ptr<RollNumberLabel> m_number;
};
