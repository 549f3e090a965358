// The skill dialog (module HeroSkill): one of a hero's five skill slots. A closed slot shows the
// skill and the hero level that opens the slot. An open slot also shows the skill's star-up
// ring: one hole per book the current star needs, filled one at a time from the bubble
// PickItemUI, and the evolve button, which raises the skill by one star once every hole is
// filled. Fills and evolutions are server requests whose confirmed replies update the skill
// library; the dialog holds the skill by unique id and reads the library whenever it draws.
#pragma once

#include "app/data/ArmyData.h"
#include "app/layers/MainMenuUI/TwoHalvesDlg.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RequestGuard.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace engine::ui {
class Button;
class RichText;
}  // namespace engine::ui

/// The book bubble over a hole of the ring: the book, "x1" in white when the player holds one
/// (red when not); a tap inside fills the hole (HERO_SKILL_HOLE) or, without a book, shows where
/// books come from. Any touch outside removes it. It swallows every touch while shown.
class PickItemUI : public engine::Layer {
public:
    static constexpr engine::Size kBubbleSize{180, 130};
    static constexpr float kOffset = 120;  ///< right of the hole, in design pixels
    static constexpr const char* kBubble = "UI/scale9/paopaokuang2.png";

    static engine::Ptr<PickItemUI> create(int itemId, engine::Vec2 holePos);
    PickItemUI(int itemId, engine::Vec2 holePos);

    void onEnter() override;
    void OnClicked();
    engine::Node* GetBubble() const { return m_bubble.get(); }

private:
    void Dismiss();

    int m_itemId = 0;
    bool m_bLeaving = false;
    engine::Ptr<engine::Node> m_bubble;
};

class HeroEquipSkillDlg : public TwoHalvesDlg {
public:
    static constexpr float kHoleRadius = 128;
    static constexpr float kSlide = 175;  ///< the left frame's move when the ring comes in
    static constexpr const char* kFillEffect = "UI_effect/UI_jinengjiesuo_01";
    static constexpr const char* kFilledEffect = "UI_effect/UI_jinengjiesuo_02";
    static constexpr const char* kRingEffect = "UI_effect/UI_jinengzhuangshi_01";
    static constexpr const char* kTapMarker = "UI_effect/UI_daidianji_01";

    /// What the hero hub hands over: {skillData = {skillUid, skillId, unlock, unlockLevel}}.
    static engine::Ptr<HeroEquipSkillDlg> create(const engine::Value& data);
    explicit HeroEquipSkillDlg(const engine::Value& data);

    void onEnter() override;
    void onExit() override;
    void OnWealthChanged() override;
    void OnItemUpdate() override;
    /// Also lets a guide group that waits on this dialog go on (GUIDE_CONTINUE).
    void close() override;

    void SetData(const engine::Value& entry);
    void RefreshDetail();
    void RefreshEvoDetail();
    /// (possible, why not) for the library record: the highest star, then a hole still empty.
    std::pair<bool, td::ErrorCode> CheckCanEvo() const;
    void UpdateSkillHole();
    void OnEvoBtnClicked();

    /// The ring's holes of a record: the star shown, the hole count and the book.
    struct Ring {
        int star = 0;
        int holes = 0;
        int book = 0;
        int filled = 0;
    };
    static std::optional<Ring> RingOf(const SkillData& skill);
    /// Where hole `index` (from 1) of `count` lies from the ring's centre: hole 1 at twelve
    /// o'clock, the others clockwise.
    static engine::Vec2 HoleOffset(int index, int count);

    bool HasRing() const { return m_hasRing; }
    bool IsEntryDone() const { return m_bEntryDone; }
    bool IsFilling() const { return m_bFilling; }
    std::int64_t GetSkillUid() const { return m_skillUid; }
    /// The hole a tap fills now, or null (every hole filled, or a fill under way).
    engine::ui::Button* GetTappableHole() const { return m_tappable; }
    engine::Node* GetRing() const;
    engine::ui::RichText* GetDescription() const { return m_desc.get(); }
    engine::Node* GetLockLine() const { return m_lockLine.get(); }

private:
    /// The library record, or the display record of a slot without one.
    std::optional<SkillData> Record() const;
    engine::ui::Button* EvoButton() const;
    void PlayEnterAni();
    void OnEntryDone();
    void SendUpSkillRequest();
    void UpSkillCallback(const engine::Value& cbData);
    void EvoSkillCallback(const engine::Value& cbData);

    std::int64_t m_skillUid = 0;
    int m_skillId = 0;
    bool m_unlock = false;
    std::optional<int> m_unlockLevel;
    bool m_hasRing = false;
    bool m_bEntryDone = false;
    bool m_bFilling = false;
    RequestGuard m_guard;
    engine::Node* m_ringPanel = nullptr;
    engine::ui::Button* m_tappable = nullptr;
    engine::Ptr<engine::ui::RichText> m_desc;
    engine::Ptr<engine::Node> m_lockLine;
    engine::Ptr<engine::Node> m_icon;
    engine::Ptr<engine::Node> m_ringIcon;
};
