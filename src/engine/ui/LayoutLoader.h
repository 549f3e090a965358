// The layout loader: builds a widget tree from a layout file, res/layouts/NAME.json (the
// format is described in res/layouts/README.md). Dialogs load their layout once per instance
// and find their controls by node name; list rows load one layout per row.
//
// Every load parses the file again and returns a fresh tree that shares nothing with earlier
// loads. A file that cannot be read or parsed, or whose root node is bad, gives one error line
// and nullptr (callers check). A bad node below the root gives one error line naming the file
// and the node; that node (with its children) is left out and the rest loads.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

class LayoutLoader {
public:
    /// Deeper nesting of children than this is refused (the node is skipped).
    static constexpr int kMaxDepth = 64;

    /// Loads "layouts/NAME.json" through the search paths ("res/" first).
    static Ptr<Widget> load(const std::string& name);
    /// Builds from layout text; `fileName` names the source in log lines.
    static Ptr<Widget> loadFromText(const std::string& text, const std::string& fileName);

    /// Gives the root the screen's (visible) size and runs the layout pass, so children with
    /// layout rules follow the new size.
    static void fitToScreen(Widget& root);

    /// The node named `name`: `root` itself or anything below it (depth first), cast to T;
    /// nullptr when there is none or it is not a T.
    template <typename T = Node>
    static T* find(Node& root, const std::string& name) {
        Node* n = root.getName() == name ? &root : root.findChildRecursive(name);
        return dynamic_cast<T*>(n);
    }
};

}  // namespace engine::ui
