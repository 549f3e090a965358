// The list of one chat channel: lines of differing heights in one column, appended at the
// bottom, the oldest dropped beyond the maximum, the newest kept in view.
#pragma once

#include "app/widgets/EnhanceScrollView.h"

#include <optional>

class ChatScrollView : public EnhanceScrollView {
public:
    static constexpr float kLeftMargin = 15;

    /// A vertical list of `size` on `parent` at z-order 10, standing at `position` by the middle
    /// of its bottom edge, keeping at most `maxCount` lines (none: no limit).
    static engine::Ptr<ChatScrollView> Create(engine::Node* parent, engine::Size size,
                                              engine::Vec2 position,
                                              std::optional<int> maxCount = {});

    void setMax(std::optional<int> count) { m_maxCount = count; }
    /// Adds a line at the end; at the maximum the oldest line goes first, for good.
    void append(const engine::Ptr<engine::Node>& node);
    void relayer() override;

private:
    std::optional<int> m_maxCount;
};
