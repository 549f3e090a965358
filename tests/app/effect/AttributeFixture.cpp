/*
 * Builds the world in which the attribute tests run effects. SetUp puts the battle on the plain
 * lane, a test installs its effect tables, and effects are then created from them and stepped by
 * hand. What happened is read back from the effects themselves, from the lists the skill object
 * fills, or from the recorded trigger facts. Tables must be installed before an effect that uses
 * them is created.
 */
#include "AttributeFixture.h"

#include "app/config/EffectConfig.h"
#include "app/effect/EffectManager.h"
#include "native/CGameTileMap.h"
#include "support/MapText.h"

namespace attrtest {

void RecordingSkill::DidHit(ActorBase* target, EffectBase*) {
    hits.push_back(target ? target->getTag() : 0);
}

void RecordingSkill::DidCollide(const std::vector<ActorBase*>& actors, EffectBase*) {
    std::vector<int> tags;
    for (ActorBase* actor : actors) {
        tags.push_back(actor->getTag());
    }
    // A check that found nobody still adds an empty list, so the outer size counts the checks.
    collided.push_back(tags);
}

std::vector<testsupport::FixtureTable> AttributeTest::ExtraTables() const {
    static const std::string wall = [] {
        std::vector<std::string> rows(8, std::string(24, '.'));
        rows.front() = rows.back() = std::string(24, '#');
        // With rows 0 and 7 solid, closing column 12 here splits the lane into columns 0 to 11 and
        // 13 to 23.
        for (int row = 1; row <= 6; ++row) {
            rows[row][12] = '#';
        }
        return testsupport::MapText(rows);
    }();
    static const std::string missions =
        "id,name,map,type,play_mode,time,resource,auto_resource,camp_num,lock_camp,oil,crystal,"
        "bullet,wave_type,camera_dot,role_move_path,hero_move_block,monster_move_block,"
        "role_move_block,monster_plan\n"
        "int,char,char,int,int,int,int,char,int,char,char,char,char,int,char,char,char,char,char,"
        "char\n"
        "1001,m,Map/battle_lane.tmx,0,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        "1901,m,Map/attr_wall.tmx,0,0,0,0,,0,,,,,0,,0,0,0,0,0\n";
    return {{"Config/mission.csv", missions}, {"Map/attr_wall.tmx", wall}};
}

void AttributeTest::SetUp() {
    BattleTest::SetUp();
    setMap(1001);
}

void AttributeTest::TearDown() {
    BattleTest::TearDown();
    // Drops the tables a test installed, so the next one does not start with them.
    EffectConfig::Reset();
}

void AttributeTest::useTables(const std::string& first, const std::string& second) {
    std::vector<std::string> problems = EffectConfig::Use(first, second);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

std::string AttributeTest::entry(int id, const std::string& attrs, const std::string& kind,
                                 const std::string& more) {
    std::string file = kind == "Skeleton" ? "effect/EFT_shifa_01"
                       : kind == "Frames" ? "Effect/baozha"
                       : kind == "Particle" ? "Effect/paodanyanwu"
                                          : "Effect/shadow_ship";
    // attrs and more go in as raw JSON; a non-empty more gets its leading comma here.
    return "[{\"id\": " + std::to_string(id) + ", \"type\": \"" + kind + "\", \"file\": \"" +
           file + "\", \"scale\": 1, \"attrs\": " + attrs + (more.empty() ? "" : ", " + more) +
           "}]";
}

engine::Ptr<EffectBase> AttributeTest::onMap(int id, engine::Vec2 at, ActorBase* owner,
                                             ActorBase* target) {
    engine::Ptr<EffectBase> effect = effects()->CreateEffect(id, owner, target, at);
    if (effect) {
        // Attributes can act during this call, so a test that needs a skill set creates and adds
        // its effect itself.
        effect->AddToMap(battle()->GetGameMap());
    }
    return effect;
}

void AttributeTest::tick(float dt) {
    effects()->Update(dt);
    director->mainLoop(dt);
}

void AttributeTest::ticks(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        tick(dt);
    }
}

std::shared_ptr<Actor> AttributeTest::unit(engine::Vec2 at, bool enemy) {
    return spawnSoldier(101, at, enemy);
}

std::vector<int> AttributeTest::endedEffects() const {
    std::vector<int> ids;
    for (const TriggerEvent& fact : facts) {
        if (fact.eType == td::ConditionType::EffectEnd) {
            ids.push_back(int(fact.Get("effectID").asInt()));
        }
    }
    return ids;
}

}  // namespace attrtest
