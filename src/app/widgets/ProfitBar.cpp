/*
 * Shows the stored amount of one income item as a fill bar and asks for its collection on the
 * second tap. Update reads amount and capacity and sets the fill, which in turn switches the full
 * glow. The host remembers the one bar whose numbers are open, so a tap on another bar closes them
 * there first. A lock blocks taps and lays its own effect over the bar. The child nodes are built
 * in the constructor, and the other methods rely on them.
 */
#include "app/widgets/ProfitBar.h"

#include "app/info/MissionInfoManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/widgets/FlyIcon.h"
#include "app/widgets/SkeletonProgressBar.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "native/SkeletonUnit.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// The order is the bar index: the first entry belongs to index 1.
constexpr std::array<ProfitBar::Item, 5> kItems{{{20001, "UI_effect/EFT_shuihuang_01"},
                                                 {20000, "UI_effect/EFT_shuifen_01"},
                                                 {20003, "UI_effect/EFT_shuizi_01"},
                                                 {20006, "UI_effect/EFT_shuilv_01"},
                                                 {20007, "UI_effect/EFT_shuibai_01"}}};

std::string amountText(double current, double maximum) {
    // Fractions are cut, not rounded: 99.9 of 100 reads "99/100", so the text can lag slightly
    // behind the fill.
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(current),
                  static_cast<int>(maximum));
    return text;
}

}  // namespace

std::optional<ProfitBar::Item> ProfitBar::ItemOf(int index) {
    if (index < 1 || index > static_cast<int>(kItems.size())) {
        return std::nullopt;
    }
    return kItems[static_cast<std::size_t>(index - 1)];
}

engine::Ptr<ProfitBar> ProfitBar::create(int index, Host* host) {
    return engine::make<ProfitBar>(index, host);
}

// An index without an entry still gives a usable bar, with gold as its item and the first entry's
// fill. The host is not owned and may be null.
ProfitBar::ProfitBar(int index, Host* host) : m_index(index), m_host(host) {
    // The frame picture comes first, because the size read below, and the positions taken from it,
    // depend on it.
    setTexture(kFrame);
    const std::optional<Item> item = ItemOf(index);
    m_itemId = item ? item->itemId : td::ItemID_Gold;
    const engine::Size frame = getContentSize();

    const std::optional<std::string> iconFile = td::GetItemIcon(td::ItemID_Gold);
    m_icon = engine::Sprite::create(iconFile.value_or("UI/icon/item/00000.png"));
    m_icon->setScale(0.4f);
    td::AddRelaPos(this, m_icon, 2, {0.125f, 0.5f});

    m_bar = SkeletonProgressBar::create(item ? item->fillEffect : kItems[0].fillEffect,
                                        {kBarWidth, kBarHeight});
    m_bar->setPosition(70, 5);
    // The negative order draws the fill behind the frame picture.
    addChild(m_bar, -1);

    m_label = td::CreateLabel("0/0", td::WHITE, 14);
    m_label->setAnchorPoint({0.5f, 0.5f});
    m_box = engine::Scale9Sprite::create(kNumbersBox, engine::Rect(10, 10, 4, 4));
    m_box->setContentSize({m_label->getContentSize().width + 20, 30});
    m_box->addChild(m_label);
    m_label->setPosition(m_box->getContentSize().width / 2, 15);
    m_box->setPosition(frame.width * 0.23f, frame.height * 0.7f);
    m_box->setVisible(false);
    addChild(m_box, 3);
}

void ProfitBar::onEnter() {
    engine::Sprite::onEnter();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        return td::IsVisible(this) &&
               isTouchInNode(*this, convertToNodeSpace(touch.getLocation()));
    };
    // The release point is not tested: a finger that slid off the bar still counts as a tap.
    touches->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) { OnTouch(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void ProfitBar::Update() {
    const auto [current, maximum] = GetProfit(m_itemId);
    // 30 of 120 gives 25. The capacity is tested first, so there is no division by 0.
    SetPercent(maximum > 0 ? static_cast<float>(current / maximum * 100) : 0.f);
    m_label->setString(amountText(current, maximum));
    // The box follows the width of the new text with 20 to spare, and the label must then be
    // centred again.
    m_box->setContentSize({m_label->getContentSize().width + 20, 30});
    m_label->setPosition(m_box->getContentSize().width / 2, 15);
}

void ProfitBar::SetPercent(float percent) {
    m_bar->SetPercent(percent);
    // The glow changes only when the fill crosses 100, so repeated updates of a full bar leave the
    // running effect alone.
    if (percent >= 100 && !m_bIsFull) {
        SetFull(true);
    } else if (percent < 100 && m_bIsFull) {
        SetFull(false);
    }
}

float ProfitBar::GetPercent() const {
    return m_bar->GetPercent();
}

void ProfitBar::SetFull(bool full) {
    m_bIsFull = full;
    if (full) {
        // SetFull can also be called directly; this test keeps a second call from stacking another
        // glow.
        if (!m_fullEffect) {
            static constexpr std::array<float, 5> kSpeeds{0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
            td::UIEffectOptions options;
            const engine::Size frame = getContentSize();
            options.pos = engine::Vec2(frame.width * 0.15f, frame.height * 0.5f);
            options.scale = 0.5f;
            options.loop = true;
            options.zorder = 4;
            m_fullEffect = td::CreateUIEffect(this, kFullEffect, options);
            if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(m_fullEffect.get())) {
                // A random speed from 0.6 to 1.0, so that the glows of several full bars need not
                // run in step. The random range must match the indexes of the table, 0 to 4.
                skeleton->setTimeScale(kSpeeds[static_cast<std::size_t>(td::RandomInt(0, 4))]);
            }
        }
    } else if (m_fullEffect) {
        m_fullEffect->removeFromParent();
        m_fullEffect.reset();
    }
}

// The presence of the overlay node decides what happens, so a repeated call with the same value
// neither builds nor removes anything.
void ProfitBar::SetLocked(bool locked) {
    if (locked && !m_lockEffect) {
        engine::Ptr<native::SkeletonUnit> effect = native::SkeletonUnit::create(kLockEffect);
        // When the skeleton can't be created, an empty node stands in for it, so that unlocking
        // still finds an overlay to remove.
        m_lockEffect = effect ? engine::Ptr<engine::Node>(effect) : engine::Node::create();
        const engine::Size frame = getContentSize();
        m_lockEffect->setPosition(frame.width / 2, frame.height / 2);
        addChild(m_lockEffect, 5);
        if (effect) {
            effect->PlayAni("animation_01", false);
            effect->PlayAni("animation_02", true, true);
        }
    } else if (!locked && m_lockEffect) {
        // The member is emptied at once, so a new lock during the closing animation builds its own
        // overlay. The parent keeps the old node alive until it is removed.
        engine::Ptr<engine::Node> leaving = std::move(m_lockEffect);
        auto* effect = dynamic_cast<native::SkeletonUnit*>(leaving.get());
        if (effect && effect->PlayAni("animation_03", false)) {
            // The handler is stored in the node itself; a strong pointer here would make the node
            // keep itself alive.
            engine::WeakPtr<engine::Node> weak = leaving;
            effect->registerSpineEventHandler(
                [weak](const native::SpineEvent& event) {
                    if (event.animation != "animation_03") {
                        return;
                    }
                    if (engine::Ptr<engine::Node> node = weak.lock()) {
                        // The removal waits for the scheduler, so the node is not taken away in
                        // the middle of its own animation callback.
                        node->scheduleOnce([node] { node->removeFromParent(); }, 0);
                    }
                },
                engine::AnimationEventKind::Complete);
        } else {
            leaving->removeFromParent();
        }
    }
    // Set without waiting for the closing animation, so taps work again while it still plays.
    m_bIsLocked = locked;
}

void ProfitBar::ShowNumbers(bool shown) {
    m_box->setVisible(shown);
}

bool ProfitBar::IsNumbersShown() const {
    return m_box->isVisible();
}

void ProfitBar::OnTouch() {
    if (m_bIsLocked) {
        return;
    }
    const std::optional<int> shown = m_host ? m_host->GetShownBarIndex() : std::nullopt;
    // An empty value differs from every index. If bar 3 is open and bar 1 is tapped, bar 3 hides,
    // the host records 1 and bar 1 shows its numbers; the next tap on bar 1 skips this branch and
    // collects. Without a host nothing is recorded, so a tap never gets past it.
    if (shown != m_index) {
        if (shown && m_host) {
            if (ProfitBar* other = m_host->GetProfitBar(*shown)) {
                other->ShowNumbers(false);
            }
        }
        if (m_host) {
            m_host->SetShownBarIndex(m_index);
        }
        ShowNumbers(true);
        td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::MainMenu));
        return;
    }
    // Closed before the amount is tested, so the next tap starts again with the numbers even when
    // there was nothing to collect.
    ShowNumbers(false);
    if (m_host) {
        m_host->SetShownBarIndex(std::nullopt);
    }
    const double amount = GetProfit(m_itemId).first;
    // Less than one whole unit sends no request and reports no guide step.
    if (amount < 1) {
        G_SoundUtil().PlaySound(kEmptySound, false);
        return;
    }
    // The flying icons and the collect effect below start without waiting for the reply.
    MissionInfoManager::GetInstance()->SendGetProfitRequest(m_itemId);
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::MainMenu));
    // The icon's position is relative to its parent, so the parent converts it to the world point
    // where icons and effect start.
    const engine::Vec2 from = m_icon->getParent()->convertToWorldSpace(m_icon->getPosition());
    const float s = td::GetAutoScale();
    for (int i = 0; i < kFlyingIcons; ++i) {
        engine::Ptr<FlyIcon> icon =
            FlyIcon::create(m_itemId, {}, i == 0, static_cast<int>(amount));
        icon->setPosition(from);
        icon->setScale(0.4f * s);
        icon->Fly();
    }
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        td::UIEffectOptions options;
        options.pos = from;
        options.zorder = 5000;
        td::CreateUIEffect(scene, kCollectEffect, options);
    }
}
