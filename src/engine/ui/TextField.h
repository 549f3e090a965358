// TextField: a one-line text entry. A tap attaches it to the keyboard (SDL text input);
// typed text arrives through handleSdlEvent, which the window's event loop calls for every
// SDL event. Placeholder shown while empty, a maximum length in characters, password mode.
#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

union SDL_Event;

namespace engine {
class Label;
}

namespace engine::ui {

class TextField : public Widget {
public:
    enum class EventType { Attach, Detach, Insert, Delete };
    using EventCallback = std::function<void(TextField*, EventType)>;
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    TextField();
    ~TextField() override;
    static Ptr<TextField> create(const std::string& placeholder = {},
                                 const std::string& fontFile = kDefaultFont, float fontSize = 20.f);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceHolderColor(const Color4B& color);
    void setTextColor(const Color4B& color);
    void setFontName(const std::string& fontFile);
    void setFontSize(float size);
    /// At most `length` characters (UTF-8 code points); 0 means no limit. Longer input is cut.
    void setMaxLength(int length);
    int getMaxLength() const { return m_maxLength; }
    /// Shows one `passwordChar` per character instead of the text.
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return m_password; }
    void setPasswordStyleText(const std::string& passwordChar);

    /// Typed text (UTF-8) at the end, cut at the maximum length.
    void insertText(const std::string& text);
    void deleteBackward();
    /// Starts or stops keyboard input into this field.
    void attachWithIME();
    void detachWithIME();
    bool isAttached() const;
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    /// Feeds an SDL event to the attached field: text input, backspace, enter (detaches).
    /// Returns whether a field used it.
    static bool handleSdlEvent(const SDL_Event& event);

    void touchEnded(const Vec2& worldPoint) override;
    void onExit() override;

private:
    void refresh();
    void fire(EventType type);

    std::string m_text;
    std::string m_placeholder;
    std::string m_passwordChar = "*";
    Color4B m_textColor = Color4B::WHITE;
    Color4B m_placeholderColor{160, 160, 160, 255};
    int m_maxLength = 0;
    bool m_password = false;
    Ptr<Label> m_label;
    EventCallback m_eventCallback;
};

}  // namespace engine::ui
