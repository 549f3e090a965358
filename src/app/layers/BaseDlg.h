// The base of every modal dialog: a full-screen layer over a touch-swallowing dimming mask,
// known to the module router and the guide by its module id, owning the custom-event
// listeners it registers, able to add the common top bar (stamina, gold, diamonds), fitting a
// 1136 x 640 layout to the screen, taking the router's entry selection and guide node path,
// and closing with a sequence that reports to the router and to the guide.
#pragma once

#include "app/utils/constants/UiEnums.h"
#include "engine/core/Node.h"
#include "engine/event/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class MaskLayer;
class RollNumberLabel;
namespace engine {
class Label;
namespace ui {
class Button;
class Widget;
}  // namespace ui
}  // namespace engine

/// A path to the node that gets the pointing finger: a child tag (number) or a node name
/// searched in the subtree (text), step by step from the dialog's layout root.
using GuideNodePath = std::vector<std::variant<int, std::string>>;

/// The layout `file` sized to the screen, after its layout pass; an empty widget when it cannot
/// be loaded (the loader logs why), so that a window still builds.
engine::Ptr<engine::ui::Widget> LoadScreenLayout(const std::string& file);

/// A window's own custom-event listeners, registered at priority 1 and removed together (with
/// every listener bound to the window node) when the window leaves the screen.
struct WindowListeners {
    std::vector<engine::Ptr<engine::EventListenerCustom>> list;

    void add(const std::string& name, std::function<void(engine::EventCustom&)> func);
    void removeAll(engine::Node* window);
};

class BaseDlg : public engine::Layer {
public:
    static constexpr int kMaskZ = -10;
    static constexpr int kRootZ = 1;
    static constexpr int kBarZ = 10;
    static constexpr int kForegroundMaskZ = 10000;
    static constexpr const char* kFingerEffect = "UI_effect/UI_shouzhi_01";
    /// How far the top bar's back arrow reaches over the title plate's left end.
    static constexpr float kTitleInset = 48;
    /// The name of AddCloseTip's label (it lies on the dimmed screen, outside the dialog).
    static constexpr const char* kCloseTipName = "Text_closeTip";

    /// The dimming mask of `alpha` (with the common background picture when `bHaveBg`).
    explicit BaseDlg(std::uint8_t alpha = 200, bool bHaveBg = false);

    /// Registers the wealth, item and CLOSE_MODULE listeners. Overrides call this first.
    void onEnter() override;
    /// Removes every listener of AddCustomEvent and every listener bound to the dialog.
    void onExit() override;

    /// An invisible mask over everything (z 10000) while an entry animation runs.
    void CreateForgroundMask();
    void RemoveForgroundMask();
    void SetBg(const std::string& file);
    void CreateMaskLayer(std::uint8_t alpha, bool bHaveBg);
    /// A listener of the named event at priority 1, removed again by onExit.
    void AddCustomEvent(const std::string& name, std::function<void(engine::EventCustom&)> func);
    /// Stores each argument that is given; the router calls it right after construction.
    virtual void SetEnterSubIndex(std::optional<std::vector<int>> vSubIndex,
                                  std::optional<GuideNodePath> vGuideNodePath = {});
    /// Shows the pointing finger on the node the guide node path leads to, if any.
    void CheckGuideNode();
    /// The looping pointing finger at the middle of `node`, in its red point's place; false when
    /// the finger cannot be loaded.
    static bool PointFinger(engine::Node* node, float scale = 1);
    void SetUseAnim(bool useAnim) { m_useAnim = useAnim; }
    /// Leaves the router's list, then (after the shrink with m_useAnim) reports GUIDE_FINISHED
    /// with its module id and goes; without an id it reports with an empty payload, or nothing
    /// after the shrink. A dialog that is closing already ignores further calls.
    virtual void close();
    /// Wires the button to close, with its pressed zoom.
    void setCloseBtn(engine::ui::Button* btn);
    /// Closes the dialog `delay` s after a touch begins outside `panel` (its whole box), unless
    /// `busy` answers true then (a request or an animation that must finish). The touch itself
    /// is not claimed, so it still reaches what it landed on. A null panel: every touch is
    /// outside. Call it from onEnter (the listener is bound to the dialog).
    void CloseOnOutsideTouch(engine::Node* panel, float delay = 0.1f,
                             std::function<bool()> busy = {});
    /// Feeds the buttons on `panel` (buttons that take no touches of their own) through one
    /// swallowing listener: a touch outside the panel (or with no panel) closes the dialog a
    /// frame later; one that begins on the button `buttonAt` finds presses it, and its end taps
    /// it when it ends on the same button (else the press is cancelled). Call it from onEnter.
    void FeedPanelButtons(engine::Node* panel,
                          std::function<engine::ui::Button*(engine::Vec2 world)> buttonAt);
    /// The fading "tap outside to close" hint at the bottom of the layout.
    void AddCloseTip();
    void SetTitle(const std::string& str, float paddingTop = 30);
    /// The 0.6 s bounce of popView(dialog, true); the dialog then closes with the shrink.
    virtual void enterAnim();
    void PlayTopBarAni();
    /// Loads the layout as m_uiRoot at z 1, sized to the screen; with `bAddBar` adds the top
    /// bar and fits the root below it (without, the subclass fits it).
    void LoadUI(const std::string& file, td::UIPosHorizontal horType = td::UIPosHorizontal::Center,
                td::UIPosVertical verType = td::UIPosVertical::Center, bool bAddBar = false);
    void AddCommonBar();
    /// The top bar's counters follow the wealth. Overrides call this first.
    virtual void OnWealthChanged();
    virtual void OnItemUpdate() {}
    /// Fits a 1136 x 640 layout root to the screen (below the top bar when there is one).
    void setAutoScale(engine::Node* root, td::UIPosHorizontal uiPosHorizontal,
                      td::UIPosVertical uiPosVertical);
    /// Offers the dialog to the running guide step.
    void CheckGuide();

    std::optional<td::UIModule> GetUIId() const { return m_uiId; }
    engine::Node* GetUIRoot() const { return m_uiRoot.get(); }
    float GetScale() const { return m_scale; }
    bool HaveBar() const { return m_bHaveBar; }
    bool IsClosing() const { return m_bClosing; }
    const std::vector<int>& GetEnterSubIndex() const { return m_vEnterSubIndex; }
    const GuideNodePath& GetGuideNodePath() const { return m_vGuideNodePath; }
    MaskLayer* GetMaskLayer() const { return m_maskLayer.get(); }
    MaskLayer* GetForgroundMask() const { return m_forgroundMaskLayer.get(); }

protected:
    /// Removes the dialog (GUIDE_FINISHED first when it has an id).
    void finishClose();

    bool m_bHaveBar = false;
    bool m_useAnim = false;
    std::optional<td::UIModule> m_uiId;
    float m_scale = 1;
    WindowListeners m_vCustomListeners;
    std::vector<int> m_vEnterSubIndex;
    GuideNodePath m_vGuideNodePath;

    engine::Ptr<MaskLayer> m_maskLayer;
    engine::Ptr<MaskLayer> m_forgroundMaskLayer;
    engine::Ptr<engine::Node> m_uiRoot;
    engine::Ptr<engine::Node> m_titleBg;
    engine::Ptr<engine::Label> m_labelStamina;
    engine::Ptr<RollNumberLabel> m_labelGold;
    engine::Ptr<RollNumberLabel> m_labelDiamond;

private:
    bool m_bClosing = false;
};
