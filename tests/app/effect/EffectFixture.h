// The small world of the effect tests: a running headless scene with a layer to attach effects
// to, effect tables written as text beside each test, the EffectEnd facts the triggers hear,
// and an attribute whose course a test scripts.
#pragma once

#include "app/effect/AttributeBase.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace effecttest {

/// An attribute that finishes at its start (overAfter 0), on its n-th step (n > 0) or never
/// (-1), and records when it started and how often it was stepped.
class ProbeAttribute : public AttributeBase {
public:
    ProbeAttribute(EffectBase* effect, double timeNext, int overAfter, const int* frame)
        : AttributeBase(td::AttributeType::Delay, effect, timeNext),
          m_overAfter(overAfter),
          m_frame(frame) {}

    void Active() override;
    void Update(float dt) override;

    int startFrame = -1;  ///< the frame of the start (0: on entering the scene)
    int steps = 0;
    std::function<void()> onStep;  ///< extra work on each step

private:
    int m_overAfter;
    const int* m_frame;
};

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Installs the two tables (JSON texts) and expects them free of problems.
    void useTables(const std::string& first, const std::string& second = "[]");
    /// One battle frame: the effects, then the Director.
    void frame(float dt = 0.1f);
    void frames(int n, float dt = 0.1f);
    /// Appends a probe to the effect's chain (the test keeps it: the effect drops its chain
    /// when it leaves).
    std::shared_ptr<ProbeAttribute> addProbe(EffectBase* effect, double timeNext, int overAfter);

    EffectManager* manager() const { return EffectManager::GetInstance(); }
    bool isKept(const EffectBase* effect) const;

    engine::Director* director = nullptr;
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<engine::Node> layer;  ///< in the running scene
    int frameNo = 0;                  ///< frames stepped so far
    std::vector<int> ended;           ///< the ids of every EffectEnd heard
};

}  // namespace effecttest
