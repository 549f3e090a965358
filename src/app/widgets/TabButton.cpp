/*
 * Keeps one tab of a group selected and switches the looks when the selection moves. create builds
 * the group, starts the initial animations if there are any, has wire add labels and click
 * handlers, and selects the starting tab one frame later. Taps and that first selection both go
 * through changeCount, which asks the tab's callback, updates the indices and has showLook redraw
 * the old and the new tab. With start animations, the first selection can come before wire, so
 * wire and showLook each cope with the other not having run. Tab indices count from 1, and 0 means
 * none selected yet.
 */
#include "app/widgets/TabButton.h"

#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Widget.h"

namespace {

engine::Ptr<engine::ui::RichText> tabLabel(const std::string& text, std::optional<engine::Color3B> color,
                                           float size, const std::string& icon, float iconScale) {
    std::vector<td::RichItem> items;
    if (!text.empty()) {
        td::RichItem title;
        title.str = text;
        title.color = color.value_or(td::WHITE);
        title.size = size;
        items.push_back(title);
    }
    if (!icon.empty()) {
        td::RichItem picture;
        picture.type = 2;
        picture.file = icon;
        picture.scale = iconScale;
        items.push_back(picture);
    }
    auto label = td::RichText(items);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

// textPos is a fraction of the widget's size: {0.5, 0.5} on a 200 by 60 tab gives (100, 30). The
// result goes stale when the widget is resized, so callers place the labels again after changing
// the size.
void placeLabel(engine::Node& label, const engine::Node& widget, engine::Vec2 textPos) {
    const engine::Size& size = widget.getContentSize();
    label.setPosition(size.width * textPos.x, size.height * textPos.y);
}

}  // namespace

engine::SkeletonNode* AddTabEffect(engine::ui::Widget* tab, bool first) {
    td::UIEffectOptions loop;
    loop.ani = first ? "animation_02" : "animation_01";
    loop.loop = true;
    loop.zorder = -1;
    engine::Ptr<engine::Node> node = td::CreateUIEffect(tab, "UI_effect/UI_tujiananniu_01", loop);
    return node ? dynamic_cast<engine::SkeletonNode*>(node.get()) : nullptr;
}

// The values follow the field order of TabSkeletonInfo: 01 and 02 are the normal and focused start
// animations, 03 plays when a tab is selected and 04 when it loses the selection.
TabSkeletonInfo TabEffectAnimations(float initTime) {
    return {"animation_01", "animation_02", "animation_03", "animation_04", initTime};
}

std::shared_ptr<TabButton> TabButton::create(std::vector<TabButtonEntry> entries,
                                             TabButtonInfo info) {
    auto group = std::make_shared<TabButton>(std::move(entries), std::move(info));
    // The timers below hold the group weakly, so they do not keep it alive. Until wire has run, no
    // tab handler holds it either, and the caller must keep the returned pointer.
    std::weak_ptr<TabButton> weak = group;
    if (const auto& skeleton = group->m_info.skeletonInfo) {
        for (std::size_t i = 0; i < group->m_tabs.size(); ++i) {
            if (engine::SkeletonNode* node = group->m_tabs[i].entry.skeleton) {
                const bool first = static_cast<int>(i + 1) == group->m_info.autoSelectIndex;
                node->playAnimation(first ? skeleton->focusInit : skeleton->normalInit, false);
            }
        }
        // The delay belongs to the first tab's node: it goes when that node has gone.
        engine::SkeletonNode* first =
            group->m_tabs.empty() ? nullptr : group->m_tabs.front().entry.skeleton;
        // In this mode the first tab needs a skeleton node, since that node runs the timer that
        // wires all the tabs.
        if (first) {
            first->scheduleOnce(
                [weak] {
                    if (auto self = weak.lock()) {
                        self->wire();
                    }
                },
                skeleton->initTime, "tabWire");
        }
    } else {
        group->wire();
    }
    // Waiting a frame lets create return first, so the caller already has the group when the tab's
    // callback runs.
    group->m_firstSelection = engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [weak] {
            if (auto self = weak.lock()) {
                // The timer has fired, so the destructor has nothing left to unschedule.
                self->m_firstSelection = {};
                self->changeCount(self->m_info.autoSelectIndex);
                // Set after the first selection, so showLook does not play the focus animation
                // over the start animation that already shows the tab focused.
                self->m_initDone = true;
            }
        },
        engine::Scheduler::kNextFrame);
    return group;
}

// Groups are made through create: changeCount and wire call shared_from_this, which needs a
// shared_ptr as owner.
TabButton::TabButton(std::vector<TabButtonEntry> entries, TabButtonInfo info)
    : m_info(std::move(info)) {
    // Values below 1 become 1. One above the number of tabs is kept, and changeCount then ignores
    // it, leaving no tab selected.
    if (m_info.autoSelectIndex < 1) {
        m_info.autoSelectIndex = 1;
    }
    for (TabButtonEntry& entry : entries) {
        Tab tab;
        // The group refers to the nodes weakly. The widgets' click handlers hold the group, so
        // strong pointers here would form a cycle that keeps both alive.
        tab.widget = entry.tab ? entry.tab->getPtr() : engine::Ptr<engine::Node>();
        tab.skeleton = entry.skeleton ? entry.skeleton->getPtr() : engine::Ptr<engine::Node>();
        tab.entry = std::move(entry);
        m_tabs.push_back(std::move(tab));
    }
}

TabButton::~TabButton() {
    if (m_firstSelection.valid()) {
        if (engine::Director* director = engine::Director::getInstance()) {
            director->getScheduler()->unschedule(m_firstSelection);
        }
    }
}

// Index 0 gives null, which lets changeCount ask for the current tab before any has been selected.
TabButton::Tab* TabButton::tabAt(int index) {
    if (index < 1 || index > static_cast<int>(m_tabs.size())) {
        return nullptr;
    }
    return &m_tabs[static_cast<std::size_t>(index - 1)];
}

void TabButton::wire() {
    const engine::Color3B normalColor = m_info.normalTextColor.value_or(td::WHITE);
    const engine::Color3B highColor = m_info.highTextColor.value_or(normalColor);
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        Tab& tab = m_tabs[i];
        auto* widget = dynamic_cast<engine::ui::Widget*>(tab.widget.lock().get());
        if (!widget) {
            continue;
        }
        const int index = static_cast<int>(i + 1);
        widget->setTouchEnabled(true);
        // The tabs' handler holds the group: it lives as long as its tabs.
        std::shared_ptr<TabButton> self = shared_from_this();
        widget->addClickEventListener([self, index](engine::ui::Widget*) {
            if (self->m_enabled) {
                self->changeCount(index);
            }
        });
        const TabButtonEntry& entry = tab.entry;
        tab.normalLabel = tabLabel(entry.text, normalColor, m_info.textSize, entry.normalIconFile,
                                   entry.iconScale);
        tab.highLabel =
            tabLabel(entry.text, highColor, m_info.textSize, entry.highIconFile, entry.iconScale);
        widget->addChild(tab.normalLabel, 1);
        widget->addChild(tab.highLabel, 1);
        const bool first = index == m_info.autoSelectIndex;
        if (first && entry.highImageSize) {
            widget->setContentSize(*entry.highImageSize);
        }
        // If a selection was made before wiring, its index decides which label shows; otherwise
        // the tab about to be selected gets the highlighted one.
        const bool selected = m_curIndex != 0 ? index == m_curIndex : first;
        tab.normalLabel->setVisible(!selected);
        tab.highLabel->setVisible(selected);
        // Placed after the resize above, because the position is computed from the widget's size.
        placeLabel(*tab.normalLabel, *widget, m_info.textPos);
        placeLabel(*tab.highLabel, *widget, m_info.textPos);
    }
    m_wired = true;
}

void TabButton::showLook(Tab& tab, bool selected) {
    engine::Ptr<engine::Node> node = tab.widget.lock();
    if (!node) {
        return;
    }
    const TabButtonEntry& entry = tab.entry;
    if (m_info.skeletonInfo) {
        if (const auto& size = selected ? entry.highImageSize : entry.normalImageSize) {
            node->setContentSize(*size);
        }
        auto skeleton = std::dynamic_pointer_cast<engine::SkeletonNode>(tab.skeleton.lock());
        // A deselected tab plays its animation at any time, a selected one only after the first
        // selection is done.
        if (skeleton && (!selected || m_initDone)) {
            skeleton->playAnimation(selected ? m_info.skeletonInfo->toFocus
                                             : m_info.skeletonInfo->toNormal,
                                    false);
        }
    } else if (auto* image = dynamic_cast<engine::ui::ImageView*>(node.get())) {
        const std::string& file = selected ? entry.highImageFile : entry.normalImageFile;
        // An empty file name leaves the picture as it is.
        if (!file.empty()) {
            image->loadTexture(file);
        }
    }
    // The labels are null until wire has made them; wire then picks the visible one from
    // m_curIndex.
    if (tab.normalLabel && tab.highLabel) {
        tab.normalLabel->setVisible(!selected);
        tab.highLabel->setVisible(selected);
        placeLabel(*tab.normalLabel, *node, m_info.textPos);
        placeLabel(*tab.highLabel, *node, m_info.textPos);
    }
}

void TabButton::changeCount(int index) {
    if (index == m_curIndex) {
        return;
    }
    Tab* next = tabAt(index);
    if (!next) {
        return;
    }
    auto keep = shared_from_this();  // a callback may drop the dialog that holds the group
    // The callback runs before anything changes, so getCurTableCount still returns the old tab
    // inside it and a refusal needs no undoing. An empty callback or an empty result compares
    // unequal to false and lets the switch go on.
    if (next->entry.callfunc && next->entry.callfunc(index) == std::optional<bool>(false)) {
        return;
    }
    if (Tab* current = tabAt(m_curIndex)) {
        showLook(*current, false);
    }
    // The first selection has no predecessor and records itself: selecting 1 gives last 1 and
    // current 1, then a tap on 3 gives last 1 and current 3.
    m_lastIndex = m_curIndex != 0 ? m_curIndex : index;
    m_curIndex = index;
    showLook(*tabAt(index), true);
}

// Labels are children of their tab widgets and so follow them; tabs already destroyed are skipped.
void TabButton::setVisible(bool visible) {
    for (Tab& tab : m_tabs) {
        if (engine::Ptr<engine::Node> node = tab.widget.lock()) {
            node->setVisible(visible);
        }
    }
}

engine::ui::RichText* TabButton::GetNormalLabel(int index) const {
    if (index < 1 || index > static_cast<int>(m_tabs.size())) {
        return nullptr;
    }
    return m_tabs[static_cast<std::size_t>(index - 1)].normalLabel.get();
}

engine::ui::RichText* TabButton::GetHighLabel(int index) const {
    if (index < 1 || index > static_cast<int>(m_tabs.size())) {
        return nullptr;
    }
    return m_tabs[static_cast<std::size_t>(index - 1)].highLabel.get();
}
