/*
 * Builds the whole banner in the constructor and leaves the playing to node actions. The banner
 * node slides in and is flattened at the end; the portrait and the name are its children, so both
 * moves carry them along, and they wait hidden until the slide is over. The life timer is
 * separate: it runs on the layer itself from the first onEnter and ends in _End, which calls the
 * callback and closes the layer.
 */
#include "app/layers/battle/MagicBannerLayer.h"

#include "app/GameDataManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/layers/MaskLayer.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"

namespace {

/// Where the banner comes to rest in the 1136 x 640 layout, and how far it slides.
constexpr engine::Vec2 kRest{420, 430};
// The banner starts at x = 420 - 930 = -510 and moves by 930, which brings it to 420.
constexpr float kSlide = 930;
constexpr float kArtScale = 3;
constexpr float kSlideTime = 0.3f;
constexpr float kPopTime = 0.2f;
constexpr float kNameTime = 0.15f;
// The flattening ends at 2.8 + 0.1 = 2.9 s, the value of kLifeTime, so the banner is flat when the
// layer closes. Change the three together.
constexpr float kFlattenAt = 2.8f;
constexpr float kFlattenTime = 0.1f;
constexpr engine::Vec2 kPortraitAt{-150, 0};
constexpr engine::Vec2 kNameAt{75, 0};

}  // namespace

engine::Ptr<MagicBannerLayer> MagicBannerLayer::create(int skillId,
                                                       std::function<void()> endCallback) {
    return engine::make<MagicBannerLayer>(skillId, std::move(endCallback));
}

MagicBannerLayer::MagicBannerLayer(int skillId, std::function<void()> endCallback)
    : BaseDlg(0), m_endCallback(std::move(endCallback)) {
    // The banner dims nothing and takes no touches: the base's mask goes.
    if (m_maskLayer) {
        m_maskLayer->removeFromParent();
        m_maskLayer = nullptr;
    }
    LoadUI(kLayout);
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    engine::Node* content = td::FindNode(m_uiRoot.get(), "Panel_content");
    if (!content) {
        content = m_uiRoot.get();
    }

    m_banner = engine::Node::create();
    m_banner->setPosition(kRest.x - kSlide, kRest.y);
    content->addChild(m_banner);
    td::UIEffectOptions loop;
    loop.pos = engine::Vec2{0, 0};
    loop.loop = true;
    loop.scale = kArtScale;
    if (engine::Ptr<engine::Node> art = td::CreateUIEffect(m_banner.get(), kArt, loop)) {
        // Negating the current value mirrors the art and keeps its size.
        art->setScaleX(-art->getScaleX());  // the art faces the other way
    }
    td::UIEffectOptions once;
    once.pos = engine::Vec2{0, 0};
    once.zorder = 2;
    td::CreateUIEffect(m_banner.get(), kArtBurst, once);
    // The back ease runs a little past the rest point and settles on it.
    m_banner->runAction(
        engine::EaseBackOut::create(engine::MoveBy::create(kSlideTime, {kSlide, 0})));

    GameDataManager* battle = GameDataManager::GetInstance();
    const BattleHeroData* record = battle->GetCurHeroData();
    std::optional<HeroInfo> hero =
        record ? ActorInfoManager::GetInstance()->GetHeroInfo(record->hid) : std::nullopt;
    // Without a current hero, or with an unknown hid, the banner plays without a portrait and
    // GetPortrait returns null.
    if (hero) {
        m_portrait = engine::Sprite::create(hero->head + ".png");
        m_portrait->setPosition(kPortraitAt);
        m_portrait->setVisible(false);
        m_banner->addChild(m_portrait, 3);
        // The bounce grows the portrait from 0.01 to 1 and ends at 0.3 + 0.2 = 0.5 s.
        m_portrait->runAction(engine::Sequence::create(
            engine::DelayTime::create(kSlideTime), engine::Show::create(),
            engine::CallFuncN::create([](engine::Node* node) { node->setScale(0.01f); }),
            engine::EaseBounceOut::create(engine::ScaleTo::create(kPopTime, 1))));
    }
    // An unknown skill id gives an empty name; the timing stays the same.
    const std::optional<SkillInfo> skill = SkillInfoManager::GetInstance()->GetInfo(skillId);
    m_name = td::CreateLabel(skill ? skill->name : std::string(), td::WHITE, 30,
                             engine::Color4B{td::LIGHT_BLUE.r, td::LIGHT_BLUE.g,
                                             td::LIGHT_BLUE.b, 255},
                             2);
    m_name->setAnchorPoint({0, 0.5f});
    m_name->setPosition(kNameAt);
    m_name->setVisible(false);
    m_banner->addChild(m_name, 3);
    m_name->runAction(engine::Sequence::create(
        engine::DelayTime::create(kSlideTime), engine::Show::create(),
        engine::CallFuncN::create([](engine::Node* node) { node->setScale(3); }),
        engine::ScaleTo::create(kNameTime, 1)));

    // Runs beside the slide on the same node. A y scale of 0 squashes the children too.
    m_banner->runAction(engine::Sequence::create(
        engine::DelayTime::create(kFlattenAt),
        engine::ScaleTo::create(kFlattenTime, 1, 0)));
}

void MagicBannerLayer::onEnter() {
    engine::Layer::onEnter();  // not BaseDlg's: the banner registers no listeners
    // Entering a second time must not start a second timer.
    if (!m_bStarted) {
        // Its own clock starts here: a node takes actions once it is owned.
        m_bStarted = true;
        runAction(engine::Sequence::create(engine::DelayTime::create(kLifeTime),
                                           engine::CallFunc::create([this] { _End(); })));
    }
}

void MagicBannerLayer::_End() {
    // The callback or close() may drop the last owner, so this pointer keeps the layer alive until
    // the method returns.
    auto keep = getPtr();
    // The member is emptied before the call, so a nested _End finds no callback to repeat.
    if (auto callback = std::exchange(m_endCallback, nullptr)) {
        callback();
    }
    close();
}
