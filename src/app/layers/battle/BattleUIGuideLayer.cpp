/*
 * Takes parts of the finished battle HUD away in the constructor, noting where each one belongs,
 * and animates them back when guide events arrive. The saved nodes and positions sit in three
 * groups: counters, deploy slots and the hero slot. GUIDE_UI starts the reveal through DoGuide;
 * the first two stages call DoGuide again as they end, so the chain runs on by itself until the
 * third dispatches GUIDE_CONTINUE. A stage puts a mask under the controls and removes it at its
 * end. The hero slot and the drag hint have their own events and stand outside this chain.
 */
#include "app/layers/battle/BattleUIGuideLayer.h"

#include "app/GameDataManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/MaskLayer.h"
#include "app/layers/battle/SoldierButton.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace {

constexpr const char* kRedStrip = "UI/battle/redBg.png";
constexpr const char* kRevealEffect = "UI_effect/UI_xinshouyindao_01";
constexpr const char* kCaptionEffect = "UI_effect/UI_xinshouyindao_02";
constexpr const char* kFingerEffect = "UI_effect/UI_shouzhi_02";
constexpr std::uint8_t kMaskAlpha = 200;
// Must equal the tag BattleUILayer gives its deploy buttons, since _PresentSlot finds the button
// in its slot by this number.
constexpr int kDeployButtonTag = 1;
/// The caption stands this far right of its strip's centre, with this margin past its end.
constexpr float kCaptionShift = 50;
// The room left between the caption's end and the strip's end; GuideResource counts it on both
// sides.
constexpr float kCaptionMargin = 20;
constexpr int kCaptionZ = 100;

/// Scale 1.2 in 0.1 s, 0.8 in 0.1 s, 1 in 0.05 s.
engine::Ptr<engine::FiniteTimeAction> popAction() {
    // The three steps last 0.25 s together. The stage lengths in the header include that time, so
    // a change here shifts them too.
    return engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f),
                                    engine::ScaleTo::create(0.1f, 0.8f),
                                    engine::ScaleTo::create(0.05f, 1.f));
}

/// The middle of a node in its own space; a marker without a size is measured by its content.
engine::Vec2 middleOf(const engine::Node& node) {
    // A 120 by 40 node gives (60, 20). The counter nodes may have no size of their own, so the box
    // of the first child with a width stands in, and the origin is the last resort.
    const engine::Size size = node.getContentSize();
    if (size.width > 0 || size.height > 0) {
        return {size.width / 2, size.height / 2};
    }
    for (const auto& child : node.getChildren()) {
        const engine::Rect box = child->getBoundingBox();
        if (box.size.width > 0) {
            return {box.getMidX(), box.getMidY()};
        }
    }
    return {0, 0};
}

/// Where the screen centre lies in the node's parent.
engine::Vec2 screenCentreFor(const engine::Node& node) {
    // Positions are relative to the parent, so the result holds only for where the parent stands
    // at the moment of the call.
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre{screen.width / 2, screen.height / 2};
    return node.getParent() ? node.getParent()->convertToNodeSpace(centre) : centre;
}

}  // namespace

engine::Ptr<BattleUIGuideLayer> BattleUIGuideLayer::create() {
    return engine::make<BattleUIGuideLayer>();
}

BattleUIGuideLayer::BattleUIGuideLayer() {
    // The base constructor has already built the layout and the buttons, so the nodes looked up
    // here exist and can be hidden before the layer is entered.
    PrepareGuide();
}

bool BattleUIGuideLayer::_IsTraining() const {
    const MissionInfo* info = GameDataManager::GetInstance()->GetGameMapInfo();
    return info && info->id == td::TRAIN_ID;
}

void BattleUIGuideLayer::PrepareGuide() {
    // Starting from empty groups keeps a second call from listing the same nodes twice. Such a
    // call would, however, record the positions the nodes have at that time.
    m_guideUIStep = 1;
    for (auto& group : m_guideItems) {
        group.clear();
    }
    engine::Node* root = m_uiRoot.get();
    if (!root) {
        return;
    }
    // 2. The training battle never pauses.
    if (_IsTraining()) {
        if (engine::Node* pauseBar = td::FindNode(m_pPanel_top, "RightBg")) {
            pauseBar->setVisible(false);
        }
    }
    // 3. Force and population, on the hidden resource bar.
    m_resourceBar = td::FindNode(m_pPanel_top, "LeftBg");
    // The bar is hidden as a whole, and the two counters in the loop below get scale 0 as well.
    // They therefore stay unseen when GuideResource shows the bar again and grow one after the
    // other.
    if (m_resourceBar) {
        m_resourceBar->setVisible(false);
    }
    const std::pair<const char*, const char*> counters[] = {
        {"CoinLabelNode", kForceCaption}, {"PopuLabelNode", kPopulationCaption}};
    for (const auto& [name, caption] : counters) {
        if (engine::Node* node = td::FindNode(root, name)) {
            node->setScale(0);
            m_guideItems[0].push_back({node, node->getPosition(), g_LM().getBy(caption)});
        }
    }
    // 4. The six deploy slots.
    for (int slot = 1; slot <= 6; ++slot) {
        engine::Node* node = td::FindNode(m_pPanel_bottom_left, "SoldierBtn_" + std::to_string(slot));
        if (node) {
            node->setVisible(false);
            // A slot is listed only if the layout has it, so the index in the group equals slot
            // number minus one just when none is missing. GuideSoldier2 checks the size for this
            // reason.
            m_guideItems[1].push_back({node, node->getPosition(), ""});
        }
    }
    // 5. The hero slot, lowered.
    if (engine::Node* heroSlot = td::FindNode(m_pPanel_bottom_right, "HeroSlotBg")) {
        // The position is saved before the slot is lowered by kOffset; the other way round
        // GuideHero would move it to the lowered place.
        m_guideItems[2].push_back({heroSlot, heroSlot->getPosition(), ""});
        heroSlot->setPosition(heroSlot->getPosition() - engine::Vec2{0, kOffset});
    }
    // 6. The new-enemy button comes back on NEW_MONSTER_TIP; the counter chart stays away.
    if (m_tipButton) {
        // Hiding it is enough: the NEW_MONSTER_TIP listener of the base class calls
        // ShowMonsterTip, which makes it visible again.
        m_tipButton->setVisible(false);
    }
    if (m_btnRestrain) {
        m_btnRestrain->setVisible(false);
    }
}

void BattleUIGuideLayer::onEnter() {
    // The base call registers the listeners of the normal HUD, which stay in force during the
    // tutorial; the three guide events are added to them.
    BattleUILayer::onEnter();
    AddCustomEvent(std::string(td::GUIDE_UI), [this](engine::EventCustom&) { DoGuide(); });
    AddCustomEvent(std::string(td::GUIDE_HERO), [this](engine::EventCustom&) { GuideHero(); });
    AddCustomEvent(std::string(td::GUIDE_MAP), [this](engine::EventCustom&) { GuideMoveMap(); });
}

int BattleUIGuideLayer::GetMaskCount() const {
    return int(std::count_if(m_masks.begin(), m_masks.end(), [](const auto& weak) {
        auto mask = weak.lock();
        // A mask counts only while it hangs in the tree. One that was removed but is still held by
        // a pointer somewhere is not counted.
        return mask && mask->getParent();
    }));
}

engine::Ptr<MaskLayer> BattleUIGuideLayer::_AddMask() {
    auto mask = MaskLayer::create(kMaskAlpha);
    mask->setPosition(-MaskLayer::m_xOffset, -MaskLayer::m_yOffset);
    // At -1 the mask lies below the HUD root (1) and the base-hit overlay (0), so the controls are
    // drawn over it.
    addChild(mask, -1);
    // The list holds weak pointers and owns no mask. Dropping the expired ones here keeps it from
    // growing with each stage.
    std::erase_if(m_masks, [](const auto& weak) { return weak.expired(); });
    m_masks.push_back(mask);
    return mask;
}

void BattleUIGuideLayer::DoGuide() {
    // The step is copied because the member is raised before the switch; the switch must still
    // choose by the old value.
    const int step = m_guideUIStep;
    if (step > 3) {
        return;
    }
    ++m_guideUIStep;  // before the stage, so that a stage ending at once runs the next one
    switch (step) {
        case 1:
            GuideResource();
            break;
        case 2:
            GuideSoldier1();
            break;
        default:
            GuideSoldier2();
            break;
    }
}

void BattleUIGuideLayer::GuideResource() {
    engine::Ptr<MaskLayer> mask = _AddMask();
    const auto& items = m_guideItems[0];
    // Item i starts after 1 + 4i seconds and takes 3.95 s. The first thus runs from 1 s to 4.95 s
    // and the second from 5 s to 8.95 s, just inside the 9 s stage. A third item or a longer step
    // would outlast the mask.
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::Node* item = items[i].node;
        const engine::Vec2 middle = middleOf(*item);
        auto strip = engine::Sprite::create(kRedStrip);
        strip->setScale(1, 0.5f);
        strip->setOpacity(0);
        strip->setPosition(middle);
        item->addChild(strip, -1);
        engine::Ptr<engine::SkeletonNode> effect = td::CreateSpine(kRevealEffect);
        if (effect) {
            effect->setPosition(middle);
            item->addChild(effect, 1);
        }
        auto caption = td::CreateLabel(items[i].caption);
        caption->setAnchorPoint({0.5f, 0.5f});
        // Starts at nothing and grows once the item has slid to the left; see the second callback
        // of the sequence.
        caption->setScale(0);
        // The strip (centred 50 left of the caption) reaches past a long caption's right end
        // (the population's).
        auto strip2 = engine::Sprite::create(kRedStrip);
        const float stripWidth = strip2->getContentSize().width;
        // The strip is centred 50 left of the caption, so shift and margin count twice. A caption
        // 300 wide needs 440: half of that, 220, reaches 20 past the caption's right end at 50 +
        // 150 = 200.
        const float needed = caption->getContentSize().width + 2 * (kCaptionShift + kCaptionMargin);
        // At least 1.7 times the image's width, more for a long caption. The test keeps an image
        // without width from causing a division by zero.
        strip2->setScale(stripWidth > 0 ? std::max(1.7f, needed / stripWidth) : 1.7f, 0.5f);
        strip2->setOpacity(0);
        strip2->setPosition(middle + engine::Vec2{200, 0});
        item->addChild(strip2, -1);
        engine::Ptr<engine::SkeletonNode> effect2 = td::CreateSpine(kCaptionEffect);
        if (effect2) {
            effect2->setPosition(middle + engine::Vec2{250, 0});
            effect2->setOpacity(0);
            item->addChild(effect2, 1);
        }
        // With the effect, drawn over it: its sparkles would lie on the words.
        caption->setPosition(middle + engine::Vec2{250, 0});
        item->addChild(caption, kCaptionZ);
        // Placed before the bar moves up, so the item rides up and down with it.
        item->setPosition(screenCentreFor(*item));
        engine::WeakPtr<engine::Node> weakCaption = caption;
        // Holds strong pointers, so the nodes live until the callback is gone. The effects can be
        // null when their animation was not created, hence the test in the loop.
        auto removeDecor = [strip, strip2, effect, effect2, caption] {
            for (engine::Node* node : {static_cast<engine::Node*>(strip.get()),
                                       static_cast<engine::Node*>(strip2.get()),
                                       static_cast<engine::Node*>(effect.get()),
                                       static_cast<engine::Node*>(effect2.get()),
                                       static_cast<engine::Node*>(caption.get())}) {
                if (node) {
                    node->removeFromParent();
                }
            }
        };
        item->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.f + 4.f * float(i)),
            engine::CallFunc::create([strip, effect] {
                if (effect) {
                    effect->playAnimation("animation", false);
                }
                strip->runAction(engine::FadeIn::create(0.3f));
            }),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.f)),
            engine::DelayTime::create(0.5f), engine::MoveBy::create(0.5f, {-100, 0}),
            engine::CallFunc::create([strip2, effect2, weakCaption] {
                if (effect2) {
                    effect2->playAnimation("animation", false);
                    effect2->runAction(engine::FadeIn::create(0.3f));
                }
                strip2->runAction(engine::FadeIn::create(0.3f));
                if (auto label = weakCaption.lock()) {
                    label->runAction(
                        engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.f)));
                }
            }),
            engine::DelayTime::create(2.f), engine::CallFunc::create(removeDecor),
            engine::MoveTo::create(0.5f, items[i].pos), popAction()));
    }
    engine::WeakPtr<engine::Node> weakMask = mask;
    auto end = engine::CallFunc::create([this, weakMask] {
        // Held weakly, so the callback does not keep the mask alive if it has already gone.
        if (auto own = weakMask.lock()) {
            own->removeFromParent();
        }
        DoGuide();
    });
    if (m_resourceBar) {
        // The bar is raised by kOffset and then moved down by the same amount, which ends exactly
        // at its layout place. The move takes 1 s, so it is back when the first counter starts to
        // grow.
        m_resourceBar->setPosition(m_resourceBar->getPosition() + engine::Vec2{0, kOffset});
        m_resourceBar->setVisible(true);
        m_resourceBar->runAction(engine::Sequence::create(
            engine::MoveBy::create(1.f, {0, -kOffset}), engine::DelayTime::create(8.f), end));
    } else {
        // Without the bar the layer itself waits the same 9 s, so the mask still goes and the next
        // stage still follows.
        runAction(engine::Sequence::create(engine::DelayTime::create(kResourceStage), end));
    }
}

void BattleUIGuideLayer::_PresentSlot(const GuideItem& slot, std::function<void()> then) {
    engine::Node* node = slot.node;
    // Ends a movement still running on the slot, which would otherwise pull against the new one.
    node->stopAllActions();
    node->setPosition(screenCentreFor(*node));
    // A button of another class, or none, is presented without the flash.
    if (auto* button = dynamic_cast<SoldierButton*>(node->getChildByTag(kDeployButtonTag))) {
        button->ShowFlash();
    }
    node->setVisible(true);
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(2.f), engine::MoveTo::create(0.5f, slot.pos), popAction(),
        engine::CallFunc::create([then = std::move(then)] {
            if (then) {
                then();
            }
        })));
}

void BattleUIGuideLayer::GuideSoldier1() {
    engine::Ptr<MaskLayer> mask = _AddMask();
    engine::WeakPtr<engine::Node> weakMask = mask;
    auto end = [this, weakMask] {
        if (auto own = weakMask.lock()) {
            own->removeFromParent();
        }
        DoGuide();
    };
    const auto& slots = m_guideItems[1];
    // With no slots there is no pop to end the stage, so a delay of the same length does it: 2 +
    // 0.5 + 0.25 = 2.75 s.
    if (slots.empty()) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kFirstSoldierStage),
                                           engine::CallFunc::create(end)));
        return;
    }
    _PresentSlot(slots[0], end);
}

void BattleUIGuideLayer::GuideSoldier2() {
    engine::Ptr<MaskLayer> mask = _AddMask();
    engine::WeakPtr<engine::Node> weakMask = mask;
    auto end = [weakMask] {
        if (auto own = weakMask.lock()) {
            own->removeFromParent();
        }
        td::dispatchEvent(td::GUIDE_CONTINUE);
    };
    const auto& slots = m_guideItems[1];
    // With fewer than six slots the index 5 that ends the stage in the loop below is never
    // reached, so a timer ends it. With all six the timer is not started, and GUIDE_CONTINUE goes
    // out once per run.
    if (slots.size() < 6) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kOtherSoldiersStage),
                                           engine::CallFunc::create(end)));
    }
    if (slots.size() >= 2) {
        _PresentSlot(slots[1], nullptr);
    }
    for (std::size_t k = 2; k < slots.size(); ++k) {
        engine::Node* node = slots[k].node;
        // Slot 2 is back after 2.75 s. The third follows at 2.8 s and the sixth at 3.1 s; with its
        // 0.5 s move the stage ends at 3.6 s, the value of kOtherSoldiersStage.
        const float wait = 2.5f + 0.1f * float(k + 1);
        node->stopAllActions();
        // The slot is still invisible here, so the jump below its place is not seen; Show makes it
        // visible when its wait is over.
        node->setPosition(slots[k].pos - engine::Vec2{0, kOffset});
        node->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait), engine::Show::create(),
            engine::EaseBackOut::create(engine::MoveTo::create(0.5f, slots[k].pos)),
            engine::CallFunc::create([end, last = k == 5] {
                if (last) {
                    end();
                }
            })));
    }
}

void BattleUIGuideLayer::GuideHero() {
    const auto& hero = m_guideItems[2];
    if (hero.empty()) {
        return;
    }
    hero[0].node->stopAllActions();
    // The target is the saved layout position and not a distance, so a repeated event ends at the
    // same place.
    hero[0].node->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, hero[0].pos)));
}

void BattleUIGuideLayer::GuideMoveMap() {
    // GUIDE_MAP has an effect on the training map only; other tutorial maps ignore it.
    if (!_IsTraining() || !m_pPanel_top) {
        return;
    }
    engine::Ptr<engine::SkeletonNode> finger = td::CreateSpine(kFingerEffect);
    if (!finger) {
        return;
    }
    const engine::Size size = m_pPanel_top->getContentSize();
    finger->setPosition(size.width * 0.9f, size.height / 2);
    finger->playAnimation("animation", true);
    m_pPanel_top->addChild(finger, -1);
    // The animation loops, so the finger needs this timer to leave after 5 s.
    finger->runAction(
        engine::Sequence::create(engine::DelayTime::create(5.f), engine::RemoveSelf::create()));
}
