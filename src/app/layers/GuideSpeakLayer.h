// The guide speech layer: a speech box with the speaker's portrait and name and one line of text
// that types itself out, optionally over a dimmed screen with a lit hole and a coloured frame
// around one target (a node of the offered screen or a point of the battle map). It covers the
// screen above the dialogs, pauses the running scene and takes every touch: the first tap shows
// the whole text, the next ends the step. It reports before it goes and gives its pause back
// last, so two speech steps in a row keep a battle paused without a gap.
#pragma once

#include "app/GuideManager.h"
#include "app/config/guide_config.h"
#include "app/layers/GuideCommon.h"
#include "engine/core/Node.h"

#include <string>

namespace engine {
class Label;
}

class GuideSpeakLayer : public engine::Layer {
public:
    static constexpr float kTypePace = 0.02f;   ///< one character every so many seconds
    static constexpr float kCloseDelay = 0.1f;  ///< after the closing tap
    /// The name shown when a step has none: the text of this key and ":".
    static constexpr const char* kDefaultSpeakerKey = "gd00001";

    /// Creates the layer (`uiRoot` may be null), adds it to the running scene at ZORDER Speak at
    /// (0, 0) and answers true.
    static bool AddToScene(engine::Node* uiRoot, const config::GuideStep& step,
                           GuideManager::StepTicket ticket);

    GuideSpeakLayer(engine::Node* uiRoot, const config::GuideStep& step,
                    GuideManager::StepTicket ticket);

    void onEnter() override;

    /// The next prefix of `text` from the byte `index` (from 1) on, one UTF-8 character longer
    /// (a byte that starts no character counts as one), and the index after it; nothing once
    /// the index has passed the last byte.
    static std::optional<std::pair<std::string, std::size_t>> GetString(const std::string& text,
                                                                        std::size_t index);

    bool DidStart() const { return m_bDidStart; }
    bool IsShowAll() const { return m_bIsShowAll; }
    bool IsDone() const { return m_bIsDone; }
    /// The speech box (its text label has tag 1), or null when the step has no content.
    engine::Node* GetBox() const { return m_bg.get(); }
    /// What the text label shows now.
    std::string GetShownText() const;
    /// The highlight frame, or null.
    engine::Node* GetFrame() const { return m_frame.get(); }

private:
    void InitUI(engine::Node* uiRoot);
    /// False when the target cannot be found (the box then shows without a highlight).
    bool InitHighLightArea(engine::Node* uiRoot);
    void InitClickArea();
    /// The speech box's bottom edge in the panel for a box whose left edge is `left`: low on
    /// the screen as usual, or high when that covers less of the highlighted target and of
    /// the dialog on top.
    float BoxBottom(float left) const;
    void AddEvents();
    void NextOrClose();
    void StartShowWord();

    config::GuideStep m_guideInfo;
    GuideManager::StepTicket m_ticket;
    std::string m_content;
    std::size_t m_currWorldIndex = 1;
    bool m_bDidStart = false;
    bool m_bIsShowAll = false;
    bool m_bIsDone = false;
    engine::Node* m_panel = nullptr;
    engine::Ptr<engine::Node> m_bg;
    engine::Ptr<engine::Label> m_text;
    engine::Ptr<engine::Node> m_frame;
    guide::ScenePause m_pause;
};
