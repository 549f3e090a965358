// The backend used when there is no audio device (tests, CI, servers): it accepts every
// readable file and plays nothing.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    /// A file counts as loadable when it can be read and is not empty; without a device
    /// it cannot be decoded, so a damaged file passes here.
    bool loadEffect(const std::string& path) override;
    void unloadEffect(const std::string&) override {}
    bool playEffect(AudioHandle, const std::string&, bool) override { return true; }
    void stopEffect(AudioHandle) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}

    bool loadMusic(const std::string& path) override { return loadEffect(path); }
    void unloadMusic(const std::string&) override {}
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
};

}  // namespace engine
