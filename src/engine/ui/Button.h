// Button: a touchable picture with normal, pressed and disabled images (each optional but the
// normal one), an optional nine-slice mode, a title child named "title" and a zoom while
// pressed. Clicks come through Widget::addClickEventListener.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Text;

class Button : public Widget {
public:
    static constexpr const char* kTitleName = "title";

    Button();
    static Ptr<Button> create(const std::string& normal = {}, const std::string& pressed = {},
                              const std::string& disabled = {});

    /// Empty names keep no picture for that state (the normal one is shown instead).
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    const std::string& getNormalFile() const { return m_files[0]; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect& capInsets);

    /// The title text, made on first use as the child "title", centred on the button.
    Text* getTitleRenderer();
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);

    /// While pressed, the pictures and the title grow by `zoomScale` (0.1 = 10 %).
    void setPressedActionEnabled(bool enabled) { m_pressedZoom = enabled; }
    bool isPressedActionEnabled() const { return m_pressedZoom; }
    void setZoomScale(float zoomScale) { m_zoomScale = zoomScale; }
    float getZoomScale() const { return m_zoomScale; }

    void setContentSize(const Size& size) override;

protected:
    void onPressStateChanged() override;
    void onBrightStateChanged() override;

private:
    enum State { Normal = 0, Pressed = 1, Disabled = 2 };
    void rebuild();
    void showState();
    Ptr<Node> makeFace(const std::string& file);

    std::string m_files[3];
    Ptr<Node> m_faces[3];
    Ptr<Text> m_title;
    bool m_scale9 = false;
    Rect m_capInsets;
    bool m_pressedZoom = true;
    float m_zoomScale = 0.1f;
};

}  // namespace engine::ui
