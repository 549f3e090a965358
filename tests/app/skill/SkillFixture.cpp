/*
 * Supplies the skill tests with their data and with helpers to build units and read results.
 * ExtraTables hands the table and figure texts below to the battle fixture, and the spawn helpers
 * and Record draw on them. SetUp puts a recording sound engine and a word recorder into shared
 * hooks, which TearDown must empty again before the fixture goes. Time passes through tick, which
 * steps frames, advances the clock and, by way of madeOf, notes the effects alive at each frame in
 * a list that later counts are taken from.
 */
#include "SkillFixture.h"

#include "app/actor/FangYuTa.h"
#include "app/effect/EffectManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/FormulaLinks.h"

#include <algorithm>
#include <string>

namespace skilltest {

namespace {

// The first line names the 20 columns and the second gives their types. Empty fields keep their
// commas, or later values would slide into the wrong column. A # separates list entries: 1#2 in
// row 6 is buffs 1 and 2, a1#a2#a3 in row 7 is three animations. Constants in SkillFixture.h and
// expected numbers in tests rest on these rows: changing the 10 in row 5 breaks kTenSeconds.
const char* const kSkills =
    "id,name,desc,type,cd,damage_ratio,basic_damage,atk_distance,range_long,range_high,"
    "atk_effect,track_effect,hurt_effect,skill_name,word,icon,sounds,get_buff_id,buff_id,"
    "custom_data\n"
    "int,char,char,int,int,int,int,int,int,int,int,int,int,char,char,char,char,char,char,char\n"
    "1,melee,d,0,0,100,0,50,0,0,0,0,0,attack,0,,,,,\n"
    "2,ranged,d,0,0,100,0,300,0,0,23,21,0,shot,0,,,,,\n"
    "5,ten,d,1,10,100,0,100,0,0,0,0,0,attack,0,,,,,\n"
    "6,buffing,d,1,0,100,0,100,0,0,0,0,24,attack,0,,,,1#2,\n"
    "7,three,d,1,0,100,0,100,0,0,0,0,0,a1#a2#a3,0,,,,,\n"
    "8,named,d,1,0,100,0,100,0,0,0,0,0,attack,1,,,,,\n"
    "9,quiet,d,1,0,100,0,100,0,0,0,0,0,attack,,,,,,\n"
    "10,far,d,1,0,100,0,-1,0,0,0,0,0,attack,0,,,,,\n"
    "50,chain,d,0,0,100,10,200,0,0,0,0,0,,0,,,,,\n"
    "99,plain,d,0,0,100,0,50,0,0,0,0,0,attack,0,,,,,\n"
    "2055,fury,d,2,0,100,0,300,400,200,0,0,0,attack,0,,,,,\n"
    "4001,rain,d,3,0,100,0,300,300,160,0,0,0,attack,0,,,,,\n"
    "3107,bomb,d,1,0,150,0,100,0,0,0,0,0,attack,0,,,,,\n"
    "3109,volley,d,1,0,60,0,100,0,0,0,0,0,attack,0,,,,,5\n"
    "3115,charge,d,1,10,150,0,100,0,0,0,0,0,attack,0,,,,,\n"
    "3116,strike,d,1,6,140,0,100,0,0,0,0,0,attack,0,,,,,\n"
    "3999,unlisted,d,1,0,100,0,100,0,0,0,0,0,attack,0,,,,,\n"
    "2016,hurt,d,4,0,100,0,-1,0,0,0,0,0,attack,0,,,1,,30#50\n"
    "2099,halo,d,4,0,100,0,-1,0,0,0,0,0,attack,0,,,,,\n"
    "3120,kill,d,4,0,100,0,-1,0,0,0,0,0,attack,0,,,,,6010#1\n"
    "2001,buffpassive,d,5,0,100,0,-1,0,0,0,0,0,attack,0,,,1,,\n"
    "2067,self,d,2,30,100,0,-1,0,0,0,0,0,attack,0,,,1,,\n"
    "4099,area,d,3,30,100,0,300,300,160,0,0,0,attack,0,,,,,\n"
    // the normal attacks of every class
    "14,mummy,d,0,0,100,0,50,0,0,0,0,0,attack#skill,0,,,,,\n"
    "15,gun,d,0,0,100,0,300,0,0,23,21,0,shot,0,,,,,\n"
    "17,snipe,d,0,0,100,0,300,0,0,0,21,0,shot,0,,,,,\n"
    "32,bounce,d,0,0,100,0,200,0,0,0,21,0,shot,0,,,,,3\n"
    "1001,combo,d,0,0,100,0,50,0,0,0,0,0,combo#attack#attack2,1,,,,,100#1\n"
    "1013,nocombo,d,0,0,100,0,50,0,0,0,0,0,combo#attack#attack2,1,,,,,0#1\n"
    "1024,plaincombo,d,0,0,100,0,50,0,0,0,0,0,combo#attack#attack2,1,,,,,100\n"
    "1008,fire,d,0,0,100,0,300,0,0,0,21,0,shot,1,,,,,\n"
    "1020,seniorfire,d,0,0,100,0,300,0,0,0,21,0,shot,1,,,,,\n"
    "1009,ice,d,0,0,100,0,300,0,0,0,21,0,shot,1,,,,,\n"
    "1021,seniorice,d,0,0,100,0,300,0,0,0,21,0,shot,1,,,,,\n"
    "21,bolt,d,0,5,100,0,300,0,0,3,4,24,,0,,,,,\n"
    "61,shell,d,0,5,100,0,300,0,0,23,21,0,,0,,,,,\n"
    "9021,emptybolt,d,0,5,100,0,300,0,0,0,2,0,,0,,,,,\n"
    "3998,ready,d,1,10,150,0,100,0,0,0,0,0,attack,0,,,,,\n"
    // soldier strikes, shots, marks, protection and healing; passives (the persistent effect
    // 1016 stands in for shots that the tests count)
    "1012,rush,d,1,8,150,0,200,0,0,0,0,0,run;skill,0,,,1,2,\n"
    "1004,volley,d,1,9,60,0,-1,0,0,0,1016,0,shot,0,,,,,3\n"
    "1016,fan,d,1,9,60,0,-1,0,0,0,205,0,shot,0,,,,,1\n"
    "1006,flash,d,1,10,120,0,-1,150,100,0,1016,0,attack,0,,,,7,\n"
    "1007,aim,d,1,14,200,0,-1,0,0,0,1016,0,attack,0,,,,2,\n"
    "1017,mark,d,1,10,100,0,200,0,0,0,0,0,skill,0,,206,,1,\n"
    "1023,sheep,d,1,15,100,0,200,0,0,0,0,0,skill,0,,213,,1,\n"
    "1002,shield,d,1,12,100,0,100,0,0,0,0,0,skill,0,,,,2,\n"
    "1003,taunt,d,1,10,100,0,-1,0,0,23,0,0,skill,0,,204,2,8,\n"
    "1010,cure,d,1,8,10,20,200,0,0,0,0,0,skill,0,,212,,,\n"
    "1022,seniorcure,d,1,9,10,20,200,0,0,0,0,0,skill,0,,212,,,\n"
    "1025,improve,d,1,12,100,0,-1,0,0,23,0,0,a1,0,,,1,,\n"
    "3044,regrowth,d,4,10,100,0,-1,0,0,0,0,0,,0,,,1,,\n"
    "2018,alone,d,4,0,100,0,100,0,0,0,0,0,,1,,,1,,\n"
    "3052,sneak,d,4,0,100,0,-1,0,0,0,0,0,,0,,,1,,\n"
    "3114,pair,d,4,0,100,0,-1,0,0,209,0,0,,0,,,1,,\n"
    "2030,aura,d,4,0,100,0,-1,300,150,1069,0,0,,0,,,,1,\n"
    "3038,blast,d,4,0,100,0,-1,200,120,22,208,0,,0,,,,1;2,\n"
    "3040,risers,d,4,0,100,0,-1,0,0,17,0,0,,0,,,,,6010#3;0.5;30\n"
    "2088,copy,d,4,0,100,0,-1,0,0,17,0,0,,0,,,,,1#1;0.5;30\n";

// The buff types the fixture's buffs use (helpful 1, harmful 0, by the sign 2).
const char* const kBuffTypes =
    "id,is_good,remove_type,reject_type\nint,int,char,char\n"
    "1,1,,\n3,1,,\n11,2,,\n39,0,,\n45,1,,\n47,1,,\n48,2,,\n"
    "36,0,,\n41,1,,\n43,0,,\n";

// Each number in the type column needs its row in kBuffTypes; buff 7, for example, is of type 11.
// Other tables refer to the ids: skill 6 gives buffs 1 and 2. Buff 4 carries the id of the buff it
// gives in custom_data, and buff 5 the skill it casts, 50, after the bar.
const char* const kBuffs =
    "id,type,value,custom_data,effect_id,time\nint,int,char,char,int,int\n"
    "1,1,20,,0,-1\n"
    "2,3,20,,0,-1\n"
    "3,48,50,,0,-1\n"
    "4,45,100,1,0,-1\n"
    "5,47,100|50,,0,-1\n"
    "6,39,0,,0,-1\n"
    "7,11,30,,0,-1\n"
    "8,36,0,,0,3\n"     // taunted
    "97,39,0,,0,-1\n"   // the zombie of a copy raised at death
    // timed attack +10 %, charmed, not attacked
    "301,1,10,,0,5\n"
    "308,43,0,,0,-1\n"
    "476,41,0,,0,-1\n";

// A figure with every animation the skills play: stand and runs, attacks whose blow lands and
// whose shot leaves at 0.3 s, the aimed shots, three casts, a tower's idle and its death; a
// shooting bone.
const char* const kCaster = R"({
  "bones": [{"name": "root"}, {"name": "bone_beiji", "parent": "root", "y": 50},
            {"name": "bone_shoot", "parent": "root", "x": 20, "y": 60}],
  "attachments": [{"name": "body", "y": 50, "width": 60, "height": 100}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "animations": {
    "stand": {"duration": 1.0}, "run": {"duration": 0.6}, "ZMrun": {"duration": 0.6},
    "BMrun": {"duration": 0.6},
    "attack": {"duration": 0.6, "events": [[0.3, "hit"]]},
    "attack2": {"duration": 0.6, "events": [[0.3, "hit"]]},
    "combo": {"duration": 0.6, "events": [[0.3, "hit"]]},
    "skill": {"duration": 0.6, "events": [[0.3, "hit"]]},
    "shot": {"duration": 0.6, "events": [[0.3, "shoot"]]},
    "fire_01": {"duration": 0.5, "events": [[0.2, "shoot"]]},
    "fire_02": {"duration": 0.5, "events": [[0.2, "shoot"]]},
    "fire_03": {"duration": 0.5, "events": [[0.2, "shoot"]]},
    "fire_04": {"duration": 0.5, "events": [[0.2, "shoot"]]},
    "fire_05": {"duration": 0.5, "events": [[0.2, "shoot"]]},
    "a1": {"duration": 0.5}, "a2": {"duration": 0.5}, "a3": {"duration": 0.5},
    "fangyuta_01": {"duration": 1.0},
    "dead": {"duration": 0.8}
  }
})";

// Towers of the own side: the shell (interval 1.5 s) and the bolt (interval 2 s).
const char* const kTowers =
    "id,image,skill,attack_speed,def,resource\n"
    "int,char,char,int,int,int\n"
    "8000,fixture/caster,61,1.5,20,100\n"
    "8001,fixture/caster,21,2,30,150\n";

// The bolt of the base's attack, drawn 120 wide whatever its animation does (its content
// width sets its stretch).
const char* const kBoltFigure = R"({
  "bones": [{"name": "root"}],
  "attachments": [{"name": "bolt", "x": 60, "width": 120, "height": 20}],
  "slots": [{"name": "bolt", "bone": "root", "attachment": "bolt"}],
  "animations": {"animation": {"duration": 0.3}}
})";

// Monsters the skills make or need: the risers' 6010, the mummy pair, a boss and a deputy; the
// battle fixture's fighters (5001 melee, 5003 ranged), its boss 9010, patrol 6000 and the
// vampire boss 9005.
const char* const kMonsters =
    "id,name,desc,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,image,"
    "model,view,move_rate,atk_rate,resource,monster_type\n"
    "int,char,char,int,int,int,int,int,int,int,char,int,char,char,int,int,int,int,int\n"
    "5001,m,m,100,30,0,60,1,0,0,1,1,fixture/walker,60#100,300,1,1,15,0\n"
    "5003,m,m,80,20,0,60,1.5,0,0,2,2,fixture/walker,60#100,300,1,1,10,0\n"
    "9010,m,m,100,30,0,60,1,0,0,1,1,fixture/walker,60#100,300,1,1,10,1\n"
    "6000,m,m,100,30,0,60,1,0,0,1,4,fixture/walker,60#100,300,1,1,10,3\n"
    "9005,m,m,1000,30,0,60,1,0,0,1,1,fixture/walker,60#100,300,1,1,10,1\n"
    "6010,m,m,100,30,0,60,1,0,0,1,1,fixture/caster,60#100,150,1,1,10,0\n"
    "9000,m,m,1000,30,0,60,1,0,0,3114#1,1,fixture/caster,60#100,150,1,1,10,1\n"
    "9001,m,m,1000,30,0,60,1,0,0,3114#1,3,fixture/caster,60#100,150,1,1,10,1\n"
    "9100,m,m,1000,30,0,60,1,0,0,1,1,fixture/caster,60#100,150,1,1,10,1\n"
    "9101,m,m,1000,30,0,60,1,0,0,1,1,fixture/caster,60#100,150,1,1,10,2\n";

}  // namespace

// Pairs a resource path with its text. The image name fixture/caster in the tower and monster rows
// and in UnitRecord belongs to the two spine/fixture/caster entries, so renaming one means
// renaming the others.
std::vector<testsupport::FixtureTable> SkillTest::ExtraTables() const {
    return {
        {"Config/skill.csv", kSkills},
        {"Config/buff_type.csv", kBuffTypes},
        {"Config/buff.csv", kBuffs},
        {"spine/fixture/caster.json", kCaster},
        {"spine/fixture/caster.atlas", "{}"},
        {"Config/tower.csv", kTowers},
        {"spine/skill/EFT_zhujigongji_02.json", kBoltFigure},
        {"spine/skill/EFT_zhujigongji_02.atlas", "{}"},
        {"Config/monster.csv", kMonsters},
    };
}

void SkillTest::SetUp() {
    // The battle fixture is set up first, so the hooks installed below are laid over a finished
    // battle and are not replaced by its own set-up.
    BattleTest::SetUp();
    auto backend = std::make_unique<RecordingAudio>();
    // The plain pointer has to be taken before the move, which leaves backend empty. The engine
    // owns the recorder from then on, so audio is valid only as long as audioEngine.
    audio = backend.get();
    audioEngine = std::make_unique<engine::AudioEngine>(std::move(backend));
    SoundUtil::UseAudioEngine(audioEngine.get());
    words.clear();
    seen.clear();
    clock = 0;
    // The hook is shared by the whole program and captures this fixture, so it must not outlive
    // the test. An entry is the kind, a space and the actor's tag, such as "named 7".
    td::GetFormulaLinks().showBattleWord = [this](const std::string& kind, td::Damageable& actor) {
        words.push_back(kind + " " + std::to_string(actor.getTag()));
    };
}

// Undoes SetUp in reverse: both hooks are emptied while the fixture and its engine still exist,
// and only then does the battle come down. Left in place, the word hook would call into a
// destroyed fixture during the next test.
void SkillTest::TearDown() {
    td::GetFormulaLinks().showBattleWord = nullptr;
    SoundUtil::UseAudioEngine(nullptr);
    BattleTest::TearDown();
}

// The values let a test work out damage in its head: attack 100 at a ratio of 100 against defence
// 0 is 100, a tenth of the 1000 HP. Crit 0 takes one source of chance away and dodge is left to
// the caller. The skill ids should be rows of the fixture's skill table.
ActorData SkillTest::UnitRecord(std::vector<int> skills, double dodge) {
    ActorData record;
    record.id = 900;
    record.name = "unit";
    record.property = {{td::Property::HP, {1000}},   {td::Property::Atk, {100}},
                       {td::Property::Def, {0}},     {td::Property::Speed, {100}},
                       {td::Property::AtkSp, {1}},   {td::Property::Crit, {0}},
                       {td::Property::Dodge, {dodge}}};
    record.skill.assign(skills.begin(), skills.end());
    record.career = td::CareerType::Saber;
    record.image = "fixture/caster";
    record.model = ModelSize{60, 100};
    record.view = 150;
    record.move_rate = 1;
    record.atk_rate = 1;
    record.block_rate = 0;
    record.normal_sound = kAttackSound;
    record.call_range = 0;
    return record;
}

std::shared_ptr<Actor> SkillTest::spawnUnit(engine::Vec2 point, std::vector<int> skills,
                                            bool enemy, double dodge) {
    return spawnRecord(UnitRecord(std::move(skills), dodge), point, enemy);
}

// The unit is on the map before its attacks are switched off, which is early enough because no
// frame runs between the two calls. A test that counts casts or effects would otherwise count the
// unit's own as well.
std::shared_ptr<Actor> SkillTest::spawnOwner(engine::Vec2 point, std::vector<int> skills) {
    auto unit = spawnUnit(point, std::move(skills));
    unit->SetCanAttack(false);
    return unit;
}

// Has no skills and does not attack, so HP lost by others or effects on the map do not come from
// the target itself.
std::shared_ptr<Actor> SkillTest::spawnDummy(engine::Vec2 point, double dodge) {
    auto unit = spawnUnit(point, {}, true, dodge);
    unit->SetCanAttack(false);
    return unit;
}

SkillInfo SkillTest::Record(int id) {
    std::optional<SkillInfo> info = SkillInfoManager::GetInstance()->GetInfo(id);
    // An unknown id marks the test as failed and names the id, but the test goes on with a default
    // record; calling value() would throw instead.
    EXPECT_TRUE(info) << "fixture skill " << id;
    return info.value_or(SkillInfo{});
}

std::shared_ptr<ProbeSkill> SkillTest::Probe(ActorBase* owner, const SkillInfo& record) {
    // The id is taken from the record, so the two cannot disagree. The probe's clock pointer is
    // still null here, and its start times read 0 until a test points it at the fixture's clock.
    return std::make_shared<ProbeSkill>(owner, record.id, record);
}

std::shared_ptr<FangYuTa> SkillTest::spawnTower(int id, engine::Vec2 point) {
    auto tower =
        std::dynamic_pointer_cast<FangYuTa>(registry()->CreateActor(td::ActorType::FangYuTa, id,
                                                                    false));
    // The cast gives null if the registry makes nothing or another kind of actor. Such a result is
    // returned without being placed, so a caller has to check it before use. The position is set
    // first, so the tower enters the map at its final place.
    if (tower) {
        tower->setPosition(point);
        addToMap(tower);
    }
    return tower;
}

std::vector<EffectBase*> SkillTest::effectsOf(int id) const {
    // The pointers do not own the effects. They come from what the manager holds at this moment,
    // so an effect that has already left is not found here, though madeOf may still count it.
    std::vector<EffectBase*> found;
    for (const auto& effect : EffectManager::GetInstance()->GetEffects()) {
        if (effect->GetID() == id) {
            found.push_back(effect.get());
        }
    }
    return found;
}

// The actor must not be null, since its tag is read at once. Buffs come grouped by type: buff 1 of
// type 1 stands before buff 2 of type 3 whichever was given first, which fixes the order that
// tests compare with.
std::vector<int> SkillTest::held(const ActorBase* actor) const {
    std::vector<int> ids;
    for (const auto& [type, list] : buffs()->GetBuffByTag(actor->getTag())) {
        for (const auto& buff : list) {
            // A buff that is ending can still be in the manager's list and is left out.
            if (!buff->IsRemove()) {
                ids.push_back(buff->GetID());
            }
        }
    }
    return ids;
}

void SkillTest::tick(float seconds) {
    float dt = GameDataManager::kFixedFrameTime;
    // Rounds to the nearest whole frame. Plain truncation would lose a frame whenever the float
    // quotient falls just short, for instance 5.9999 giving 5.
    int frames = int(seconds / dt + 0.5f);
    // Called for its side effect, not its count: it notes effects made since the last frame, which
    // might be gone after the next one.
    madeOf(0);
    for (int i = 0; i < frames; ++i) {
        frame(dt);
        // The clock moves on after the frame, so a probe started within a frame records the time
        // at which that frame began.
        clock += dt;
        madeOf(0);
    }
}

// Adds the manager's current effects to the seen list before counting, so it changes state even
// when the result is ignored. An effect that lives through many frames is counted once, because it
// is found by its pointer.
int SkillTest::madeOf(int id) {
    for (const auto& effect : EffectManager::GetInstance()->GetEffects()) {
        if (std::find(seen.begin(), seen.end(), effect) == seen.end()) {
            // Keeping a shared pointer keeps the effect's address taken. If it were freed, a new
            // effect could get the same address and be mistaken for the old one, making the count
            // too low.
            seen.push_back(effect);
        }
    }
    return int(std::count_if(seen.begin(), seen.end(),
                             [id](const auto& effect) { return effect->GetID() == id; }));
}

}  // namespace skilltest
