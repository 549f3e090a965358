// Shared fixture of the UI toolkit tests: a fresh Director with a running scene, the router and
// the guide reset with the forced tutorial over, a recording audio engine, a settable server
// time, and touches injected through the EventDispatcher.
#pragma once

#include "app/utils/FormulaLinks.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uitest {

/// Plays nothing and remembers every call that matters to the sound rules.
class RecordingAudio : public engine::AudioBackend {
public:
    std::vector<std::string> effectsPlayed;  ///< "path" or "path (loop)"
    std::vector<std::string> musicPlayed;    ///< "path" or "path (once)"
    int musicStops = 0;
    int effectStopsAll = 0;
    std::vector<std::string> unloaded;

    bool loadEffect(const std::string&) override { return true; }
    void unloadEffect(const std::string& path) override { unloaded.push_back(path); }
    bool playEffect(engine::AudioHandle, const std::string& path, bool loop) override {
        effectsPlayed.push_back(loop ? path + " (loop)" : path);
        return true;
    }
    void stopEffect(engine::AudioHandle) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override { ++effectStopsAll; }
    bool loadMusic(const std::string&) override { return true; }
    void unloadMusic(const std::string&) override {}
    bool playMusic(const std::string& path, bool loop) override {
        musicPlayed.push_back(loop ? path : path + " (once)");
        return true;
    }
    void stopMusic() override { ++musicStops; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
};

class FakePlayer : public td::PlayerLookup {
public:
    double time = 0;
    double GetStamina() const override { return 0; }
    double GetServerTime() const override { return time; }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void tap(engine::Vec2 worldPoint);
    /// Taps the centre of `node`.
    void tapNode(engine::Node& node);
    void step(float seconds, float frame = 1.f / 60.f);

    engine::Director* director = nullptr;
    engine::Ptr<engine::Scene> scene;
    RecordingAudio* audio = nullptr;  ///< owned by audioEngine
    std::unique_ptr<engine::AudioEngine> audioEngine;
    FakePlayer player;
};

}  // namespace uitest
