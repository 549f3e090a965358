// The entry of the trial tower: the ladder of floors of the chosen difficulty as pedestals joined
// by dashed lines, the next floor to fight marked, a reward box on each cleared floor to claim
// once, the starting force the player brings, the attempts left with the extra-attempt
// purchase, the rules and the start. The start announces the floor to the server without
// waiting, spends an attempt, hands the floor to the battle state and loads the trial map.
#pragma once

#include "app/layers/MainMenuUI/SideModeEntryDlg.h"
#include "app/utils/constants/ServerEnums.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class RollNumberLabel;
struct TrialLevelInfo;
namespace engine::ui {
class ScrollView;
}
namespace google::protobuf {
class Message;
}

class TrialDlg : public SideModeEntryDlg {
public:
    static constexpr const char* kBox = "UI/icon/item/00000.png";
    static constexpr const char* kLine = "UI/trial/lanse_xuxian.png";
    static constexpr const char* kPedestal = "UI_effect/UI_jingjichangxuanzhong_01";
    static constexpr const char* kGlow = "UI_effect/EFT_dedaojineng_02";
    static constexpr const char* kForceFont = "Fonts/power.fnt";
    static constexpr int kTrialMap = 7010;
    static constexpr float kCellWidth = 150;
    static constexpr float kCellHeight = 380;
    static constexpr float kListWidth = 1000;
    static constexpr float kPedestalScale = 0.35f;
    static constexpr float kHover = 20;       ///< the reward rises this far above the pedestal
    static constexpr float kHoverSpeed = 25;  ///< units per second
    /// The pedestal's height in its cell, as a share of the cell, by ladder position; a ladder
    /// longer than the table starts it again.
    static constexpr std::array<float, 10> POS_Y{0.45f, 0.6f,  0.7f,  0.55f, 0.4f,
                                                 0.6f,  0.45f, 0.55f, 0.7f,  0.55f};

    /// A cleared floor as the server lists it: type 1 its reward waits, 0 it was taken.
    struct LevelRecord {
        int id = 0;
        int type = 0;
        int item_id = 0;
    };

    static engine::Ptr<TrialDlg> create();
    TrialDlg();

    void onEnter() override;

    void InitUI();
    void StartGame();
    std::pair<bool, td::ErrorCode> CheckCanStart() const;
    void CreateTabs(int mode);
    /// The tab handler and the end of every GetTrial reply; false for a locked difficulty.
    std::optional<bool> UpdatePanels(int index);
    void CreateList();
    void RefreshList(int mode);
    engine::Ptr<engine::Node> CreateItem(int levelNum, const TrialLevelInfo& info);
    void RemoveItems();
    void DrawLines();
    void AddEvents();
    /// (cleared floors in a leading run, every floor cleared).
    std::pair<int, bool> GetCurLevel(int mode) const;
    void GetReward(int index);
    void ViewRule();
    void SendGetTrialRequest();
    void GetTrialCallback(const google::protobuf::Message& reply);
    void SendGetRewardRequest(const LevelRecord& record, int index);
    void GetRewardCallback(const google::protobuf::Message& reply, const engine::Value& cbData);
    void SendStartTrialRequest(int levelId);

    /// The pedestal's height share of ladder position `position` (from 1).
    static float PedestalHeight(int position);

    int GetCurLevelCount() const { return m_curLevel; }
    bool IsMax() const { return m_bIsMax; }
    const std::vector<engine::Ptr<engine::Node>>& GetItems() const { return m_items; }
    const std::vector<engine::Ptr<engine::Node>>& GetLines() const { return m_lines; }
    engine::ui::ScrollView* GetList() const { return m_list.get(); }
    RollNumberLabel* GetForceLabel() const { return m_labelRes.get(); }
    const std::map<int, LevelRecord>& GetRecords() const { return m_trialData; }

private:
    const TrialLevelInfo* levelAt(int mode, int position) const;
    void hover(engine::Node& image, float baseY);

    std::map<int, LevelRecord> m_trialData;
    int m_curLevel = 0;
    bool m_bIsMax = false;
    std::vector<engine::Ptr<engine::Node>> m_items;
    std::vector<engine::Ptr<engine::Node>> m_lines;
    engine::Ptr<RollNumberLabel> m_labelRes;
    engine::Ptr<engine::ui::ScrollView> m_list;
    engine::Ptr<engine::Node> m_listContainer;
    engine::WeakPtr<engine::Node> m_claimGlow;  ///< the glow of the box being claimed
};
