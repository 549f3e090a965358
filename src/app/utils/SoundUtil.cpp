/*
 * Turns sound ids into files through the sound table and plays them on the audio engine, subject
 * to the two stored switches. Music and effects are gated separately: a music request is
 * remembered even while music is off, so switching it on can start it, while an effect request is
 * simply dropped. The set of preloaded ids pairs each effect load with one unload.
 */
#include "app/utils/SoundUtil.h"

#include "app/GameControl.h"
#include "app/config/SoundConfig.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/UserDefault.h"

namespace {
engine::AudioEngine* g_audioOverride = nullptr;
}

SoundUtil& SoundUtil::GetInstance() {
    static SoundUtil* instance = new SoundUtil();  // lives for the whole process
    return *instance;
}

SoundUtil::SoundUtil() {
    engine::UserDefault& storage = engine::UserDefault::getInstance();
    m_musicOn = storage.getBool("music", true);
    m_soundOn = storage.getBool("sound", true);
    // Resource clearing frees the preloaded effects; before this service exists there are none.
    GameControl::GetLinks().unloadAllSound = [this] { UnloadAllSound(); };
}

void SoundUtil::UseAudioEngine(engine::AudioEngine* audio) {
    g_audioOverride = audio;
}

engine::AudioEngine& SoundUtil::audio() {
    // Looked up on every call, so a changed override takes effect with the next sound operation.
    return g_audioOverride ? *g_audioOverride : engine::AudioEngine::getInstance();
}

void SoundUtil::Pause(bool all) {
    audio().pauseAllEffects();
    if (all) {
        audio().pauseBackgroundMusic();
    }
}

void SoundUtil::Resume(bool all) {
    audio().resumeAllEffects();
    if (all) {
        audio().resumeBackgroundMusic();
    }
}

void SoundUtil::Stop(bool all) {
    audio().stopAllEffects();
    if (all) {
        audio().stopBackgroundMusic(false);
    }
}

void SoundUtil::SwitchMusic(bool on) {
    // Without this return, switching on music that is already on would start the track again from
    // the beginning.
    if (m_musicOn == on) {
        return;
    }
    // Must be set before PlayMusic, which returns early while the flag is false. The replay loops
    // even if the track was first requested without a loop, and starts nothing if no music was
    // asked for.
    m_musicOn = on;
    if (on) {
        PlayMusic(m_lastMusic, true);
    } else {
        audio().stopBackgroundMusic(false);
    }
    engine::UserDefault::getInstance().setBool("music", on);
}

void SoundUtil::SwitchSound(bool on) {
    if (m_soundOn == on) {
        return;
    }
    m_soundOn = on;
    if (!on) {
        // The flag only blocks new effects, so those already playing, looping ones included, are
        // stopped here.
        StopAllSounds();
    }
    engine::UserDefault::getInstance().setBool("sound", on);
}

void SoundUtil::PreloadMusic(int id) {
    if (auto file = GetSoundFile(id)) {
        audio().preloadBackgroundMusic(*file);
    }
}

void SoundUtil::PlayMusic(std::optional<int> id, bool loop) {
    // Recorded before the checks, so a request made while music is off is kept; passing no id
    // clears the remembered track.
    m_lastMusic = id;
    if (!m_musicOn || !id) {
        return;
    }
    if (auto file = GetSoundFile(*id)) {
        audio().playBackgroundMusic(*file, loop);
    }
}

void SoundUtil::StopMusic() {
    audio().stopBackgroundMusic(true);
}

void SoundUtil::PreloadSound(int id) {
    auto file = GetSoundFile(id);
    // An id already in the set is not loaded again, so preloading it twice still needs only one
    // UnloadSound.
    if (!file || m_preloaded.count(id) != 0) {
        return;
    }
    audio().preloadEffect(*file);
    m_preloaded.insert(id);
}

void SoundUtil::UnloadSound(int id) {
    auto file = GetSoundFile(id);
    // erase both tests and removes: it returns 0 for an id that was not preloaded, and the engine
    // is then left alone.
    if (!file || m_preloaded.erase(id) == 0) {
        return;
    }
    audio().unloadEffect(*file);
}

void SoundUtil::UnloadAllSound() {
    for (int id : m_preloaded) {
        if (auto file = GetSoundFile(id)) {
            audio().unloadEffect(*file);
        }
    }
    // Cleared after the loop, because the loop reads the ids from this set.
    m_preloaded.clear();
}

engine::AudioHandle SoundUtil::PlaySound(std::optional<int> id, bool loop) {
    if (!m_soundOn || !id) {
        return engine::kNoAudio;
    }
    auto file = GetSoundFile(*id);
    if (!file) {
        return engine::kNoAudio;
    }
    if (loop) {
        // Puts the looping effect in the preload set, so UnloadAllSound later frees it too; a
        // one-shot effect is played without being recorded.
        PreloadSound(*id);
    }
    return audio().playEffect(*file, loop);
}

void SoundUtil::StopSound(engine::AudioHandle handle) {
    // PlaySound may have returned kNoAudio, so callers can pass its result back without checking
    // it.
    if (handle != engine::kNoAudio) {
        audio().stopEffect(handle);
    }
}

void SoundUtil::StopAllSounds() {
    audio().stopAllEffects();
}

SoundUtil& G_SoundUtil() {
    return SoundUtil::GetInstance();
}
