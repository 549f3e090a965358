/*
 * Looks sound files up in one constant table that is sorted by id and never changes after
 * start-up. GetSoundFile answers for a single id and GetSoundIds walks the same rows, so an id
 * returned by the second is sure to have a file in the first. The paths are views of string
 * literals, which live as long as the program. The table is built during static initialisation, so
 * the initialiser of a global in another source file must not call these functions, as the table
 * may not exist yet.
 */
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
    {152, "Sound/actor/5007.mp3"}, {153, "Sound/actor/5013.mp3"}, {154, "Sound/actor/9000.mp3"},
    {155, "Sound/actor/5105.mp3"},
    {201, "Sound/skill/201.mp3"}, {202, "Sound/skill/202.mp3"}, {204, "Sound/skill/204.mp3"},
    {205, "Sound/skill/205.mp3"}, {206, "Sound/skill/206.mp3"}, {207, "Sound/skill/207.mp3"},
    {208, "Sound/skill/208.mp3"}, {212, "Sound/skill/212.mp3"}, {213, "Sound/skill/213.mp3"},
    {301, "Sound/skill/301.mp3"}, {302, "Sound/skill/302.mp3"}, {305, "Sound/skill/305.mp3"},
    {307, "Sound/skill/307.mp3"}, {310, "Sound/skill/310.mp3"}, {311, "Sound/skill/311.mp3"},
    {312, "Sound/skill/312.mp3"}, {316, "Sound/skill/316.mp3"}, {318, "Sound/skill/318.mp3"},
    {501, "Sound/skill/501.mp3"}, {518, "Sound/skill/518.mp3"},
    {702, "Sound/building/702.mp3"}, {705, "Sound/building/705.mp3"}, {709, "Sound/building/709.mp3"},
    {710, "Sound/building/710.mp3"}, {711, "Sound/building/711.mp3"},
    {1000, "Sound/hero/1000.mp3"}, {1001, "Sound/hero/1001.mp3"}, {1002, "Sound/hero/1002.mp3"},
    {1003, "Sound/hero/1003.mp3"}, {1004, "Sound/hero/1004.mp3"}, {1005, "Sound/hero/1005.mp3"},
    {1006, "Sound/hero/1006.mp3"}, {1007, "Sound/hero/1007.mp3"}, {1008, "Sound/hero/1008.mp3"},
    {1009, "Sound/hero/1009.mp3"}, {1010, "Sound/hero/1010.mp3"}, {1011, "Sound/hero/1011.mp3"},
    {1012, "Sound/hero/1012.mp3"}, {1013, "Sound/hero/1013.mp3"}, {1014, "Sound/hero/1014.mp3"},
    {1015, "Sound/hero/1015.mp3"}, {1016, "Sound/hero/1016.mp3"}, {1017, "Sound/hero/1017.mp3"},
    {1018, "Sound/hero/1018.mp3"}, {1019, "Sound/hero/1019.mp3"}, {1020, "Sound/hero/1020.mp3"},
    {1021, "Sound/hero/1021.mp3"}, {1022, "Sound/hero/1022.mp3"}, {1023, "Sound/hero/1023.mp3"},
    {1024, "Sound/hero/1024.mp3"}, {1025, "Sound/hero/1025.mp3"}, {1026, "Sound/hero/1026.mp3"},
    {1027, "Sound/hero/1027.mp3"}, {1028, "Sound/hero/1028.mp3"}, {1029, "Sound/hero/1029.mp3"},
    {1030, "Sound/hero/1030.mp3"}, {1031, "Sound/hero/1031.mp3"}, {1032, "Sound/hero/1032.mp3"},
    {1033, "Sound/hero/1033.mp3"}, {1034, "Sound/hero/1034.mp3"}, {1035, "Sound/hero/1035.mp3"},
    {1036, "Sound/hero/1036.mp3"}, {1037, "Sound/hero/1037.mp3"}, {1038, "Sound/hero/1038.mp3"},
    {1039, "Sound/hero/1039.mp3"}, {1040, "Sound/hero/1040.mp3"}, {1041, "Sound/hero/1041.mp3"},
    {1042, "Sound/hero/1042.mp3"}, {1043, "Sound/hero/1043.mp3"}, {1044, "Sound/hero/1044.mp3"},
    {1045, "Sound/hero/1045.mp3"}, {1046, "Sound/hero/1046.mp3"}, {1047, "Sound/hero/1047.mp3"},
    {1048, "Sound/hero/1048.mp3"}, {1049, "Sound/hero/1049.mp3"}, {1050, "Sound/hero/1050.mp3"},
    {1051, "Sound/hero/1051.mp3"}, {1052, "Sound/hero/1052.mp3"}, {1053, "Sound/hero/1053.mp3"},
    {1054, "Sound/hero/1054.mp3"}, {1055, "Sound/hero/1055.mp3"}, {1056, "Sound/hero/1056.mp3"},
    {1057, "Sound/hero/1057.mp3"}, {1058, "Sound/hero/1058.mp3"}, {1059, "Sound/hero/1059.mp3"},
};
// clang-format on
}  // namespace

// The path comes from the row and cannot be worked out from the id: 201 gives
// "Sound/skill/201.mp3", but 102 gives "Sound/actor/103.mp3". The ids have gaps, so an id inside a
// used range can still be absent; 203 lies between 202 and 204 and gives nothing.
std::optional<std::string> GetSoundFile(int id) {
    // Uses find because the table is const and operator[] would need to insert a row for an
    // unknown id.
    auto it = kSoundConfig.find(id);
    if (it == kSoundConfig.end()) {
        return std::nullopt;
    }
    // The row holds a string_view, which does not convert to std::string implicitly, so the copy
    // is spelled out. The caller owns the result.
    return std::string(it->second);
}

// Builds a fresh vector on every call, so the caller may change it without touching the table. A
// caller that needs the ids repeatedly should keep the result.
std::vector<int> GetSoundIds() {
    std::vector<int> ids;
    // std::map iterates in key order, which gives the ascending result without a sort: 1, 2, 8 and
    // so on up to 1059. A switch to an unordered container would break that order.
    for (const auto& [id, file] : kSoundConfig) {
        ids.push_back(id);
    }
    return ids;
}
