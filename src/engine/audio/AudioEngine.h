// Background music and sound effects by file name (found through the search paths, like images;
// the format is read from the content), on the main thread. The first getInstance() opens the
// audio device; without one, a silent backend answers the same way
// (same handles, same set of loaded files), so game code never asks which it got.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <set>
#include <string>

namespace engine {

class AudioEngine {
public:
    /// The game's audio; the first call opens the device (or falls back to silence).
    static AudioEngine& getInstance();
    /// Closes the device; the next getInstance() opens it again.
    static void destroyInstance();

    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Loads the music ahead of playing it; false when the file is missing or broken.
    bool preloadBackgroundMusic(const std::string& path);
    /// Plays the music from its start in place of the one playing (loading it first when
    /// needed); false, and silence, when the file is missing or broken.
    bool playBackgroundMusic(const std::string& path, bool loop = true);
    /// Stops the music; with `releaseData` its loaded data is freed too.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// 0 silent .. 1 full (clamped); kept across musics.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }

    /// Plays an effect (loading it first when needed, and keeping it loaded); its handle, or
    /// kNoAudio when the file is missing or broken.
    AudioHandle playEffect(const std::string& path, bool loop = false);
    /// Stops one effect; a finished, stopped or kNoAudio handle does nothing.
    void stopEffect(AudioHandle handle);
    /// Loads an effect ahead; false when the file is missing or broken.
    bool preloadEffect(const std::string& path);
    /// Frees an effect's data, stopping it where it plays.
    void unloadEffect(const std::string& path);
    void unloadAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    /// The effects loaded now (preloaded or played), by path.
    const std::set<std::string>& loadedEffects() const { return m_loadedEffects; }
    /// The musics loaded now, by path.
    const std::set<std::string>& loadedMusic() const { return m_loadedMusic; }

private:
    bool loadEffect(const std::string& path);
    bool loadMusic(const std::string& path);
    /// One warning per file for the life of the engine.
    void reportBroken(const std::string& path, const char* kind);

    std::unique_ptr<AudioBackend> m_backend;
    std::set<std::string> m_loadedEffects;
    std::set<std::string> m_loadedMusic;
    std::set<std::string> m_reported;
    std::string m_currentMusic;  ///< loaded and started; empty when none
    float m_musicVolume = 1.f;
    AudioHandle m_nextHandle = 1;
};

}  // namespace engine
