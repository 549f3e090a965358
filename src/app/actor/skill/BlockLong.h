// A shield phase of a boss: each time its HP ratio falls below 80 %, 50 % or 20 % (counted from
// the ratio at the end of its last block) it plays its entry animation and then stands for 5 s
// under the record's self-buffs. A cut-off entry ends the cast at once.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "engine/audio/AudioBackend.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BuffBase;

class BlockLong : public SkillBase {
public:
    /// The HP-ratio thresholds, in this order.
    static constexpr std::array<double, 3> Condition{0.8, 0.5, 0.2};
    /// Seconds of one block.
    static constexpr double BlockTime = 5;
    static constexpr int kSound = 318;

    using SkillBase::SkillBase;

    /// Stops the looping sound and the buffs; nobody waits for the end any more.
    void OnExit() override;
    /// Counts the block's time; ends the cast when the entry animation was cut off.
    void Update(float dt) override;
    /// Entry animation, then the block; the cool-down is not restarted (the thresholds gate it).
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The base step, the stored end callback, and the HP ratio the next thresholds count from.
    void ExecuteOver() override;
    /// A threshold lies between the ratio at the last block's end and the ratio now.
    bool IsTriggered() override;

    double GetLastHp() const { return m_iLastHp; }
    bool IsExecuting() const { return m_bIsExecuting; }
    /// The entry animation is playing (a cast waits for it before the block).
    bool IsEntering() const { return m_bEntering; }

private:
    void StartBlock(int cast, const std::string& loop);
    void Stop();

    double m_iLastHp = 1;
    double m_iTimeInterval = 0;
    bool m_bIsExecuting = false;
    bool m_bEntering = false;
    std::string m_entryName;
    int m_iCast = 0;  ///< grows with every cast and end: late steps of an old cast do nothing
    std::function<void()> m_hEndCallback;
    std::vector<std::weak_ptr<BuffBase>> m_vBuffs;
    engine::AudioHandle m_soundHandle = engine::kNoAudio;
};
