// The platform's full-screen video player, for the intro video. Desktop builds have none:
// get() then answers nullptr and callers go on without the video.
#pragma once

#include <functional>
#include <string>

namespace engine {

class VideoPlayer {
public:
    enum class Event { Completed, Stopped };
    using EventCallback = std::function<void(Event)>;

    virtual ~VideoPlayer() = default;

    /// Plays `file` over the whole screen, keeping its aspect ratio; `onEvent` is called on
    /// the main thread when it completes or is stopped (a player may report both).
    virtual void play(const std::string& file, EventCallback onEvent) = 0;
    /// Hides the picture and forgets the video.
    virtual void hide() = 0;

    /// The player in force, or nullptr when the platform has none.
    static VideoPlayer* get();
    /// Installs `player` (not owned); nullptr: none again.
    static void set(VideoPlayer* player);
};

}  // namespace engine
