// The backend that plays through SDL2_mixer on the default audio device.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    /// Opens the audio device; nothing when there is none (then use the silent backend).
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool loadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(AudioHandle handle, const std::string& path, bool loop) override;
    void stopEffect(AudioHandle handle) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    bool loadMusic(const std::string& path) override;
    void unloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

private:
    MixerAudioBackend() = default;

    std::unordered_map<std::string, Mix_Chunk*> m_effects;
    std::unordered_map<std::string, Mix_Music*> m_music;
    std::map<AudioHandle, int> m_channelOf;
    std::vector<AudioHandle> m_handleOnChannel;  ///< the last handle started on each channel
};

}  // namespace engine
