/*
 * Builds a row of five labels on a dark strip along the top of the screen and keeps their texts
 * current. The force and troop texts are pulled from GameDataManager whenever a resource or
 * population event arrives, while the wave text comes from the payload of its own event. The time
 * is pushed in through SetTime. The hero label has two writers, UpdateHeroUI and PlayHeroCD, and
 * shows whatever the later call wrote.
 */
#include "app/layers/battle/BattleBarLayer.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/text/Label.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr float kBarHeight = 44;

// The left-middle anchor makes x the fixed left edge of the text, so a label grows to the right as
// its text gets longer and stays centred on the strip.
engine::Ptr<engine::Label> barLabel(engine::Node* root, float x, float y) {
    auto label = td::CreateLabel("", td::WHITE, 22, engine::Color4B{0, 0, 0, 255});
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    root->addChild(label, 1);
    return label;
}

}  // namespace

BattleBarLayer::BattleBarLayer() {
    const engine::Size screen = getContentSize();
    m_uiRoot = engine::Node::create();
    m_uiRoot->setContentSize(screen);
    addChild(m_uiRoot, 1);
    auto bar = engine::LayerColor::create({0, 0, 0, 140}, screen.width, kBarHeight);
    bar->setPosition(0, screen.height - kBarHeight);
    m_uiRoot->addChild(bar);
    const float y = screen.height - kBarHeight / 2;
    m_force = barLabel(m_uiRoot.get(), 16, y);
    m_troops = barLabel(m_uiRoot.get(), 220, y);
    m_wave = barLabel(m_uiRoot.get(), 440, y);
    m_time = barLabel(m_uiRoot.get(), 620, y);
    m_hero = barLabel(m_uiRoot.get(), 780, y);
    // Until the first ADD_WAVE event there is no count to show, so a dash stands in its place.
    m_wave->setString(td::FormatText(g_LM().getBy("sc00005"), {"-"}));
    _RefreshForce();
}

void BattleBarLayer::onEnter() {
    BattleUIBase::onEnter();
    auto refresh = [this](engine::EventCustom&) { _RefreshForce(); };
    AddCustomEvent(std::string(td::UPDATE_RESOURCE), refresh);
    AddCustomEvent(std::string(td::UPDATE_POPULATION), refresh);
    AddCustomEvent(std::string(td::ADD_WAVE), [this](engine::EventCustom& event) {
        // A payload that does not parse as a table leaves the last wave text standing.
        std::optional<engine::Value> wave = td::toTable(event.getPayload());
        if (!wave) {
            return;
        }
        m_wave->setString(td::FormatText(g_LM().getBy("sc00008"),
                                         {td::NumberToText(wave->get("curCount").asNumber()),
                                          td::NumberToText(wave->get("maxWave").asNumber())}));
    });
    AddCustomEvent(std::string(td::UPDATE_HERO_SKILL),
                   [this](engine::EventCustom&) { UpdateHeroUI(); });
    // The listeners exist only from here on, so changes made between construction and entering
    // were not heard; this second refresh picks them up.
    _RefreshForce();
}

void BattleBarLayer::_RefreshForce() {
    GameDataManager* battle = GameDataManager::GetInstance();
    // The force is rounded down, so a fraction is not shown as a whole point: 9.8 reads as 9.
    m_force->setString(td::FormatText(g_LM().getBy("sc00006"),
                                      {td::NumberToText(std::floor(battle->GetCurResCount()))}));
    m_troops->setString(td::FormatText(g_LM().getBy("sc00007"),
                                       {std::to_string(battle->GetCurPopulation()),
                                        std::to_string(battle->GetMaxPopulation())}));
}

void BattleBarLayer::UpdateHeroUI() {
    auto* hero = dynamic_cast<Actor*>(
        ActorManager::GetInstance()->FindActorByTag(ActorManager::KEY_HERO, false));
    // The cast gives null both when no actor has the hero tag and when the one found is not an
    // Actor; the label is then emptied.
    if (!hero) {
        m_hero->setString("");
        return;
    }
    // Hit points are rounded up, so a hero with 0.4 left reads 1 and not 0.
    m_hero->setString(hero->GetName() + " " + td::NumberToText(std::ceil(hero->GetCurHp())) +
                      "/" + td::NumberToText(std::ceil(hero->GetMaxHp())));
}

void BattleBarLayer::PlayHeroCD(double total, double left) {
    m_hero->setString(td::FormatText(g_LM().getBy("sc00009"),
                                     {td::NumberToText(std::ceil(left)),
                                      td::NumberToText(std::ceil(total))}));
}

void BattleBarLayer::SetTime(double seconds) {
    // Fractions are cut off and negative times become 0: 75.9 gives 75 and shows as "01:15", while
    // -3 shows as "00:00".
    const int whole = std::max(0, int(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    m_time->setString(text);
    // The flag lets the colour change and the short shrink from 1.3 to normal size run once,
    // although this branch is reached on every later call.
    if (seconds <= 60 && !m_bTimeRed) {
        m_bTimeRed = true;
        m_time->setColor(td::RED);
        m_time->setScale(1.3f);
        m_time->runAction(engine::ScaleTo::create(0.3f, 1.f));
    }
}

std::string BattleBarLayer::GetTimeText() const {
    return m_time->getString();
}

std::string BattleBarLayer::GetHeroText() const {
    return m_hero->getString();
}

std::string BattleBarLayer::GetWaveText() const {
    return m_wave->getString();
}

void BattleBarLayer::ShowUIMessage(const std::string& text) {
    if (!text.empty()) {
        td::alert(text);
    }
}
