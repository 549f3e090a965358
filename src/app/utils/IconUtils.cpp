/*
 * Looks ids up in the info managers, builds sprites from the picture paths found there, and turns
 * property values into coloured labels. The item, gem, weapon and skill creators share
 * IconWithStar, which hangs stars, frame and effect on the base picture as children, so an icon
 * moves and scales as one node. The bar helpers animate a ProgressTimer through actions;
 * ProgressTo plans its steps from the percentage it reads at the call, so RollLevelUp stops
 * running actions first. Grey pictures are shared through the texture cache.
 */
#include "app/utils/IconUtils.h"

#include "app/info/ItemInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/ProgressActions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RichText.h"
#include "native/ParticleManager.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {
constexpr const char* kStarLit = "UI/icon/xingxing_icon.png";
constexpr const char* kStarUnlit = "UI/icon/xingxing2_icon.png";

// The icon and file fields of the info records are used as paths without an extension, so they
// pass through here before they reach Sprite::create.
std::string withSuffix(const std::string& file) {
    return file + std::string(PNG_Suffix);
}

// The number is joined straight onto the prefix: "UI/backpack/item_bg" and 3 give
// "UI/backpack/item_bg3.png".
std::string qualityFile(const char* prefix, int quality) {
    return std::string(prefix) + std::to_string(quality) + ".png";
}
}  // namespace

std::string GetPortrait(int portraitId) {
    const WardenInfoManager& wardens = *WardenInfoManager::GetInstance();
    const PortraitInfo* info = wardens.GetPortraitInfo(portraitId);
    // Two lookups can fail here: the id's own and that of portrait 1. If both do, the result is an
    // empty string, so a caller can still meet a missing portrait.
    if (!info) {
        info = wardens.GetPortraitInfo(1);
    }
    return info ? withSuffix(info->file) : std::string();
}

std::string GetVIPIcon(std::optional<int> level) {
    // A missing level counts as 0 before the clamp, so -2 and no level both give "0.png", and 14
    // gives "10.png".
    return "UI/icon/vip/" + std::to_string(std::clamp(level.value_or(0), 0, 10)) + ".png";
}

std::optional<std::string> GetItemIcon(int itemId) {
    if (const ItemInfo* item = ItemInfoManager::GetInstance()->GetItemInfo(itemId)) {
        return withSuffix(item->icon);
    }
    return std::nullopt;
}

std::optional<std::string> GetAwardName(int awardId) {
    // The record is a variant of shared pointers. Each get_if yields a pointer to the shared
    // pointer, or null when another type is held, hence the double step in (*item)->name.
    const AwardInfo info = GetItemInfo(awardId);
    if (const auto* item = std::get_if<std::shared_ptr<const ItemInfo>>(&info)) {
        return (*item)->name;
    }
    if (const auto* gem = std::get_if<std::shared_ptr<const GemInfo>>(&info)) {
        return (*gem)->name;
    }
    if (const auto* weapon = std::get_if<std::shared_ptr<const WeaponInfo>>(&info)) {
        return (*weapon)->name;
    }
    return std::nullopt;
}

engine::Ptr<engine::Sprite> IconWithStar(const std::string& file, int lit,
                                         std::optional<int> quality, float starHeight,
                                         bool noFrame) {
    // Without a quality the row has as many stars as are lit, so none is dark. With one, quality
    // sets the length of the row: lit 2 of quality 4 shows two lit and two dark stars, while lit 6
    // of quality 4 shows four lit ones.
    int stars = quality.value_or(lit);
    auto icon = engine::Sprite::create(file);
    float w = icon->getContentSize().width;
    // Spacing follows the icon's width, so the row looks alike on icons of different sizes. For w
    // = 100 and 5 stars the gap is 18 and x0 is (100 - 72) / 2 = 14, which puts the stars at 14,
    // 32, 50, 68 and 86, centred on 50.
    float gap = 0.18f * w;
    float x0 = (w - gap * float(stars - 1)) / 2;
    for (int i = 1; i <= stars; ++i) {
        auto star = engine::Sprite::create(i <= lit ? kStarLit : kStarUnlit);
        float starWidth = star->getContentSize().width;
        // The star is scaled to a width of 0.25 * w / 1.3, about 19 on an icon 100 wide, whatever
        // the size of its picture. That is slightly more than the gap of 18, so neighbours just
        // touch. A picture of width 0 keeps scale 1 and avoids the division by zero.
        star->setScale(starWidth > 0 ? 0.25f * w / (1.3f * starWidth) : 1.f);
        star->setPosition(x0 + float(i - 1) * gap, starHeight);
        // Order 10 keeps the stars above the border, which is added at 0 below.
        icon->addChild(star, 10);
    }
    engine::Vec2 centre{w / 2, icon->getContentSize().height / 2};
    if (!noFrame) {
        // The clamp affects the frame pictures alone: quality 0 draws no stars but still gets
        // frame 1, and quality 7 draws seven stars in frame 5.
        int q = std::clamp(stars, 1, 5);
        auto background = engine::Sprite::create(qualityFile("UI/backpack/item_bg", q));
        background->setPosition(centre);
        // A negative order draws the background behind the icon's own picture, although it is the
        // icon's child.
        icon->addChild(background, -1);
        auto border = engine::Sprite::create(qualityFile("UI/backpack/item_border", q));
        border->setPosition(centre);
        icon->addChild(border, 0);
    }
    // The effect depends on the unclamped star count and not on noFrame, so a skill icon of
    // quality 5 gets it too. When no particle system is created the icon is returned without it.
    if (stars >= 5) {
        if (auto particle =
                native::ParticleManager::GetInstance()->CreateParticle("Effect/chuanshuo.plist")) {
            particle->setPosition(centre);
            icon->addChild(particle);
        }
    }
    return icon;
}

// The tables are tried in the order item, gem, weapon, so an id present in more than one takes the
// earliest match. A record without a quality counts as quality 0.
engine::Ptr<engine::Sprite> CreateItemIcon(int awardId, bool withStars, float starHeight) {
    std::string icon;
    int quality = 0;
    if (const ItemInfo* item = ItemInfoManager::GetInstance()->GetItemInfo(awardId)) {
        icon = item->icon;
        quality = item->quality.value_or(0);
    } else if (auto gem = StrongInfoManager::GetInstance()->GetGemInfo(awardId)) {
        icon = gem->icon;
        quality = gem->quality.value_or(0);
    } else {
        // The weapon path does not look at withStars: passing 1 star makes CreateWeaponIcon draw
        // the star row and frame in either case. An id unknown there as well ends as the
        // NOT_FOUND_ICON sprite, not as null.
        return CreateWeaponIcon(awardId, 1, starHeight);
    }
    if (withStars) {
        // Lit count and quality are the same number, so items and gems show no dark stars.
        return IconWithStar(withSuffix(icon), quality, quality, starHeight);
    }
    return engine::Sprite::create(withSuffix(icon));
}

engine::Ptr<engine::Sprite> CreateWeaponIcon(int weaponId, std::optional<int> stars,
                                             float starHeight) {
    auto weapon = StrongInfoManager::GetInstance()->GetWeaponInfo(weaponId);
    if (!weapon) {
        return engine::Sprite::create(std::string(NOT_FOUND_ICON));
    }
    // This tests whether a count was given, not whether it is above zero: 0 still builds the row
    // and the frame, with the stars dark, while no value gives the bare picture.
    if (stars) {
        return IconWithStar(withSuffix(weapon->icon), *stars, weapon->quality.value_or(0),
                            starHeight);
    }
    return engine::Sprite::create(withSuffix(weapon->icon));
}

engine::Ptr<engine::Sprite> CreateSkillIcon(int skillId, std::optional<int> stars, int quality,
                                            float starHeight) {
    auto skill = SkillInfoManager::GetInstance()->GetInfo(skillId);
    if (!skill) {
        return nullptr;
    }
    if (!stars) {
        return engine::Sprite::create(withSuffix(skill->icon));
    }
    // The last argument turns off the background and border of IconWithStar, because a skill gets
    // no background and its border is added below at 1.1 times its size, centred on the icon.
    auto icon = IconWithStar(withSuffix(skill->icon), *stars, quality, starHeight, true);
    auto border = engine::Sprite::create(qualityFile("UI/backpack/item_border", quality));
    border->setScale(1.1f);
    const engine::Size& size = icon->getContentSize();
    border->setPosition(size.width / 2, size.height / 2);
    icon->addChild(border);
    return icon;
}

engine::Ptr<engine::Sprite> CreateCareerIcon(CareerType career) {
    int index = toInt(career);
    // The check must come before the cast to size_t, which would turn a negative index into a huge
    // one. Index 0 is a valid career here, whereas CreateRatingIcon starts at 1.
    if (index < 0 || index >= int(CAREER_ICON.size())) {
        return nullptr;
    }
    auto badge = engine::Sprite::create(std::string(CAREER_ICON[std::size_t(index)]));
    if (career != CareerType::Non) {
        CreateUIEffect(badge.get(), "UI_effect/UI_kezhitishi_01");
    }
    return badge;
}

engine::Ptr<engine::Sprite> CreateRatingIcon(Rating rating) {
    int index = toInt(rating);
    if (index < 1 || index >= int(RATING_ICON.size())) {
        return nullptr;
    }
    return engine::Sprite::create(std::string(RATING_ICON[std::size_t(index)]));
}

void AdoptIcon(engine::Sprite& into, engine::Sprite& from) {
    into.setSpriteFrame(from.getSpriteFrame());
    into.setContentSize(from.getContentSize());
    // The list is copied because removeChild changes the children of `from` during the loop. The
    // copied pointers also keep each child alive between leaving one parent and joining the other.
    const std::vector<engine::Ptr<engine::Node>> children = from.getChildren();
    for (const engine::Ptr<engine::Node>& child : children) {
        from.removeChild(child.get(), false);
        // The child's own z order is passed on so that the background stays behind the picture and
        // the stars stay on top.
        into.addChild(child, child->getLocalZOrder());
    }
}

void setTexture(engine::Sprite* sprite, const std::string& file) {
    if (!sprite) {
        return;
    }
    // When the cache returns no texture the sprite keeps the picture it had.
    if (auto texture = engine::TextureCache::getInstance().addImage(file)) {
        sprite->setTexture(texture);
    }
}

engine::Ptr<engine::ui::RichText> GetPropertyStr(int kind, double value) {
    // Attack speed is preset because the default branch, which takes every kind other than 1 to 3,
    // does not set the property.
    Property property = Property::AtkSp;
    std::string grade;
    switch (kind) {
        case 1:
            property = Property::Atk;
            // Grades are text codes, translated after the switch. Upper bounds belong to the lower
            // step: an attack of 20 gives "a00203", 50 gives "a00202" and 51 gives "a00201".
            grade = value <= 20 ? "a00203" : value <= 50 ? "a00202" : "a00201";
            break;
        case 2:
            property = Property::HP;
            grade = value <= 200    ? "a00203"
                    : value <= 500  ? "a00202"
                    : value <= 2000 ? "a00201"
                                    : "a00200";
            break;
        case 3:
            property = Property::Def;
            grade = value <= 25 ? "a00203" : value <= 60 ? "a00202" : "a00201";
            break;
        default:
            // This ladder is tested from the top down, with lower bounds included: 1.2 gives
            // "a00205", 1.1 gives "a00202" and 0.9 gives "a00204".
            grade = value >= 1.2 ? "a00205" : value >= 1 ? "a00202" : "a00204";
            break;
    }
    // A negative value shows "?" in place of the grade picked above.
    std::string gradeText = value < 0 ? "?" : g_LM().getBy(grade);
    std::vector<RichItem> items(2);
    items[0].str = g_LM().getMode("prop", toInt(property)) + ": ";
    items[0].color = BLUE;
    items[0].size = 16;
    items[1].str = gradeText;
    items[1].color = WHITE;
    items[1].size = 16;
    return RichText(items);
}

std::string GetPropValue(Property key, double value) {
    bool percent = key == Property::Crit || key == Property::Dodge || key == Property::SuckHp ||
                   key == Property::Reflect;
    return NumberToText(value) + (percent ? "%" : "");
}

std::pair<engine::Ptr<engine::Node>, engine::Ptr<engine::Node>> GetWeaponPropLabel(
    Property key, double value, std::optional<double> change) {
    engine::Ptr<engine::Node> name =
        CreateLabel(g_LM().getMode("prop", toInt(key)) + ":", BLUE, 16);
    if (!change) {
        return {name, CreateLabel(GetPropValue(key, value), WHITE)};
    }
    std::vector<RichItem> items(3);
    items[0].str = GetPropValue(key, value);
    items[0].size = 16;
    // This middle item carries a picture file instead of text. A change of exactly 0 takes the up
    // arrow.
    items[1].type = 2;
    items[1].file =
        *change >= 0 ? "UI/common/shangsheng_jiantou.png" : "UI/common/xiajiang_jiantou.png";
    // The change goes through the same formatting as the value, so a change of 12 on Crit reads
    // "(12%)".
    items[2].str = "(" + GetPropValue(key, *change) + ")";
    items[2].color = YELLOW;
    items[2].size = 16;
    return {name, RichText(items)};
}

// Queues one fill step per bar and runs them as a single sequence. From 40 with target 250 and
// speed 200 the bar fills 40 to 100 in 0.3 s, 0 to 100 in 0.5 s and 0 to 50 in 0.25 s, and onFull
// runs twice. Running actions are not stopped here, so a caller that may interrupt a fill stops
// them first, as RollLevelUp does.
void ProgressTo(engine::ProgressTimer* bar, float target, std::function<void()> onEnd,
                std::function<void()> onFull, float speed) {
    if (!bar) {
        return;
    }
    std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
    float current = bar->getPercentage();
    float remaining = target;
    // The callback sits in an action that the bar itself runs. A weak pointer keeps that action
    // from owning its own bar, and lock() gives null once the bar is gone.
    engine::WeakPtr<engine::Node> weakBar = bar->getPtr();
    do {
        float end = std::min(remaining, 100.f);
        steps.push_back(engine::ProgressFromTo::create((end - current) / speed, current, end));
        // The exact comparison holds because std::min hands back the literal 100 for a full bar. A
        // target of 200 therefore counts two full bars, and the loop ends with the bar at 0.
        if (end == 100.f) {
            steps.push_back(engine::CallFunc::create([weakBar, onFull] {
                auto node = std::static_pointer_cast<engine::ProgressTimer>(weakBar.lock());
                if (!node) {
                    return;
                }
                CreateUIEffect(node.get(), "UI_effect/UI_jingyantiao_01");
                // The bar is emptied before onFull runs, so the callback sees it at 0, which is
                // also where the next step starts.
                node->setPercentage(0);
                if (onFull) {
                    onFull();
                }
            }));
        }
        current = 0;
        remaining -= 100;
    } while (remaining > 0);
    if (onEnd) {
        steps.push_back(engine::CallFunc::create(onEnd));
    }
    bar->runAction(engine::Sequence::createWithActions(std::move(steps)));
}

engine::Ptr<engine::ProgressTimer> CreateExpBar(engine::Node& holder) {
    auto bar = engine::ProgressTimer::create(engine::Sprite::create("UI/hero/jingyantiao.png"));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // The midpoint's x of 0 pins the left edge, and the change rate {1, 0} lets the width alone
    // follow the percentage.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    AddRelaPos(&holder, bar, 1);
    return bar;
}

void SlideExpBar(engine::ProgressTimer* bar, float target) {
    if (!bar) {
        return;
    }
    const float from = bar->getPercentage();
    bar->stopAllActions();
    // Time grows with distance: 30 to 80 takes 0.5 s, in either direction. The back-out easing
    // runs a little past the target before it settles there.
    bar->runAction(engine::EaseBackOut::create(
        engine::ProgressFromTo::create(std::abs(from - target) / 100, from, target)));
}

void RollLevelUp(engine::ProgressTimer& bar, float target, std::function<void()> onEnd,
                 std::function<void()> onLevel) {
    // Stopping comes first so that the new steps start from the percentage now on screen. It also
    // drops callbacks of the earlier run that were not yet reached. Two levels gained and a share
    // of 30 make a target of 230.
    bar.stopAllActions();
    ProgressTo(&bar, target, std::move(onEnd), std::move(onLevel));
}

std::string ExpText(int exp, double need) {
    // The cast cuts off the fraction: 35 and 120.9 give "35/120".
    return std::to_string(exp) + "/" + std::to_string(static_cast<long long>(need));
}

void AfterReceive(engine::Node* button, std::function<void()> action) {
    // Without a button or a parent nothing happens at all, and `action` is not called either.
    if (!button || !button->getParent()) {
        return;
    }
    auto stamp = engine::Sprite::create("UI/words/yilingqu_icon.png");
    stamp->setPosition(button->getPosition());
    stamp->setOpacity(0);
    stamp->setScale(3);
    // The stamp joins the button's parent, since a child of the button would vanish with it.
    // Sharing the parent also lets it use the button's position unchanged.
    button->getParent()->addChild(stamp);
    std::vector<engine::Ptr<engine::FiniteTimeAction>> steps{
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.f), engine::FadeIn::create(0.3f))};
    if (action) {
        steps.push_back(engine::CallFunc::create(std::move(action)));
    }
    stamp->runAction(engine::Sequence::createWithActions(std::move(steps)));
    button->setVisible(false);
}

void UpdatePageArrow(const PageArrowParams& params) {
    // The sign of sx keeps the mirroring: the right arrow passes -1 and swings between -1 and -1.2
    // in x, where a positive scale would flip it.
    auto pulse = [](engine::Sprite* arrow, float sx) {
        arrow->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.2f * sx, 1.2f),
                                     engine::ScaleTo::create(0.2f, sx, 1.f))));
    };
    if (engine::Sprite* left = params.leftArrow) {
        // The pulse repeats forever, so it is stopped on each update; otherwise every page change
        // would add another one on top.
        left->stopAllActions();
        if (params.curPage == 1) {
            if (params.playAni) {
                left->setScale(1);
            }
            left->setTexture(params.inactiveSpr);
        } else {
            left->setTexture(params.activeSpr);
            pulse(left, 1);
        }
    }
    if (engine::Sprite* right = params.rightArrow) {
        right->stopAllActions();
        if (params.curPage == params.totalPage) {
            if (params.playAni) {
                right->setScale(-1, 1);
            }
            right->setTexture(params.inactiveSpr);
        } else {
            right->setTexture(params.activeSpr);
            pulse(right, -1);
        }
    }
}

engine::Ptr<engine::Sprite> CreateGreySprite(const std::string& file) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // The suffix keeps the grey copy apart from the coloured picture, which the cache holds under
    // the plain file name.
    const std::string key = file + "#grey";
    std::shared_ptr<engine::Texture> grey = cache.getTextureForKey(key);
    if (!grey) {
        std::shared_ptr<engine::Texture> colour = cache.addImage(file);
        engine::Image image = colour ? colour->image() : engine::Image();
        uint32_t* pixels = image.pixels();
        for (int i = 0, n = image.width() * image.height(); i < n; ++i) {
            const engine::Color4B c = engine::unpackRgba(pixels[i]);
            // Rec. 601 luma, in whole numbers.
            const auto y = static_cast<uint8_t>((299 * c.r + 587 * c.g + 114 * c.b) / 1000);
            // The weights add up to 1000, so white stays 255 and the result fits a byte; pure red
            // becomes 76. Alpha is kept, so transparent edges stay as they were.
            pixels[i] = engine::packRgba({y, y, y, c.a});
        }
        grey = std::make_shared<engine::Texture>(std::move(image), key);
        cache.addTexture(grey, key);
    }
    return engine::Sprite::createWithTexture(grey);
}

}  // namespace td
