#include "app/layers/battle/ResultDlg.h"

#include "app/GameDataManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/SoundUtil.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "native/SkeletonUnit.h"

ResultDlg::ResultDlg(std::optional<td::UIModule> leaveTo) : m_leaveTo(leaveTo) {}

void ResultDlg::onEnter() {
    BaseDlg::onEnter();
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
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
            parent->scheduleOnce([onFirst] { onFirst(); }, 0, "entry_effect");
        }
        return effect;
    }
    effect->setPosition(pos);
    parent->addChild(effect, zOrder);
    auto done = std::make_shared<bool>(false);
    effect->registerSpineEventHandler(
        [done, onFirst](const native::SpineEvent& event) {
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

bool ResultDlg::IsKnownItem(int itemId) {
    const StrongInfoManager* strong = StrongInfoManager::GetInstance();
    return ItemInfoManager::GetInstance()->GetItemInfo(itemId) || strong->GetGemInfo(itemId) ||
           strong->GetWeaponInfo(itemId).has_value();
}
