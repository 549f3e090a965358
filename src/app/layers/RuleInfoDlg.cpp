/*
 * Loads the layout, sets the title and lays the text out as one wrapped label, all in the
 * constructor; entering the scene then arms the close on an outside touch. The constructor returns
 * at the first missing node, so the members after it stay null.
 */
#include "app/layers/RuleInfoDlg.h"

#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

engine::Ptr<RuleInfoDlg> RuleInfoDlg::create(RuleInfoData data) {
    return engine::make<RuleInfoDlg>(std::move(data));
}

RuleInfoDlg::RuleInfoDlg(RuleInfoData data) : m_data(std::move(data)) {
    setName("RuleInfoDlg");
    LoadUI("RuleInfo");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bg = engine::ui::LayoutLoader::find(*m_uiRoot, "Image_bg");
    if (!m_bg) {
        return;
    }
    m_title = engine::ui::LayoutLoader::find<engine::ui::Text>(*m_bg, "Text_title");
    if (m_title) {
        m_title->setString(m_data.title);
    }
    m_scrollList = engine::ui::LayoutLoader::find<engine::ui::ScrollView>(*m_bg, "ScrollView");
    if (!m_scrollList) {
        return;
    }
    std::string text = m_data.text;
    std::replace(text.begin(), text.end(), '#', '\n');
    auto label = td::CreateLabel(text, td::WHITE, 18, {}, 1, engine::Size{360, 0});
    const engine::Size view = m_scrollList->getContentSize();
    const float textHeight = label->getContentSize().height;
    label->setAnchorPoint({0.5f, 1.f});
    // The anchor is the top centre, so y is the label's upper edge. In a view 300 high, text 100
    // high gets y = 300 and starts at the view's top, while text 500 high gets y = 500 and reaches
    // down to 0.
    label->setPosition(view.width / 2, std::max(textHeight, view.height));
    m_scrollList->setInnerContainerSize({view.width, textHeight});
    m_scrollList->getInnerContainer()->addChild(label);
}

void RuleInfoDlg::onEnter() {
    BaseDlg::onEnter();
    CloseOnOutsideTouch(m_bg);
}
