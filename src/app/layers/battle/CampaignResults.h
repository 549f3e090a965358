// The end of a campaign battle and of a friend duel: the win screen with the mission's three
// star targets, the awards dialog (items, gold and base-camp experience the server gave) and
// the lose screen.
#pragma once

#include "app/layers/battle/ResultDlg.h"
#include "engine/base/Value.h"

#include <map>
#include <optional>
#include <vector>

namespace engine {
class ProgressTimer;
class Label;
}  // namespace engine
struct MissionInfo;

/// The payload of FIGHT_WIN after a campaign battle or a sweep, and the data of the module
/// FightWin: the mission played and the server's award lines in reply order.
struct MissionWinData {
    struct Award {
        int itemId = 0;
        int num = 0;
    };
    int missionId = 0;
    std::vector<Award> awards;

    /// {missionId, awards = {{itemId, num}, ...}}; nothing without a numeric missionId. Award
    /// lines without a numeric item id are skipped.
    static std::optional<MissionWinData> FromValue(const engine::Value& value);
    engine::Value ToValue() const;
    /// Item id -> the sum of its lines.
    std::map<int, int> Totals() const;
};

class FightWinLayer : public ResultDlg {
public:
    static constexpr int kWinSound = 51;
    static constexpr float kStarGap = 0.3f;
    /// The room a target's note (the first clear's diamonds or "earned before") takes at the
    /// target's right end.
    static constexpr float kNoteRoom = 150;
    static constexpr const char* kEffect = "UI_effect/UI_zhandoujiesuan_01";
    static constexpr const char* kStarImage = "UI/common/xingxing1_icon.png";

    /// With the record parsed from the event's payload (nil: none).
    static engine::Ptr<FightWinLayer> create(const engine::Value& data = {});
    explicit FightWinLayer(std::optional<MissionWinData> data);

    void onEnter() override;
    /// With a record: opens the awards; without: leaves for the home scene.
    void OnTap() override;

    const std::optional<MissionWinData>& GetData() const { return m_data; }
    /// Seconds after the targets are shown before a tap is taken (0.3 s per met target).
    float GetReadyDelay() const { return m_readyDelay; }

private:
    void OnEffectDone();
    void ShowTargets();

    std::optional<MissionWinData> m_data;
    float m_readyDelay = 0;
};

class FightWinAwardsDlg : public BaseDlg {
public:
    static constexpr const char* kBarImage = "UI/battle/huangsejindutiao.png";
    static constexpr const char* kIconFrame = "UI/scale9/bantoumingkuang.png";
    static constexpr float kIconGap = 0.2f;
    static constexpr float kAdButtonDelay = 0.8f;
    static constexpr int kHeroAward = 1;

    static engine::Ptr<FightWinAwardsDlg> create(const MissionWinData& data);
    explicit FightWinAwardsDlg(const MissionWinData& data);

    void onEnter() override;
    void onExit() override;

    /// The exit button: in battle leaves for the campaign map (after the level-up dialog when
    /// the base camp rose); after a sweep only closes.
    void OnExit();
    void OnVideoAd();

    const std::map<int, int>& GetTotals() const { return m_totals; }
    bool IsLevelUp() const { return m_bLevelUp; }
    int GetGold() const { return m_gold; }
    int GetExp() const { return m_exp; }
    /// The item icons in the order placed.
    const std::vector<engine::Node*>& GetIcons() const { return m_icons; }

private:
    void InitUI();
    void ShowAwards();
    void AnimateBar(int levelBefore);
    void SetBarText();

    MissionWinData m_data;
    const MissionInfo* m_mission = nullptr;
    std::map<int, int> m_totals;
    bool m_bLevelUp = false;
    bool m_bExited = false;
    int m_gold = 0;
    int m_exp = 0;
    std::vector<engine::Node*> m_icons;
    engine::Ptr<engine::ProgressTimer> m_bar;
    engine::Ptr<engine::Label> m_barText;
};

class FightLoseLayer : public ResultDlg {
public:
    static constexpr const char* kEffect = "UI_effect/UI_zhandoujiesuan_02";

    static engine::Ptr<FightLoseLayer> create();
    FightLoseLayer();

    void onEnter() override;
    void onExit() override;
    /// Taps beside the buttons do nothing.
    void OnTap() override {}
    /// The exit button: leaves for the campaign map (in battle), then goes.
    void OnExit();
    void OnVideoAd();
};

/// Registers the module FightWin and the battle HUD's two tip dialogs.
void RegisterResultModules();
