/*
 * Builds the small interface parts that dialogs share: labels, rich text, buttons, red points,
 * skeleton effects and toasts. Labels in the text font get it from LabelFont, which looks for the
 * file once. A click wired by BtnAddTouch passes the input limits, runs its action and may start
 * an effect through CreateUIEffect, whose end lets the button take clicks again. The delayed steps
 * of effects hold their nodes weakly, since a dialog can close before they run. Error codes end
 * either in a question that opens a module or in a warning toast on the running scene.
 */
#include "app/utils/UIUtils.h"

#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/layers/BaseDlg.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace td {

namespace {
// ShowRP recognises an existing red point by this child name alone, so a node passed in by a
// caller is renamed to it.
constexpr const char* kRedPointName = "RedPoint";
constexpr const char* kRedPointImage = "UI/common/tishitubiao.png";
constexpr engine::Color3B kToastColor{162, 255, 116};
constexpr engine::Color3B kToastWarningColor{255, 43, 43};
// Used when a bitmap font was asked for but its file is absent; the size given by the caller is
// then ignored.
constexpr float kBMFontStandInSize = 22;

/// Texts shrink outside Chinese, whose glyphs are narrower than the words that replace them.
float adjusted(float value, bool adjust) {
    // The language is read on each call, so a label keeps the size it was made with. With adjust
    // set, 20 becomes 16 in any language but Chinese.
    bool chinese = g_LM().Language == LanguageManager::LanguageType::Chinese;
    return adjust && !chinese ? value * 0.8f : value;
}

engine::Color4B opaque(engine::Color3B color) {
    return engine::Color4B(color, 255);
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

/// The skin number after the last "_" of a node name, or nothing.
std::optional<int> skinNumber(const std::string& name) {
    // Only the part behind the last underscore counts: "btn_top_3" gives 3, while "btn" has no
    // number.
    std::size_t cut = name.rfind('_');
    if (cut == std::string::npos) {
        return std::nullopt;
    }
    const char* first = name.data() + cut + 1;
    const char* last = name.data() + name.size();
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character that is no digit, so "btn_3a" is caught by end !=
    // last. An empty tail and a number too large for int are refused as well.
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

// Null means that no skin has this number. CreateBtn then falls back to the short green skin,
// while EnableButton leaves the textures alone when enabling.
const ButtonSkin* skinOf(int number) {
    switch (number) {
        case toInt(BtnType::YellowShort):
            return &BtnYS;
        case toInt(BtnType::YellowLong):
            return &BtnYL;
        case toInt(BtnType::GreenShort):
            return &BtnGS;
        case toInt(BtnType::GreenLong):
            return &BtnGL;
        case toInt(BtnType::BlueShort):
            return &BtnBS;
        case toInt(BtnType::BlueLong):
            return &BtnBL;
        default:
            return nullptr;
    }
}

/// Plays "animation" once on the effect after a random 3 to 6 s; the delay is the node's own.
void playAtRandom(engine::SkeletonNode& effect) {
    engine::WeakPtr<engine::Node> weak = effect.getPtr();
    effect.scheduleOnce(
        [weak] {
            if (auto node = std::static_pointer_cast<engine::SkeletonNode>(weak.lock())) {
                // CreateUIEffect hides the effect until its first play. Each completed play calls
                // this function again through the listener, which keeps the random rhythm going.
                node->setVisible(true);
                node->playAnimation("animation", false);
            }
        },
        // A look's timing: drawn from the cosmetic generator, so a sparkle never moves the
        // battle's own random sequence (a fight replays from its seed).
        static_cast<float>(GameDataManager::GetInstance()->GetCosmeticRandom().nextInt(3, 6)));
}

/// After a play-once effect: the parent removes it 0.05 s later, then calls `cb`.
void finishOnce(engine::Node* parent, const engine::Ptr<engine::Node>& effect,
                std::function<void()> cb) {
    // The timer runs on the parent, so without one nothing is scheduled: the effect is not removed
    // and cb is not called.
    if (!parent) {
        return;
    }
    engine::WeakPtr<engine::Node> weak = effect;
    parent->scheduleOnce(
        [weak, cb = std::move(cb)] {
            if (auto node = weak.lock()) {
                node->removeFromParent();
            }
            if (cb) {
                cb();
            }
        },
        0.05f);
}
}  // namespace

const std::string& LabelFont() {
    // Runs once, on the first call, and the choice then holds for the whole run of the program.
    // The warning therefore appears at most once, however many labels are made.
    static const std::string font = [] {
        std::string wanted(DEFAULT_FONT);
        if (engine::FileUtils::getInstance().isFileExist(wanted)) {
            return wanted;
        }
        engine::log::warn("font {} is not shipped; labels use {}", wanted,
                          engine::ui::Text::kDefaultFont);
        return std::string(engine::ui::Text::kDefaultFont);
    }();
    return font;
}

engine::Ptr<engine::Label> CreateLabel(const std::string& text, engine::Color3B color, float size,
                                       std::optional<engine::Color4B> outlineColor,
                                       int outlineWidth, std::optional<engine::Size> dimensions,
                                       bool adjust) {
    auto label = engine::Label::createWithTTF(text, LabelFont(), adjusted(size, adjust),
                                              dimensions.value_or(engine::Size{}));
    label->setTextColor(opaque(color));
    if (outlineColor) {
        label->enableOutline(*outlineColor, outlineWidth);
    }
    return label;
}

// Unlike CreateLabel, this takes the size as given, with no change for the language, and also
// passes on both alignments.
engine::Ptr<engine::Label> CreateLabel2(const LabelParams& params) {
    auto label = engine::Label::createWithTTF(params.str, LabelFont(), params.size,
                                              params.dimen.value_or(engine::Size{}), params.align,
                                              params.valign);
    label->setTextColor(opaque(params.color));
    if (params.olColor) {
        label->enableOutline(*params.olColor, params.olSize);
    }
    return label;
}

void FitToWidth(engine::Node& node, float width) {
    // The width as shown counts the node's own scale, without its sign, but not the scale of its
    // parents.
    const float shown = node.getContentSize().width * std::abs(node.getScaleX());
    if (width > 0 && shown > width) {
        // Both axes shrink by the same factor, which keeps proportions and the sign of a mirrored
        // node. A node 200 wide at scale 1 gets scale 0.75 for a width of 150; a narrower one is
        // never enlarged.
        node.setScale(node.getScaleX() * width / shown, node.getScaleY() * width / shown);
    }
}

void SetLabelFont(engine::Label& label, const std::optional<std::string>& bmpFont,
                  engine::Color3B color, float size) {
    // With the bitmap font in place neither color nor size is applied; both matter only for the
    // text font below.
    if (bmpFont && engine::FileUtils::getInstance().isFileExist(*bmpFont)) {
        label.setBMFontFilePath(*bmpFont);
        return;
    }
    label.setTTFFont(LabelFont(), bmpFont ? kBMFontStandInSize : size);
    label.setTextColor(opaque(color));
}

engine::Ptr<engine::Label> CreateBMF(const std::string& text, const std::string& fntFile,
                                     float scale, bool adjust) {
    // Until the bitmap font is shipped the text shows in the label font, so it stays readable.
    auto label = engine::make<engine::Label>();
    SetLabelFont(*label, fntFile);
    label->setString(text);
    label->setScale(adjusted(scale, adjust));
    return label;
}

engine::Ptr<engine::ui::RichText> RichText(std::vector<RichItem>& elements,
                                           std::optional<engine::Size> fixedSize) {
    auto rich = engine::ui::RichText::create();
    if (fixedSize) {
        rich->setWrapWidth(fixedSize->width);
    }
    for (RichItem& item : elements) {
        engine::ui::RichElement element;
        switch (item.type) {
            case 1:
                // The adjusted size is written back into the caller's item, so after the call the
                // vector holds the size that was really used.
                item.size = adjusted(item.size, item.bAjust);
                element = engine::ui::RichElement::makeText(item.str, item.color, item.size);
                element.font = LabelFont();
                element.opacity = 255;
                break;
            case 2:
                element = engine::ui::RichElement::makeImage(item.file, item.scale);
                break;
            case 3:
                element = engine::ui::RichElement::makeNode(item.node);
                element.color = item.color;
                break;
            default:
                // Every type other than 1, 2 and 3 becomes a line break.
                element = engine::ui::RichElement::makeNewLine();
                break;
        }
        rich->pushBackElement(std::move(element));
    }
    rich->formatText();
    if (fixedSize) {
        // Set after formatting, so the element ends with exactly the requested size. Only the
        // width takes part in wrapping; the height does not limit the text.
        rich->setContentSize(*fixedSize);
    }
    return rich;
}

engine::Ptr<engine::ui::Button> CreateBtn(BtnType type) {
    const ButtonSkin* skin = skinOf(toInt(type));
    if (!skin) {
        skin = &BtnGS;
    }
    return engine::ui::Button::create(std::string(skin->normal), std::string(skin->pressed),
                                      std::string(skin->disabled));
}

engine::Node* BtnSetTitle(engine::Node* button, const std::string& text, float size,
                          engine::Color3B color, engine::Vec2 relative) {
    if (!button) {
        return nullptr;
    }
    // A title that already exists only gets the new text: size, color and relative position apply
    // just when the label is first made. Both label kinds are tried, because the named child may
    // be either.
    if (engine::Node* title = button->getChildByName(engine::ui::Button::kTitleName)) {
        if (auto* label = dynamic_cast<engine::Label*>(title)) {
            label->setString(text);
        } else if (auto* widgetText = dynamic_cast<engine::ui::Text*>(title)) {
            widgetText->setString(text);
        }
        return title;
    }
    auto label = CreateLabel(text, color, size);
    label->setName(engine::ui::Button::kTitleName);
    label->setAnchorPoint({0.5f, 0.5f});
    AddRelaPos(button, label, 1, relative);
    return label.get();
}

void BtnAddTouch(engine::ui::Widget* button, std::function<void(engine::ui::Widget*)> action,
                 std::optional<int> sound, std::optional<ButtonEffectType> effect,
                 InputLimits limits) {
    if (!button) {
        return;
    }
    // Set while this button's press effect runs; it belongs to this registration alone.
    auto effectRunning = std::make_shared<bool>(false);
    button->addClickEventListener([=](engine::ui::Widget* sender) {
        // The red point goes and the operation time is renewed on every click, even on one that
        // the checks below then drop.
        ShowRP(sender, false);
        ModuleControl& mc = g_MC();
        mc.UpdateOpTime();
        if (*effectRunning) {
            return;
        }
        const std::string& only = mc.GetOnlyEnableName();
        // When one name is set as the only enabled one, clicks on buttons with other names end
        // here. A registration with limits other than Heeded skips both the general switch and the
        // name check.
        if (limits == InputLimits::Heeded &&
            (!mc.GetEnableUI() || (!only.empty() && only != sender->getName()))) {
            return;
        }
        auto keep = sender->getPtr();  // the action may remove the button
        if (effect == ButtonEffectType::Long || effect == ButtonEffectType::Short) {
            *effectRunning = true;
            // The flag is set before the action runs, so a further click on this button during the
            // action or the effect is dropped.
            if (action) {
                action(sender);
            }
            UIEffectOptions options;
            // The flag is shared by pointer because this callback runs long after the click has
            // returned. finishOnce calls it 0.05 s after the effect ends, or 0.05 s after the
            // click when there is nothing to play.
            options.cb = [effectRunning] { *effectRunning = false; };
            CreateUIEffect(sender,
                           effect == ButtonEffectType::Long ? "UI_effect/UI_anjianfankui_01"
                                                            : "UI_effect/UI_anjianfankui_02",
                           options);
        } else if (action) {
            action(sender);
        }
        // Reached only by clicks that passed the checks, and played after the action, whichever
        // branch ran.
        G_SoundUtil().PlaySound(sound, false);
    });
}

void DisableFor(engine::ui::Widget* widget, float seconds) {
    if (!widget) {
        return;
    }
    // The timer enables the widget whatever its state was before, so one that was already disabled
    // also comes back enabled.
    widget->setEnabled(false);
    widget->scheduleOnce([widget] { widget->setEnabled(true); }, seconds, "disabledFor");
}

void EnableButton(engine::ui::Button* button, bool enabled) {
    if (!button) {
        return;
    }
    // The skin is known only from the node name, so a button whose name does not end in "_" and a
    // number is left as it is. Only textures change here; whether the widget takes clicks is a
    // separate matter.
    std::optional<int> number = skinNumber(button->getName());
    if (!number) {
        return;
    }
    const ButtonSkin* skin = skinOf(*number);
    if (enabled) {
        if (skin) {
            button->loadTextures(std::string(skin->normal), std::string(skin->pressed),
                                 std::string(skin->disabled));
        }
        return;
    }
    // Any number that is not one of the three short skins gets the long grey picture, numbers
    // without a skin included.
    bool isShort = *number == toInt(BtnType::YellowShort) ||
                   *number == toInt(BtnType::GreenShort) || *number == toInt(BtnType::BlueShort);
    std::string grey =
        isShort ? "UI/button/huise_duan_button.png" : "UI/button/huise_chang_button.png";
    button->loadTextures(grey, grey, grey);
}

void ShowRP(engine::Node* node, bool show, engine::Vec2 relative,
            engine::Ptr<engine::Node> redPoint) {
    if (!node) {
        return;
    }
    // Nothing to change needs no look at the tutorial (whose end is read from the player).
    engine::Node* existing = node->getChildByName(kRedPointName);
    // Returns when the wanted state is already there, or while the forced tutorial is running. In
    // the second case an existing point is not removed either.
    if (show == (existing != nullptr) || !GuideManager::GetInstance()->IsForceGuideOver()) {
        return;
    }
    if (existing) {
        existing->removeFromParent();
        return;
    }
    if (!redPoint) {
        redPoint = engine::Sprite::create(kRedPointImage);
    }
    redPoint->setName(kRedPointName);
    // Never mirrored: flip the sign of each axis on which the node is mirrored.
    float targetX = redPoint->getScaleX() * (node->getScaleX() < 0 ? -1.f : 1.f);
    float targetY = redPoint->getScaleY() * (node->getScaleY() < 0 ? -1.f : 1.f);
    redPoint->setScale(targetX * 0.01f, targetY * 0.01f);
    AddRelaPos(node, redPoint, 10, relative);
    redPoint->runAction(
        engine::EaseBackInOut::create(engine::ScaleTo::create(0.5f, targetX, targetY)));
}

engine::Ptr<engine::Node> CreateUIEffect(engine::Node* parent, const std::string& file,
                                         const UIEffectOptions& options) {
    engine::Ptr<native::SkeletonUnit> skeleton = native::SkeletonUnit::create(file);
    // If the skeleton can't be created, an empty node takes its place, so the caller still gets an
    // effect it can move or remove.
    engine::Ptr<engine::Node> effect =
        skeleton ? engine::Ptr<engine::Node>(skeleton) : engine::Node::create();
    // A given position wins; otherwise the effect sits in the middle of the parent, or at the
    // origin when there is no parent.
    engine::Vec2 pos = options.pos.value_or(engine::Vec2{0, 0});
    if (!options.pos && parent) {
        const engine::Size& size = parent->getContentSize();
        pos = {size.width / 2, size.height / 2};
    }
    effect->setPosition(pos);
    effect->setRotation(options.rotation);
    effect->setScale(options.scale);
    if (parent) {
        parent->addChild(effect, options.zorder);
    }
    // Loop comes before random when both are set. The callback in the options belongs to the
    // play-once path alone, and the random path plays "animation" whatever name the options give.
    if (options.loop) {
        if (skeleton) {
            skeleton->playAnimation(options.ani, true);
        }
    } else if (options.random) {
        effect->setVisible(false);
        if (skeleton) {
            engine::SkeletonNode* self = skeleton.get();  // the listener dies with the node
            skeleton->setListener(engine::AnimationEventKind::Complete,
                                  [self](const engine::AnimationEvent& event) {
                                      if (event.animation == "animation") {
                                          playAtRandom(*self);
                                      }
                                  });
            playAtRandom(*skeleton);
        }
    } else if (!skeleton || !skeleton->playAnimation(options.ani, false)) {
        finishOnce(parent, effect, options.cb);  // nothing to play: end at once
    } else {
        // The listener is stored in the effect, so a strong pointer to the effect itself would
        // keep it alive in a cycle.
        engine::WeakPtr<engine::Node> weakParent =
            parent ? parent->getPtr() : engine::Ptr<engine::Node>();
        engine::WeakPtr<engine::Node> weakEffect = effect;
        // The effect stays for another 0.05 s after its first completion, so a second Complete
        // event could still arrive. The flag keeps the removal and the callback to one run.
        auto done = std::make_shared<bool>(false);
        skeleton->setListener(
            engine::AnimationEventKind::Complete,
            [weakParent, weakEffect, done, cb = options.cb](const engine::AnimationEvent&) {
                if (*done) {
                    return;
                }
                *done = true;
                finishOnce(weakParent.lock().get(), weakEffect.lock(), cb);
            });
    }
    return effect;
}

engine::Ptr<engine::SkeletonNode> CreateSpine(const std::string& file) {
    return engine::SkeletonNode::create(file);
}

void popView(const engine::Ptr<engine::Node>& dialog, bool animate) {
    engine::Scene* scene = runningScene();
    if (!dialog || !scene) {
        return;
    }
    scene->addChild(dialog, toInt(ZORDER::Min));
    ChangeAnchor(dialog.get(), {0.5f, 0.5f});
    if (!animate) {
        return;
    }
    if (auto* box = dynamic_cast<BaseDlg*>(dialog.get())) {
        box->enterAnim();  // it then also closes with its shrink
    } else {
        // For nodes that are not a BaseDlg: a short dip to 0.9 and back. It ends at scale 1,
        // whatever scale the node had before.
        dialog->runAction(engine::EaseElasticOut::create(engine::Sequence::create(
            engine::ScaleTo::create(0.3f, 0.9f), engine::ScaleTo::create(0.3f, 1.f))));
    }
}

void alert(const std::string& message, bool warning) {
    engine::Scene* scene = runningScene();
    if (message.empty() || !scene || !g_MC().GetShowAlert()) {
        return;
    }
    LabelParams params;
    params.str = message;
    params.size = 22;
    params.color = warning ? kToastWarningColor : kToastColor;
    params.align = engine::TextHAlignment::Center;
    params.valign = engine::TextVAlignment::Center;
    auto text = CreateLabel2(params);

    const engine::Size& textSize = text->getContentSize();
    auto box = engine::Scale9Sprite::create(warning ? "UI/scale9/hongse_tishikuang.png"
                                                    : "UI/scale9/lvse_tishikuang.png");
    // Leaves a margin of 15 on each side of the centred text.
    box->setContentSize({textSize.width + 30, textSize.height + 30});
    box->setCascadeOpacityEnabled(false);  // the text fades on its own timing
    float s = GetAutoScale();
    box->setScale(s);
    float height = box->getContentSize().height;
    text->setAnchorPoint({0.5f, 0.5f});
    AddRelaPos(box.get(), text, 1);

    // Earlier toasts move up; the new one takes the lowest free tag.
    const int first = toInt(ZORDER::Info);
    std::optional<int> freeTag;
    for (int tag = first;; ++tag) {
        engine::Node* earlier = scene->getChildByTag(tag);
        // Toasts are found by tag, counted up from the Info value. If the first and third tags are
        // taken, both toasts move up and the new one gets the second.
        if (earlier) {
            // The box height is unscaled, so it is multiplied by s to get the height on screen.
            // With a box 56 high and s = 1, earlier toasts rise by 56.
            earlier->runAction(engine::MoveBy::create(0.1f, {0, height * s}));
        } else if (!freeTag) {
            freeTag = tag;
        }
        // At least nine tags are looked at, so gaps left by finished toasts don't hide later ones.
        // The loop stops at a free tag, so freeTag is set by then.
        if (tag >= first + 8 && !earlier) {
            break;
        }
    }

    engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(screen.width * 0.5f, screen.height * 0.7f);
    box->setOpacity(0);
    // The tag doubles as the draw order and is what the loop above searches for in the next call.
    scene->addChild(box, *freeTag, *freeTag);
    box->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.2f),
        engine::EaseIn::create(engine::MoveBy::create(1.5f, {0, height * s / 2}), 0.5f),
        engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
    // 1.7 s is the box's fade-in plus its drift, 0.2 + 1.5, so both fade out together. The text
    // needs no removal of its own, as it goes with the box.
    text->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.7f), engine::FadeOut::create(0.2f)));
}

void alertDebug(const std::string& message) {
    if (Debug_Tag) {
        alert(message);
    }
    // The message is logged in either case; only the toast depends on the debug flag.
    pu().logDebug(message);
}

void alertErrorMsg(int code) {
    if (code == toInt(ErrorCode::DIAMOND_NOT_ENOUGH)) {
        ShowAskToupDlg(UIModule::Topup, "Dimond is not enough, go to recharge?");
    } else if (code == toInt(ErrorCode::GOLD_NOT_ENOUGH)) {
        ShowAskToupDlg(UIModule::BuyGold, "Gold is not enough, go to exchange?");
    } else if (code == toInt(ErrorCode::STAMINA_NOT_ENOUGH)) {
        ShowAskToupDlg(UIModule::BuyStamina, "Battery is not enough, go to exchange?");
    } else {
        std::string key = std::to_string(code);
        std::string text = g_LM().getMode("errormsg", key);
        // A result equal to the mode name plus the key, such as "errormsg17" for code 17, is taken
        // to mean that there is no text for the code. A general text with the code behind a colon
        // is shown instead.
        if (text == "errormsg" + key) {
            text = g_LM().getBy("a00241") + ":" + key;
        }
        alert(text, true);
    }
}

void ShowAskToupDlg(UIModule module, const std::string& question) {
    if (!runningScene()) {
        return;
    }
    MessageBoxData data;
    data.content = question;
    // The first button opens the module, the second has no action of its own. The module is
    // captured by value because the press comes after this function has returned.
    data.buttons = {
        {g_LM().getBy("a00009"), [module](MessageBoxDlg&) { g_MC().OpenModule(module); }},
        {g_LM().getBy("a00116"), nullptr}};
    MessageBoxDlg::create(std::move(data))->Show();
}

}  // namespace td
