// The weak guide layer: a looping hint finger over one control of an open screen, which the
// player may follow or ignore. It neither pauses the scene nor blocks input: the first touch
// anywhere removes it and reports the step, and the touch still reaches what it lands on. The
// hint stays where it was built, also when its target moves or its screen closes.
#pragma once

#include "app/GuideManager.h"
#include "app/config/guide_config.h"
#include "engine/core/Node.h"

class GuideWeakLayer : public engine::Layer {
public:
    static constexpr const char* kFinger = "UI_effect/UI_ruoyindao_01";

    /// Builds the layer for the offered root; when the target was found, adds it to the running
    /// scene at ZORDER Guide and answers true, else adds nothing and answers false.
    static bool AddToNode(engine::Node* uiRoot, const config::GuideStep& step,
                          GuideManager::StepTicket ticket);

    GuideWeakLayer(engine::Node* uiRoot, const config::GuideStep& step,
                   GuideManager::StepTicket ticket);

    void onEnter() override;

    bool IsInitSuccess() const { return m_bIsInitSuccess; }
    bool IsDone() const { return m_bIsDone; }
    /// The hint's point in screen coordinates.
    engine::Vec2 GetHintPoint() const;
    engine::Node* GetFinger() const { return m_finger.get(); }
    /// Ends the hint (only the first call acts).
    void Close();

private:
    void InitUI(engine::Node* uiRoot);
    void InitClickArea(engine::Node* uiRoot);
    void AddEvents();

    config::GuideStep m_guideInfo;
    GuideManager::StepTicket m_ticket;
    bool m_bIsInitSuccess = true;
    bool m_bIsDone = false;
    engine::Node* m_panel = nullptr;
    engine::Vec2 m_pos;
    engine::Size m_size;
    engine::Ptr<engine::Node> m_marker;
    engine::Ptr<engine::Node> m_finger;
};
