// AudioEngine: the same calls on the mixer backend (SDL's dummy device) and on the silent
// backend give the same handles and the same loaded sets; a missing or broken file plays
// nothing and logs once; stopping by handle stops only that effect, even after its channel
// was reused.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include "support/TestSupport.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using engine::AudioEngine;
using engine::kNoAudio;

namespace {

/// A mono 16-bit WAV file of `ms` milliseconds of a quiet tone.
std::string wav(int ms) {
    const int rate = 22050;
    // Integer arithmetic: 80 ms gives 22050 * 80 / 1000 = 1764 samples. The product has to fit an
    // int, which limits ms to about 97 seconds.
    const int samples = rate * ms / 1000;
    std::string out;
    // WAV numbers are little-endian; shifting the bytes out low first gives the same file whatever
    // the host's byte order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own 8 byte header: 36 more header bytes plus 2 per sample. For
    // 80 ms that is 36 + 3528 = 3564, in a file of 3572 bytes.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    // In order: PCM, one channel, sample rate, bytes per second, bytes per sample frame, bits per
    // sample. A change to the channels or sample width must be carried through all of these and
    // both size fields.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) {
        // A period of 50 samples makes a 441 Hz square wave. The cast of -800 wraps modulo 65536,
        // which leaves the two's complement bits a 16-bit sample needs.
        u16(static_cast<std::uint16_t>((i % 50 < 25) ? 800 : -800));
    }
    return out;
}

// Returns null when the device does not open, so callers assert before moving the result into an
// engine. The final 0 given to setenv keeps a driver already chosen in the environment.
std::unique_ptr<engine::MixerAudioBackend> openMixer() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto mixer = engine::MixerAudioBackend::open();
    // SDL_mixer marks a paused channel with the tick count, which reads 0 during the first
    // millisecond after start-up.
    while (mixer && SDL_GetTicks() == 0) {
        SDL_Delay(1);
    }
    return mixer;
}

// The folder has to stay the first member: members are initialised in declaration order, and the
// paths below write into it. The broken file exists on disk, while the missing one is only a path
// that is never written.
struct Files {
    testsupport::TempDir dir;
    std::string click = dir.write("Sound/UI/button.wav", wav(80)).string();
    std::string loop = dir.write("Sound/actor/401.wav", wav(300)).string();
    std::string music = dir.write("Sound/bgm/login.wav", wav(500)).string();
    std::string broken = dir.write("Sound/UI/broken.wav", "RIFF\x10\0\0\0WAVEjunkjunk").string();
    std::string missing = (dir.path() / "Sound/UI/none.wav").string();
};

/// One fixed script of calls; returns what the caller saw at each step.
std::vector<std::string> runScript(AudioEngine& audio, const Files& f) {
    // No recorded step depends on how far a sound has played, so the log comes out the same with
    // real playback and with none.
    std::vector<std::string> seen;
    // Keeps only the file name, since the temporary folder's path cannot appear in a fixed
    // expected list. Without a slash, rfind gives npos, and npos + 1 wraps to 0, which keeps the
    // whole string.
    auto loaded = [&] {
        std::string s = "effects:";
        for (const auto& p : audio.loadedEffects())
            s += " " + p.substr(p.rfind('/') + 1);
        s += " music:";
        for (const auto& p : audio.loadedMusic())
            s += " " + p.substr(p.rfind('/') + 1);
        seen.push_back(s);
    };
    // The bool results are promoted to int, so they are logged as 1 or 0.
    seen.push_back("preload " + std::to_string(audio.preloadEffect(f.click)));
    seen.push_back("preload missing " + std::to_string(audio.preloadEffect(f.missing)));
    loaded();
    auto h1 = audio.playEffect(f.click);
    auto h2 = audio.playEffect(f.loop, true);
    auto h3 = audio.playEffect(f.missing);
    seen.push_back("handles " + std::to_string(h1) + " " + std::to_string(h2) + " " +
                   std::to_string(h3));
    loaded();
    audio.stopEffect(h2);
    // Stopping no effect, or a handle that was never given out, must change nothing.
    audio.stopEffect(kNoAudio);
    audio.stopEffect(12345);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    // The failed play above returned 0 and used up no number, so this effect gets handle 3.
    seen.push_back("after stop " + std::to_string(audio.playEffect(f.loop, true)));
    audio.stopAllEffects();
    // Stopping does not unload: 401.wav is still listed after this, and only button.wav is gone.
    audio.unloadEffect(f.click);
    loaded();
    audio.unloadAllEffects();
    loaded();

    seen.push_back("music preload " + std::to_string(audio.preloadBackgroundMusic(f.music)));
    seen.push_back("music play " + std::to_string(audio.playBackgroundMusic(f.music)));
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    // Volume is limited to 1, so 1.5 reads back as 1.000000.
    audio.setBackgroundMusicVolume(1.5f);
    seen.push_back("volume " + std::to_string(audio.getBackgroundMusicVolume()));
    // With false the music stops but its file stays loaded; with true, further down, it is
    // unloaded as well.
    audio.stopBackgroundMusic(false);
    loaded();
    seen.push_back("music again " + std::to_string(audio.playBackgroundMusic(f.music, false)));
    audio.stopBackgroundMusic(true);
    loaded();
    seen.push_back("music missing " + std::to_string(audio.playBackgroundMusic(f.missing)));
    return seen;
}

// Polls for at most 400 * 5 ms = 2 s, then asks once more, so a condition met during the last
// sleep still counts.
template <typename Pred>
bool waitFor(Pred done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace

// Comparing the two logs shows that the backends agree; the fixed list shows that what they agree
// on is right. Both logs start at handle 1, so numbering belongs to the engine and not to the
// process.
TEST(AudioEngine, SilentBackendAnswersAsTheMixerDoes) {
    Files f;
    auto mixer = openMixer();
    ASSERT_TRUE(mixer) << "the dummy audio device should open";
    std::vector<std::string> withMixer;
    std::vector<std::string> withSilence;
    {
        AudioEngine audio(std::move(mixer));
        withMixer = runScript(audio, f);
    }
    {
        AudioEngine audio(std::make_unique<engine::SilentAudioBackend>());
        withSilence = runScript(audio, f);
    }
    EXPECT_EQ(withMixer, withSilence);
    const std::vector<std::string> expected = {
        "preload 1",
        "preload missing 0",
        "effects: button.wav music:",
        "handles 1 2 0",
        "effects: button.wav 401.wav music:",
        "after stop 3",
        "effects: 401.wav music:",
        "effects: music:",
        "music preload 1",
        "music play 1",
        "volume 1.000000",
        "effects: music: login.wav",
        "music again 1",
        "effects: music:",
        "music missing 0",
    };
    EXPECT_EQ(withSilence, expected);
}

TEST(AudioEngine, MissingOrBrokenFilePlaysNothingAndLogsOncePerFile) {
    Files f;
    auto mixer = openMixer();
    ASSERT_TRUE(mixer);
    AudioEngine audio(std::move(mixer));
    // The capture starts after the device is open, so the count covers only lines logged by the
    // calls below.
    engine::log::Capture capture;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.playEffect(f.broken), kNoAudio);
        EXPECT_FALSE(audio.preloadEffect(f.missing));
        EXPECT_EQ(audio.playEffect(f.missing, true), kNoAudio);
        EXPECT_FALSE(audio.playBackgroundMusic(f.broken));
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Twelve failing calls, six for each file, leave two lines: the once-per-file rule holds
    // across effects, preloads and music together.
    EXPECT_EQ(capture.count(), 2u);
    EXPECT_EQ(capture.countContaining("broken.wav"), 1u);
    EXPECT_EQ(capture.countContaining("none.wav"), 1u);
    EXPECT_TRUE(audio.loadedEffects().empty());
}

TEST(AudioEngine, StopByHandleStopsOnlyThatEffect) {
    Files f;
    auto mixer = openMixer();
    ASSERT_TRUE(mixer);
    AudioEngine audio(std::move(mixer));

    auto a = audio.playEffect(f.loop, true);
    // The same file may play twice at once, each time under its own handle. Given -1, Mix_Playing
    // counts the busy channels.
    auto b = audio.playEffect(f.loop, true);
    ASSERT_NE(a, kNoAudio);
    ASSERT_NE(b, kNoAudio);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stopEffect(a);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // A finished effect's channel is taken by the next one; its stale handle must not stop it.
    auto shortOne = audio.playEffect(f.click);
    ASSERT_NE(shortOne, kNoAudio);
    // The click lasts 80 ms and ends on the mixer's own time, so the test polls for a free channel
    // instead of sleeping a fixed while.
    ASSERT_TRUE(waitFor([] { return Mix_Playing(-1) == 0; }));
    auto next = audio.playEffect(f.loop, true);
    audio.stopEffect(shortOne);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.stopEffect(next);
    EXPECT_EQ(Mix_Playing(-1), 0);

    // Unloading an effect that plays stops it.
    audio.playEffect(f.loop, true);
    audio.unloadEffect(f.loop);
    EXPECT_EQ(Mix_Playing(-1), 0);

    ASSERT_TRUE(audio.playBackgroundMusic(f.music));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.pauseBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio.setBackgroundMusicVolume(0.5f);
    // Passing -1 only reads the volume. The engine's range of 0 to 1 maps to 0 to MIX_MAX_VOLUME,
    // so 0.5 gives half of it.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.stopBackgroundMusic(true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(audio.loadedMusic().empty());
}

TEST(AudioEngine, FindsFilesThroughTheSearchPathsAndReadsTheFormatFromTheContent) {
    // A name below a search folder, as the sound table gives them, holding WAV data under an
    // ".mp3" name (the stand-in sounds do): both the mixer and the silent backend find it, and
    // the mixer plays it as an effect and as music.
    Files f;
    f.dir.write("Sound/UI/win.mp3", wav(200));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The file lookup is a singleton, so its search paths outlast this test; they are saved here
    // and put back at the end.
    const std::vector<std::string> before = files.getSearchPaths();
    files.addSearchPath(f.dir.path().string() + "/", true);
    auto mixer = openMixer();
    ASSERT_TRUE(mixer);
    {
        AudioEngine audio(std::move(mixer));
        EXPECT_NE(audio.playEffect("Sound/UI/win.mp3"), kNoAudio);
        EXPECT_TRUE(audio.playBackgroundMusic("Sound/UI/win.mp3"));
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        audio.stopBackgroundMusic(true);
    }
    AudioEngine silent(std::make_unique<engine::SilentAudioBackend>());
    EXPECT_TRUE(silent.preloadEffect("Sound/UI/win.mp3"));
    EXPECT_FALSE(silent.preloadEffect("Sound/UI/none.mp3"));
    files.setSearchPaths(before);
}
