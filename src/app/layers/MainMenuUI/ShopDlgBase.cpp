/*
 * Provides the common parts of a shop dialog: price lines, a horizontal item list, tabs, a
 * purchase button, an opening animation and a selection frame. The dialog's own behaviour comes in
 * as callbacks, which these methods attach to widgets found by name in the loaded layout. The
 * layout therefore has to be loaded first, and CreateList has to run before GetItemNode can return
 * an item.
 */
#include "app/layers/MainMenuUI/ShopDlgBase.h"

#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/widgets/EnhanceListView.h"
#include "app/widgets/TabButton.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include <utility>

using engine::ui::LayoutLoader;

// Lays the icon and the labels out from left to right, with x as the running width. An icon 40
// wide at scale 0.5 takes 20 + 4 = 24; labels of 60 and 16 bring x to 100, and the line is shifted
// to -50 to centre it on the parent's origin.
engine::Ptr<engine::Node> ShopPriceLine(const std::string& icon, float scale,
                                        const std::vector<engine::Ptr<engine::Label>>& labels) {
    auto line = engine::Node::create();
    float x = 0;
    if (!icon.empty()) {
        auto sprite = engine::Sprite::create(icon);
        sprite->setScale(scale);
        sprite->setAnchorPoint({0, 0.5f});
        line->addChild(sprite);
        x += sprite->getContentSize().width * scale + 4;
    }
    for (const auto& label : labels) {
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(x, 0);
        line->addChild(label);
        x += label->getContentSize().width;
    }
    line->setPosition(-x / 2, 0);
    return line;
}

engine::Node* ShopDlgBase::node(const std::string& name) const {
    // The result is null while no layout is loaded, so callers test it before use.
    return m_uiRoot ? LayoutLoader::find(*m_uiRoot, name) : nullptr;
}

// Positions count from 1, and one outside the list gives null.
engine::Node* ShopDlgBase::GetItemNode(int index) const {
    if (!m_list || index < 1 || index > int(m_list->getItems().size())) {
        return nullptr;
    }
    return m_list->getItem(static_cast<std::size_t>(index - 1));
}

void ShopDlgBase::PlayEnterAni(std::function<void()> build, const std::string& key) {
    engine::Node* content = node("Panel_content");
    const float middle = content ? content->getContentSize().height / 2 : 285;
    for (const char* name : {"Image_btmBar", "Image_topBar"}) {
        if (engine::Node* bar = node(name)) {
            // The layout position is read before the bar is moved to the middle, because it is the
            // target of the move back.
            const engine::Vec2 place = bar->getPosition();
            bar->setPosition(place.x, middle);
            bar->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kEnterTime, place)));
        }
    }
    // The content is built after a delay instead of at once; the key names this timer.
    scheduleOnce(std::move(build), kBuildDelay, key);
}

void ShopDlgBase::CreateList(const std::string& name, std::function<void(int position)> clicked) {
    engine::Node* area = node("Panel_list");
    // The bounding box of Panel_list is in its parent's coordinates, so the list is added to that
    // same parent to land on the panel's area.
    engine::Node* holder = area && area->getParent() ? area->getParent() : m_uiRoot.get();
    EnhanceListParams params;
    params.direction = engine::ui::ScrollView::Direction::Horizontal;
    params.viewRect = area ? area->getBoundingBox() : engine::Rect{28, 110, 1080, 340};
    params.touchEnabled = true;
    m_list = EnhanceListView::create(params, holder);
    m_list->setName(name);
    m_list->setGravity(engine::ui::ListView::Gravity::CenterVertical);
    m_list->onTouch(
        [clicked = std::move(clicked)](engine::ui::Widget*, const std::string& event, int index) {
            if (event == "clicked") {
                // The list's index starts at 0, while the callback receives a position from 1, as
                // GetItemNode expects.
                clicked(index + 1);
            }
        });
    holder->addChild(m_list, 2);
}

void ShopDlgBase::CreateTabs(const std::vector<std::string>& tabs,
                             const std::vector<std::string>& texts, float textSize,
                             std::function<void(int tab)> chosen) {
    std::vector<TabButtonEntry> entries;
    // The shorter of the two vectors sets the count: three tabs with two texts give two entries.
    for (std::size_t i = 0; i < tabs.size() && i < texts.size(); ++i) {
        TabButtonEntry entry;
        entry.tab = dynamic_cast<engine::ui::Widget*>(node(tabs[i]));
        entry.text = g_LM().getBy(texts[i]);
        entry.normalImageFile = kTabNormal;
        entry.highImageFile = kTabHigh;
        // The callback is copied, not moved, because the following entries need it too.
        entry.callfunc = [chosen](int index) -> std::optional<bool> {
            chosen(index);
            return true;
        };
        entries.push_back(std::move(entry));
    }
    TabButtonInfo info;
    info.textSize = textSize;
    info.normalTextColor = td::WHITE;
    // The value is read here, so m_openTab has to be set before this call to take effect.
    info.autoSelectIndex = m_openTab;
    m_tabs = TabButton::create(std::move(entries), info);
}

void ShopDlgBase::AddPurchaseButton(std::function<void()> purchase) {
    if (auto* buy = dynamic_cast<engine::ui::Button*>(node("Button_purchase"))) {
        td::BtnAddTouch(
            buy, [purchase = std::move(purchase)](engine::ui::Widget*) { purchase(); }, 53,
            td::ButtonEffectType::Long);
    }
}

void ShopDlgBase::ShowSelectFrame(engine::Node& parent, engine::Size size) {
    // Removing the previous frame first keeps a single item framed when the selection moves.
    RemoveSelectFrame();
    m_selectFrame = engine::Scale9Sprite::create(kSelectFrame);
    m_selectFrame->setContentSize(size);
    m_selectFrame->setName("Frame_selected");
    td::AddRelaPos(&parent, m_selectFrame, 5);
}

void ShopDlgBase::RemoveSelectFrame() {
    // The pointer is cleared together with the frame, so a second call does nothing.
    if (m_selectFrame) {
        m_selectFrame->removeFromParent();
        m_selectFrame.reset();
    }
}
