#include "app/widgets/EnhanceListView.h"

#include "engine/nodes/Sprite.h"

namespace {

constexpr float kEdgeTolerance = 0.5f;

bool outside(const engine::Rect& rect, engine::Vec2 point) {
    return point.x < rect.getMinX() - kEdgeTolerance || point.x > rect.getMaxX() + kEdgeTolerance ||
           point.y < rect.getMinY() - kEdgeTolerance || point.y > rect.getMaxY() + kEdgeTolerance;
}

}  // namespace

engine::Ptr<EnhanceListView> EnhanceListView::create(const EnhanceListParams& params,
                                                     engine::Node* root) {
    auto list = engine::make<EnhanceListView>();
    list->m_params = params;
    list->m_root = root ? root->getPtr() : engine::Ptr<engine::Node>();
    list->setDirection(params.direction);
    list->setContentSize(params.viewRect.size);
    list->setPosition(params.viewRect.origin);
    list->setScale(params.scale);
    list->setTouchEnabled(params.touchEnabled);
    EnhanceListView* self = list.get();  // the handler lives in the list itself
    list->addEventListener([self](engine::ui::Widget* sender, const std::string& name, int index) {
        self->onNotification(sender, name, index);
    });
    return list;
}

void EnhanceListView::onNotification(engine::ui::Widget* sender, const std::string& name,
                                     int index) {
    if (m_bArrowShown && m_frontArrow && m_backArrow) {
        // At the end only the way back is left, at the start only the way on.
        if (name == "nextPage") {
            m_frontArrow->setVisible(true);
            m_backArrow->setVisible(false);
        } else if (name == "perPage") {
            m_frontArrow->setVisible(false);
            m_backArrow->setVisible(true);
        } else if (name == "moved") {
            m_frontArrow->setVisible(true);
            m_backArrow->setVisible(true);
        }
    }
    if (m_listener) {
        auto listener = m_listener;
        listener(sender, name, index);
    }
}

void EnhanceListView::reload() {
    refreshView();
    removeArrow();
    const engine::Size inner = getInnerContainerSize();
    const engine::Size view = getContentSize();
    const bool longer = getDirection() == Direction::Horizontal
                            ? inner.width > view.width + kEdgeTolerance
                            : inner.height > view.height + kEdgeTolerance;
    if (longer) {
        createArrow();
    }
}

void EnhanceListView::createArrow() {
    engine::Ptr<engine::Node> root = m_root.lock();
    if (!root) {
        return;
    }
    removeArrow();
    const engine::Rect& r = m_params.viewRect;
    const float sx = getScaleX();
    const float sy = getScaleY();
    m_frontArrow = engine::Sprite::create(kArrowFile);
    m_backArrow = engine::Sprite::create(kArrowFile);
    if (getDirection() == Direction::Horizontal) {
        m_frontArrow->setRotation(-90);
        m_frontArrow->setPosition(r.origin.x - kArrowOffset * sx,
                                  r.origin.y + r.size.height / 2 * sy);
        m_backArrow->setRotation(90);
        m_backArrow->setPosition(r.origin.x + (r.size.width + kArrowOffset) * sx,
                                 r.origin.y + r.size.height / 2 * sy);
    } else {
        m_backArrow->setFlippedY(true);
        m_frontArrow->setPosition(r.origin.x + r.size.width / 2 * sx,
                                  r.origin.y + (r.size.height + kArrowOffset) * sy);
        m_backArrow->setPosition(r.origin.x + r.size.width / 2 * sx, r.origin.y - kArrowOffset * sy);
    }
    m_frontArrow->setVisible(false);  // the list starts at its beginning
    root->addChild(m_frontArrow);
    root->addChild(m_backArrow);
    m_bArrowShown = true;
}

void EnhanceListView::removeArrow() {
    if (m_frontArrow && m_backArrow) {
        m_frontArrow->removeFromParent();
        m_backArrow->removeFromParent();
        m_frontArrow.reset();
        m_backArrow.reset();
    }
    m_bArrowShown = false;
}

void EnhanceListView::checkArrowStatus() {
    if (getItems().empty() || !m_frontArrow || !m_backArrow) {
        return;
    }
    const auto [before, after] = isNeedArrow();
    m_frontArrow->setVisible(before);
    m_backArrow->setVisible(after);
}

engine::Rect EnhanceListView::viewOnScreen() const {
    const engine::Vec2 lo = convertToWorldSpace({0, 0});
    const engine::Vec2 hi = convertToWorldSpace({getContentSize().width, getContentSize().height});
    return {lo, engine::Size{hi.x - lo.x, hi.y - lo.y}};
}

std::pair<bool, bool> EnhanceListView::isNeedArrow() const {
    engine::ui::Widget* first = getFirstItem();
    engine::ui::Widget* last = getLastItem();
    if (!first || !last) {
        return {false, false};
    }
    const engine::Rect view = viewOnScreen();
    const bool horizontal = getDirection() == Direction::Horizontal;
    const engine::Rect a = first->getBoundingBox();
    const engine::Rect b = last->getBoundingBox();
    const engine::Node* content = first->getParent();
    const engine::Vec2 lead = content->convertToWorldSpace(
        horizontal ? engine::Vec2{a.getMinX(), a.getMinY()} : engine::Vec2{a.getMinX(), a.getMaxY()});
    const engine::Vec2 trail = content->convertToWorldSpace(
        horizontal ? engine::Vec2{b.getMaxX(), b.getMinY()} : engine::Vec2{b.getMinX(), b.getMinY()});
    return {outside(view, lead), outside(view, trail)};
}

std::optional<std::pair<engine::ui::Widget*, std::size_t>> EnhanceListView::getFirstVisibleItem()
    const {
    const engine::Rect view = viewOnScreen();
    for (std::size_t i = 0; i < getItems().size(); ++i) {
        engine::ui::Widget* item = getItems()[i].get();
        const engine::Rect box = item->getBoundingBox();
        const engine::Vec2 lo = item->getParent()->convertToWorldSpace(box.origin);
        const engine::Vec2 hi = item->getParent()->convertToWorldSpace(
            {box.getMaxX(), box.getMaxY()});
        // Only an item that shows some of itself counts, not one touching the edge.
        if (lo.x < view.getMaxX() - kEdgeTolerance && hi.x > view.getMinX() + kEdgeTolerance &&
            lo.y < view.getMaxY() - kEdgeTolerance && hi.y > view.getMinY() + kEdgeTolerance) {
            return std::make_pair(item, i);
        }
    }
    return std::nullopt;
}

engine::ui::Widget* EnhanceListView::getFirstItem() const {
    return getItems().empty() ? nullptr : getItems().front().get();
}

engine::ui::Widget* EnhanceListView::getLastItem() const {
    return getItems().empty() ? nullptr : getItems().back().get();
}
