// A one-line entry box: an input frame with a text field inside it, the text vertically
// centred. The account boxes of the login road are made of it.
#pragma once

#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <string>

namespace engine::ui {
class TextField;
}

struct EditBoxParams {
    engine::Size size{300, 40};
    float fontSize = 24;
    int maxLength = 18;  ///< characters; 0: no limit
    std::string placeholder;
    bool password = false;  ///< masked input
    std::string text;       ///< what the box starts with
};

class EditBox : public engine::Node {
public:
    static constexpr const char* kFrameImage = "UI/login/shurukuang.png";

    static engine::Ptr<EditBox> create(const EditBoxParams& params);
    explicit EditBox(const EditBoxParams& params);

    engine::ui::TextField* GetField() const { return m_field.get(); }
    const std::string& getText() const;
    void setText(const std::string& text);

private:
    engine::Ptr<engine::ui::TextField> m_field;
};
