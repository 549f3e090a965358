// Enumerations of the battle: units and buildings, sides, states, resources, careers,
// properties, skills and buffs. The numbers of the data-bound families are the ones the unit,
// skill, buff, weapon and guild-skill tables are written with.
#pragma once

#include "app/utils/constants/EnumTraits.h"

namespace td {

/// What an actor is (our numbering).
// clang-format off
#define TD_ACTOR_TYPE(X) X(Hero, 1) X(Soldier, 2) X(Monster, 3) X(SummonUnit, 4) X(Camp, 5) \
    X(Home, 6) X(FangYuTa, 7) X(ShadeHole, 8) X(Stronghold, 9) X(ZiYuan, 10) X(Door, 11) \
    X(Coffers, 12)
// clang-format on
TD_ENUM(ActorType, int, TD_ACTOR_TYPE);

/// Side of an actor. -1 stays free as "no side yet"; Self and Enemy share their numbers with the
/// collide attribute's group kinds of the effect table.
#define TD_GROUP_TYPE(X) X(Self, 1) X(Enemy, 2) X(Neutrality, 3)
TD_ENUM(GroupType, int, TD_GROUP_TYPE);

/// Facing; the value is the sign of x offsets and x scales.
#define TD_DIR_TYPE(X) X(Left, -1) X(Right, 1)
TD_ENUM(DirType, int, TD_DIR_TYPE);

#define TD_BEHAVE_TYPE(X) X(Non, 0) X(Attack, 1) X(Defend, 2) X(Collect, 3) X(UFO, 4)
TD_ENUM(BehaveType, int, TD_BEHAVE_TYPE);

/// Keys of the state configuration: which states an actor kind may enter.
// clang-format off
#define TD_STATES_TYPE(X) X(Hero, 1) X(Soldier, 2) X(ResSoldier, 3) X(Monster, 4) X(ResMonster, 5) \
    X(Boss, 6) X(BombMonster, 7) X(Building, 8)
// clang-format on
TD_ENUM(StatesType, int, TD_STATES_TYPE);

/// The fourteen actor states; the state configuration stores these numbers.
// clang-format off
#define TD_STATE_TYPE(X) X(Idle, 0) X(Move, 1) X(Track, 2) X(Attack, 3) X(Dead, 4) X(Transfer, 5) \
    X(Magic, 6) X(Trapped, 7) X(MoveToHole, 8) X(MoveAttack, 9) X(Hex, 10) X(Guard, 11) \
    X(BuildingIdle, 12) X(BuildingAttack, 13)
// clang-format on
TD_ENUM(StateType, int, TD_STATE_TYPE);

/// Battle resources. The value names the images "UI/battle/ziyuan_<v>.png" and
/// "UI/battle/ziyuantiao<v>.png"; EnergyBall_s .. StarStone_l must stay consecutive.
// clang-format off
#define TD_RESOURCE_TYPE(X) X(Non, 0) X(ZiYuan, 1) X(ShiYou, 2) X(ShuiJing, 3) X(DanYao, 4) \
    X(Gold, 5) X(Exp, 6) X(EnergyBall_s, 7) X(EnergyBall_m, 8) X(EnergyBall_l, 9) X(Medal_s, 10) \
    X(Medal_m, 11) X(Medal_l, 12) X(StarStone_s, 13) X(StarStone_m, 14) X(StarStone_l, 15) \
    X(ZhanLingShiYou, 16) X(ZhanLingShuiJing, 17) X(ZhanLingDanYao, 18)
// clang-format on
TD_ENUM(ResourceType, int, TD_RESOURCE_TYPE);

/// "career" columns of the unit and weapon tables, text keys "career" + value; 4 is the flyer.
#define TD_CAREER_TYPE(X) X(Non, 0) X(Saber, 1) X(Archer, 2) X(Caster, 3) X(Fly, 4)
TD_ENUM(CareerType, int, TD_CAREER_TYPE);

/// Unit properties: star-property numbers of the weapon and gem tables, "type_param" of the
/// guild skill table, text keys "prop" + value.
// clang-format off
#define TD_PROPERTY(X) X(HP, 1) X(Atk, 2) X(Def, 3) X(Speed, 4) X(AtkSp, 5) X(Crit, 6) X(Dodge, 7) \
    X(SuckHp, 8) X(Reflect, 9)
// clang-format on
TD_ENUM(Property, int, TD_PROPERTY);

/// "monster_type" column of the monster table.
#define TD_MONSTER_TYPE(X) X(Normal, 0) X(BOSS, 1) X(DeputyBoss, 2) X(Patrol, 3)
TD_ENUM(MonsterType, int, TD_MONSTER_TYPE);

/// "type" column of the skill table; 0 is the normal attack.
// clang-format off
#define TD_SKILL_TYPE(X) X(Normal, 0) X(Soldier, 1) X(FixedMagic, 2) X(RandomMagic, 3) \
    X(Passive, 4) X(BuffPassive, 5)
// clang-format on
TD_ENUM(SkillType, int, TD_SKILL_TYPE);

/// Buff type ids of the buff tables. 27 and 31..33 are the damage-taken multipliers, the types
/// the buff system treats as harmful when their first value is positive.
// clang-format off
#define TD_BUFF_TYPE(X) X(AtkAdd, 1) X(AtkReduce, 2) X(DefAdd, 3) X(DefReduce, 4) X(HpMaxAdd, 5) \
    X(HpMaxReduce, 6) X(SpVary_P, 7) X(AtkSpVary_P, 8) X(LockFeet, 9) X(CritVary_V, 10) \
    X(DodgeVary_V, 11) X(DodgeSaber, 12) X(DodgeArcher, 13) X(DodgeCaster, 14) X(BlockVary_V, 15) \
    X(HitVary_V, 16) X(HpAbsorb, 17) X(Rebound, 18) X(ReflectSaber, 19) X(ReflectArcher, 20) \
    X(ReflectCaster, 21) X(SaberBuster, 22) X(ArcherBuster, 23) X(CasterBuster, 24) \
    X(HpVary_P, 25) X(HpVary_V, 26) X(HurtVary_P, 27) X(HpVaryAC_P, 28) X(HpVaryAC_V, 29) \
    X(Shield, 30) X(SaberHurtVary, 31) X(ArcherHurtVary, 32) X(CasterHurtVary, 33) X(Shield_P, 34) \
    X(MeatShield, 35) X(Taunted, 36) X(Trapped, 37) X(Hex, 38) X(Zombie, 39) X(Hurtless, 40) \
    X(Peace, 41) X(Hiding, 42) X(Charmed, 43) X(HurtGetBuff, 44) X(AttackCauseBuff, 45) \
    X(HurtCauseBuff, 46) X(AttackCauseSkill, 47) X(SkillCDVary, 48) X(SkillRatioVary, 49) \
    X(KillEnemyResAdd, 50) X(Halo, 51)
// clang-format on
TD_ENUM(BuffType, int, TD_BUFF_TYPE);

/// "type" cells of the weapon and gem tables.
#define TD_WEAPON_TYPE(X) X(Weapon, 1) X(Armor, 2)
TD_ENUM(WeaponType, int, TD_WEAPON_TYPE);

/// "type" cells of the guild skill table.
// clang-format off
#define TD_BOOST_TYPE(X) X(Soldier, 1) X(Hero, 2) X(Skill, 3) X(GoldSpeed, 4) X(MaxGold, 5) \
    X(MaxStamina, 6) X(ArenaRes, 7) X(KillRes, 8) X(MissionRes, 9)
// clang-format on
TD_ENUM(BoostType, int, TD_BOOST_TYPE);

/// Hero rating ("rate" of the hero table); the value names "UI/icon/rate/<v>.png".
#define TD_RATING(X) X(B, 1) X(A, 2) X(APlus, 3) X(S, 4) X(SPlus, 5) X(SS, 6)
TD_ENUM(Rating, int, TD_RATING);

}  // namespace td
