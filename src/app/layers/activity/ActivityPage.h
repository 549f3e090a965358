// What the activity dialog requires of every page: it is made from its activity's entry, it is a
// node that the dialog puts on its background, it is shown and hidden only through its
// visibility (a hidden page takes no touches), and it lives until the dialog leaves the screen:
// its onEnter runs when the dialog first adds it, its onExit when the dialog goes.
#pragma once

#include "app/ActivityDataManager.h"
#include "engine/core/Node.h"

#include <string>
#include <utility>

class ActivityPage : public engine::Node {
public:
    /// Every page's area on the dialog's background.
    static constexpr float kWidth = 670;
    static constexpr float kHeight = 500;

    explicit ActivityPage(ActivityEntry entry) : m_entry(std::move(entry)) {
        setContentSize({kWidth, kHeight});
    }
    const ActivityEntry& GetEntry() const { return m_entry; }

protected:
    /// The page's layout `layout` (an empty layout when it cannot be loaded), added to the page.
    engine::Ptr<engine::Node> AddLayout(const std::string& layout);

    ActivityEntry m_entry;
};
