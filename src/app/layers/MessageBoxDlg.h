// The message box: a title, a text or a ready node and its buttons over the dimming mask, above
// everything else (z-order Disconnect). A button's tap calls its callFunc with the box, then
// removes the box. It can pause the whole game while it is up, offer a "do not ask again" check
// box, and close on a touch outside it.
#pragma once

#include "app/layers/BaseDlg.h"
#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <functional>
#include <string>
#include <vector>

class MessageBoxDlg;
namespace engine {
class Scale9Sprite;
}

struct MessageBoxButton {
    std::string text;                                  ///< the caption; empty: none
    std::function<void(MessageBoxDlg& box)> callFunc;  ///< may be empty
};

struct MessageBoxParams {
    std::string title;                     ///< shown when not empty
    std::string content;                   ///< the message, wrapped to the box
    engine::Ptr<engine::Node> contentNode; ///< shown unchanged instead of `content` when set
    std::vector<MessageBoxButton> buttons;
    engine::Size size{454.f, 292.f};
    bool pause = false;  ///< the game stands still while the box is up
    /// Adds the "do not ask again" check box; every tap on it calls this with the box.
    std::function<void(MessageBoxDlg& box)> noPromptCallFunc;
    bool noModal = false;  ///< a touch that starts outside the box closes it
    /// The box sits above the scenes and stays through scene changes until it is answered
    /// (the request layer's offers, a battle result's way out); its buttons may then refer to
    /// nothing of the scene it was shown on.
    bool aboveScenes = false;
};
using MessageBoxData = MessageBoxParams;

class MessageBoxDlg : public BaseDlg {
public:
    static constexpr const char* kBoxImage = "UI/scale9/yijitankuang2.png";
    static constexpr const char* kCheckBoxImage = "UI/common/gouxuankuang.png";
    static constexpr const char* kCheckedImage = "UI/common/gouxuan.png";
    static constexpr float kButtonTop = 110;  ///< the buttons' top edge in the box

    static engine::Ptr<MessageBoxDlg> create(MessageBoxParams params);
    explicit MessageBoxDlg(MessageBoxParams params);

    /// Adds the box to the running scene (to the Director's overlay when aboveScenes) at
    /// ZORDER Disconnect; a second Show does nothing.
    void Show();
    /// The tap on button `index` (0 = the first): its callFunc, then the box goes.
    void PressButton(std::size_t index);
    engine::Node* GetButton(std::size_t index) const;
    engine::Scale9Sprite* GetBox() const { return m_bg.get(); }

    const MessageBoxParams& GetData() const { return m_info; }

    /// Pauses the game when the box asks for it, and listens for outside touches.
    void onEnter() override;
    /// Resumes what onEnter paused.
    void onExit() override;

private:
    void build();
    bool closesOnOutsideTouch() const;

    MessageBoxParams m_info;
    engine::Size m_size;
    bool m_bShowing = false;
    bool bPauseGame = false;
    bool m_bPausedGame = false;  ///< this box paused the game and must resume it
    engine::Ptr<engine::Scale9Sprite> m_bg;
    std::vector<engine::Ptr<engine::Node>> m_buttons;
};
