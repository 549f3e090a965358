/*
 * Types a story onto a full-screen layer and hands over to a callback once the player has read it.
 * The constructor prepares the text and an empty label, onEnter starts a timer that calls
 * typeNext, and each tick uncovers one more UTF-8 character. Reaching the end and tapping early
 * both go through showAll, which sets m_bIsShowAll; that flag decides whether onTap finishes the
 * text or closes the layer.
 */
#include "app/layers/InterludeLayer.h"

#include "app/info/MissionInfoManager.h"
#include "app/layers/BaseDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>

namespace {
constexpr engine::Color4B kBackdrop{10, 14, 22, 235};
}

engine::Ptr<InterludeLayer> InterludeLayer::create(int missionId, std::function<void()> cb) {
    const MissionInfo* mission = MissionInfoManager::GetInstance()->GetMissionInfo(missionId);
    // A mission without a record gives an empty story, so the layer still opens and the callback
    // still waits for a tap.
    return createWithStory(mission ? mission->story : std::string(), std::move(cb));
}

engine::Ptr<InterludeLayer> InterludeLayer::createWithStory(std::string story,
                                                            std::function<void()> cb) {
    return engine::make<InterludeLayer>(std::move(story), std::move(cb));
}

InterludeLayer::InterludeLayer(std::string story, std::function<void()> cb)
    : m_content(std::move(story)), m_cb(std::move(cb)) {
    setName("InterludeLayer");
    std::replace(m_content.begin(), m_content.end(), '#', '\n');

    // The story reads over a dark screen, whatever the scene shows below.
    addChild(engine::LayerColor::create(kBackdrop), 0);
    m_uiRoot = LoadScreenLayout("EmptyLayer");
    addChild(m_uiRoot, 1);
    td::SetAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bg = engine::ui::LayoutLoader::find(*m_uiRoot, "Panel_content");
    if (!m_bg) {
        m_bg = m_uiRoot.get();
    }
    const engine::Size panel = m_bg->getContentSize();
    m_text = td::CreateLabel("", td::WHITE, 24, {}, 1, engine::Size{580, 0});
    // The top-left corner is fixed, so the lines already typed stay put while the text grows
    // downwards.
    m_text->setAnchorPoint({0.f, 1.f});
    m_text->setPosition(panel.width * 0.2447f, panel.height * 0.75f);
    m_bg->addChild(m_text);
}

std::size_t InterludeLayer::CharLength(unsigned char lead) {
    if (lead >= 1 && lead <= 127) {
        return 1;
    }
    if (lead >= 192 && lead <= 223) {
        return 2;
    }
    if (lead >= 224 && lead <= 239) {
        return 3;
    }
    if (lead >= 240 && lead <= 247) {
        return 4;
    }
    // Zero, a continuation byte (128 to 191) or a lead above 247 counts as one byte, so typing
    // moves on even through malformed text.
    return 1;
}

void InterludeLayer::onEnter() {
    engine::Layer::onEnter();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch&, engine::EventTouch&) { return true; };
    touches->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) { onTap(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
    if (!m_bIsShowAll) {
        schedule([this](float) { typeNext(); }, m_updateTime, "type");
    }
}

void InterludeLayer::typeNext() {
    if (m_bIsShowAll) {
        return;
    }
    const std::size_t start = m_currWordIndex - 1;
    if (start < m_content.size()) {
        const std::size_t length =
            CharLength(static_cast<unsigned char>(m_content[start]));
        // The index counts from 1, so it is one more than the bytes shown. For a two-byte
        // character followed by "!" it goes 1, 3, 4 while 2 and then 3 bytes show. The clamp keeps
        // a character cut off at the end from passing the text's length.
        m_currWordIndex = std::min(start + length, m_content.size()) + 1;
        m_text->setString(m_content.substr(0, m_currWordIndex - 1));
    }
    // An empty story ends here on the first tick.
    if (m_currWordIndex - 1 >= m_content.size()) {
        showAll();
    }
}

void InterludeLayer::showAll() {
    if (m_bIsShowAll) {
        return;
    }
    m_bIsShowAll = true;
    unschedule("type");
    m_currWordIndex = m_content.size() + 1;
    m_text->setString(m_content);
    m_reminder = td::CreateLabel(g_LM().getBy("a00409"), td::WHITE, 24);
    m_reminder->setAnchorPoint({0.5f, 0.5f});
    td::AddRelaPos(m_bg, m_reminder, 1, {0.5f, 0.15f});
    m_reminder->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.6f), engine::FadeIn::create(0.6f))));
}

void InterludeLayer::onTap() {
    if (!m_bIsShowAll) {
        showAll();
        return;
    }
    // The callback may drop the last other reference to the layer; this one keeps it alive until
    // removeFromParent returns.
    auto keep = getPtr();
    if (m_cb) {
        m_cb();
    }
    removeFromParent();
}
