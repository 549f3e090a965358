// The end of an arena battle (best and current rank, tickets won and, after a loss, one hint
// that leads where the army can be strengthened) and of a guild-war battle (its effect alone).
#pragma once

#include "app/layers/battle/ResultDlg.h"

#include <string>

/// The arena result's data, from the reply to the fight's end.
struct PVPFightOverInfo {
    int maxRank = 0;
    int curRank = 0;
    int ticket = 0;
    bool isWin = false;
};

class PVPFightOverDlg : public ResultDlg {
public:
    static const FailHint kFailConfig[4];

    static engine::Ptr<PVPFightOverDlg> create(const PVPFightOverInfo& info);
    explicit PVPFightOverDlg(const PVPFightOverInfo& info);

    void onEnter() override;
    /// The go button of the hint: leaves for the row's module, once.
    void OnGo();

    const PVPFightOverInfo& GetInfo() const { return m_info; }
    /// The hint row shown after a loss, from 0; -1 after a win.
    int GetHintRow() const { return m_hintRow; }
    engine::Node* GetBgNode() const { return m_bgNode; }

private:
    void BuildLines();

    PVPFightOverInfo m_info;
    int m_hintRow = -1;
    bool m_bEntered = false;
    engine::Node* m_bgNode = nullptr;
};

class PVPGuildFightOverDlg : public ResultDlg {
public:
    static engine::Ptr<PVPGuildFightOverDlg> create(bool isWin);
    explicit PVPGuildFightOverDlg(bool isWin);
    void onEnter() override;
    engine::Node* GetBgNode() const { return m_bgNode; }

private:
    bool m_bWin;
    bool m_bEntered = false;
    engine::Node* m_bgNode = nullptr;
};
