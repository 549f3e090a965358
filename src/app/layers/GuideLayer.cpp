/*
 * Runs one guide step from the lookup of its target to the report of its end. The constructor
 * builds the nodes for the step's style, and AddToNode offers the layer to the scene together with
 * the result of that lookup. Once entered, the two finger styles run Follow every frame, which
 * switches between Hold and Wait; these keep m_bHolding, the scene pause and the single enabled
 * control in step. A step ends through Close, which m_bIsDone lets act once. The exception is an
 * offered screen that has gone: Follow then removes the layer unreported and offers the step
 * again.
 */
#include "app/layers/GuideLayer.h"

#include "app/GameDataManager.h"
#include "app/ModuleControl.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"
#include "native/ParticleManager.h"
#include "native/SkeletonUnit.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace {

constexpr float kFingerScale = 0.6f;
// Stands in for the size of a target that is found but gives none.
constexpr engine::Size kDefaultArea{100, 100};
constexpr float kBubbleGap = 23;  ///< between the target and the bubble's nearer edge
constexpr float kBubbleWrap = 100;
/// A map point within this share of the screen's width or height from its edges, or within
/// kLowBand of its bottom (the deploy buttons and the hero panel), is panned to the middle.
constexpr float kClearBand = 0.12f;
constexpr float kLowBand = 0.3f;
constexpr float kPanSpeed = 1500;  ///< screen pixels a second

engine::Size screenSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

/// A map point of the battle map on the screen (itself without a map).
engine::Vec2 mapPointOnScreen(engine::Vec2 point) {
    // The link can be unset and can also answer null, so both are checked before the map is used.
    engine::Node* map = td::GuideTileMapLink() ? td::GuideTileMapLink()() : nullptr;
    return map ? map->convertToWorldSpace(point) : point;
}

/// A node's position on the screen (its anchor point, through its parent).
engine::Vec2 nodeOnScreen(const engine::Node& node) {
    // A position is given in the parent's space, so the parent converts it; a node without a
    // parent keeps its own numbers.
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

// The root itself counts as a match, ahead of its descendants.
engine::Node* findUnder(engine::Node* root, const std::string& name) {
    if (!root) {
        return nullptr;
    }
    return root->getName() == name ? root : root->findChildRecursive(name);
}

}  // namespace

bool GuideLayer::AddToNode(engine::Node* uiRoot, const config::GuideStep& step,
                           GuideManager::StepTicket ticket) {
    // The target is looked up inside the constructor, so IsInitSuccess is already settled when the
    // next line asks for it.
    auto layer = engine::make<GuideLayer>(uiRoot, step, ticket);
    return guide::AddToRunningScene(layer, layer->IsInitSuccess(), td::ZORDER::Guide);
}

GuideLayer::GuideLayer(engine::Node* uiRoot, const config::GuideStep& step,
                       GuideManager::StepTicket ticket)
    : m_guideInfo(step), m_ticket(ticket), m_bNeedCallback(step.needCallback) {
    const int style = step.style.value_or(1);
    // Style 3 gives Bubble, while 0, 7 or a missing style falls back to Arrow; the range check
    // keeps the cast within the named values.
    m_eType = style >= 1 && style <= 4 ? UIGuideType(style) : UIGuideType::Arrow;
    if (uiRoot) {
        // Held weakly so the guide does not keep a closed screen alive. With a null root the
        // pointer stays empty, which Follow treats like a screen that has gone.
        m_root = uiRoot->getPtr();
    }
    InitUI(uiRoot);
}

void GuideLayer::InitUI(engine::Node* uiRoot) {
    // The Init methods hang their nodes under m_panel and convert positions through it, so it has
    // to exist first.
    m_panel = guide::AddContentPanel(*this);
    if (m_eType == UIGuideType::Bubble) {
        InitBubble(uiRoot);
    } else if (m_eType == UIGuideType::Empty) {
        InitEmpty();
    } else {
        InitClickArea(uiRoot);
    }
}

void GuideLayer::InitClickArea(engine::Node* uiRoot) {
    const td::GuideArea area = td::GetGuideArea(guide::TargetOf(m_guideInfo), uiRoot);
    // Nothing has been built at this point but the empty panel; the flag makes AddToNode pass the
    // failure on.
    if (!area.found) {
        m_bIsInitSuccess = false;
        return;
    }
    const engine::Size screen = screenSize();
    // A target found without a position starts at the middle of the screen. For an Arrow, Follow
    // moves it once a position is known.
    const engine::Vec2 onScreen =
        area.position.value_or(engine::Vec2{screen.width / 2, screen.height / 2});
    m_scale9Spri = engine::Node::create();
    m_scale9Spri->setAnchorPoint({0.5f, 0.5f});
    m_panel->addChild(m_scale9Spri);

    // A finger that cannot be loaded is only logged: the touch area still works, so the step can
    // be completed without it.
    engine::Ptr<native::SkeletonUnit> finger = native::SkeletonUnit::create(kFinger);
    if (finger) {
        m_panel->addChild(finger, 1);
        m_arrow = finger;
    } else {
        engine::log::warn("guide: the pointing finger {} cannot be loaded", kFinger);
    }
    // Needs m_scale9Spri and m_arrow set above, and fills m_pos, which the slide below takes as
    // its start.
    Place(onScreen, area.size.value_or(kDefaultArea));
    if (!finger) {
        return;
    }

    std::optional<engine::Vec2> destination;
    if (m_eType == UIGuideType::Slide) {
        // A node name wins over a map point. If the named node is not found, toPos is not tried
        // and the finger just points.
        if (m_guideInfo.toNodeName) {
            if (engine::Node* to = findUnder(uiRoot, *m_guideInfo.toNodeName)) {
                destination = nodeOnScreen(*to);
            }
        } else if (m_guideInfo.toPos) {
            destination = mapPointOnScreen(*m_guideInfo.toPos);
        }
    }
    if (destination) {
        StartSlide(m_pos, m_panel->convertToNodeSpace(*destination));
    } else {
        finger->PlayAni("animation_02", true);  // a slide without destination points only
    }
}

// Loops without a timer: when "animation_02" completes, the handler moves the finger for 1 s,
// fades it out, puts it back at the start and fades it in, 1.2 s in all. It then plays
// "animation_02" again, whose completion starts the next round. Both points are in panel space.
void GuideLayer::StartSlide(engine::Vec2 from, engine::Vec2 to) {
    auto* finger = static_cast<native::SkeletonUnit*>(m_arrow.get());
    // The handler is stored in the finger itself, so a strong pointer here would be a cycle that
    // keeps the finger alive.
    engine::WeakPtr<engine::Node> weak = m_arrow;
    finger->registerSpineEventHandler(
        [weak, from, to](const native::SpineEvent& event) {
            auto node = std::static_pointer_cast<native::SkeletonUnit>(weak.lock());
            // The looping "animation_01" completes too while the finger moves; without the name
            // check each of its loops would start another slide.
            if (!node || event.animation != "animation_02") {
                return;
            }
            node->PlayAni("animation_01", true);
            if (auto trail = native::ParticleManager::GetInstance()->CreateParticle(kTrail)) {
                trail->setScale(2);
                trail->setName("trail");
                node->addChild(trail);
            }
            // The sequence runs on this very node, so it needs no owning pointer, which would tie
            // the node's life to its own action.
            native::SkeletonUnit* self = node.get();
            node->runAction(engine::Sequence::create(
                engine::MoveTo::create(1, to), engine::FadeOut::create(0.1f),
                engine::Place::create(from), engine::FadeIn::create(0.1f),
                engine::CallFunc::create([self] {
                    if (engine::Node* trail = self->getChildByName("trail")) {
                        trail->removeFromParent();
                    }
                    // Played once, not looped, since its completion is what triggers the next
                    // round.
                    self->PlayAni("animation_02", false);
                })));
        },
        engine::AnimationEventKind::Complete);
    finger->PlayAni("animation_02", false);
}

// Targets come from the list of names, else from the single name, else from the map points. Each
// target gets its own bubble, and target i shows text i.
void GuideLayer::InitBubble(engine::Node* uiRoot) {
    std::vector<std::string> names = m_guideInfo.nodeNames;
    if (names.empty() && m_guideInfo.nodeName) {
        names = {*m_guideInfo.nodeName};
    }
    std::vector<engine::Vec2> targets;
    if (!names.empty()) {
        for (const std::string& name : names) {
            engine::Node* node = findUnder(uiRoot, name);
            if (!node) {
                // One missing name fails the whole step, before the first bubble is made.
                m_bIsInitSuccess = false;
                return;
            }
            targets.push_back(nodeOnScreen(*node));
        }
    } else {
        for (const engine::Vec2& point : m_guideInfo.pos) {
            targets.push_back(mapPointOnScreen(point));
        }
    }
    const engine::Size screen = screenSize();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // With fewer texts than targets, the remaining bubbles stay empty instead of reading past
        // the list.
        const std::string text =
            i < m_guideInfo.text.size() ? g_LM().getBy(m_guideInfo.text[i]) : "";
        auto label = td::CreateLabel(text, td::YELLOW, 16, td::OL_BROWN, 2);
        // The width is known only after a label has been made, so a text wider than the limit is
        // built a second time with wrapping.
        if (label->getContentSize().width > kBubbleWrap) {
            label = td::CreateLabel(text, td::YELLOW, 16, td::OL_BROWN, 2,
                                    engine::Size{kBubbleWrap, 0});
        }
        const engine::Size textSize = label->getContentSize();
        // Leaves 10 around the text on each side. A text of 80 by 20 gives a bubble of 100 by 46,
        // as 20 + 20 is raised to the minimum height.
        const engine::Size size{textSize.width + 20, std::clamp(textSize.height + 20, 46.f, 500.f)};
        auto bubble = engine::Scale9Sprite::create("UI/scale9/paopaokuang2.png");
        bubble->setContentSize(size);
        bubble->setAnchorPoint({0.5f, 0.5f});
        auto pointer = engine::Sprite::create("UI/scale9/paopaokuang1.png");
        // Sits on the bubble's top edge and overlaps it by 4, so no gap shows between the two
        // pictures.
        pointer->setPosition(size.width / 2,
                             size.height + pointer->getContentSize().height / 2 - 4);
        bubble->addChild(pointer);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(size.width / 2, size.height / 2);
        bubble->addChild(label, 1);

        engine::Vec2 centre = targets[i];
        // On a screen 640 high, targets from 576 up get their bubble below. For a target at 600
        // and a bubble 46 high the centre goes to 600 - (23 + 23) = 554, which leaves the top edge
        // at 577, 23 under the target.
        if (centre.y >= 0.9f * screen.height) {
            centre.y -= size.height / 2 + kBubbleGap;  // below the target, pointing up
        } else {
            centre.y += size.height / 2 + kBubbleGap;  // above it, turned to point down
            bubble->setRotation(180);
            // The label turns with its parent, so a second half turn brings the text upright
            // again.
            label->setRotation(180);
        }
        bubble->setPosition(m_panel->convertToNodeSpace(centre));
        bubble->setScale(0.01f);
        // Bubbles pop up one after another: the third, with i = 2, starts after 0.4 s.
        bubble->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f * float(i)), engine::ScaleTo::create(0.2f, 1.2f),
            engine::ScaleTo::create(0.2f, 0.85f), engine::ScaleTo::create(0.2f, 1)));
        m_panel->addChild(bubble, 1);
        m_arrow = bubble;
    }
    // Makes the touch handler claim a tap inside the area as well. The area is the whole screen,
    // so the tap that closes the bubbles does not also press what lies below.
    m_bSwallowAll = true;
    m_scale9Spri = engine::Node::create();
    m_scale9Spri->setContentSize(screen);
    m_scale9Spri->setAnchorPoint({0.5f, 0.5f});
    const engine::Size& panel = m_panel->getContentSize();
    m_scale9Spri->setPosition(panel.width / 2, panel.height / 2);
    m_panel->addChild(m_scale9Spri);
    scheduleOnce(
        [this] {
            // A step that waits for the screen's report stays open past the timeout. The done
            // check covers a layer already closed that is only sitting out its delay.
            if (!m_bIsDone && !m_bNeedCallback) {
                Close();
            }
        },
        kBubbleTimeout, "bubbleTimeout");
}

// Leaves m_bSwallowAll false, so the tap is noticed over the whole screen but not claimed, and
// what lies below still gets it.
void GuideLayer::InitEmpty() {
    const engine::Size screen = screenSize();
    m_scale9Spri = engine::Node::create();
    m_scale9Spri->setContentSize(screen);
    m_scale9Spri->setAnchorPoint({0.5f, 0.5f});
    m_scale9Spri->setPosition(m_panel->convertToNodeSpace({screen.width / 2, screen.height / 2}));
    m_panel->addChild(m_scale9Spri);
}

// Called once while building and then, for an Arrow, on every frame with a touchable target, so it
// must stay cheap and repeatable. It takes a screen position and keeps the panel-space result in
// m_pos.
void GuideLayer::Place(engine::Vec2 onScreen, engine::Size size) {
    m_pos = m_panel->convertToNodeSpace(onScreen);
    m_size = size;
    m_scale9Spri->setContentSize(m_size);
    m_scale9Spri->setPosition(m_pos);
    // The sliding finger is moved by its own actions, and setting its position here would fight
    // them.
    if (m_arrow && m_eType == UIGuideType::Arrow) {
        const engine::Size screen = screenSize();
        m_arrow->setPosition(m_pos);
        // In the rightmost tenth of the screen the finger is mirrored: with a width of 1000, a
        // target at x = 950 gets a horizontal scale of -0.6.
        m_arrow->setScale(onScreen.x > 0.9f * screen.width ? -kFingerScale : kFingerScale,
                          kFingerScale);
    }
}

void GuideLayer::BringMapPointIntoView() {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    // Applies to steps aimed at a map point; a named node is never panned to.
    if (m_guideInfo.nodeName || m_guideInfo.pos.empty() || !map || !map->GetTileMap()) {
        return;
    }
    // The battle HUD's bars lie along the screen's edges: a point near them (the hero panel
    // over a wave marker) is brought to the middle of the view first.
    const engine::Vec2 point = m_guideInfo.pos.front();
    const engine::Vec2 onScreen = map->GetTileMap()->convertToWorldSpace(point);
    const engine::Size screen = screenSize();
    // On a screen of 1000 by 600 the clear region is x from 120 to 880 and y from 180 to 528, so a
    // point at (940, 300) is panned to.
    const bool clear =
        onScreen.x > kClearBand * screen.width && onScreen.x < (1 - kClearBand) * screen.width &&
        onScreen.y > kLowBand * screen.height && onScreen.y < (1 - kClearBand) * screen.height;
    if (!clear) {
        map->HighlightPos(point, kPanSpeed);
    }
}

void GuideLayer::onEnter() {
    engine::Layer::onEnter();
    AddEvents();
    if (m_eType == UIGuideType::Arrow || m_eType == UIGuideType::Slide) {
        BringMapPointIntoView();
        // Settles holding or waiting before the first frame; a dt of 0 adds nothing to the waiting
        // time.
        Follow(0);
        schedule([this](float dt) { Follow(dt); }, 0, "guideTarget");
    } else {
        Hold();  // the bubbles and the empty catcher cover the whole screen
    }
}

void GuideLayer::Follow(float dt) {
    if (m_bIsDone) {
        return;
    }
    // The strong pointer keeps the screen alive for the rest of this call.
    engine::Ptr<engine::Node> root = m_root.lock();
    if (!root || !root->isRunning()) {
        // The screen has gone: the step waits for the next screen that offers itself.
        auto keep = getPtr();
        // Order matters: Wait gives back the pause and the control restriction, m_bIsDone stops
        // later touches and Close, and the layer leaves the scene before the step is offered
        // again. Close is not used because it would report the step as ended.
        Wait();
        m_bIsDone = true;
        removeFromParent();
        GuideManager::GetInstance()->OfferAgain(m_ticket);
        return;
    }
    const td::GuideTarget target = guide::TargetOf(m_guideInfo);
    const td::GuideArea area = td::GetGuideArea(target, root.get());
    const engine::Node* node = nullptr;
    if (m_guideInfo.nodeName) {
        node = td::GetGuideTarget(target, root.get());
    } else {
        // A map point is touched on the battle map.
        node = td::GuideTileMapLink() ? td::GuideTileMapLink()() : nullptr;
        // Without a battle map the touch test is made against the offered screen.
        node = node ? node : root.get();
    }
    if (area.found && area.position && node && guide::CanBeTouched(*node, *area.position)) {
        // A slide keeps the area and path it was built with; for it only holding and waiting react
        // to the target.
        if (m_eType == UIGuideType::Arrow) {
            Place(*area.position, area.size.value_or(kDefaultArea));
        }
        // Only unbroken waiting counts: 29 s hidden and then one touchable frame starts the 30 s
        // afresh.
        m_waited = 0;
        Hold();
        return;
    }
    Wait();
    m_waited += dt;
    if (m_waited >= kGiveUpSeconds) {
        const std::string what =
            "guide " + std::to_string(GuideManager::GetInstance()->GetCurGuideGroup().value_or(0)) +
            " step " + std::to_string(m_ticket.index) + " at " + DescribeTarget();
        engine::log::warn("guide: the target of {} could not be touched for {} s; the step ends",
                          what, kGiveUpSeconds);
        GuideManager::GetInstance()->NoteStepGivenUp(what);
        // Reports the step the same way as a completed one, so a target that stays out of reach
        // does not stall it.
        Close();
    }
}

void GuideLayer::Hold() {
    // Follow calls this every frame, so the guard makes one Take match one Release.
    if (m_bHolding) {
        return;
    }
    m_bHolding = true;
    m_pause.Take();
    const bool pointsAtOne = m_eType == UIGuideType::Arrow || m_eType == UIGuideType::Slide;
    // The restriction goes by control name, so it is set only when the named node itself is the
    // target; a step with a child path leaves the other controls enabled.
    if (pointsAtOne && m_guideInfo.nodeName && !m_guideInfo.childId) {
        g_MC().SetOnlyEnableName(*m_guideInfo.nodeName);
    }
    if (m_arrow) {
        m_arrow->setVisible(true);
    }
}

void GuideLayer::Wait() {
    // Done before the holding check, because a finger just built is visible although the layer has
    // never held.
    if (m_arrow && m_eType != UIGuideType::Bubble) {
        m_arrow->setVisible(false);
    }
    if (!m_bHolding) {
        return;
    }
    m_bHolding = false;
    m_pause.Release();
    // Clears the restriction only while it is still this step's own; a name set by other code in
    // the meantime stays.
    if (m_guideInfo.nodeName && g_MC().GetOnlyEnableName() == *m_guideInfo.nodeName) {
        g_MC().SetOnlyEnableName("");
    }
}

// Builds text for the log, such as "SoldierBtn_2" path 1 of screen 12. String path parts are
// quoted and numbers are not, so a part "1" can be told from 1; map coordinates lose their
// fraction.
std::string GuideLayer::DescribeTarget() const {
    std::string text;
    if (m_guideInfo.nodeName) {
        text = "\"" + *m_guideInfo.nodeName + "\"";
        if (m_guideInfo.childId && !m_guideInfo.childId->empty()) {
            text += " path";
            for (const config::GuideChild& child : *m_guideInfo.childId) {
                text += " " + std::visit(
                                  [](const auto& value) {
                                      if constexpr (std::is_same_v<std::decay_t<decltype(value)>,
                                                                   std::string>) {
                                          return "\"" + value + "\"";
                                      } else {
                                          return std::to_string(value);
                                      }
                                  },
                                  child);
            }
        }
    } else if (!m_guideInfo.pos.empty()) {
        text = "map point (" + std::to_string(int(m_guideInfo.pos.front().x)) + ", " +
               std::to_string(int(m_guideInfo.pos.front().y)) + ")";
    }
    const std::optional<int> module = m_guideInfo.uiId;
    return text + " of screen " + (module ? std::to_string(*module) : std::string("none"));
}

void GuideLayer::onExit() {
    // This listener is not tied to a node and its callback holds a bare this, so it has to be
    // removed before the layer goes.
    if (m_finishedListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            m_finishedListener);
        m_finishedListener.reset();
    }
    engine::Layer::onExit();
}

void GuideLayer::AddEvents() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(m_eType != UIGuideType::Empty);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        if (m_bIsDone) {
            return true;  // a delayed layer still blocks until it goes
        }
        if (!m_bHolding) {
            return false;  // the target cannot be touched: the layer waits, holding nothing
        }
        engine::Node* area = m_scale9Spri.get();
        // The touch is converted into the area's own space, so the panel's offset and scale are
        // accounted for.
        if (area && isTouchInNode(*area, area->convertToNodeSpace(touch.getLocation()))) {
            // Decided before Close runs. False lets the touch go on to the control under the area.
            const bool claim = m_bSwallowAll;
            auto keep = getPtr();  // Close may remove the layer
            if (!m_bNeedCallback) {
                Close();
            }
            return claim;
        }
        // Outside the area the touch is claimed and, except for the Empty style, swallowed.
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    if (m_bNeedCallback) {
        m_finishedListener = dispatcher->addCustomEventListener(
            std::string(td::GUIDE_FINISHED), [this](engine::EventCustom& event) {
                std::optional<double> id = td::ParseNumber(event.getPayload());
                // A payload that is no number, another module's id or a step without a uiId leaves
                // the step open; "12" ends a step whose uiId is 12.
                if (!m_bIsDone && id && m_guideInfo.uiId && *id == *m_guideInfo.uiId) {
                    Close();
                }
            });
    }
}

engine::Rect GuideLayer::GetTouchArea() const {
    if (!m_scale9Spri) {
        return {};
    }
    // Converts two opposite corners and sorts them, so the rectangle keeps a positive size even
    // under a mirrored parent. The result follows the area as Place moves it.
    const engine::Size& size = m_scale9Spri->getContentSize();
    const engine::Vec2 low = m_scale9Spri->convertToWorldSpace({0, 0});
    const engine::Vec2 high = m_scale9Spri->convertToWorldSpace({size.width, size.height});
    return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                        std::abs(high.y - low.y));
}

// Ends the step from a tap, the finished event, the bubble timeout or Follow giving up. Unlike
// Wait it clears the enabled control whatever its name and whether or not the layer was holding.
void GuideLayer::Close() {
    if (m_bIsDone) {
        return;
    }
    m_bIsDone = true;
    m_bHolding = false;
    m_pause.Release();
    g_MC().SetOnlyEnableName("");
    if (m_guideInfo.delay > 0) {
        // The battle runs on at once, while input stays blocked until the step is reported.
        removeAllChildren();
        // m_panel is a bare pointer to a child just removed, so it must not outlive it. With the
        // other two reset, GetTouchArea answers an empty rectangle and GetArrow null during the
        // delay.
        m_panel = nullptr;
        m_scale9Spri.reset();
        m_arrow.reset();
    }
    // Comes last because it may remove the layer; callers that still need it keep a pointer of
    // their own.
    guide::RemoveAndReport(*this, m_ticket, m_guideInfo.delay);
}
