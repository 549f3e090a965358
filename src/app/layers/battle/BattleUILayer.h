// The head-up display of every battle that is not an arena, guild-war or trial battle: force and
// population, the six deploy slots or the conveyor, the hero slot (portrait, hit-point bar,
// level, skill buttons, change-hero button), the countdown or the wave counter, the mission
// targets, the resource meter of resource maps, the boss bar and the red base-hit overlay, the
// pause and double-speed buttons, the message bar, the new-enemy and counter-chart buttons,
// the idle hints and the paid clearing of a skill's cool-down. It turns battle events into
// widget updates; the battle scene and the battle widgets reach the player's controls through
// it. Its layout is "BattleUILayer" (the node names bind: guide steps point at them).
//
// The controls that other screens own are created through BattleHudHooks: the deploy buttons,
// the conveyor, the barracks ring menu and the two tip dialogs; a test may stand in for the
// unit card. A hook left empty leaves its slot empty, but for the deploy buttons, the conveyor
// and the ring menu, which are this screen's own then.
#pragma once

#include "app/layers/battle/BattleUIBase.h"
#include "app/utils/constants/BattleEnums.h"
#include "app/utils/constants/GameEnums.h"
#include "engine/core/Node.h"
#include "engine/nodes/Scale9Sprite.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Label;
class ProgressTimer;
namespace ui {
class Button;
class Widget;
}  // namespace ui
}  // namespace engine
namespace google::protobuf {
class Message;
}
struct BattleHeroData;
class HeroButton;
class SkillButton;

/// What the HUD needs of a deploy button in a barracks slot.
class HudDeployButton {
public:
    virtual ~HudDeployButton() = default;
    /// Reads its barracks' state again (built, raised, sold).
    virtual void UpdateSelf() = 0;
    virtual void SetSelected(bool selected) = 0;
    /// A barracks stands there, it is not cooling down, the force covers the cost and the
    /// population is below its limit.
    virtual bool isEnable() const = 0;
};

/// What the HUD needs of the soldier conveyor.
class HudConveyor {
public:
    virtual ~HudConveyor() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

/// Makers of the controls other screens own. Each returns the node to add (null: nothing).
struct BattleHudHooks {
    /// The deploy button of barracks slot 1..6; the node must be a HudDeployButton.
    std::function<engine::Ptr<engine::Node>(int slot)> soldierButton;
    /// The conveyor; the node must be a HudConveyor.
    std::function<engine::Ptr<engine::Node>()> pipeline;
    /// The barracks ring menu of a BUIDING_MENU_EVENT.
    std::function<engine::Ptr<engine::Node>(int index, int bType, int level, int branch)>
        circleMenu;
    /// Stands in for the unit card of the actor `tag` (tests); empty: the real card.
    std::function<engine::Ptr<engine::Node>(int tag)> actorDetail;
    /// The new-enemy dialog: shows itself.
    std::function<void()> showEnemyDesc;
    /// The counter chart (shown with the common pop-up).
    std::function<engine::Ptr<engine::Node>()> restrainDlg;
};

class BattleUILayer : public BattleUIBase {
public:
    /// Seconds the base-hit overlay stays after the last hit.
    static constexpr float kHitEffectTime = 3;
    /// The countdown's last-minute warning starts at this many seconds.
    static constexpr double WARN_TIME = 60;
    /// Seconds after entry before the idle hints start, and their tick.
    static constexpr float kWeakGuideDelay = 5;
    static constexpr float kWeakGuideTick = 3;
    /// Seconds without an operation before a hint is offered.
    static constexpr double kIdleSeconds = 3;
    /// The purchase item of a skill cool-down clear, and the diamonds of each clear.
    static constexpr int kClearCDItem = 9005;
    static constexpr int kClearCDPrice = 10;

    static BattleHudHooks& Hooks();

    static engine::Ptr<BattleUILayer> create();
    BattleUILayer();
    ~BattleUILayer() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // ---- the scene's contract -------------------------------------------------------------------
    void UpdateHeroUI() override;
    void PlayHeroCD(double total, double left) override;
    void StartPipe() override;
    void StopPipe() override;
    void SetTime(double seconds) override;
    void ShowUIMessage(const std::string& text) override;
    void ShowClearCDMsg(int skillId) override;
    void ChangeHero(int index) override;

    // ---- building and events -----------------------------------------------------------------
    void InitUI();
    void CreateHeroUI(std::optional<td::MapType> mapType);
    void InitHeroUI(const BattleHeroData& record);
    void initHeroSkillUI(const BattleHeroData& record);
    void UpdateHeroSkillUI();
    /// UPDATE_HERO: {hide = 0 or 1} selects or deselects the hero button; no payload refreshes
    /// the hero bar.
    void UpdateHero(const std::string& payload);
    void pause() override;

    /// Where the active skills go: plain skills in slots 1 and 2, weapon skills in 3 and 4, in
    /// list order; only hero magic (FixedMagic, RandomMagic) takes a slot.
    struct SkillSlot {
        int slot = 0;
        int skillId = 0;
        bool weapon = false;
    };
    static std::vector<SkillSlot> AssignSkillSlots(
        const std::vector<std::pair<int, td::SkillType>>& skills,
        const std::vector<int>& weaponSkills);

    // ---- hints and the cool-down purchase -------------------------------------------------------
    void BuyBattleItem(int itemId, int num, int customData);
    void BuyBattleItemCallback(const google::protobuf::Message& reply, int itemId, int skillId);
    void WeakGuide();
    /// The guide groups a weak hint may start now (61..66 deploy slots, 67..70 skill slots).
    std::vector<int> WeakGuideCandidates() const;
    void ShowMonsterTip();
    void ShowRestrain();

    // ---- what tests and tools look at -----------------------------------------------------------
    engine::Node* GetPanelTop() const { return m_pPanel_top; }
    engine::Label* GetCoinLabel() const { return m_coinLabel.get(); }
    engine::Label* GetPopuLabel() const { return m_popuLabel.get(); }
    engine::Label* GetTimeLabel() const { return m_timeLabel.get(); }
    engine::Label* GetRoundLabel() const { return m_RoundLabel.get(); }
    engine::Node* GetRoundIcon() const { return m_roundIcon; }
    bool IsWarning() const { return m_bIsWarning; }
    engine::Node* GetHitEffect() const { return m_hitEffect.get(); }
    float GetHitEffectTime() const { return m_showHitEffectTime; }
    engine::ProgressTimer* GetBossBar() const { return m_bossHpBar.get(); }
    engine::ProgressTimer* GetHeroBar() const { return m_heroHPBar.get(); }
    HeroButton* GetHeroButton() const { return m_heroBtn.get(); }
    engine::ui::Button* GetChangeButton() const { return m_changeBtn.get(); }
    /// The hero switch menu while it is open, else null.
    engine::Node* GetHeroMenu() const {
        return m_heroMenu && m_heroMenu->getParent() ? m_heroMenu.get() : nullptr;
    }
    engine::ui::Button* GetAccButton() const { return m_accBtn; }
    engine::ui::Button* GetPauseButton() const { return m_pauseBtn; }
    engine::ui::Button* GetTipButton() const { return m_tipButton; }
    engine::ui::Button* GetRestrainButton() const { return m_btnRestrain; }
    const std::map<int, engine::Ptr<SkillButton>>& GetSkillButtons() const { return m_skillBtns; }
    engine::Node* GetSoldierButton(int slot) const;
    engine::Node* GetPipeline() const { return m_pPipeline.get(); }
    engine::Node* GetCircleMenu() const { return m_circleMenu.get(); }
    engine::Node* GetActorDetail() const { return m_actorDetailDlg.get(); }
    engine::Node* GetResourceMeter() const { return m_resMeter.get(); }
    engine::Node* GetTargetUI() const { return m_targetUI.get(); }
    engine::Node* GetMessageBar() const { return m_msgBg.get(); }
    engine::Label* GetMessageLabel() const { return m_msgLabel.get(); }
    bool IsAcc() const { return m_bIsAcc; }
    bool IsWeakGuideRunning() const { return m_weakGuideScheduler.valid(); }

protected:
    void _AddListeners();
    void _OnResource(const std::string& payload);
    void _OnPopulation(const std::string& payload);
    void _OnBuildingMenu(const std::string& payload);
    void _OnActorDetail(const std::string& payload);
    void _OnBossHp(const std::string& payload);
    void _OnWave(const std::string& payload);
    void _FloatChange(engine::Node* holder, double change);
    void _RemoveHeroSlot();
    void _StartWeakGuide();
    void _StopWeakGuide();
    void _ToggleAcc();
    HudDeployButton* _DeployButton(int slot) const;

    engine::Node* m_pPanel_top = nullptr;
    engine::Node* m_pPanel_bottom_left = nullptr;
    engine::Node* m_pPanel_bottom_right = nullptr;
    engine::Node* m_coinIcon = nullptr;
    engine::Node* m_popuIcon = nullptr;
    engine::Ptr<engine::Label> m_coinLabel;
    engine::Ptr<engine::Label> m_popuLabel;
    std::map<int, engine::Ptr<engine::Node>> m_soldierBtns;
    engine::Ptr<engine::Node> m_pPipeline;
    std::map<int, engine::Ptr<SkillButton>> m_skillBtns;
    engine::Ptr<HeroButton> m_heroBtn;
    engine::Ptr<engine::ProgressTimer> m_heroHPBar;
    engine::Ptr<engine::ui::Button> m_changeBtn;
    engine::Ptr<engine::Node> m_heroMenu;
    engine::Ptr<engine::Node> m_circleMenu;
    engine::Ptr<engine::Node> m_actorDetailDlg;
    engine::Ptr<engine::Label> m_timeLabel;
    engine::Ptr<engine::Label> m_RoundLabel;
    engine::Node* m_roundIcon = nullptr;
    bool m_bIsWarning = false;
    engine::Ptr<engine::Scale9Sprite> m_hitEffect;
    float m_showHitEffectTime = 0;
    engine::Ptr<engine::ProgressTimer> m_bossHpBar;
    bool m_bIsAcc = false;
    engine::ui::Button* m_accBtn = nullptr;
    engine::ui::Button* m_pauseBtn = nullptr;
    engine::Ptr<engine::Node> m_resMeter;
    engine::Ptr<engine::Node> m_targetUI;
    // the hints' part
    engine::Ptr<engine::Scale9Sprite> m_msgBg;
    engine::Ptr<engine::Label> m_msgLabel;
    engine::ui::Button* m_tipButton = nullptr;
    engine::ui::Button* m_btnRestrain = nullptr;
    engine::TimerHandle m_weakGuideScheduler;
    std::optional<std::uint64_t> m_buyHandler;
    std::optional<td::MapType> m_mapType;
    std::optional<td::PlayMode> m_playMode;
};
