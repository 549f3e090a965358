// The strong guide layer: leads the player to one control of an open screen or one point of the
// battle map while nothing else can be touched. A full-screen layer on the running scene (above
// the dialogs) that pauses the scene while shown; a touch inside the target area goes through
// to what lies under it, others are swallowed. The step ends when the screen reports the guided
// action (GUIDE_FINISHED with the step's module id) or, with needCallback false, on the tap in
// the area itself. Styles: 1 finger on the target, 2 an empty tap catcher, 3 text bubbles,
// 4 a finger sliding to a destination.
//
// The finger and the slide hold input only while their target can be touched (see
// guide::CanBeTouched): every frame the layer looks the target up again and follows it; while
// the target is hidden, scaled to nothing, off the screen or under a dialog, the layer waits with
// its finger hidden, the scene's pause and the single-button restriction given back and every
// touch let through. A target that cannot be touched for kGiveUpSeconds in a row ends the step
// with a log line; a screen that leaves takes the layer with it and the step waits for the next
// offer. A battle-map point near the screen's edges (under the HUD's bars) is panned to the middle
// of the view first.
#pragma once

#include "app/GuideManager.h"
#include "app/config/guide_config.h"
#include "app/layers/GuideCommon.h"
#include "engine/core/Node.h"
#include "engine/event/Event.h"

#include <optional>
#include <string>

class GuideLayer : public engine::Layer {
public:
    enum class UIGuideType { Arrow = 1, Empty = 2, Bubble = 3, Slide = 4 };

    static constexpr const char* kFinger = "UI_effect/UI_shouzhi_01";
    static constexpr const char* kTrail = "Effect/guiji_01.plist";
    /// A bubble step without callback closes by itself after this long.
    static constexpr float kBubbleTimeout = 5;
    /// Seconds in a row a target may not be touchable before its step ends.
    static constexpr float kGiveUpSeconds = 30;

    /// Builds the layer for the offered root; when the target was found, adds it to the running
    /// scene at ZORDER Guide and answers true, else adds nothing and answers false.
    static bool AddToNode(engine::Node* uiRoot, const config::GuideStep& step,
                          GuideManager::StepTicket ticket);

    GuideLayer(engine::Node* uiRoot, const config::GuideStep& step,
               GuideManager::StepTicket ticket);

    void onEnter() override;
    void onExit() override;

    bool IsInitSuccess() const { return m_bIsInitSuccess; }
    bool IsDone() const { return m_bIsDone; }
    UIGuideType GetType() const { return m_eType; }
    /// The touch area in screen coordinates (the whole screen for the empty and bubble styles).
    engine::Rect GetTouchArea() const;
    /// The finger (or, for the bubble style, the last bubble); null when none is shown.
    engine::Node* GetArrow() const { return m_arrow.get(); }
    /// Ends the step (only the first call acts).
    void Close();
    /// The target can be touched now: the layer holds input (the scene paused, other touches
    /// swallowed). The bubbles and the empty catcher hold from the start.
    bool IsHolding() const { return m_bHolding; }
    /// The step's target as a person reads it: "\"SoldierBtn_2\" path 1", "map point (1050, 550)".
    std::string DescribeTarget() const;

private:
    /// Looks the target up again: follows it while it can be touched (holding), else waits,
    /// `dt` seconds more; ends the step when it has waited kGiveUpSeconds.
    void Follow(float dt);
    /// Puts the touch area and the finger on the target's screen place.
    void Place(engine::Vec2 onScreen, engine::Size size);
    void Hold();
    void Wait();
    /// A map point near the screen's edges, where the battle HUD's bars lie, is panned to.
    void BringMapPointIntoView();
    void InitUI(engine::Node* uiRoot);
    void InitBubble(engine::Node* uiRoot);
    void InitEmpty();
    void InitClickArea(engine::Node* uiRoot);
    void StartSlide(engine::Vec2 from, engine::Vec2 to);
    void AddEvents();

    config::GuideStep m_guideInfo;
    GuideManager::StepTicket m_ticket;
    UIGuideType m_eType = UIGuideType::Arrow;
    bool m_bNeedCallback = true;
    bool m_bSwallowAll = false;
    bool m_bIsDone = false;
    bool m_bIsInitSuccess = true;
    bool m_bHolding = false;
    float m_waited = 0;                    ///< seconds in a row the target could not be touched
    engine::WeakPtr<engine::Node> m_root;  ///< the offered screen
    engine::Vec2 m_pos;
    engine::Size m_size;
    engine::Node* m_panel = nullptr;
    engine::Ptr<engine::Node> m_scale9Spri;  ///< the invisible touch area
    engine::Ptr<engine::Node> m_arrow;
    guide::ScenePause m_pause;
    engine::Ptr<engine::EventListenerCustom> m_finishedListener;
};
