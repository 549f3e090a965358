// The home screen between battles: the player card with the currencies, the world map with a
// marker for each conquered campaign city, the top row of event buttons, the six menu buttons
// and the sortie, the gold collection bar and the badge of conquered cities. Every feature
// behind these controls is a dialog module opened through the module router; the scene only
// decides what to show, reacts to the heartbeat's notices with red points and map changes,
// greets the player with the dialogs that are due, and hands itself to the tutorial guide.
//
// Nothing reacts before the entry has finished: the buttons are wired, the heartbeat started
// and the timers run from `didEneter`, 0.1 s after the entry (at once when a module is reopened
// after a battle), and a mask takes every touch until then.
#pragma once

#include "app/InformationManager.h"
#include "app/data/CityData.h"
#include "app/scenes/GameSceneBase.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/utils/constants/UiEnums.h"
#include "app/widgets/ProfitBar.h"
#include "engine/base/Value.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/UiFwd.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class IncomeButton;
class MissionItemUI;
class RollNumberLabel;

class MainMenuScene : public GameSceneBase, public ProfitBar::Host {
public:
    static constexpr const char* kLayout = "MainMenuUILayer";
    static constexpr float kUpdatePeriod = 60;     ///< collection bar, activity point, top row
    static constexpr float kCoinPeriod = 5;        ///< one tick of the coin animation
    static constexpr float kWeakGuidePeriod = 5;   ///< the idle-hint check
    static constexpr float kDidEnterDelay = 0.1f;  ///< from the entry to the wiring
    static constexpr double kIdleSeconds = 10;     ///< idle time before a hint
    static constexpr int kMusic = 2;
    static constexpr int kCities = 32;  ///< conquerable cities of the normal campaign
    static constexpr float kTopBtnX = 1175;
    static constexpr float kTopBtnGap = 105;
    static constexpr float kTopBtnY = 520;
    static constexpr float kDragDistance = 5;
    static constexpr const char* kTapEffect = "UI_effect/UI_dianjiguang_01";
    static constexpr const char* kCoinImage = "UI/icon/item/20001.png";
    static constexpr const char* kCoinParticle = "Effect/shouji.plist";
    static constexpr const char* kCoinEndEffect = "UI_effect/EFT_shoujiguang_01";
    static constexpr const char* kUnlockEffect = "UI_effect/UI_haoyoujiesuo_01";
    static constexpr const char* kDiamondSparkle = "UI_effect/UI_zuanshishanguang_01";
    static constexpr const char* kGoldSparkle = "UI_effect/UI_jinbishanguang_01";

    /// One entry of the top event row.
    struct TopBtnConfig {
        td::UIModule module;
        std::string image;  ///< "UI/button/" + name + ".png"
        engine::Value data;
        /// The caption's text code: three offers share one picture, the caption tells them
        /// apart.
        std::string caption;
    };
    /// The name of a top button's caption, on its lower edge.
    static constexpr const char* kTopCaptionName = "Text_caption";

    static engine::Ptr<MainMenuScene> create();
    MainMenuScene();
    ~MainMenuScene() override;

    void onEnter() override;
    void onExit() override;

    /// Where a 1136 x 640 box stands at those edges under the UI scale; with a root, also
    /// scales the root by the UI scale and moves it there.
    static engine::Vec2 SetAutoScale(engine::Node* root, td::UIPosHorizontal horizontal,
                                     td::UIPosVertical vertical);

    // ---- the screen ------------------------------------------------------------------------
    void InitUI();
    /// The end of the entry: heartbeat, buttons, map touches, checks, timers, mask off.
    void didEneter();
    bool DidEnter() const { return m_bDidEnter; }
    void UpdateWardenInfo();
    std::vector<TopBtnConfig> GetTopBtnsConfig() const;
    void UpdateTopBtns();
    void UpdateProfitsBar();
    void UpdateTimer();
    /// One 5-s tick of the coin animation (decoration only).
    void StoreCoins();
    void PlayEntryAnimation();

    // ---- the world map ---------------------------------------------------------------------
    void InitMissionsBtn();
    void initMap();

    // ---- heartbeat notices and red points ---------------------------------------------------
    void HeartBeatCallback(engine::EventCustom& event);
    /// One notice, as the heartbeat's payload holds it.
    void HandleNotice(int type, const std::string& num, const std::vector<std::string>& items);
    void ShowRedPoint(td::HBType type);
    void HeartBeatRob(const std::string& text);
    void CheckAll();
    void CheckTask();
    bool CheckHero() const;
    void CheckStrengthen();
    void CheckActivities();
    void CheckStore();
    void CheckMail();
    void CheckAchieve();
    void UpdateTask();
    /// The raid report button: hands every finished raid on and empties the list.
    void ShowRobLog();

    // ---- entry checks and guide hooks -------------------------------------------------------
    void CheckFirstEnter();
    bool CheckNickname();
    bool CheckSignIn();
    void CheckGuide();
    bool CheckUnlock();
    void CheckLevelUp();
    void WeakGuide();

    /// Two trigger actions name the home screen; it offers neither (one log line each).
    void ToggleBottomMenu(int menu, engine::Vec2 point);
    void PanelBgCallback(engine::Vec2 point);

    // ---- ProfitBar::Host -------------------------------------------------------------------
    std::optional<int> GetShownBarIndex() const override { return m_shownBarIndex; }
    void SetShownBarIndex(std::optional<int> index) override { m_shownBarIndex = index; }
    ProfitBar* GetProfitBar(int index) const override;

    // ---- what tests and the guide read -------------------------------------------------------
    engine::Node* GetLayoutRoot() const { return m_uiRoot.get(); }
    engine::Node* FindUINode(const std::string& name) const;
    engine::ui::Button* GetMenuButton(int n) const;
    const std::map<td::UIModule, engine::ui::Button*>& GetTopBtns() const { return m_vTopBtns; }
    const std::map<td::UIModule, engine::ui::Button*>& GetLockedBtns() const {
        return m_vLockedBtn;
    }
    const std::vector<MissionItemUI*>& GetMissionItems() const { return m_missionItems; }
    const std::vector<BeRobedMsg>& GetRobMsgs() const { return m_hbMsgs; }
    IncomeButton* GetIncomeButton() const { return m_incomeBtn.get(); }
    engine::Label* GetNameLabel() const { return m_nameLabel; }
    engine::Label* GetPowerLabel() const { return m_powerLabel; }
    engine::Label* GetLevelLabel() const { return m_levelLabel; }
    engine::Label* GetStaminaLabel() const { return m_staminaLabel.get(); }
    RollNumberLabel* GetGoldLabel() const { return m_goldLabel.get(); }
    RollNumberLabel* GetDiamondLabel() const { return m_diamondLabel.get(); }
    bool IsPanelBgMoving() const { return m_iPanelBgMoving; }
    int GetCoinTick() const { return m_currTime; }
    int GetNextCoinTick() const { return m_nextTime; }
    std::size_t GetPendingCoinCount() const { return m_unstoredCities.size(); }
    /// Coins launched so far (each a decoration flying to the collection bar).
    int GetCoinsLaunched() const { return m_coinsLaunched; }

private:
    void AddMapTouches();
    void WireButtons();
    void AddListeners();
    void StartTimers();
    void StopTimers();
    void LaunchCoin(MissionItemUI& from);
    void OnCityBadgeLabel();

    engine::Node* m_panelBg = nullptr;
    engine::Node* m_panelTop = nullptr;
    engine::Node* m_panelBottom = nullptr;
    engine::Node* m_panelLeft = nullptr;
    engine::Node* m_panelRight = nullptr;
    engine::Node* m_mapImage = nullptr;
    engine::Node* m_portrait = nullptr;
    engine::Node* m_vipBadge = nullptr;
    engine::Label* m_nameLabel = nullptr;
    engine::Label* m_powerLabel = nullptr;
    engine::Label* m_levelLabel = nullptr;
    engine::Ptr<engine::Label> m_staminaLabel;
    engine::Ptr<RollNumberLabel> m_goldLabel;
    engine::Ptr<RollNumberLabel> m_diamondLabel;
    engine::ui::Button* m_robLogBtn = nullptr;
    engine::Vec2 m_topAligned;    ///< the top bar's aligned place
    engine::Vec2 m_rightAligned;  ///< the right-hand panel's aligned place

    float m_ScaleX = 1;
    float m_ScaleY = 1;
    std::map<td::UIModule, engine::ui::Button*> m_vTopBtns;
    std::vector<engine::ui::Button*> m_vBtmMenu;
    std::map<td::UIModule, engine::ui::Button*> m_vLockedBtn;
    std::map<int, engine::Ptr<ProfitBar>> m_vProfitBtns;
    engine::Ptr<IncomeButton> m_incomeBtn;
    std::vector<MissionItemUI*> m_missionItems;
    std::map<int, CityData> m_showDatas;

    int m_currTime = 0;
    int m_nextTime = 0;
    std::size_t m_nextIndex = 0;
    std::vector<MissionItemUI*> m_unstoredCities;
    int m_coinsLaunched = 0;

    std::vector<engine::TimerHandle> m_vSchedulers;
    bool m_iPanelBgMoving = false;
    bool m_bDidEnter = false;
    bool m_bTouchTaken = false;
    std::optional<int> m_shownBarIndex;
    std::vector<BeRobedMsg> m_hbMsgs;
};
