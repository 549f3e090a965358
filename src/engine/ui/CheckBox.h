// CheckBox: a touchable box picture with a cross (tick) picture shown while selected. Each
// click toggles the state and tells the listener.
#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
}

namespace engine::ui {

class CheckBox : public Widget {
public:
    using SelectCallback = std::function<void(CheckBox*, bool selected)>;

    CheckBox();
    static Ptr<CheckBox> create(const std::string& box, const std::string& cross);

    void loadTextures(const std::string& box, const std::string& cross);
    /// Changes the state without telling the listener.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void addEventListener(SelectCallback callback) { m_selectCallback = std::move(callback); }

    void touchEnded(const Vec2& worldPoint) override;

protected:
    void onBrightStateChanged() override;

private:
    Ptr<Sprite> m_box;
    Ptr<Sprite> m_cross;
    bool m_selected = false;
    SelectCallback m_selectCallback;
};

}  // namespace engine::ui
