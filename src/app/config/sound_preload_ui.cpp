/*
 * Looks up a scene kind's sound ids in a table built on the first call; table and empty list are
 * static, so returned references stay valid.
 */
#include "app/config/sound_preload_ui.h"

#include <map>

const std::vector<int>& GetScenePreloadSounds(td::SceneType scene) {
    static const std::map<td::SceneType, std::vector<int>> kPreload{
        {td::SceneType::Login, {53}},
        {td::SceneType::Main, {53, 54, 55, 56, 58, 59}},
        {td::SceneType::Battle, {51, 52, 57}},
    };
    static const std::vector<int> kNone;
    auto it = kPreload.find(scene);
    return it == kPreload.end() ? kNone : it->second;
}
