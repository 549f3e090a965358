/*
 * Runs the small world the effect tests share. Each frame raises frameNo first, then steps the
 * manager and last the Director, so a probe, which reads frameNo through a pointer, records the
 * number of the frame it starts in, or 0 if it starts before the first. The trigger observer fills
 * the list of ended ids; it captures the fixture, so TearDown has to clear it before the fixture
 * is destroyed.
 */
#include "EffectFixture.h"

#include "app/GameControl.h"
#include "app/config/EffectConfig.h"
#include "app/trigger/TriggerManager.h"

#include <algorithm>

namespace effecttest {

void ProbeAttribute::Active() {
    AttributeBase::Active();
    startFrame = *m_frame;
    if (m_overAfter == 0) {
        SetOver();
    }
}

void ProbeAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    ++steps;
    if (onStep) {
        onStep();
    }
    // Checked after the step is counted and onStep has run, so with 3 the probe is over within its
    // third step.
    if (m_overAfter > 0 && steps == m_overAfter) {
        SetOver();
    }
}

void EffectTest::SetUp() {
    engine::Director::reset();
    director = engine::Director::getInstance();
    scene = engine::Scene::create();
    director->runWithScene(scene);
    layer = engine::Node::create();
    scene->addChild(layer);
    GameControl::ClearValueForType(td::GameControlType::SwichScene);
    TriggerManager::GetInstance()->SetEventObserver([this](const TriggerEvent& event) {
        if (event.eType == td::ConditionType::EffectEnd) {
            ended.push_back(int(event.Get("effectID").asInt()));
        }
    });
}

void EffectTest::TearDown() {
    TriggerManager::GetInstance()->SetEventObserver({});
    GameControl::ClearValueForType(td::GameControlType::SwichScene);
    EffectConfig::Reset();
    engine::Director::reset();
}

void EffectTest::useTables(const std::string& first, const std::string& second) {
    std::vector<std::string> problems = EffectConfig::Use(first, second);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

void EffectTest::frame(float dt) {
    ++frameNo;
    manager()->Update(dt);
    director->mainLoop(dt);
}

void EffectTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        frame(dt);
    }
}

std::shared_ptr<ProbeAttribute> EffectTest::addProbe(EffectBase* effect, double timeNext,
                                                     int overAfter) {
    auto probe = std::make_shared<ProbeAttribute>(effect, timeNext, overAfter, &frameNo);
    effect->AddAttribute(probe);
    return probe;
}

bool EffectTest::isKept(const EffectBase* effect) const {
    const auto& kept = manager()->GetEffects();
    return std::any_of(kept.begin(), kept.end(),
                       [effect](const engine::Ptr<EffectBase>& e) { return e.get() == effect; });
}

}  // namespace effecttest
