/*
 * Draws a unit's row of stars and supplies the check, level line and button of a star-up step.
 * CheckStarUp and ShowStarUpLevel both rest on the rule that rising from a star needs level star x
 * 10, so the two must change together. The functions keep no state of their own: the caller holds
 * the filled stars between calls and gets the button's effect back.
 */
#include "app/layers/MainMenuUI/StarKit.h"

#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include <string>

namespace td {

namespace {

constexpr const char* kButtonEffect = "UI_effect/UI_jinsheng_01";
constexpr const char* kEmptyStar = "UI/icon/xingxing2_icon.png";
constexpr const char* kFullStar = "UI/icon/xingxing_icon.png";
constexpr float kStarDelay = 0.15f;

}  // namespace

void ShowStarSlots(engine::Node& root, int slots, int quality, int star,
                   std::vector<engine::Ptr<engine::Sprite>>& filled) {
    // The old stars are children of the slots, so they must leave them before the pointers are
    // dropped; otherwise a second call would stack new stars on the old ones.
    for (const auto& shown : filled) {
        shown->removeFromParent();
    }
    filled.clear();
    for (int i = 1; i <= slots; ++i) {
        auto* slot =
            engine::ui::LayoutLoader::find<engine::ui::ImageView>(root, "Image_star" + std::to_string(i));
        if (!slot) {
            continue;
        }
        // With 5 slots, quality 4 and star 2, slots 1 to 4 show, slot 5 hides, and stars pop in at
        // 0 s and 0.15 s.
        slot->setVisible(i <= quality);
        if (i > quality) {
            continue;
        }
        slot->loadTexture(kEmptyStar);
        if (i > star) {
            continue;
        }
        // The star starts hidden at scale 3, appears when its delay ends and shrinks to 1.2 within
        // 0.1 s.
        auto full = engine::Sprite::create(kFullStar);
        full->setVisible(false);
        full->setScale(3);
        AddRelaPos(slot, full, 1);
        // A raw pointer, so that the sprite's own action does not hold a strong reference to the
        // sprite.
        engine::Sprite* shown = full.get();
        full->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i - 1) * kStarDelay),
            engine::CallFunc::create([shown] { shown->setVisible(true); }),
            engine::ScaleTo::create(0.1f, 1.2f)));
        filled.push_back(full);
    }
}

std::pair<bool, ErrorCode> CheckStarUp(int star, std::optional<int> quality, int level,
                                       const std::vector<ItemEntry>& costs) {
    // An absent quality counts as 0, so star 0 already reports LEVEL_MAX. Star 3 of quality 4 at
    // level 29 passes here and fails the next test, as 29 < 30.
    if (star >= quality.value_or(0)) {
        return {false, ErrorCode::LEVEL_MAX};
    }
    if (level < star * 10) {
        return {false, ErrorCode::LEVEL_LOW};
    }
    const CostCheck check = CheckCosts(costs);
    if (check.first) {
        return {false, check.first->code};
    }
    return {true, ErrorCode::SUCCESS};
}

void ShowStarUpLevel(engine::Node& root, int star, int level) {
    if (auto* need = engine::ui::LayoutLoader::find<engine::ui::Text>(root, "Text_needLevel")) {
        need->setString("LV." + std::to_string(star * 10));
        need->setTextColor(level < star * 10 ? RED : WHITE);
    }
}

engine::Ptr<native::SkeletonUnit> DressStarUpButton(engine::ui::Button& button, bool bright,
                                                    std::function<void()> onClicked) {
    engine::Ptr<native::SkeletonUnit> effect = native::SkeletonUnit::create(kButtonEffect);
    if (effect) {
        effect->PlayAni("animation_01", true);
        AddRelaPos(&button, effect, -1);
    }
    auto title = engine::Sprite::create(std::string(Word_Path) + "wenzi_jinsheng.png");
    title->setName("wordTitle");
    if (!bright) {
        title->setColor(BTN_PRESSED_COLOR);
    }
    AddRelaPos(&button, title, 2);
    // The button holds its effect as a child; the handler only looks at it.
    std::weak_ptr<native::SkeletonUnit> weak = effect;
    // The click works without an effect too: the weak pointer is then empty and the animation
    // calls are skipped.
    button.addTouchEventListener([weak, onClicked = std::move(onClicked)](
                                     engine::ui::Widget*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Began) {
            if (auto shown = weak.lock()) {
                shown->PlayAni("animation_02", false);
            }
        } else if (type == engine::ui::TouchEventType::Ended) {
            if (auto shown = weak.lock()) {
                shown->PlayAni("animation_01", true, true);
            }
            onClicked();
        }
    });
    return effect;
}

}  // namespace td
