#include "engine/platform/VideoPlayer.h"

namespace engine {

namespace {
VideoPlayer* g_player = nullptr;  // no player on desktop builds
}

VideoPlayer* VideoPlayer::get() {
    return g_player;
}

void VideoPlayer::set(VideoPlayer* player) {
    g_player = player;
}

}  // namespace engine
