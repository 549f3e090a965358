/*
 * Shows a hint at a guide target and ends the step on the first touch. The constructor finds the
 * target and places marker and finger; AddToNode then passes the outcome on to decide whether the
 * layer joins the scene. Entering registers the touch listener, whose first touch runs Close, and
 * that hands removal and report to the guide helper.
 */
#include "app/layers/GuideWeakLayer.h"

#include "app/layers/GuideCommon.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "native/SkeletonUnit.h"

bool GuideWeakLayer::AddToNode(engine::Node* uiRoot, const config::GuideStep& step,
                               GuideManager::StepTicket ticket) {
    auto layer = engine::make<GuideWeakLayer>(uiRoot, step, ticket);
    return guide::AddToRunningScene(layer, layer->IsInitSuccess(), td::ZORDER::Guide);
}

GuideWeakLayer::GuideWeakLayer(engine::Node* uiRoot, const config::GuideStep& step,
                               GuideManager::StepTicket ticket)
    : m_guideInfo(step), m_ticket(ticket) {
    InitUI(uiRoot);
}

void GuideWeakLayer::InitUI(engine::Node* uiRoot) {
    m_panel = guide::AddContentPanel(*this);
    InitClickArea(uiRoot);
}

void GuideWeakLayer::InitClickArea(engine::Node* uiRoot) {
    const td::GuideArea area = td::GetGuideArea(guide::TargetOf(m_guideInfo), uiRoot);
    if (!area.found || !area.position) {
        m_bIsInitSuccess = false;
        return;
    }
    m_pos = m_panel->convertToNodeSpace(*area.position);
    // A target without a size gets a marker of 100 by 100.
    m_size = area.size.value_or(engine::Size{100, 100});
    m_marker = engine::Node::create();
    m_marker->setContentSize(m_size);
    m_marker->setAnchorPoint({0.5f, 0.5f});
    m_marker->setPosition(m_pos);
    m_panel->addChild(m_marker);
    if (engine::Ptr<native::SkeletonUnit> finger = native::SkeletonUnit::create(kFinger)) {
        finger->setPosition(m_pos);
        finger->PlayAni("animation", true);
        m_panel->addChild(finger, 1);
        m_finger = finger;
    } else {
        // Not counted as a failed start: the layer still comes up, and a touch still ends the
        // step.
        engine::log::warn("guide: the hint finger {} cannot be loaded", kFinger);
    }
}

void GuideWeakLayer::onEnter() {
    engine::Layer::onEnter();
    AddEvents();
}

void GuideWeakLayer::AddEvents() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    // Not swallowing, together with the false returned below, leaves the touch to the controls
    // underneath.
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch&, engine::EventTouch&) {
        auto keep = getPtr();  // Close may remove the layer
        Close();
        return false;  // the touch goes on to whatever it landed on
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

engine::Vec2 GuideWeakLayer::GetHintPoint() const {
    return m_panel ? m_panel->convertToWorldSpace(m_pos) : m_pos;
}

void GuideWeakLayer::Close() {
    if (m_bIsDone) {
        return;
    }
    // Set before the removal, so further touches during a delay do not report again.
    m_bIsDone = true;
    // With a delay the finger goes at once instead of being left to RemoveAndReport.
    if (m_guideInfo.delay > 0 && m_finger) {
        m_finger->removeFromParent();
        m_finger.reset();
    }
    guide::RemoveAndReport(*this, m_ticket, m_guideInfo.delay);
}
