/*
 * Builds the tip screen inside a given scene, fades in a background with a random tip, and fades
 * it out again. Build comes first and sets the nodes that Show and Close animate. Both run their
 * actions on the tip background, return at once and report through an optional or given callback
 * when their sequence reaches its end.
 */
#include "app/scenes/TipScreen.h"

#include "app/config/tip_run_word.h"
#include "app/scenes/GameSceneBase.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/action/Actions.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kLayout = "LoadingLayer";
constexpr const char* kTipEffect = "UI_effect/EFT_tipstexiao_01";
constexpr const char* kLoadingFont = "Fonts/Loading.fnt";

}  // namespace

TipScreen TipScreen::Build(GameSceneBase& scene) {
    TipScreen screen;
    engine::Ptr<engine::ui::Widget> layout = engine::ui::LayoutLoader::load(kLayout);
    if (layout) {
        engine::ui::LayoutLoader::fitToScreen(*layout);
        screen.root = layout;
    } else {
        engine::log::error("scenes: the layout {} cannot be loaded", kLayout);
        screen.root = engine::Node::create();
        screen.root->setContentSize(scene.getContentSize());
    }
    scene.addChild(screen.root, 1);
    scene.setAutoScale(screen.root.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Bottom);
    screen.tipBg = screen.root->findChildRecursive("TipBg");
    if (!screen.tipBg) {
        engine::log::error("scenes: the layout {} has no \"TipBg\"", kLayout);
        auto stand = engine::Node::create();
        screen.root->addChild(stand);
        screen.tipBg = stand.get();
    }
    // With cascading on, the tip text added later as a child fades together with the background.
    // The opacity of 0 is the starting point for the fade in Show.
    screen.tipBg->setCascadeOpacityEnabled(true);
    screen.tipBg->setOpacity(0);
    screen.loadingLabel = td::CreateBMF("Loading", kLoadingFont);
    screen.loadingLabel->setAnchorPoint({0, 0.5f});
    screen.loadingLabel->setPosition(890, 35);
    screen.loadingLabel->setScale(0.7f);
    // The label is added beside the background, not inside it, so the fades leave it visible.
    engine::Node* parent = screen.tipBg->getParent() ? screen.tipBg->getParent() : screen.root.get();
    parent->addChild(screen.loadingLabel, 2);
    return screen;
}

void TipScreen::Show(std::function<void()> then) {
    root->setVisible(true);
    engine::Node* bg = tipBg;
    // The step that sets `tipText` runs 0.6 s later through this raw pointer, so the TipScreen
    // must neither move nor be destroyed before then. Call Show on the object in its final place,
    // not on a temporary returned by Build.
    TipScreen* self = this;
    std::vector<engine::Ptr<engine::FiniteTimeAction>> steps{
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([bg] {
            td::UIEffectOptions options;
            td::CreateUIEffect(bg, kTipEffect, options);
        }),
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([bg, self] {
            const auto& keys = config::tip_run_word;
            const std::string key(keys[std::size_t(td::RandomInt(0, int(keys.size()) - 1))]);
            auto text = td::CreateLabel(g_LM().getBy(key), td::WHITE, 20, std::nullopt, 1,
                                        engine::Size{700, 100});
            text->setHorizontalAlignment(engine::TextHAlignment::Center);
            text->setVerticalAlignment(engine::TextVAlignment::Center);
            text->setAnchorPoint({0.5f, 0.5f});
            const engine::Size size = bg->getContentSize();
            text->setPosition(size.width * 0.5f, size.height * 0.35f);
            bg->addChild(text, 2);
            self->tipText = text;
        }),
    };
    // With a callback the sequence lasts 0.3 + 0.3 + 0.7 = 1.3 s, which leaves the tip on screen
    // for 0.7 s before `then` runs.
    if (then) {
        steps.push_back(engine::DelayTime::create(0.7f));
        steps.push_back(engine::CallFunc::create(std::move(then)));
    }
    // Runs alongside the sequence: the fade ends at 0.5 s, just before the text appears at 0.6 s.
    bg->runAction(engine::FadeIn::create(0.5f));
    bg->runAction(engine::Sequence::createWithActions(std::move(steps)));
}

// `then` runs 0.5 s after the call, 0.2 s after the background has vanished. The nodes stay in the
// scene; only the opacity changes.
void TipScreen::Close(std::function<void()> then) {
    tipBg->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f),
                                              engine::DelayTime::create(0.2f),
                                              engine::CallFunc::create(std::move(then))));
}
