// Enumerations of scenes, manager levels, popups and battle maps: the kinds the scene flow, the
// manager resets and the mission table agree on.
#pragma once

#include "app/utils/constants/EnumTraits.h"

namespace td {

/// The kind every scene reports; also the target of the clear scene.
// clang-format off
#define TD_SCENE_TYPE(X) X(Non, 0) X(Login, 1) X(Main, 2) X(Battle, 3) X(Other, 4) X(Guild, 5) \
    X(GuildPVP, 6)
// clang-format on
TD_ENUM(SceneType, int, TD_SCENE_TYPE);

/// Manager levels: a reset of one level resets that level and every higher one.
#define TD_GAME_CONTROL_TYPE(X) X(ExitGame, 0) X(Login, 1) X(SwichScene, 2) X(EnterMap, 3)
TD_ENUM(GameControlType, int, TD_GAME_CONTROL_TYPE);

/// Kinds of popup notices.
// clang-format off
#define TD_SHOW_INFO(X) X(Item, 0) X(Skill, 1) X(Honor, 2) X(BeRobed, 3) X(LevelUp, 4) \
    X(Weapon, 5) X(Achieve, 6)
// clang-format on
TD_ENUM(ShowInfo, int, TD_SHOW_INFO);

/// How a battle hands out soldiers ("play_mode" of the mission table).
#define TD_PLAY_MODE(X) X(Build, 0) X(Pipeline, 1)
TD_ENUM(PlayMode, int, TD_PLAY_MODE);

/// Game mode of a battle map ("type" of the mission table, "mapType" of the trigger table).
/// `All` keys the triggers that apply to every map type.
// clang-format off
#define TD_MAP_TYPE(X) X(TuiTa, 0) X(ZhanLing, 1) X(Boss, 2) X(FangShou, 3) X(ZiYuan, 4) X(PVP, 5) \
    X(Endless, 6) X(Rob, 7) X(Trial, 8) X(Collect, 9) X(PVPGuild, 10) X(Bomb, 11) X(All, 100)
// clang-format on
TD_ENUM(MapType, int, TD_MAP_TYPE);

/// Mission star conditions ("star_level" cells of the mission table, text keys "starlvl" + value).
// clang-format off
#define TD_STAR_LEVEL(X) X(KILL_ENEMY, 1) X(HERO_SKILL_KILL, 2) X(HERO_DEATH, 3) X(TIME_LIMIT, 4) \
    X(UNIT_LIMIT, 5) X(ONLY_PRIMITIVE, 6) X(GAIN_SPECIAL_ITEM, 7) X(UNIT_DEATH, 8) \
    X(FORCE_LIMIT, 9) X(FULL_HP_BASE, 10) X(BARRACK_LIMIT, 11)
// clang-format on
TD_ENUM(StarLevel, int, TD_STAR_LEVEL);

/// "terrain" column of the mission table (our numbering).
#define TD_TERRAIN_TYPE(X) X(Town, 1) X(SeaSide, 2) X(Desert, 3) X(SnowField, 4) X(City, 5)
TD_ENUM(TerrainType, int, TD_TERRAIN_TYPE);

/// "wave_type" column of the mission table; not 0, which is the answer for a map without a row.
#define TD_WAVE_TYPE(X) X(ByTime, 1)
TD_ENUM(WaveType, int, TD_WAVE_TYPE);

}  // namespace td
