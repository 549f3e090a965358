/*
 * Shows a server announcement as one wrapped label inside the layout's scroll view. The
 * constructor does all the work: it decodes the text, measures the label, sizes the scroll area to
 * fit and scrolls to the beginning.
 */
#include "app/layers/NoticeDlg.h"

#include "app/utils/LanguageManager.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/net/UrlEncode.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

engine::Ptr<NoticeDlg> NoticeDlg::create(const std::string& noticeStr) {
    return engine::make<NoticeDlg>(noticeStr);
}

std::string NoticeDlg::DecodeNotice(std::string_view noticeStr) {
    // The UTF-8 repair has to come second, because decoding "%" sequences can itself produce bytes
    // that are not valid UTF-8.
    return td::ValidUtf8(engine::formDecode(noticeStr));
}

NoticeDlg::NoticeDlg(const std::string& noticeStr) {
    setName("NoticeDlg");
    LoadUI("NoticeDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    if (auto* yes = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_yes")) {
        td::BtnSetTitle(yes, g_LM().getBy("a00009"));
        setCloseBtn(yes);
    }
    if (auto* title = engine::ui::LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_title")) {
        title->setString(g_LM().getBy("a00244"));
    }
    m_scroll = engine::ui::LayoutLoader::find<engine::ui::ScrollView>(*m_uiRoot, "ScrollView_1");
    td::LabelParams text;
    text.str = DecodeNotice(noticeStr);
    text.size = kFontSize;
    text.dimen = engine::Size{kTextWidth, 0};
    text.align = engine::TextHAlignment::Left;
    text.valign = engine::TextVAlignment::Top;
    m_label = td::CreateLabel2(text);
    if (!m_scroll) {
        return;
    }
    m_scroll->setBounceEnabled(true);
    // With a view 300 high, a label of 800 makes the container 800, while a label of 120 keeps it
    // at 300. Since the label hangs from its top left corner at y = height, short text starts at
    // the top edge too.
    const float height =
        std::max(m_scroll->getContentSize().height, m_label->getContentSize().height);
    m_scroll->setInnerContainerSize({kTextWidth, height});
    m_label->setAnchorPoint({0, 1});
    m_label->setPosition(0, height);
    m_scroll->getInnerContainer()->addChild(m_label);
    m_scroll->jumpToTop();
}
