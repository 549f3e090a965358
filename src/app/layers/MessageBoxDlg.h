// The message box: a text with up to two buttons over the running scene, above everything else
// (z-order Disconnect). A button's tap calls its callFunc with the box, then removes the box.
#pragma once

#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <functional>
#include <string>
#include <vector>

class MessageBoxDlg;

struct MessageBoxButton {
    std::string text;
    std::function<void(MessageBoxDlg& box)> callFunc;  ///< may be empty
};

struct MessageBoxData {
    std::string content;
    std::vector<MessageBoxButton> buttons;  ///< 0 to 2
    engine::Size size{454.f, 292.f};
};

class MessageBoxDlg : public engine::Layer {
public:
    static engine::Ptr<MessageBoxDlg> create(MessageBoxData data);
    explicit MessageBoxDlg(MessageBoxData data);

    /// Adds the box to the running scene at ZORDER Disconnect; a second Show does nothing.
    void Show();
    /// The tap on button `index` (0 = the first): its callFunc, then the box goes. Taps on the
    /// buttons come here; the box swallows every other touch while shown.
    void PressButton(std::size_t index);
    engine::Node* GetButton(std::size_t index) const;

    const MessageBoxData& GetData() const { return m_data; }

private:
    void build();

    MessageBoxData m_data;
    std::vector<engine::Ptr<engine::Node>> m_buttons;
    bool m_shown = false;
};
