// The shared formulas: growth curves and unlock rules against the designers' worked numbers,
// the damage of one attack with defence, career triangle and buffs, the hit and crit rolls,
// the gun aim sector, the nearest walkable point and the lookups through the links.
// Setup: fake actors, buffs, maps and info sources registered in the formula links; a scripted
// random source.
// Expected: the exact values of the formulas, and which buffs are told that they worked.
#include "app/utils/FunctionUtils.h"
#include "app/utils/MapView.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiResources.h"

#include "engine/platform/FileUtils.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <deque>

// Stand-ins for the info managers' records.
struct WeaponInfo {
    int id = 0;
};
struct GemInfo {
    int id = 0;
};
struct ItemInfo {
    int id = 0;
};

namespace {

using namespace td;

// The defaults make a plain hit worth exactly 100: attack 100, no defence, Saber against Saber. A
// hit rate of 100 against dodge 0 is certain, and crit 0 rules out doubling. Each test changes
// just the fields it is about.
class FakeActor : public Damageable {
public:
    double atk = 100, hit = 100, crit = 0, dodge = 0, def = 0;
    ActorType type = ActorType::Soldier;
    CareerType career = CareerType::Saber;
    int tag = 1;
    bool dead = false;
    double hp = 1000;
    std::vector<int> kills;
    Damageable* lastAttacker = nullptr;
    engine::Vec2 pos;
    engine::Vec2 bone;
    engine::Size size{40, 90};

    double GetAttackValue() const override { return atk; }
    double GetHitRate() const override { return hit; }
    double GetCritRate() const override { return crit; }
    double GetDodgeRate(CareerType) const override { return dodge; }
    double GetDefense() const override { return def; }
    ActorType GetType() const override { return type; }
    CareerType GetCareerType() const override { return career; }
    GroupType GetGroupType() const override { return GroupType::Enemy; }
    int GetDataId() const override { return 5001; }
    int getTag() const override { return tag; }
    bool IsDead() const override { return dead; }
    // The change is signed, so damage arrives as a negative number. Health is not clamped at 0,
    // and death is sticky: once dead is set, a later positive change does not clear it.
    HpChange ChangeHp(double change, bool, Damageable* attacker) override {
        hp += change;
        lastAttacker = attacker;
        dead = dead || hp <= 0;
        return {dead, change};
    }
    void OnKillEnemy(int t) override { kills.push_back(t); }
    engine::Vec2 FindBonePos(const std::string&) const override { return bone; }
    engine::Size GetContentSize() const override { return size; }
    engine::Vec2 getPosition() const override { return pos; }
};

// Counts the OnWork calls, which lets a test tell a buff that merely entered the calculation from
// one that was told it worked.
class FakeBuff : public BuffEffect {
public:
    explicit FakeBuff(double v) : value(v) {}
    double value;
    int worked = 0;
    double GetValue() const override { return value; }
    void OnWork() override { ++worked; }
};

class FakeBuffs : public BuffLookup {
public:
    std::map<int, BuffsByType> byTag;
    BuffsByType GetBuffByTag(int tag) const override {
        auto it = byTag.find(tag);
        // An actor without an entry gets an empty set, meaning no buffs.
        return it == byTag.end() ? BuffsByType() : it->second;
    }
};

class FakeActors : public ActorLookup {
public:
    std::map<int, Damageable*> byTag;
    Damageable* FindActorByTag(int tag) const override {
        auto it = byTag.find(tag);
        // A null result stands for an actor that is no longer on the map.
        return it == byTag.end() ? nullptr : it->second;
    }
};

// Ignores the requested range and hands out the scripted rolls in order, then 50 once they run
// out. The count of draws shows whether a formula rolled at all, which the result alone would not
// reveal.
class ScriptedRandom : public RandomSource {
public:
    std::deque<int> rolls;
    int draws = 0;
    int Next(int, int) override {
        ++draws;
        int r = rolls.empty() ? 50 : rolls.front();
        if (!rolls.empty()) {
            rolls.pop_front();
        }
        return r;
    }
};

// The formula links and the random source are global, and the fixture points them at its own
// members. Both are cleared in TearDown, before those members are destroyed, so nothing global is
// left pointing at them.
class Formulas : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from empty links, so a test sees no lookup except those registered here or by
        // itself.
        GetFormulaLinks() = FormulaLinks();
        GetFormulaLinks().buffs = &buffs;
        GetFormulaLinks().actors = &actors;
        // Records each battle word as kind and tag, for example "miss@2" for a miss on the target.
        GetFormulaLinks().showBattleWord = [this](const std::string& kind, Damageable& on) {
            words.push_back(kind + "@" + std::to_string(on.getTag()));
        };
        SetRandomSource(&random);
        attacker.tag = 1;
        target.tag = 2;
        actors.byTag[1] = &attacker;
        actors.byTag[2] = &target;
    }
    void TearDown() override {
        SetRandomSource(nullptr);
        GetFormulaLinks() = FormulaLinks();
    }

    FakeBuffs buffs;
    FakeActors actors;
    ScriptedRandom random;
    FakeActor attacker;
    FakeActor target;
    std::vector<std::string> words;
};

TEST(FormulaCurves, WorkedValues) {
    EXPECT_EQ(CalHeroExp(1), 100);
    EXPECT_EQ(CalHeroExp(2), 150);
    EXPECT_EQ(CalHeroExp(3), 250);
    EXPECT_EQ(CalHeroExp(5), 700);
    const int towerLevels[] = {1, 2, 5, 10};
    // The figures fit a growth of 30 times the current level per step: 300 + 30 = 330 at level 2,
    // and 300 + 30 x (1 + 2 + 3 + 4) = 600 at level 5. Attack fits 10 plus 8 per level gained, so
    // level 5 gives 10 + 4 x 8 = 42.
    const double hp[] = {300, 330, 600, 1650};
    const double attack[] = {10, 18, 42, 82};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CalculateTowerHp(towerLevels[i]), hp[i]);
        EXPECT_EQ(CalculateTowerAttack(towerLevels[i]), attack[i]);
    }
    EXPECT_EQ(CalWeaponExp(1, 1, 1), 50);
    EXPECT_EQ(CalWeaponExp(1, 1, 2), 250);
    EXPECT_EQ(CalWeaponExp(1, 4, 2), 550);
    EXPECT_EQ(CalWeaponExp(2, 3, 3), 900);
    EXPECT_EQ(CalWeaponExp(4, 17, 1), 50);  // quality 1 is 50 everywhere
    EXPECT_EQ(CalSoldierExp(0, 1, 1), 60);
    EXPECT_EQ(CalSoldierExp(0, 2, 1), 90);
    EXPECT_EQ(CalSoldierExp(0, 2, 3), 150);
    EXPECT_EQ(CalWeaponProvideExp(1, 3, 0, 2), 680);
    EXPECT_EQ(CalWeaponProvideExp(2, 1, 0, 2), 1480);
    EXPECT_EQ(CalWeaponProvideExp(1, 1, 100, 2), 280);
    // Level 3 has grown twice: 10 + 2 x 2.6 = 15.2, cut to 15. Crit does not grow and stays 10
    // with the same arguments.
    EXPECT_EQ(CalHeroProperty(Property::Atk, 3, 10, 2.6), 15);
    EXPECT_EQ(CalHeroProperty(Property::Crit, 3, 10, 2.6), 10);
    // The fraction is dropped, not rounded: 99.9 gives 99. The weapon property below likewise
    // turns 1 + 3 x 0.5 = 2.5 into 2.
    EXPECT_EQ(CalHeroHp(1, 99.9, 5), 99);
    EXPECT_EQ(CalWeaponProperty(4, 1, 0.5), 2);
    EXPECT_EQ(GetMaxRob(ItemID_Gold, 7), 700);
    EXPECT_EQ(GetMaxRob(ItemID_Diamond, 7), 315);
}

// Each result pairs the unlocked flag with the level required. The bool argument selects another
// set of levels: slot 1 needs level 5 without it and level 1 with it.
TEST(FormulaCurves, UnlockRules) {
    EXPECT_EQ(IsHeroSkillUnlock(4, false, 1), (UnlockState{false, 5}));
    EXPECT_EQ(IsHeroSkillUnlock(20, false, 3), (UnlockState{true, 20}));
    EXPECT_EQ(IsHeroSkillUnlock(1, true, 1), (UnlockState{true, 1}));
    EXPECT_EQ(IsHeroSkillUnlock(14, true, 2), (UnlockState{false, 15}));
    // Slot 3 has a level of 20 without the flag but none with it. A slot with no level stays
    // locked even at 30 and reports nullopt instead of a number; slot 0 behaves the same way.
    EXPECT_EQ(IsHeroSkillUnlock(30, true, 3), (UnlockState{false, std::nullopt}));
    EXPECT_EQ(IsHeroSkillUnlock(30, false, 0), (UnlockState{false, std::nullopt}));
    // The bound is inclusive: 19 is still locked, 20 is open.
    EXPECT_EQ(IsHeroGemUnlock(19, 2), (UnlockState{false, 20}));
    EXPECT_EQ(IsHeroGemUnlock(20, 2), (UnlockState{true, 20}));
}

TEST_F(Formulas, DefenceScalesTheAttack) {
    ActorParams params = CreateActorParams(attacker);
    target.type = ActorType::Camp;  // a building: no career factor
    // The results follow attack x 150 / (150 + defence). A defence of 150 halves the damage, and
    // 450 leaves 150 / 600, a quarter.
    const double defence[] = {0, 150, 450};
    const double damage[] = {100, 50, 25};
    for (int i = 0; i < 3; ++i) {
        target.def = defence[i];
        EXPECT_DOUBLE_EQ(AttackFormula(params, target), damage[i]);
    }
    // Defence is still 450 from the last turn of the loop, so the base is 25. The 50 is a
    // percentage of that, giving 12.5, and the fixed 7 is added afterwards without being reduced
    // by defence.
    EXPECT_DOUBLE_EQ(AttackFormula(params, target, 50, 7), 12.5 + 7);
}

// Saber beats Archer, Archer beats Caster and Caster beats Saber, for a factor of 1.5, or 0.5 the
// other way round. Equal careers and any pairing with Fly keep a factor of 1.
TEST_F(Formulas, CareerTriangleBetweenUnits) {
    struct Case {
        CareerType attacker, target;
        double damage;
    };
    const Case cases[] = {
        {CareerType::Saber, CareerType::Archer, 150},  {CareerType::Saber, CareerType::Caster, 50},
        {CareerType::Archer, CareerType::Caster, 150}, {CareerType::Archer, CareerType::Saber, 50},
        {CareerType::Caster, CareerType::Saber, 150},  {CareerType::Caster, CareerType::Archer, 50},
        {CareerType::Saber, CareerType::Saber, 100},   {CareerType::Fly, CareerType::Caster, 100},
        {CareerType::Saber, CareerType::Fly, 100},
    };
    for (const Case& c : cases) {
        attacker.career = c.attacker;
        target.career = c.target;
        // The params are built anew in each turn so that they reflect the career just set.
        EXPECT_DOUBLE_EQ(AttackFormula(CreateActorParams(attacker), target), c.damage)
            << toInt(c.attacker) << " vs " << toInt(c.target);
    }
}

TEST_F(Formulas, BusterAndHurtBuffs) {
    // Buff values are percentages turned into factors of 1 + value / 100: 20 becomes 1.2, -50
    // becomes 0.5 and 100 becomes 2.
    FakeBuff archerBuster(20), weakBuster(-50), hurtAll(10), casterHurt(100), saberHurt(-50);
    buffs.byTag[1][BuffType::ArcherBuster] = {&archerBuster, &weakBuster};
    buffs.byTag[2][BuffType::HurtVary_P] = {&hurtAll};
    buffs.byTag[2][BuffType::CasterHurtVary] = {&casterHurt};
    buffs.byTag[2][BuffType::SaberHurtVary] = {&saberHurt};

    // The buster buffs are read from the attacker, tag 1, while the params are being created.
    // Buffs of one type multiply, and index 1 is the slot used against an Archer. Their OnWork
    // calls therefore happen here, before any target is known.
    ActorParams params = CreateActorParams(attacker);
    EXPECT_DOUBLE_EQ(params.buster[1], 1.2 * 0.5);
    EXPECT_EQ(archerBuster.worked, 0);
    EXPECT_EQ(weakBuster.worked, 1);  // a reduction is told that it worked

    // Saber against Archer: 100 x 1.1 (hurt) x 1.5 x h1 0.5 x b2 0.6.
    target.career = CareerType::Archer;
    EXPECT_DOUBLE_EQ(AttackFormula(params, target), 100 * 1.1 * 1.5 * 0.5 * 0.6);
    // The hurt buffs sit on the target and are told during AttackFormula. The Saber one took part
    // because the attacker is a Saber; the Caster one is registered on the same target but stays
    // out.
    EXPECT_EQ(hurtAll.worked, 1);
    EXPECT_EQ(saberHurt.worked, 1);
    EXPECT_EQ(casterHurt.worked, 0);

    // A flyer hitting a Caster takes the Caster hurt factor, which is not told it worked.
    attacker.career = CareerType::Fly;
    target.career = CareerType::Caster;
    // Fresh params carry the Fly career. There is no triangle factor and no buster against
    // Casters, so what remains is 100 x 1.1 x 2 = 220.
    EXPECT_DOUBLE_EQ(AttackFormula(CreateActorParams(attacker), target), 100 * 1.1 * 2);
    EXPECT_EQ(casterHurt.worked, 0);

    // A building target keeps only the general hurt factor.
    target.type = ActorType::FangYuTa;
    // These are the Saber's params from above. Against the building, the triangle, the Saber hurt
    // buff and the buster all drop out, leaving 100 x 1.1.
    EXPECT_DOUBLE_EQ(AttackFormula(params, target), 110);
}

TEST_F(Formulas, HitAndCritRolls) {
    // A building target removes the career factor, so a normal hit costs exactly 100 health.
    target.type = ActorType::Camp;
    ActorParams params = CreateActorParams(attacker);

    // Sure hit (chance 100): no hit roll, only the crit roll.
    EXPECT_TRUE(HurtEnemy(&params, &target));
    // The single draw is the crit roll. With no script it returns 50, which does not crit at a
    // crit rate of 0.
    EXPECT_EQ(random.draws, 1);
    EXPECT_DOUBLE_EQ(target.hp, 900);
    EXPECT_EQ(target.lastAttacker, &attacker);

    // Chance 0 never hits without the must-hit flag.
    params.hit = 30;
    target.dodge = 40;
    random.rolls = {1};
    EXPECT_FALSE(HurtEnemy(&params, &target));
    EXPECT_EQ(words, std::vector<std::string>{"miss@2"});
    random.draws = 0;
    // The must-hit flag skips the hit roll, so the scripted 100 goes to the crit roll and the draw
    // count stays at 1.
    random.rolls = {100};
    EXPECT_TRUE(HurtEnemy(&params, &target, 100, 0, true));
    EXPECT_EQ(random.draws, 1);

    // A critical hit doubles the fixed part too.
    params.hit = 100;
    target.dodge = 0;
    params.crit = 20;
    // The hit is certain again, so this roll decides the crit. A roll equal to the rate of 20
    // still counts as critical.
    random.rolls = {20};
    // Earlier hits have already lowered the health, so the loss is measured from here: 2 x 105 =
    // 210.
    double before = target.hp;
    EXPECT_TRUE(HurtEnemy(&params, &target, 100, 5));
    EXPECT_DOUBLE_EQ(before - target.hp, 2 * (100 + 5));
    EXPECT_EQ(words.back(), "crit@2");
}

TEST_F(Formulas, KillsAndMissingParties) {
    ActorParams params = CreateActorParams(attacker);
    // Less health than the 100 damage of one hit, so the first blow kills.
    target.hp = 10;
    target.type = ActorType::Camp;
    EXPECT_TRUE(HurtEnemy(&params, &target));
    // The attacker is told the tag of its victim, which is 2.
    EXPECT_EQ(attacker.kills, std::vector<int>{2});
    EXPECT_FALSE(HurtEnemy(&params, &target));  // already dead
    EXPECT_FALSE(HurtEnemy(nullptr, &target));
    EXPECT_FALSE(HurtEnemy(&params, nullptr));

    // The attacker has left the map: the damage still lands, nobody is told of the kill.
    FakeActor other;
    other.tag = 3;
    other.hp = 10;
    other.type = ActorType::Camp;
    // Takes the attacker out of the lookup, while the params still carry its attack values. That
    // is why damage can be worked out although the lookup by tag finds nobody and ChangeHp
    // receives null.
    actors.byTag.erase(1);
    EXPECT_TRUE(HurtEnemy(&params, &other));
    EXPECT_TRUE(other.dead);
    EXPECT_EQ(other.lastAttacker, nullptr);
    // The one entry is the earlier kill; the second death added none.
    EXPECT_EQ(attacker.kills.size(), 1u);
}

// Sector 1 is steeply up, 3 is level and 5 is steeply down, with 2 and 4 between them. Left and
// right share a sector, as the rows for 300 and -300 on the x axis show.
TEST_F(Formulas, GunSectors) {
    attacker.pos = {0, 0};
    attacker.size = {60, 0};  // aim from the foot, to keep the cases plain
    // Without a target the aim falls back to the level sector.
    EXPECT_EQ(GunActorAzimuth(attacker, nullptr), 3);
    struct Case {
        engine::Vec2 pos;
        float height;
        int sector;
    };
    const Case cases[] = {
        {{0, 300}, 90, 1},    {{0, -300}, 90, 5},  {{300, 0}, 90, 3},
        {{-300, 0}, 90, 3},   {{100, 300}, 90, 1}, {{300, 300}, 90, 2},
        {{300, -300}, 90, 4}, {{0, 80}, 90, 2},    {{0, 80}, 200, 1},
    };
    for (const Case& c : cases) {
        target.pos = c.pos;
        target.size = {40, c.height};
        EXPECT_EQ(GunActorAzimuth(attacker, &target), c.sector) << c.pos.x << "," << c.pos.y;
    }
    target.pos = {0, 300};
    // A Home target gives the level sector whatever its position; the same spot gave sector 1 for
    // a Soldier.
    target.type = ActorType::Home;
    EXPECT_EQ(GunActorAzimuth(attacker, &target), 3);
    // The target point is raised by its bone, the shooter's by a third of its height.
    target.type = ActorType::Soldier;
    target.pos = {300, -30};
    // The bone lifts the aim point from -30 to 0, level with the shooter, whose height of 0 adds
    // nothing.
    target.bone = {0, 30};
    EXPECT_EQ(GunActorAzimuth(attacker, &target), 3);
}

// Tiles are 10 pixels wide and the search returns tile 3, 4 for any start, so a test sees just the
// conversion and the opening and closing of road types, logged as "+2" or "-2".
class FakeMap : public TileMapView {
public:
    std::vector<std::string> calls;
    engine::Vec2 GetTilePosFromPixelPos(const engine::Vec2& p) const override {
        return {p.x / 10, p.y / 10};
    }
    engine::Vec2 GetPixelPosFromTilePos(const engine::Vec2& t) const override {
        return {t.x * 10, t.y * 10};
    }
    void AddPassableRoadType(int r) override { calls.push_back("+" + std::to_string(r)); }
    void RemovePassableRoadType(int r) override { calls.push_back("-" + std::to_string(r)); }
    engine::Vec2 FindValidPos(const engine::Vec2&) const override { return {3, 4}; }
};

class FakeBattle : public BattleStateLookup {
public:
    bool IsAllPassBlock(int roadType) const override { return roadType == 5; }
};

TEST_F(Formulas, ValidPosOpensRoadTypesForTheSearchOnly) {
    FakeMap map;
    FakeBattle battle;
    GetFormulaLinks().battle = &battle;
    // Road types may be numbers or numeric text. 0 and "x" are skipped, and so is 5, which the
    // battle already lets everybody pass. The result is the centre of tile 3, 4: 3.5 x 10 and 4.5
    // x 10.
    engine::Vec2 p = GetValidPos(map, {2, "3", 0, 5, "x"}, {12, 17});
    EXPECT_EQ(p, engine::Vec2(35, 45));
    // Each type opened for the search is closed again afterwards. A type left open would change
    // what later searches on the same map accept.
    EXPECT_EQ(map.calls, (std::vector<std::string>{"+2", "+3", "-2", "-3"}));
    map.calls.clear();
    // An empty list still searches, but leaves the road types untouched.
    EXPECT_EQ(GetValidPos(map, {}, {0, 0}), engine::Vec2(35, 45));
    EXPECT_TRUE(map.calls.empty());
}

TEST_F(Formulas, ValidPosOnTheBattleMap) {
    engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                   true);
    auto map = native::CGameTileMap::create("Map/test_paths", 0);  // bridge of type 5 at 11, 8
    ASSERT_NE(map, nullptr);
    const float tile = map->GetTileSize().width;
    // Five pixels inside the bridge tile, so the result has to be moved to the tile's centre
    // rather than echoed back.
    const engine::Vec2 onBridge{11 * tile + 5, 8 * tile + 5};
    const engine::Vec2 bridgeCentre{11.5f * tile, 8.5f * tile};

    EXPECT_EQ(GetValidPos(*map, {5}, onBridge), bridgeCentre);
    EXPECT_FALSE(map->IsWalkable({11, 8}));  // closed again after the search

    // With no road type given the bridge is closed, so the nearest walkable tile is another one.
    const engine::Vec2 beside = GetValidPos(*map, {}, onBridge);
    EXPECT_NE(beside, bridgeCentre);
    EXPECT_TRUE(map->IsWalkable(map->GetTilePosFromPixelPos(beside)));
    // A diagonal neighbour lies about 1.41 tiles away, centre to centre, so 1.5 admits the eight
    // tiles around the bridge and nothing further.
    EXPECT_LE((beside - bridgeCentre).length(), 1.5f * tile);

    // A type the battle has opened for everybody stays open.
    FakeBattle battle;
    GetFormulaLinks().battle = &battle;
    // Opened before the call, as the battle would do. The lookup reports 5 as passable for all, so
    // GetValidPos leaves it alone; closing it after the search would make the last check fail.
    map->AddPassableRoadType(5);
    EXPECT_EQ(GetValidPos(*map, {5}, onBridge), bridgeCentre);
    EXPECT_TRUE(map->IsWalkable({11, 8}));
}

// One object serves five lookups. Item 20404, base levels other than 3 and missions other than
// 1001 have no record, which drives the fallbacks tested below.
class FakeInfo : public StrongInfoLookup,
                 public ItemInfoLookup,
                 public BaseInfoLookup,
                 public MissionInfoLookup,
                 public PlayerLookup {
public:
    std::shared_ptr<const WeaponInfo> GetWeaponInfo(int id) const override {
        return std::make_shared<WeaponInfo>(WeaponInfo{id});
    }
    std::shared_ptr<const GemInfo> GetGemInfo(int id) const override {
        return std::make_shared<GemInfo>(GemInfo{id});
    }
    std::shared_ptr<const ItemInfo> GetItemInfo(int id) const override {
        return id == 20404 ? nullptr : std::make_shared<ItemInfo>(ItemInfo{id});
    }
    std::optional<double> GetBaseExp(int level) const override {
        return level == 3 ? std::optional<double>(1200) : std::nullopt;
    }
    std::optional<double> GetMissionVit(int id) const override {
        return id == 1001 ? std::optional<double>(6) : std::nullopt;
    }
    double GetStamina() const override { return stamina; }
    double GetServerTime() const override { return 0; }
    double stamina = 5;
};

TEST_F(Formulas, LookupsThroughTheInfoManagers) {
    FakeInfo info;
    FormulaLinks& links = GetFormulaLinks();
    links.strong = &info;
    links.items = &info;
    links.bases = &info;
    links.missions = &info;
    links.player = &info;

    // The id alone picks the kind of record: below 20000, from 20000 to 80000 with both ends
    // included, and above 80000. Index 0 means that no record was found, as for 20404.
    EXPECT_EQ(GetItemInfo(19999).index(), 1u);
    EXPECT_EQ(GetItemInfo(20000).index(), 3u);
    EXPECT_EQ(GetItemInfo(80000).index(), 3u);
    EXPECT_EQ(GetItemInfo(80001).index(), 2u);
    EXPECT_EQ(GetItemInfo(20404).index(), 0u);

    EXPECT_EQ(CalBaseExp(3), 1200);
    // A level without a record costs 9999999 instead of reporting an error.
    EXPECT_EQ(CalBaseExp(4), 9999999);

    std::string text;
    engine::Color3B color;
    auto label = [&](const std::string& t, const engine::Color3B& c) {
        text = t;
        color = c;
    };
    // The cost is 6 against a stamina of 5, so the check fails and the label gets the cost in red.
    // A stamina equal to the cost is enough, as the next check shows.
    EXPECT_FALSE(CheckStamina(1001, label));
    EXPECT_EQ(text, "x6");
    EXPECT_EQ(color, RED);
    info.stamina = 6;
    EXPECT_TRUE(CheckStamina(1001, label));
    EXPECT_EQ(color, WHITE);
    // The label callback may be left out.
    EXPECT_TRUE(CheckStamina(4242));  // no cost recorded: free
}

struct ActivityMarks {
    // The arguments are type, name and default. The macro supplies the getter and setter used
    // below, as well as its own terminator, so no semicolon follows.
    TD_ADD_PROPERTY(double, ViewVideoAdTime, 0)
    TD_ADD_PROPERTY(bool, DidRate, false)
};

TEST(FormulaHelpers, AddedPropertiesStartAtTheirDefault) {
    ActivityMarks marks;
    EXPECT_EQ(marks.GetViewVideoAdTime(), 0);
    EXPECT_FALSE(marks.GetDidRate());
    marks.SetDidRate(true);
    EXPECT_TRUE(marks.GetDidRate());
}

// A plain TEST without the fixture, so the draws come from the shared generator and not from a
// scripted source. Both ends of the range are allowed.
TEST(FormulaHelpers, SharedRandomIsSeededAndInRange) {
    SeedRandom(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        int r = RandomInt(1, 100);
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 100);
        first.push_back(r);
    }
    // Seeding again with the same number restarts the sequence, so the 50 draws must repeat one by
    // one.
    SeedRandom(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(RandomInt(1, 100), first[i]);
    }
}

}  // namespace
