// The unit card: a small panel a battle HUD shows over the unit the player has selected on the
// map, with its name, career, attack, hit points, attacks per minute, defence and profile, kept
// current every frame. The player's own soldiers (outside arena, guild-war, trial and robbery
// battles) can be sold from it for part of their cost in force. The card follows the unit's
// removal from the battle (ACTOR_REMOVE) and goes with it.
#pragma once

#include "app/layers/BaseDlg.h"
#include "engine/nodes/Scale9Sprite.h"

#include <optional>
#include <string>
#include <vector>

class Actor;
namespace engine {
class Label;
namespace ui {
class Button;
}
}  // namespace engine

class ActorDetailDlg : public engine::Scale9Sprite {
public:
    static constexpr float DlgWidth = 400;
    static constexpr float DlgHeight = 230;

    static engine::Ptr<ActorDetailDlg> create();
    ActorDetailDlg();

    /// Binds the card to the unit of `tag` (either side) and fills it. False (logged) when no
    /// unit has that tag: the card stays empty and is not to be shown.
    bool SetData(int tag);
    /// A HUD's answer to SHOW_ACTOR_DETAIL {tag}: removes the card `held`, and for a tag other
    /// than -1 whose unit exists puts a new card (the HUD hooks' stand-in when one is set), at
    /// the UI scale, into `root` at `zOrder` and holds it.
    static void Replace(engine::Ptr<engine::Node>& held, engine::Node* root,
                        const std::string& payload, int zOrder = 2);
    /// Own soldiers outside arena, guild-war, trial and robbery battles.
    static bool CanSell(const Actor& unit);
    /// ceil(0.5 x cost x (hp / maxHp)^1.5): the force a sale gives back.
    static double SellRefund(double cost, double hp, double maxHp);
    /// The attacks per minute shown for an attack interval; none for an interval of 0 or less.
    static std::optional<int> AttacksPerMinute(double interval);
    /// The profile's lines: the first two "#" pieces, or the whole text without "#".
    static std::string ProfileText(const std::string& profile);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    /// The release on the sell button: refund, death, ACTOR_DIED, and the card goes.
    void OnSell();

    // ---- what tests and tools look at -----------------------------------------------------------
    int GetTag() const { return m_tag; }
    Actor* GetActor() const;
    bool IsSellInUse() const { return m_bSellInUse; }
    engine::ui::Button* GetSellButton() const { return m_sellBtn.get(); }
    engine::Label* GetNameLabel() const { return m_name.get(); }
    engine::Label* GetAttackLabel() const { return m_attack.get(); }
    engine::Label* GetHpLabel() const { return m_hp.get(); }
    engine::Label* GetSpeedLabel() const { return m_speed.get(); }
    engine::Label* GetDefenseLabel() const { return m_defense.get(); }
    engine::Label* GetProfileLabel() const { return m_profile.get(); }
    engine::Node* GetCareerIcon() const { return m_careerIcon.get(); }
    /// The card's centre in screen points, taken once when it was bound.
    engine::Vec2 GetScreenPos() const { return m_screenPos; }

private:
    void _RefreshValues(const Actor& unit);
    void _RefreshSellButton(const Actor& unit);
    void _Forget();

    int m_tag = -1;
    bool m_bBound = false;
    bool m_bSellInUse = true;
    engine::Vec2 m_screenPos;
    WindowListeners m_listeners;
    engine::Ptr<engine::Label> m_name;
    engine::Ptr<engine::Label> m_attack;
    engine::Ptr<engine::Label> m_hp;
    engine::Ptr<engine::Label> m_speed;
    engine::Ptr<engine::Label> m_defense;
    engine::Ptr<engine::Label> m_profile;
    engine::Ptr<engine::Node> m_careerIcon;
    engine::Ptr<engine::ui::Button> m_sellBtn;
};
