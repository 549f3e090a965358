/*
 * Plays sound effects and music through SDL2_mixer. Files are loaded once and kept under the path
 * the caller gave, and playing looks them up there, so a path that was not loaded does not play.
 * Each started effect is tracked both ways: m_channelOf leads from handle to channel,
 * m_handleOnChannel from channel to its latest handle. Since channels are reused, stopping an
 * effect needs both to agree before it halts a channel.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

namespace {
// Both the number of mixer channels and the size of m_handleOnChannel, so a channel that passes
// the range check in playEffect is a valid index there.
constexpr int kChannels = 32;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The audio subsystem is already up at this point, so a failed open has to undo it before
        // returning.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->m_handleOnChannel.assign(kChannels, kNoAudio);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops before anything is freed, and the device closes only after the chunks and
    // music are gone.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : m_effects) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [path, music] : m_music) {
        Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::loadEffect(const std::string& path) {
    // Loads are not counted: after two loads of the same path, a single unload frees it.
    if (m_effects.count(path)) {
        return true;
    }
    const std::string file = FileUtils::getInstance().fullPathForFilename(path);
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (!chunk) {
        return false;
    }
    m_effects.emplace(path, chunk);
    return true;
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    auto it = m_effects.find(path);
    if (it != m_effects.end()) {
        Mix_FreeChunk(it->second);  // halts the channels that play it
        m_effects.erase(it);
    }
}

bool MixerAudioBackend::playEffect(AudioHandle handle, const std::string& path, bool loop) {
    auto it = m_effects.find(path);
    if (it == m_effects.end()) {
        return false;
    }
    // Channel -1 picks any free channel, and the call fails when all 32 are busy. The last
    // argument counts extra repeats: 0 plays once, -1 loops until stopped.
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return false;
    }
    // Channels are reused once an effect ends; drop the entries of finished effects.
    for (auto c = m_channelOf.begin(); c != m_channelOf.end();) {
        // Paused channels still count as playing, so their handles survive this sweep and can be
        // stopped later.
        c = (c->second == channel || !Mix_Playing(c->second)) ? m_channelOf.erase(c) : std::next(c);
    }
    m_channelOf[handle] = channel;
    m_handleOnChannel[static_cast<std::size_t>(channel)] = handle;
    return true;
}

void MixerAudioBackend::stopEffect(AudioHandle handle) {
    auto it = m_channelOf.find(handle);
    // Unknown handles and effects whose entry was already swept by playEffect end here.
    if (it == m_channelOf.end()) {
        return;
    }
    int channel = it->second;
    m_channelOf.erase(it);
    // The channel may since carry another effect; stop it only if it is still ours.
    if (m_handleOnChannel[static_cast<std::size_t>(channel)] == handle) {
        Mix_HaltChannel(channel);
    }
}

void MixerAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}
void MixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    // m_handleOnChannel may keep old handles, because stopEffect looks in m_channelOf first and
    // finds nothing.
    m_channelOf.clear();
}

bool MixerAudioBackend::loadMusic(const std::string& path) {
    if (m_music.count(path)) {
        return true;
    }
    // The format is read from the content, as for effects, not guessed from the name.
    const std::string file = FileUtils::getInstance().fullPathForFilename(path);
    SDL_RWops* stream = file.empty() ? nullptr : SDL_RWFromFile(file.c_str(), "rb");
    // The 1 hands the stream over to SDL_mixer, which closes it, so it is not closed here.
    Mix_Music* music = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (!music) {
        return false;
    }
    m_music.emplace(path, music);
    return true;
}

void MixerAudioBackend::unloadMusic(const std::string& path) {
    auto it = m_music.find(path);
    if (it != m_music.end()) {
        Mix_FreeMusic(it->second);  // halts it first if it plays
        m_music.erase(it);
    }
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    auto it = m_music.find(path);
    // Music counts plays rather than repeats, so once is 1 here where an effect passes 0.
    return it != m_music.end() && Mix_PlayMusic(it->second, loop ? -1 : 1) == 0;
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}
void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}
void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    // Adding 0.5 rounds to the nearest step of the mixer's 0 to 128 range: 0.7 gives 89.6, then
    // 90.
    Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace engine
