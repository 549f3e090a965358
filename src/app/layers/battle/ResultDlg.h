// The frame every battle result dialog shares: a dialog over the paused battle that takes every
// touch, plays its sound and its skeletal entry effect ("animation_01" once, then
// "animation_02" looped), becomes ready, and leaves the battle once, by ExitGame with the module
// the home scene reopens.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/utils/constants/UiEnums.h"

#include <functional>
#include <optional>
#include <string>

namespace native {
class SkeletonUnit;
}

class ResultDlg : public BaseDlg {
public:
    /// The sound and the entry effects of the results of a fight against others (the arena,
    /// the guild war, the trial tower).
    static constexpr int kVersusSound = 60;
    static constexpr const char* kVersusWinEffect = "UI_effect/UI_shilianshengli_01";
    static constexpr const char* kVersusLoseEffect = "UI_effect/UI_shilianshibai_01";

    /// One row of the hints after a lost fight: where the army can be strengthened.
    struct FailHint {
        const char* text;
        const char* picture;  ///< under "UI/battle/fightover/"
        td::UIModule module;
    };

    /// `leaveTo`: the module the first tap once ready leaves for (none: the home scene alone).
    explicit ResultDlg(std::optional<td::UIModule> leaveTo);

    /// Claims every touch that nothing above takes; a release calls OnTap.
    void onEnter() override;

    /// The first tap once ready leaves the battle; any other does nothing.
    virtual void OnTap();

    bool IsReady() const { return m_bReady; }
    bool HasLeft() const { return m_bLeft; }
    std::optional<td::UIModule> GetLeaveModule() const { return m_leaveTo; }

    /// Stops the music and every sound, then plays the sound once.
    static void PlayResultSound(int soundId);
    /// Plays the skeleton `file` in `parent` at `pos`: "animation_01" once, then "animation_02"
    /// looped; `onFirst` runs when "animation_01" completes (at the next frame when the
    /// skeleton cannot be loaded, so nothing waits for ever). The effect, or null.
    static engine::Ptr<native::SkeletonUnit> PlayEntryEffect(engine::Node* parent,
                                                             const std::string& file,
                                                             engine::Vec2 pos,
                                                             std::function<void()> onFirst,
                                                             int zOrder = 1);

    /// Whether the tables know the id as an item, a gem or a weapon (an award icon can show it).
    static bool IsKnownItem(int itemId);

protected:
    void SetReady() { m_bReady = true; }
    /// The entry: the sound, then the effect at `anchor`'s place on its parent (the layout
    /// without an anchor) at `zOrder`; `done` when its first part has played.
    void PlayEntry(int sound, const std::string& effect, engine::Node* anchor, int zOrder,
                   std::function<void()> done);
    /// The background shows (when there is one) and the dialog is ready.
    void RevealReady(engine::Node* background);
    /// The hint panel "Image_fail" with the hint's text and picture, and "Button_go" (titled
    /// "a00051") calling `onGo`.
    void ShowFailHint(const FailHint& hint, std::function<void()> onGo);
    /// Leaves the battle with `module`, once.
    void Leave(std::optional<td::UIModule> module);

    std::optional<td::UIModule> m_leaveTo;
    bool m_bReady = false;
    bool m_bLeft = false;
};
