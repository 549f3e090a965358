/*
 * Shows one speech step: an optional highlight that grows around a target, then a box that types
 * its text out character by character. With a highlight, the end of the growth action calls
 * InitClickArea; otherwise InitUI calls it directly. Typing and taps meet in m_content,
 * m_currWorldIndex and m_bIsShowAll: a tap during typing shows the whole text, and the next one
 * ends the step after a short delay. Taps before m_bDidStart is set are taken but do nothing. The
 * scene pause runs from onEnter to the last line of NextOrClose's finish.
 */
#include "app/layers/GuideSpeakLayer.h"

#include "app/layers/BaseDlg.h"
#include "app/layers/GuideTipsDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/UIUtils.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <functional>
#include <vector>

namespace {

constexpr engine::Size kBoxSize{620, 110};
constexpr engine::Size kTextArea{460, 80};
// Together with the growth time this puts the speech box 0.7 s after the highlight appears.
constexpr float kGrowDelay = 0.2f;
constexpr float kGrowTime = 0.5f;
constexpr engine::Color3B kRedFrame{255, 80, 80};
constexpr engine::Color3B kGreenFrame{155, 255, 80};
constexpr int kTextTag = 1;
/// The box's bottom edge in the design area, as it stands unless that covers what is meant to
/// be seen.
constexpr float kBoxBottom = 150;
/// How far the portrait and the speaker's name reach above the box.
constexpr float kPortraitRise = 30;

/// The dimmed screen with a lit hole: the hole is a child whose box (with its scale, which the
/// growth animates) stays clear; the rest of the content size is filled with the colour.
class HoleMask : public engine::Node {
public:
    HoleMask(engine::Color4B color, engine::Ptr<engine::Node> hole)
        : m_color(color), m_hole(std::move(hole)) {
        // As a child the hole can run its scale action, and its bounding box comes out in the
        // mask's own space.
        addChild(m_hole);
    }

    // Fills four bands around the hole: full-width ones below and above, and two between them at
    // the sides. With a mask of 800 by 600 and a hole from (300, 200) to (400, 260), they are y 0
    // to 200, y 260 to 600, x 0 to 300 and x 400 to 800. The bands never overlap, which would
    // darken the translucent colour twice.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override {
        const engine::Size size = getContentSize();
        const engine::Rect hole = m_hole->getBoundingBox();
        // Clamping keeps the bands inside the mask when the hole reaches over an edge.
        const float x0 = std::clamp(hole.getMinX(), 0.f, size.width);
        const float x1 = std::clamp(hole.getMaxX(), 0.f, size.width);
        const float y0 = std::clamp(hole.getMinY(), 0.f, size.height);
        const float y1 = std::clamp(hole.getMaxY(), 0.f, size.height);
        quad(renderer, world, {0, 0}, {size.width, y0});
        quad(renderer, world, {0, y1}, {size.width, size.height});
        quad(renderer, world, {0, y0}, {x0, y1});
        quad(renderer, world, {x1, y0}, {size.width, y1});
    }

private:
    void quad(engine::Renderer& renderer, const engine::AffineTransform& world, engine::Vec2 low,
              engine::Vec2 high) const {
        // Skips bands without area, such as the side bands while the hole still has scale 0.
        if (high.x <= low.x || high.y <= low.y) {
            return;
        }
        engine::Vertex v[4] = {{world.apply(low), {}, m_color},
                               {world.apply({high.x, low.y}), {}, m_color},
                               {world.apply({low.x, high.y}), {}, m_color},
                               {world.apply(high), {}, m_color}};
        // Two triangles that share the diagonal from corner 1 to corner 2.
        static const uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
        renderer.drawTriangles(nullptr, v, 4, kIndices, 6, engine::BlendMode::Alpha);
    }

    engine::Color4B m_color;
    engine::Ptr<engine::Node> m_hole;
};

// The mask's hole and the frame both use this action, so they grow in step. EaseBackOut overshoots
// full size a little before settling at 1. The optional action runs after the growth has finished.
engine::Ptr<engine::FiniteTimeAction> growth(engine::Ptr<engine::FiniteTimeAction> then = nullptr) {
    auto grow = engine::Sequence::create(
        engine::DelayTime::create(kGrowDelay),
        engine::EaseBackOut::create(engine::ScaleTo::create(kGrowTime, 1)));
    if (!then) {
        return grow;
    }
    return engine::Sequence::create(grow, then);
}

}  // namespace

bool GuideSpeakLayer::AddToScene(engine::Node* uiRoot, const config::GuideStep& step,
                                 GuideManager::StepTicket ticket) {
    auto layer = engine::make<GuideSpeakLayer>(uiRoot, step, ticket);
    layer->setPosition(0, 0);
    // Passes true whatever happened to the highlight, since InitUI falls back to the plain box.
    return guide::AddToRunningScene(layer, true, td::ZORDER::Speak);
}

GuideSpeakLayer::GuideSpeakLayer(engine::Node* uiRoot, const config::GuideStep& step,
                                 GuideManager::StepTicket ticket)
    : m_guideInfo(step), m_ticket(ticket) {
    InitUI(uiRoot);
}

void GuideSpeakLayer::InitUI(engine::Node* uiRoot) {
    m_panel = guide::AddContentPanel(*this);
    // A highlight whose target cannot be found still shows the box, so the step can end.
    if (!uiRoot || !m_guideInfo.uiId || !InitHighLightArea(uiRoot)) {
        InitClickArea();
    }
}

bool GuideSpeakLayer::InitHighLightArea(engine::Node* uiRoot) {
    const td::GuideArea area = td::GetGuideArea(guide::TargetOf(m_guideInfo), uiRoot);
    // Fails before a node is added, so the fallback starts from an empty panel.
    if (!area.found || !area.position) {
        return false;
    }
    const engine::Size target = area.size.value_or(engine::Size{100, 100});
    const float scale = td::GetAutoScale();
    auto hole = engine::Node::create();
    // The mask hangs on the layer itself and works in screen units, while the frame below hangs on
    // the scaled panel. At a scale of 0.5, a target of 200 by 100 gives a hole of 100 by 50 and a
    // frame of 220 by 120, which shows as 110 by 60.
    hole->setContentSize({target.width * scale, target.height * scale});
    hole->setAnchorPoint({0.5f, 0.5f});
    hole->setPosition(*area.position);
    hole->setScale(0);
    // Without a mask the colour is merely fully transparent. The hole must still exist, because
    // its action is what brings up the speech box.
    const engine::Color4B dim = m_guideInfo.noMask ? engine::Color4B{0, 0, 0, 0} : td::WIN_COLOR;
    auto mask = engine::make<HoleMask>(dim, hole);
    mask->setContentSize(engine::Director::getInstance()->getVisibleSize());
    // The negative order draws the mask under the panel with the frame and the box.
    addChild(mask, -1);
    hole->runAction(growth(engine::CallFunc::create([this] { InitClickArea(); })));

    auto frame = engine::Scale9Sprite::create("UI/scale9/guide_area.png", {45, 50, 3, 3});
    frame->setContentSize({target.width + 20, target.height + 20});
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(m_panel->convertToNodeSpace(*area.position));
    frame->setColor(m_guideInfo.color == 2 ? kRedFrame : kGreenFrame);
    frame->setScale(0.01f);
    frame->runAction(growth());
    m_panel->addChild(frame);
    // Kept for BoxBottom, which steers the speech box away from the target.
    m_frame = frame;
    return true;
}

// Runs once per step, either straight from InitUI or at the end of the highlight's growth.
void GuideSpeakLayer::InitClickArea() {
    if (m_guideInfo.content.empty()) {
        // No text label is made in this case. Setting m_bIsShowAll also keeps the touch handler
        // away from the null m_text.
        m_bDidStart = true;  // only the highlight (or nothing): one tap ends the step
        m_bIsShowAll = true;
        return;
    }
    const bool right = m_guideInfo.style == 2;
    auto box = engine::Scale9Sprite::create("UI/scale9/tipskuang.png");
    box->setContentSize(kBoxSize);
    box->setAnchorPoint(right ? engine::Vec2{1, 0} : engine::Vec2{0, 0});
    const engine::Size& panel = m_panel->getContentSize();
    const float x = right ? panel.width - 100 : 100;
    // BoxBottom wants the left edge, but a right-hand box is anchored at its right one. With a
    // panel 1136 wide, x is 1036 and the left edge 1036 - 620 = 416.
    box->setPosition(x, BoxBottom(x - (right ? kBoxSize.width : 0)));
    m_panel->addChild(box, 1);
    m_bg = box;

    auto frame = engine::Sprite::create("UI/scale9/tipstouxiangkuang.png");
    frame->setPosition(kBoxSize.width * (right ? 0.9f : 0.1f), kBoxSize.height * 0.6f);
    if (right) {
        // Mirrors the picture for the right-hand side, and with it everything added to the frame.
        frame->setScaleX(-1);
    }
    box->addChild(frame, 1);
    if (m_guideInfo.icon) {
        auto portrait = engine::Sprite::create(*m_guideInfo.icon);
        portrait->setAnchorPoint({0.5f, 0});
        portrait->setPosition(80, 0);
        frame->addChild(portrait);
    }
    const std::string name =
        m_guideInfo.name ? g_LM().getBy(*m_guideInfo.name) : g_LM().getBy(kDefaultSpeakerKey);
    auto nameLabel = td::CreateLabel(name + ":", td::YELLOW, 16, td::OL_BROWN, 2);
    nameLabel->setAnchorPoint({0.5f, 0.5f});
    nameLabel->setPosition(195, 128);
    if (right) {
        nameLabel->setScaleX(-1);  // reads normally in the mirrored frame
    }
    frame->addChild(nameLabel, 1);

    m_text = td::CreateLabel("", td::WHITE, 20, {}, 1, kTextArea);
    // Anchored at the top left, so the first line stays in place while more lines are typed.
    m_text->setAnchorPoint({0, 1});
    m_text->setPosition(right ? 50 : 110, 95);
    box->addChild(m_text, 2, kTextTag);

    m_content = g_LM().getBy(m_guideInfo.content.front());
    // The index counts bytes from 1, as GetString expects.
    m_currWorldIndex = 1;
    StartShowWord();
}

// Picks the lower or the upper place for the box by comparing how much of the things worth seeing
// each would cover. The argument is the box's left edge in panel space, and so is the returned
// bottom edge.
float GuideSpeakLayer::BoxBottom(float left) const {
    // What the box must leave readable: the highlighted target, and the controls, texts and
    // pictures of the dialog on top (the speech often talks about it), in screen space.
    std::vector<engine::Rect> keep;
    const auto onScreen = [](const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        const engine::Vec2 low = node.convertToWorldSpace({0, 0});
        const engine::Vec2 high = node.convertToWorldSpace({size.width, size.height});
        return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y),
                            std::abs(high.x - low.x), std::abs(high.y - low.y));
    };
    if (m_frame) {
        // The frame grows from nothing: its full size is the target's, 20 larger.
        const engine::Size size = m_frame->getContentSize();
        const engine::Vec2 at = m_frame->getParent()->convertToWorldSpace(m_frame->getPosition());
        const float scale = td::GetAutoScale();
        keep.emplace_back(at.x - size.width * scale / 2, at.y - size.height * scale / 2,
                          size.width * scale, size.height * scale);
    }
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    BaseDlg* top = nullptr;
    if (engine::Node* scene = guide::RunningScene()) {
        for (const auto& child : scene->getChildren()) {
            auto* dialog = dynamic_cast<BaseDlg*>(child.get());
            // Tips dialogs, dialogs that are closing or hidden and those without a UI root are
            // passed over.
            if (dialog && !dynamic_cast<GuideTipsDlg*>(dialog) && !dialog->IsClosing() &&
                dialog->isVisible() && dialog->GetUIRoot()) {
                top = dialog;  // the children are in draw order: the last is on top
            }
        }
    }
    // A std::function because the lambda calls itself, which it cannot do through an auto
    // variable.
    std::function<void(const engine::Node&)> collect = [&](const engine::Node& node) {
        for (const auto& child : node.getChildren()) {
            // Skips the whole subtree, since the children of a hidden node are not seen either.
            if (!child->isVisible()) {
                continue;
            }
            const engine::Size size = child->getContentSize();
            // Plain containers do not count themselves, but their children are still visited
            // below.
            const bool shows = dynamic_cast<const engine::Sprite*>(child.get()) ||
                               dynamic_cast<const engine::Label*>(child.get()) ||
                               dynamic_cast<const engine::ui::Text*>(child.get()) ||
                               dynamic_cast<const engine::ui::Button*>(child.get()) ||
                               dynamic_cast<const engine::ui::ImageView*>(child.get());
            if (shows && size.width > 0 && size.height > 0) {
                const engine::Rect box = onScreen(*child);
                // Leaves out backgrounds that fill nearly the whole screen, as they would weigh on
                // either place. On a screen of 1000 by 600 a picture of 950 by 560 is dropped,
                // while a bar of 950 by 100 is kept.
                if (box.size.width < screen.width * 0.9f ||
                    box.size.height < screen.height * 0.9f) {
                    keep.push_back(box);
                }
            }
            collect(*child);
        }
    };
    if (top) {
        collect(*top->GetUIRoot());
    }
    // The box (with its portrait above it) low on the screen as usual, or high when that
    // covers less.
    const float scale = td::GetAutoScale();
    const engine::Size& panel = m_panel->getContentSize();
    // Sums the overlap with each kept rectangle. Things lying on each other, such as a button and
    // its label, count separately, so crowded spots weigh more.
    auto covered = [&](float bottom) {
        const engine::Vec2 low = m_panel->convertToWorldSpace({left, bottom});
        const engine::Rect box(low.x, low.y, kBoxSize.width * scale,
                               (kBoxSize.height + kPortraitRise) * scale);
        float area = 0;
        for (const engine::Rect& rect : keep) {
            const float w =
                std::min(box.getMaxX(), rect.getMaxX()) - std::max(box.getMinX(), rect.getMinX());
            const float h =
                std::min(box.getMaxY(), rect.getMaxY()) - std::max(box.getMinY(), rect.getMinY());
            // Both sides must be positive: two negative ones, for a rectangle apart in both
            // directions, would multiply to a false area.
            area += w > 0 && h > 0 ? w * h : 0;
        }
        return area;
    };
    const float low = kBoxBottom;
    // Leaves 10 free above the portrait: a panel 640 high gives 640 - 110 - 30 - 10 = 490.
    const float high = panel.height - kBoxSize.height - kPortraitRise - 10;
    // A tie keeps the usual low place, also when there is nothing to avoid.
    return covered(high) < covered(low) ? high : low;
}

// Gives the text up to and including the character that starts at the 1-based byte index, paired
// with the index of the next character. For "a" followed by a two-byte letter, index 1 gives "a"
// and 2, index 2 gives all three bytes and 4, and index 4 gives nothing, which ends the typing.
std::optional<std::pair<std::string, std::size_t>> GuideSpeakLayer::GetString(
    const std::string& text, std::size_t index) {
    if (index < 1 || index > text.size()) {
        return std::nullopt;
    }
    const auto byte = static_cast<unsigned char>(text[index - 1]);
    std::size_t length = 1;
    // The first byte of a UTF-8 character tells its length; cutting inside a character would put
    // broken text on the label. Any other byte counts as one.
    if (byte >= 192 && byte <= 223) {
        length = 2;
    } else if (byte >= 224 && byte <= 239) {
        length = 3;
    } else if (byte >= 240 && byte <= 247) {
        length = 4;
    }
    // If the last character is cut short, substr stops at the end of the text and the returned
    // index lies past it, so the next call ends.
    return std::pair{text.substr(0, index - 1 + length), index + length};
}

// Each call prepares one character and schedules its display, and the timer then calls it again.
// The call that finds no more text marks the speech as fully shown; for an empty text that is the
// very first.
void GuideSpeakLayer::StartShowWord() {
    m_bDidStart = true;
    std::optional<std::pair<std::string, std::size_t>> next =
        GetString(m_content, m_currWorldIndex);
    if (!next) {
        m_bIsShowAll = true;
        m_content.clear();
        m_currWorldIndex = 1;
        return;
    }
    m_currWorldIndex = next->second;
    scheduleOnce(
        [this, prefix = std::move(next->first)] {
            // A tap may have shown the whole text while this timer was pending; going on would put
            // the shorter prefix back.
            if (m_bIsShowAll) {
                return;
            }
            m_text->setString(prefix);
            StartShowWord();
        },
        kTypePace);
}

std::string GuideSpeakLayer::GetShownText() const {
    return m_text ? m_text->getString() : std::string();
}

void GuideSpeakLayer::onEnter() {
    engine::Layer::onEnter();
    // Matched by the Release in NextOrClose.
    m_pause.Take();
    AddEvents();
}

void GuideSpeakLayer::AddEvents() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch&, engine::EventTouch&) {
        // Claims the touch without acting on it, both while the highlight grows and after the step
        // has been ended.
        if (m_bIsDone || !m_bDidStart) {
            return true;
        }
        if (!m_bIsShowAll) {
            // m_content still holds the full text here, as StartShowWord clears it only when it
            // sets m_bIsShowAll.
            m_text->setString(m_content);
            m_bIsShowAll = true;
            return true;
        }
        // Set before the timer starts, so quick further taps cannot schedule a second close.
        m_bIsDone = true;
        scheduleOnce([this] { NextOrClose(); }, kCloseDelay, "close");
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void GuideSpeakLayer::NextOrClose() {
    auto finish = [this] {
        // Keeps the layer alive past removeFromParent, because m_pause is still used after it. The
        // pause is released last, so the scene stays paused by this layer while the manager
        // handles the report.
        auto self = getPtr();
        GuideManager::GetInstance()->UpdateGuide(m_ticket);
        removeFromParent();
        m_pause.Release();
    };
    if (m_guideInfo.delay > 0) {
        setVisible(false);  // still taking every touch, the scene still paused
        // The timer runs on the layer itself, which is why it is hidden here and not removed until
        // finish runs.
        scheduleOnce(finish, float(m_guideInfo.delay), "delay");
        return;
    }
    finish();
}
