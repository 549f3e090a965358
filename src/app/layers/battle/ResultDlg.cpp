/*
 * Gives the battle result dialogs their common course from entry to exit. A subclass starts its
 * sound and skeletal effect, and the callback given with the effect is where it can make the
 * dialog ready. Until then a released touch is swallowed without effect; afterwards it leads
 * through OnTap and Leave to ExitGame. The ready and left flags live here, so subclasses share one
 * gate for leaving.
 */
#include "app/layers/battle/ResultDlg.h"

#include "app/GameDataManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "native/SkeletonUnit.h"

ResultDlg::ResultDlg(std::optional<td::UIModule> leaveTo) : m_leaveTo(leaveTo) {}

void ResultDlg::onEnter() {
    BaseDlg::onEnter();
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    // Returning true claims the touch, which is what makes the release arrive at onTouchEnded.
    touch->onTouchBegan = [](engine::Touch&, engine::EventTouch&) { return true; };
    touch->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) { OnTap(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touch, this);
}

void ResultDlg::OnTap() {
    if (m_bReady) {
        Leave(m_leaveTo);
    }
}

void ResultDlg::Leave(std::optional<td::UIModule> module) {
    if (m_bLeft) {
        return;
    }
    // Set before ExitGame, so a further call, even one made while ExitGame runs, returns above.
    m_bLeft = true;
    GameDataManager::GetInstance()->ExitGame(module);
}

void ResultDlg::PlayResultSound(int soundId) {
    G_SoundUtil().StopMusic();
    G_SoundUtil().StopAllSounds();
    G_SoundUtil().PlaySound(soundId);
}

engine::Ptr<native::SkeletonUnit> ResultDlg::PlayEntryEffect(engine::Node* parent,
                                                             const std::string& file,
                                                             engine::Vec2 pos,
                                                             std::function<void()> onFirst,
                                                             int zOrder) {
    if (!parent) {
        return nullptr;
    }
    auto effect = native::SkeletonUnit::create(file);
    if (!effect || !effect->FindAnimation("animation_01")) {
        if (onFirst) {
            // Deferred to the next frame, so the caller gets its return value before the callback
            // runs, as it does with a playing effect. The effect is not added to the parent on
            // this path, even when it loaded without "animation_01".
            parent->scheduleOnce([onFirst] { onFirst(); }, 0, "entry_effect");
        }
        return effect;
    }
    effect->setPosition(pos);
    parent->addChild(effect, zOrder);
    // Shared between the copies of the handler, so the first completion counts for all of them.
    auto done = std::make_shared<bool>(false);
    effect->registerSpineEventHandler(
        [done, onFirst](const native::SpineEvent& event) {
            // The looping "animation_02" completes again and again on the same handler; only the
            // first end of "animation_01" may pass.
            if (*done || event.animation != "animation_01") {
                return;
            }
            *done = true;
            if (onFirst) {
                onFirst();
            }
        },
        engine::AnimationEventKind::Complete);
    effect->PlayAni("animation_01", false);
    effect->PlayAni("animation_02", true, true);
    return effect;
}

void ResultDlg::PlayEntry(int sound, const std::string& effect, engine::Node* anchor, int zOrder,
                          std::function<void()> done) {
    PlayResultSound(sound);
    // An anchor without a parent falls back to the layout root, but its own position is still
    // used.
    engine::Node* parent = anchor && anchor->getParent() ? anchor->getParent() : m_uiRoot.get();
    PlayEntryEffect(parent, effect, anchor ? anchor->getPosition() : engine::Vec2{},
                    std::move(done), zOrder);
}

void ResultDlg::RevealReady(engine::Node* background) {
    if (background) {
        background->setVisible(true);
    }
    SetReady();
}

void ResultDlg::ShowFailHint(const FailHint& hint, std::function<void()> onGo) {
    engine::Node* root = m_uiRoot.get();
    if (engine::Node* panel = td::FindNode(root, "Image_fail")) {
        panel->setVisible(true);
    }
    td::SetText(root, "Text_str", g_LM().getBy(hint.text));
    if (auto* icon = dynamic_cast<engine::ui::ImageView*>(td::FindNode(root, "Image_icon"))) {
        icon->loadTexture(std::string("UI/battle/fightover/") + hint.picture);
    }
    if (auto* go = dynamic_cast<engine::ui::Button*>(td::FindNode(root, "Button_go"))) {
        td::BtnSetTitle(go, g_LM().getBy("a00051"));
        // The button is the only holder of the callback after the move, so onGo must be callable
        // whenever it is pressed.
        td::BtnAddTouch(go, [onGo = std::move(onGo)](engine::ui::Widget*) { onGo(); });
    }
}

bool ResultDlg::IsKnownItem(int itemId) {
    const StrongInfoManager* strong = StrongInfoManager::GetInstance();
    // The id passes as soon as one of the three lookups finds it.
    return ItemInfoManager::GetInstance()->GetItemInfo(itemId) || strong->GetGemInfo(itemId) ||
           strong->GetWeaponInfo(itemId).has_value();
}
