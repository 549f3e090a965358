/*
 * Shows one message with a way out: the button and the back key both end in GoBack, which asks the
 * router for the main menu first.
 */
#include "app/scenes/GuildScene.h"

#include "app/MyApp.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Button.h"

engine::Ptr<GuildScene> GuildScene::create() {
    auto scene = engine::make<GuildScene>();
    const engine::Size size = scene->getContentSize();
    scene->addChild(engine::LayerColor::create({20, 28, 44, 255}), -1);
    auto text = td::CreateLabel(kMessage, td::WHITE, 30);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(size.width / 2, size.height * 0.6f);
    scene->addChild(text);
    auto back = td::CreateBtn(td::BtnType::GreenShort);
    back->setName("Button_back");
    back->setPosition(size.width / 2, size.height * 0.35f);
    td::BtnSetTitle(back.get(), "Back", 24);
    // The handler holds a plain pointer because the scene owns the button; an owning pointer would
    // form a cycle that keeps both alive.
    GuildScene* self = scene.get();
    td::BtnAddTouch(back.get(), [self](engine::ui::Widget*) { self->GoBack(); });
    scene->addChild(back);
    return scene;
}

void GuildScene::onEnter() {
    engine::Scene::onEnter();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerKeyboard::createBackKey([this] { GoBack(); }), this);
}

void GuildScene::GoBack() {
    // EnterScene reports failure by returning false, and only then is the login scene tried.
    if (!MyApp::EnterScene("MainMenuScene")) {
        MyApp::EnterScene("LoginScene");
    }
}
