// Walks a skeletal map prop along a list of map points, lap after lap (or for ever), playing
// its run animation (and the upward and downward runs when it has them), facing where it goes,
// and now and then idling on an animation drawn by weight. With `overRemove` the prop leaves
// the frame after its walk has ended and hands over to its next stage.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class WalkAttribute : public AttributeBase {
public:
    WalkAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Active() override;
    void Update(float dt) override;

    /// Ends the walk now and for good, an endless one included.
    void ForceSetOver();

    int GetLapCount() const { return m_repeatCnt; }
    int GetLapsDone() const { return m_lapsDone; }
    bool IsIdle() const { return m_bIdle; }

protected:
    void WalkStep(float dt);
    void FaceAndAnimate(const engine::Vec2& point);
    void Play(const std::string& animation);

    std::vector<engine::Vec2> m_posList;
    int m_repeatCnt = 1;  ///< laps; -1 for ever
    double m_speed = 200;
    std::string m_runAnim = "run";
    bool m_hasTurnAnim = false;
    std::vector<std::pair<std::string, int>> m_freeAnim;
    bool m_overRemove = false;
    std::optional<int> m_overNewEffectId;

    int m_lapsDone = 0;
    std::size_t m_index = 0;
    std::optional<std::string> m_lastAnim;
    bool m_bIdleEnabled = false;
    bool m_bIdle = false;
    double m_idleTimer = 0;
    int m_weightSum = 0;
    bool m_bLeft = false;  ///< the prop has gone with its next stage
};
