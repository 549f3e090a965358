/*
 * Assembles a text box sized to its label with a pointer below it, and returns it with its actions
 * already attached: a short wait, a springy growth to full size, then endless bobbing. The caller
 * positions the box and adds it to a parent.
 */
#include "app/actor/TipBubble.h"

#include "app/GameDataManager.h"
#include "app/utils/UIUtils.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"

namespace {

// Up 10 px in 0.5 s, down 20 px in 1 s, up 10 px in 0.5 s, for ever.
void bob(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5f, {0, 10}), engine::MoveBy::create(1.f, {0, -20}),
        engine::MoveBy::create(0.5f, {0, 10}))));
}

}  // namespace

engine::Ptr<engine::Node> CreateTipBubble(const std::string& text) {
    auto label = td::CreateLabel(text, td::YELLOW, 16, td::OL_BROWN, 2);
    const engine::Size textSize = label->getContentSize();
    auto box = engine::Scale9Sprite::create("UI/scale9/paopaokuang2.png");
    // Leaves 10 pixels around the text on each side.
    box->setContentSize({textSize.width + 20, textSize.height + 20});
    const engine::Size boxSize = box->getContentSize();
    label->setPosition(boxSize.width / 2, boxSize.height / 2);
    box->addChild(label, 1);
    auto pointer = engine::Sprite::create("UI/scale9/paopaokuang1.png");
    pointer->setAnchorPoint({0.5f, 0});
    // Overlaps the box edge by 4 pixels, so no gap shows between them.
    pointer->setPosition(boxSize.width / 2, boxSize.height - 4);
    box->addChild(pointer);
    // Turned over, the pointer hangs below the box; the text is turned back to read upright.
    box->setRotation(180);
    label->setRotation(-180);

    box->setScale(0.01f);
    // A random wait, 0.3 s for a 3, keeps bubbles created together from popping up in step.
    int tenths = GameDataManager::GetInstance()->GetCosmeticRandom().nextInt(1, 10);
    // The box's own action keeps this callback, so a counted pointer in it would make the box hold
    // itself.
    engine::Node* raw = box.get();
    box->runAction(engine::Sequence::create(
        engine::DelayTime::create(tenths / 10.f), engine::ScaleTo::create(0.2f, 1.2f),
        engine::ScaleTo::create(0.2f, 0.85f), engine::ScaleTo::create(0.2f, 1.f),
        engine::CallFunc::create([raw] { bob(raw); })));
    return box;
}
