/*
 * Loads a named layout into a page, with an empty one standing in when loading gives null.
 */
#include "app/layers/activity/ActivityPage.h"

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"

engine::Ptr<engine::Node> ActivityPage::AddLayout(const std::string& layout) {
    engine::Ptr<engine::Node> root = engine::ui::LayoutLoader::load(layout);
    if (!root) {
        root = engine::ui::Layout::create();
    }
    addChild(root);
    return root;
}
