// The announcement that came with the server list, in a scrolling text area: shown when the
// login's data has arrived and from the login screen's notice button.
#pragma once

#include "app/layers/BaseDlg.h"

#include <string>
#include <string_view>

namespace engine {
class Label;
namespace ui {
class ScrollView;
}
}  // namespace engine

class NoticeDlg : public BaseDlg {
public:
    static constexpr float kTextWidth = 540;
    static constexpr float kFontSize = 18;

    /// `noticeStr`: the announcement as the server sent it, URL-encoded.
    static engine::Ptr<NoticeDlg> create(const std::string& noticeStr);
    explicit NoticeDlg(const std::string& noticeStr);

    /// The announcement as it is shown: form URL decoding ("+" a blank, "%" and two
    /// hexadecimal digits their byte, any other "%" as typed), then made valid UTF-8.
    static std::string DecodeNotice(std::string_view noticeStr);

    engine::Label* GetTextLabel() const { return m_label.get(); }
    engine::ui::ScrollView* GetScrollView() const { return m_scroll; }

private:
    engine::Ptr<engine::Label> m_label;
    engine::ui::ScrollView* m_scroll = nullptr;
};
