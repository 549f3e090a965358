// What one particle effect looks like, as the ".plist" emitter dictionary describes it: how
// many particles, how they are born, move, grow, turn and change colour, and their texture.
// The keys are listed in README.md beside this file.
#pragma once

#include "engine/base/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Where the particles live once born.
enum class ParticlePositionType {
    Free,      ///< in the world: moving the emitter leaves them where they are
    Relative,  ///< in the emitter's parent: moving the emitter leaves them, moving the parent not
    Grouped,   ///< in the emitter: they move with it
};

struct ParticleDescription {
    enum class Mode { Gravity, Radius };

    float duration = -1.f;  ///< seconds of emission; -1 emits until stopped
    int maxParticles = 0;
    float emissionRate = 0.f;  ///< particles per second (default: maxParticles / life)
    float life = 0.f, lifeVar = 0.f;
    float angle = 0.f, angleVar = 0.f;  ///< degrees, counter-clockwise from +x
    Vec2 sourcePosVar;                  ///< birth spread around the emitter
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = 0.f, endSizeVar = 0.f;  ///< endSize -1: stays the start size
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};
    float startSpin = 0.f, startSpinVar = 0.f;  ///< degrees, clockwise
    float endSpin = 0.f, endSpinVar = 0.f;
    Mode mode = Mode::Gravity;
    // Gravity mode
    Vec2 gravity;
    float speed = 0.f, speedVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    // Radius mode: particles circle the emitter from the start radius to the end radius.
    float startRadius = 0.f, startRadiusVar = 0.f;
    float endRadius = 0.f, endRadiusVar = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;  ///< degrees

    ParticlePositionType positionType = ParticlePositionType::Free;
    bool additive = false;        ///< blended additively (the file's destination factor is ONE)
    std::string textureFileName;  ///< as written, relative to the description's folder

    /// Parses a ".plist" emitter dictionary. A broken file gives nothing and one error line
    /// naming `sourceName`.
    static std::optional<ParticleDescription> parse(std::string_view plist,
                                                    std::string_view sourceName);
};

}  // namespace engine
