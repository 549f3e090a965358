/*
 * Plays music and effects by path through a backend that it owns, chosen once when the shared
 * instance is created. Playing goes through a load step that consults the set of loaded paths
 * first, so the backend loads a file once until it is unloaded. The sets must change together with
 * the backend's load and unload calls. Nothing here locks, so calls belong on one thread.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
std::unique_ptr<AudioEngine> g_instance;
}

AudioEngine& AudioEngine::getInstance() {
    if (!g_instance) {
        std::unique_ptr<AudioBackend> backend = MixerAudioBackend::open();
        if (!backend) {
            log::info("audio: no audio device; sound is off");
            backend = std::make_unique<SilentAudioBackend>();
        }
        g_instance = std::make_unique<AudioEngine>(std::move(backend));
    }
    return *g_instance;
}

// References obtained from getInstance() dangle after this. The loaded sets, volume and reported
// files go with the instance.
void AudioEngine::destroyInstance() {
    g_instance.reset();
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : m_backend(std::move(backend)) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::reportBroken(const std::string& path, const char* kind) {
    // insert().second is true only for a new path, so a broken sound played repeatedly warns once.
    // Music and effects share this set.
    if (m_reported.insert(path).second) {
        log::warn("audio: cannot load {} {}: missing or broken; it plays nothing", kind, path);
    }
}

bool AudioEngine::loadMusic(const std::string& path) {
    if (m_loadedMusic.count(path)) {
        return true;
    }
    // A failure is not remembered as such, so the next call tries the file again.
    if (!m_backend->loadMusic(path)) {
        reportBroken(path, "music");
        return false;
    }
    m_loadedMusic.insert(path);
    return true;
}

bool AudioEngine::preloadBackgroundMusic(const std::string& path) {
    return loadMusic(path);
}

bool AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // Cleared up front so that a failed start leaves no current music. Going from A to B unloads
    // A; replaying A keeps its data and just restarts it.
    std::string previous = std::exchange(m_currentMusic, {});
    if (!previous.empty() && previous != path) {
        // The music it replaces is not needed any more.
        m_backend->unloadMusic(previous);
        m_loadedMusic.erase(previous);
    }
    // Stopping before the load is what makes a missing file end in silence instead of the old
    // music.
    m_backend->stopMusic();
    if (!loadMusic(path)) {
        return false;
    }
    m_backend->setMusicVolume(m_musicVolume);
    if (!m_backend->playMusic(path, loop)) {
        return false;
    }
    m_currentMusic = path;
    return true;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    m_backend->stopMusic();
    // Without releaseData the name stays current, so a later releasing stop, or a switch to
    // another music, still frees the data.
    if (releaseData && !m_currentMusic.empty()) {
        m_backend->unloadMusic(m_currentMusic);
        m_loadedMusic.erase(m_currentMusic);
        m_currentMusic.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    m_backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    m_backend->resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.f, 1.f);
    m_backend->setMusicVolume(m_musicVolume);
}

bool AudioEngine::loadEffect(const std::string& path) {
    if (m_loadedEffects.count(path)) {
        return true;
    }
    if (!m_backend->loadEffect(path)) {
        reportBroken(path, "sound");
        return false;
    }
    m_loadedEffects.insert(path);
    return true;
}

AudioHandle AudioEngine::playEffect(const std::string& path, bool loop) {
    if (!loadEffect(path)) {
        return kNoAudio;
    }
    // The handle is used up even if the backend refuses to play, so numbers may skip.
    AudioHandle handle = m_nextHandle++;
    return m_backend->playEffect(handle, path, loop) ? handle : kNoAudio;
}

void AudioEngine::stopEffect(AudioHandle handle) {
    if (handle != kNoAudio) {
        m_backend->stopEffect(handle);
    }
}

bool AudioEngine::preloadEffect(const std::string& path) {
    return loadEffect(path);
}

void AudioEngine::unloadEffect(const std::string& path) {
    // erase() returns 0 for a path that is not loaded, and the backend is then left alone.
    if (m_loadedEffects.erase(path)) {
        m_backend->unloadEffect(path);
    }
}

void AudioEngine::unloadAllEffects() {
    for (const std::string& path : m_loadedEffects) {
        m_backend->unloadEffect(path);
    }
    m_loadedEffects.clear();
}

void AudioEngine::pauseAllEffects() {
    m_backend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    m_backend->resumeAllEffects();
}

// The effects stay loaded, so playing one again needs no reload.
void AudioEngine::stopAllEffects() {
    m_backend->stopAllEffects();
}

}  // namespace engine
