#include "app/config/SoundConfig.h"

#include <map>
#include <string_view>

namespace {
// clang-format off
const std::map<int, std::string_view> kSoundConfig{
    {1, "Sound/bgm/login.mp3"}, {2, "Sound/bgm/mainmenu.mp3"}, {8, "Sound/bgm/battle.mp3"},
    {9, "Sound/bgm/battle_arena.mp3"}, {10, "Sound/bgm/battle_trial.mp3"},
    {11, "Sound/bgm/battle_rob.mp3"}, {12, "Sound/bgm/battle_endless.mp3"},
    {13, "Sound/bgm/juntuan.mp3"},
    {51, "Sound/UI/win.mp3"}, {52, "Sound/UI/lose.mp3"}, {53, "Sound/UI/button.mp3"},
    {54, "Sound/UI/menuButton.mp3"}, {55, "Sound/UI/level_up.mp3"},
    {56, "Sound/UI/collect_1.mp3"}, {57, "Sound/UI/robWin.mp3"}, {58, "Sound/UI/collect_2.mp3"},
    {59, "Sound/UI/collect_3.mp3"}, {60, "Sound/UI/win_arena.mp3"},
    {61, "Sound/UI/hero_dlg.mp3"}, {62, "Sound/UI/achieve.mp3"}, {63, "Sound/UI/draw_card.mp3"},
    {64, "Sound/UI/get_reward.mp3"}, {65, "Sound/UI/upgrade.mp3"},
    {66, "Sound/UI/mission_dlg.mp3"}, {67, "Sound/UI/mission_switch_diff.mp3"},
    {68, "Sound/UI/open_box.mp3"}, {69, "Sound/UI/unlock_soldier.mp3"}, {70, "Sound/UI/logo.mp3"},
    {71, "Sound/UI/weapon_up.mp3"}, {72, "Sound/UI/weapon_evo.mp3"},
    {101, "Sound/actor/101.mp3"}, {102, "Sound/actor/103.mp3"}, {103, "Sound/actor/201.mp3"},
    {104, "Sound/actor/301.mp3"}, {105, "Sound/actor/304.mp3"}, {106, "Sound/actor/401.mp3"},
    {107, "Sound/actor/404.mp3"}, {108, "Sound/actor/501.mp3"}, {109, "Sound/actor/503.mp3"},
    {110, "Sound/actor/504.mp3"}, {111, "Sound/actor/601.mp3"},
    {150, "Sound/actor/5000.mp3"}, {151, "Sound/actor/5002.mp3"},
};
// clang-format on
}  // namespace

std::optional<std::string> GetSoundFile(int id) {
    auto it = kSoundConfig.find(id);
    if (it == kSoundConfig.end()) {
        return std::nullopt;
    }
    return std::string(it->second);
}
