// The privileges of one VIP level and the player's progress toward it: the total bought against
// the level's demand, what is still missing, and one line per privilege (a tenth for the raid
// sweep where the level unlocks it). The total is read once, when the dialog opens.
#pragma once

#include "app/info/CommonInfoManager.h"
#include "app/layers/BaseDlg.h"

#include <string>
#include <vector>

class VIPDlg : public BaseDlg {
public:
    static constexpr float kLineGap = 5;
    static constexpr float kInnerWidth = 440;
    static constexpr float kMinInnerHeight = 200;

    /// One privilege line: the first and last spans blue, the middle white.
    struct Privilege {
        std::string first, middle, last;
    };
    /// The lines of a level's row, in order: nine, and the raid line when batch_sweep is 1.
    static std::vector<Privilege> PrivilegesOf(const VipInfo& vip);

    /// `data.level` is the level shown.
    static engine::Ptr<VIPDlg> create(const engine::Value& data);
    explicit VIPDlg(const engine::Value& data);

    void onEnter() override;
    void onExit() override;

    int GetLevel() const { return m_level; }
    int GetTotalCharge() const { return m_totalCharge; }
    std::size_t GetLineCount() const { return m_lines; }

private:
    void InitUI();
    void RefreshUI();
    void AddEvents();

    int m_level = 0;
    int m_totalCharge = 0;
    std::size_t m_lines = 0;
};
