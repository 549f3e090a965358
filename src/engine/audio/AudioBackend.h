// What AudioEngine asks of a sound device: load, play and stop by file path and by handle.
// AudioEngine keeps the handles and the set of loaded files itself, so every backend looks
// the same to callers; the mixer backend plays through SDL2_mixer, the silent one plays
// nothing.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A playing sound effect; 0 is no effect.
using AudioHandle = std::uint32_t;
inline constexpr AudioHandle kNoAudio = 0;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Loads the effect; false when the file is missing or cannot be decoded.
    virtual bool loadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    /// Plays a loaded effect under `handle` (chosen by AudioEngine); false when it cannot.
    virtual bool playEffect(AudioHandle handle, const std::string& path, bool loop) = 0;
    /// Stops the effect of `handle` if it still plays.
    virtual void stopEffect(AudioHandle handle) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;

    /// Loads a music; false when the file is missing or cannot be decoded.
    virtual bool loadMusic(const std::string& path) = 0;
    virtual void unloadMusic(const std::string& path) = 0;
    /// Plays a loaded music in place of any other; false when it cannot.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    /// 0 silent .. 1 full.
    virtual void setMusicVolume(float volume) = 0;
};

}  // namespace engine
