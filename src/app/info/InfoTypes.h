// The records of the unit, skill, buff and growth tables (one struct per row kind), shared by
// the info managers that build them and by the player records and battle code that read them.
#pragma once

#include "app/info/PropertyTable.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/BattleEnums.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// Content size of a unit's skeleton ("model": width and height joined by "#").
struct ModelSize {
    double width = 0;
    double height = 0;
};

/// A row of "Config/skill.csv".
struct SkillInfo {
    int id = 0;
    std::string name;  ///< display text
    std::string desc;  ///< display text with placeholders "{1}", "{2}", ...
    td::SkillType type = td::SkillType::Normal;
    std::optional<double> cd;            ///< cooldown in seconds
    std::optional<double> damage_ratio;  ///< damage or healing in percent of attack
    std::optional<double> basic_damage;  ///< fixed damage or healing
    std::optional<double> atk_distance;  ///< attack distance; -1 = the caster's view
    std::optional<double> range_long;    ///< width of the area
    std::optional<double> range_high;    ///< height of the area
    std::optional<int> atk_effect;       ///< effect of the cast; 0 = none
    std::optional<int> track_effect;     ///< effect of the projectile; 0 = none
    std::optional<int> hurt_effect;      ///< effect of the hit; 0 = none
    std::string skill_name;              ///< animation names joined by "#"
    std::string word;                    ///< neither empty nor "0": the name floats at each cast
    std::string icon;                    ///< icon path without extension
    td::IdList sounds;                   ///< sound ids (preloaded)
    td::IdList get_buff_id;              ///< buffs the skill gives
    std::vector<td::IdList> buff_id;     ///< buff groups the skill applies
    std::string custom_data;             ///< parameters read by each skill class
};

/// Columns shared by heroes, monsters and soldiers.
struct UnitInfo {
    int id = 0;              ///< hero config id, monster id or role id
    std::string name;        ///< display text
    PropertyTable property;  ///< from the seven stat columns
    td::IdList skill;        ///< skill ids (for a hero: the normal attack only); 0 = none
    td::CareerType career = td::CareerType::Non;  ///< career of the unit
    std::string image;  ///< skeleton path without extension ("path.png" is its texture)
    std::optional<int> normal_sound;   ///< sound id of the normal attack
    std::optional<double> scale;       ///< node scale = 0.5 x scale (absent = 1)
    std::optional<ModelSize> model;    ///< content size of the skeleton
    std::optional<double> view;        ///< sight range; also the range of skills with distance -1
    std::optional<double> move_rate;   ///< animation time scale while running
    std::optional<double> atk_rate;    ///< time scale of attack, skill and fire animations
    std::optional<double> block_rate;  ///< block chance in percent
    std::optional<double> resource;    ///< battle resource paid when killed on the enemy side
    // The raw stat cells when they are plain numbers (the codex and enemy cards read these).
    std::optional<double> hp;            ///< raw "hp"
    std::optional<double> attack;        ///< raw "attack"
    std::optional<double> def;           ///< raw "def"
    std::optional<double> move_speed;    ///< raw "move_speed"
    std::optional<double> attack_speed;  ///< raw "attack_speed": the attack interval in seconds
    std::optional<double> crit_rate;     ///< raw "crit_rate"
    std::optional<double> dodge_rate;    ///< raw "dodge_rate"
};

/// A row of "Config/hero.csv" (ids 1000 to 4999).
struct HeroInfo : UnitInfo {
    td::IdList basic_skill;      ///< preview skills: three passive slots, then two active slots
    std::optional<int> quality;  ///< highest star
    td::StarCost star_cost;      ///< items of each star rise
    std::vector<td::ItemEntry> unlock;     ///< items needed to unlock the hero
    std::string head;                      ///< portrait image path without extension
    std::optional<int> rate;               ///< rating (td::Rating)
    std::optional<double> arena_resource;  ///< cost of placing the hero before arena and trial
    std::optional<double> call_range;      ///< range of the call for help when attacked
    std::map<int, SkillInfo> skillInfo;    ///< library skills by id (filled by GetHeroFinalInfo)
};

/// A row of "Config/monster.csv" (ids 5000 to 9999).
struct MonsterInfo : UnitInfo {
    std::string desc;                                        ///< display text
    td::MonsterType monster_type = td::MonsterType::Normal;  ///< picks the unit class
    std::optional<int> show;                                 ///< 1 = listed in the codex
};

/// A row of "Config/camp.csv" (barracks types 1 to 6).
struct CampInfo {
    int id = 0;
    std::string name;  ///< display text
    std::string desc;  ///< display text
    td::CareerType career = td::CareerType::Non;
    PropertyTable property;                   ///< missing stat columns give 0
    std::optional<int> level1_role;           ///< soldier trained at camp level 1
    std::optional<int> level2_role;           ///< soldier trained at camp level 2
    std::optional<int> level3_branch1;        ///< soldier of level-3 branch 1
    std::optional<int> level3_branch2;        ///< soldier of level-3 branch 2
    std::optional<int> level4_final1;         ///< final soldier of branch 1
    std::optional<int> level4_final2;         ///< final soldier of branch 2
    std::optional<double> level1_role_cd;     ///< training cooldown of level1_role
    std::optional<double> level2_role_cd;     ///< training cooldown of level2_role
    std::optional<double> level3_branch1_cd;  ///< training cooldown of level3_branch1
    std::optional<double> level3_branch2_cd;  ///< training cooldown of level3_branch2
    std::optional<double> level4_final1_cd;   ///< training cooldown of level4_final1
    std::optional<double> level4_final2_cd;   ///< training cooldown of level4_final2
    std::array<std::string, 6> image;  ///< image1 .. image6: barracks skeleton per soldier column
    std::optional<double> buildCost;   ///< price of building the camp
    std::optional<double> buildTime;   ///< duration of the build bar in seconds
    std::optional<double> levelup1;    ///< upgrade price from level 1
    std::optional<double> levelup2;    ///< upgrade price from level 2
    std::optional<double> levelup3;    ///< upgrade price from level 3
    std::map<int, double> recyclingClass;  ///< camp level to the refund for selling it
};

/// A row of "Config/tower.csv". HP and attack come from the tower formulas, not the table.
struct TowerInfo {
    int id = 0;
    std::string image;                   ///< skeleton path without extension
    td::IdList skill;                    ///< building attacks
    PropertyTable property;              ///< from the stat columns present
    std::optional<double> attack_speed;  ///< attack interval
    std::optional<double> def;           ///< defence
    std::optional<double> resource;      ///< paid when an enemy tower falls
};

/// A row of "Config/role_detail.csv" (role ids camp x 100 + index).
struct SoldierInfo : UnitInfo {
    std::string desc;                      ///< display text, "#" toggles the highlight
    std::string ro_desc;                   ///< display text, "#" is a line break in the unit dialog
    std::string profile;                   ///< display text, first two "#" pieces on two lines
    std::optional<double> cost;            ///< battle resource for training one soldier
    std::string head;                      ///< portrait image path without extension
    std::optional<int> rate;               ///< rating (td::Rating)
    std::optional<double> arena_resource;  ///< cost of placing the soldier before arena and trial
    std::optional<double> arena_num;       ///< most soldiers of this role in one placement
    std::optional<double> res_carry;       ///< resource the soldier can carry
    std::optional<double> call_range;      ///< range of the call for help when attacked
    std::map<int, SkillInfo> skillInfo;    ///< upgraded skills by id (filled by MakeSoldierData)
};

/// Override groups of a skill, by skill level (soldier) or star (hero).
using SkillOverrides = std::map<int, td::SkillOverride>;

/// A row of "Config/skill_soldier.csv".
struct SoldierSkillInfo {
    int id = 0;
    SkillOverrides property;                         ///< group i filed at skill level i
    std::vector<std::vector<std::string>> variable;  ///< texts of the description, by level
};

/// A row of "Config/skill_hero.csv".
struct HeroSkillInfo {
    int id = 0;
    std::optional<int> quality;                      ///< highest star
    std::optional<int> type;                         ///< 0 = active, anything else = passive
    std::optional<int> itemId;                       ///< skill book that teaches the skill
    std::vector<td::ItemEntry> star_cost;            ///< index k - 1: books for rising from star k
    SkillOverrides property;                         ///< group i filed at star i + 1
    std::vector<std::vector<std::string>> variable;  ///< texts of the description, by star
};

/// The skill a book teaches (filed under the book's item id).
struct ItemSkillInfo {
    int skill_id = 0;
    std::optional<int> type;  ///< as HeroSkillInfo::type
};

/// A row of "Config/buff_type.csv".
struct BuffTypeInfo {
    int id = 0;                  ///< buff type (td::BuffType)
    std::optional<int> is_good;  ///< 0 harmful, 1 beneficial, 2 by the sign of the first value
    td::IdList remove_type;      ///< types a new buff of this type removes
    td::IdList reject_type;      ///< types whose presence blocks a new buff of this type
};

/// A row of "Config/buff.csv".
struct BuffInfo {
    int id = 0;
    std::optional<int> type;                   ///< buff type (td::BuffType)
    std::vector<std::optional<double>> value;  ///< amounts; the first is the main one
    td::IdList custom_data;                    ///< type-specific ids
    std::optional<int> effect_id;              ///< effect shown while the buff lasts
    std::optional<double> time;                ///< duration in seconds; -1 = until removed
};

/// A row of "Config/role.csv": the growth of one soldier role.
struct SoldierStrongInfo {
    int id = 0;
    std::optional<int> quality;            ///< highest star
    td::StarCost star_cost;                ///< items for each star rise
    std::optional<td::RoleUnlock> unlock;  ///< absent = no unlock condition
};

/// A row of "Config/weapon.csv" (ids below 20000).
struct WeaponInfo {
    int id = 0;
    std::vector<td::PropertyAmounts> property;    ///< amounts at level 1, by star
    std::vector<td::PropertyAmounts> up_rate;     ///< growth per level, by star
    td::StarCost star_cost;                       ///< items for each star rise
    std::string name;                             ///< display text
    std::string desc;                             ///< display text
    std::optional<int> quality;                   ///< highest star
    std::optional<int> skill;                     ///< skill given to the wearer
    std::string icon;                             ///< icon path without extension
    td::CareerType career = td::CareerType::Non;  ///< career of the wearers
    std::optional<td::WeaponType> type;           ///< slot kind
};

/// A row of "Config/gem.csv" (ids above 80000).
struct GemInfo {
    int id = 0;
    td::PropertyAmounts property;  ///< amounts the gem adds
    td::IdList use_type;           ///< use buttons of the item detail (td::ItemUseType)
    std::string name;              ///< display text
    std::string desc;              ///< display text
    std::optional<int> quality;
    std::optional<td::WeaponType> type;  ///< slot kind the gem fits
    std::string icon;                    ///< icon path without extension
};
