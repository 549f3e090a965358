// Background music and sound effects by sound id (reached through G_SoundUtil()): the music and
// effect switches of the settings, the last music asked for, and the set of preloaded effects.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <optional>
#include <set>

namespace engine {
class AudioEngine;
}

class SoundUtil {
public:
    static SoundUtil& GetInstance();

    /// Pause, resume or stop every sound effect, and with `all` the music too (Stop keeps the
    /// music's data loaded).
    void Pause(bool all);
    void Resume(bool all);
    void Stop(bool all);

    /// The settings' switches, stored under "music" and "sound". Music on again plays the last
    /// requested music from its start; sound on again restarts no effect.
    void SwitchMusic(bool on);
    void SwitchSound(bool on);
    bool IsMusicOn() const { return m_musicOn; }
    bool IsSoundOn() const { return m_soundOn; }

    void PreloadMusic(int id);
    /// Records `id` as the music asked for, also while music is off; plays it when music is on.
    void PlayMusic(std::optional<int> id, bool loop = true);
    /// Stops the music and frees its data.
    void StopMusic();

    void PreloadSound(int id);
    void UnloadSound(int id);
    void UnloadAllSound();
    /// The handle of the playing effect; kNoAudio while effects are off, for no id, or for an
    /// id the sound table lacks. A looping effect enters the preload set.
    engine::AudioHandle PlaySound(std::optional<int> id, bool loop = false);
    void StopSound(engine::AudioHandle handle);
    void StopAllSounds();

    /// Plays through `audio` instead of the platform's engine (tests); nullptr goes back.
    static void UseAudioEngine(engine::AudioEngine* audio);

private:
    SoundUtil();
    static engine::AudioEngine& audio();

    bool m_musicOn = true;
    bool m_soundOn = true;
    std::optional<int> m_lastMusic;  ///< the music asked for last, played or not
    std::set<int> m_preloaded;       ///< effect ids loaded now
};

/// The global sound service.
SoundUtil& G_SoundUtil();
