#include "app/widgets/EditBox.h"

#include "app/utils/UIUtils.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/ui/TextField.h"

#include <algorithm>

namespace {
constexpr float kInnerMargin = 10;
}

engine::Ptr<EditBox> EditBox::create(const EditBoxParams& params) {
    return engine::make<EditBox>(params);
}

EditBox::EditBox(const EditBoxParams& params) {
    setContentSize(params.size);
    setAnchorPoint({0.5f, 0.5f});
    auto frame = engine::Scale9Sprite::create(kFrameImage, {8, 8, 8, 8});
    frame->setContentSize(params.size);
    frame->setAnchorPoint({0, 0});
    addChild(frame, 0);

    m_field = engine::ui::TextField::create(params.placeholder, td::LabelFont(), params.fontSize);
    m_field->setMaxLength(params.maxLength);
    m_field->setPasswordEnabled(params.password);
    m_field->setString(params.text);
    // The whole inner width takes the tap; the text stands in the middle of the frame.
    const float textHeight = std::min(m_field->getContentSize().height, params.size.height);
    m_field->setContentSize({params.size.width - 2 * kInnerMargin, textHeight});
    m_field->setAnchorPoint({0, 0});
    m_field->setPosition(kInnerMargin, (params.size.height - textHeight) / 2);
    addChild(m_field, 1);
}

const std::string& EditBox::getText() const {
    return m_field->getString();
}

void EditBox::setText(const std::string& text) {
    m_field->setString(text);
}
