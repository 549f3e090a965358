#include "BuffFixture.h"

#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillManager.h"
#include "app/actor/state/StateManager.h"
#include "app/utils/FormulaLinks.h"

#include <sstream>

namespace bufftest {

namespace {

// Buff types as the game ships them (harmful 0, helpful 1, by the sign 2), with the rules the
// tests need: a hurtless buff ends attack and defence cuts and feet locks, a trap is refused
// while the unit is hurtless, and a hit-rate buff ends every other one of its type.
std::string buffTypeTable() {
    const int isGood[52] = {0, 1, 0, 1, 0, 1, 0, 2, 2, 0, 2, 2, 1, 1, 1, 2, 2, 1, 1,
                            1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1, 2, 2, 2, 1, 1, 0,
                            0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 2, 2, 1, 1};
    std::ostringstream out;
    out << "id,is_good,remove_type,reject_type\nint,int,char,char\n";
    for (int type = 1; type <= 51; ++type) {
        std::string remove, reject;
        if (type == 40) {
            remove = "2#4#9";
        } else if (type == 37) {
            reject = "40";
        } else if (type == 16) {
            remove = "16";
        }
        out << type << ',' << isGood[type] << ',' << remove << ',' << reject << '\n';
    }
    return out.str();
}

const std::vector<BuffRow> kRows = {
    {1, 1, "20"},             // attack +20 %, for ever
    {2, 1, "20", "", 0, 0},   // the same for no time at all
    {3, 2, "20", "", 0, 5},   // attack -20 % (harmful)
    {4, 9, "0"},              // feet locked (harmful)
    {5, 40, "0"},             // hurtless: ends types 2, 4 and 9
    {6, 37, "0", "", 0, 2},   // trapped 2 s (refused while hurtless)
    {7, 37, "0", "", 0, 4},   // trapped 4 s
    {8, 38, "0", "", 0, 3},   // hexed 3 s
    {9, 38, "0"},             // hexed for ever
    {10, 27, "10"},           // damage taken +10 %
    {11, 31, "10"},           // damage taken from sabers +10 %
    {12, 31, "-10"},          // ... -10 %
    {13, 11, "-10"},          // dodge -10
    {14, 11, "10"},           // dodge +10
    {15, 11, "0"},            // dodge +0
    {16, 16, "10"},           // hit rate +10 (its type ends the others of its type)
    {17, 16, "20"},           // hit rate +20
    {18, 30, "100"},          // shield of 100
    {19, 34, "20"},           // shield of 20 % of the max HP
    {20, 26, "-50", "", 0, 3.5},  // -50 HP a second for 3.5 s
    {21, 5, "20", "", 0, 2},      // max HP +20 % for 2 s
    {22, 6, "20", "", 0, 2},      // max HP -20 % for 2 s
    {23, 51, "0", "1", 7001},     // halo giving buff 1
    {24, 51, "0", "3", 7001},     // halo giving buff 3 (harmful)
    {25, 36, "0"},                // taunted
    {26, 43, "0", "", 0, 2},      // charmed 2 s
    {27, 35, "0"},                // meat shield
    {28, 39, "0", "", 0, 1},      // zombie for 1 s
    {29, 42, "0"},                // hidden without fading
    {30, 42, "1"},                // hidden, fading
    {31, 18, "10"},               // 10 % of each hit reflected
    {32, 52, "0"},                // a type number without type record
    {33, 41, "0"},                // peace
    {34, 43, "0"},                // charmed for ever
    {35, 4, "10"},                // defence -10 % (harmful)
    {36, 1, "10", "", 0, 3},      // attack +10 % for 3 s
    {37, 32, "10"},               // damage taken from archers +10 % (helps nobody)
    {38, 44, "100|30", "1"},      // at 30 % HP or less, a hit gives buff 1
    {39, 45, "0", "1"},           // never triggers
    {40, 47, "100|2"},            // always casts skill 2
    {41, 40, "0"},                // hurtless, a second id
    {42, 33, "-10", "", 1801},    // damage taken from casters -10 %, with a work effect
    {43, 1, "5", "", 0, 4},       // attack +5 % for 4 s
};

std::string buffTable() {
    std::ostringstream out;
    out << "id,type,value,custom_data,effect_id,time\nint,int,char,char,int,int\n";
    std::vector<BuffRow> rows = kRows;
    std::vector<BuffRow> typeRows = TypeRows();
    rows.insert(rows.end(), typeRows.begin(), typeRows.end());
    for (const BuffRow& row : rows) {
        out << row.id << ',' << row.type << ',' << row.value << ',' << row.customData << ','
            << row.effect << ',' << row.time << '\n';
    }
    return out.str();
}

const char* const kSkills =
    "id,name,desc,type,cd,damage_ratio,basic_damage,atk_distance,skill_name,word\n"
    "int,char,char,int,int,int,int,int,char,char\n"
    "1,a,d,0,0,100,0,50,attack,0\n"
    "2,a,d,0,0,100,0,200,attack,0\n"
    "10,a,d,0,0,100,0,200,attack,0\n"
    "11,a,d,1,0,100,0,200,attack,0\n"
    "12,a,d,2,10,100,0,300,attack,0\n"
    "13,a,d,3,0,100,0,300,attack,0\n";

// A tower figure: its idle loop and a shot of 0.5 s.
const char* const kTowerFigure = R"({
  "bones": [{"name": "root"}],
  "attachments": [{"name": "body", "y": 60, "width": 80, "height": 120}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "animations": {"fangyuta_01": {"duration": 1.0}, "attack": {"duration": 0.5}}
})";

// A shield's effect with its break animation.
const char* const kShieldFigure = R"({
  "bones": [{"name": "root"}],
  "attachments": [{"name": "ring", "y": 50, "width": 90, "height": 110}],
  "slots": [{"name": "ring", "bone": "root", "attachment": "ring"}],
  "animations": {"animation": {"duration": 1.0}, "animation_02": {"duration": 0.4}}
})";

}  // namespace

// ---- the stand-in tower -------------------------------------------------------------------------

TestTower::TestTower(std::vector<int> skills, double interval)
    : ActorBase(td::ActorType::FangYuTa, "fixture/tower"),
      m_skillIds(std::move(skills)),
      m_interval(interval) {
    InitAnimation();
}

TestTower::~TestTower() = default;

void TestTower::Start() {
    m_skills = std::make_unique<SkillManager>(this);
    for (int id : m_skillIds) {
        m_skills->AddSkill(id);
    }
    m_states = std::make_unique<StateManager>(this);
    m_states->AddStates(td::StatesType::Building);
    m_states->ChangeState(td::StateType::BuildingIdle);
}

void TestTower::Update(float dt) {
    clock += dt;
    if (m_dead || !m_states) {
        return;
    }
    m_skills->Update(dt);
    m_states->Update(dt);
}

bool TestTower::IsInAttackRange(ActorBase* enemy) {
    if (!enemy) {
        return false;
    }
    SelectPriorSkill();
    SkillBase* skill = GetCurSkill();
    double range = skill ? skill->GetAttackRange() : 0;
    return (enemy->getPosition() - getPosition()).lengthSquared() <= range * range;
}

std::pair<bool, double> TestTower::IsInViewRange(ActorBase* candidate) {
    return {IsInAttackRange(candidate), (candidate->getPosition() - getPosition()).lengthSquared()};
}

void TestTower::SelectPriorSkill() {
    if (m_skills) {
        m_skills->SelectPriorSkill();
    }
}

void TestTower::Skill(int skillId, std::function<void()> endCallback) {
    ActorBase* enemy = GetEnemy();
    casts.push_back({clock, skillId, enemy ? enemy->getTag() : 0});
    if (m_skills) {
        m_skills->Skill(skillId, std::move(endCallback));
    }
}

SkillBase* TestTower::GetCurSkill() const {
    return m_curSkill && m_skills ? m_skills->GetSkill(m_curSkill) : nullptr;
}

// ---- the fixture --------------------------------------------------------------------------------

std::vector<testsupport::FixtureTable> BuffTest::ExtraTables() const {
    static const std::string types = buffTypeTable();
    static const std::string rows = buffTable();
    return {
        {"Config/buff_type.csv", types},
        {"Config/buff.csv", rows},
        {"Config/skill.csv", kSkills},
        {"spine/fixture/tower.json", kTowerFigure},
        {"spine/fixture/tower.atlas", "{}"},
        {"spine/fixture/shieldfx.json", kShieldFigure},
        {"spine/fixture/shieldfx.atlas", "{}"},
    };
}

void BuffTest::SetUp() {
    BattleTest::SetUp();
    words.clear();
    td::GetFormulaLinks().showBattleWord = [this](const std::string& kind, td::Damageable& actor) {
        words.push_back(kind + " " + std::to_string(actor.getTag()));
    };
}

void BuffTest::TearDown() {
    td::GetFormulaLinks().showBattleWord = nullptr;
    BattleTest::TearDown();
}

ActorData BuffTest::UnitRecord(td::CareerType career) {
    ActorData record;
    record.id = 900;
    record.name = "unit";
    record.property = {{td::Property::HP, {1000}},    {td::Property::Atk, {100}},
                       {td::Property::Def, {100}},    {td::Property::Speed, {100}},
                       {td::Property::AtkSp, {2}},    {td::Property::Crit, {10}},
                       {td::Property::Dodge, {10}}};
    record.skill = {1};
    record.career = career;
    record.image = "fixture/walker";  // the battle fixture's figure
    record.model = ModelSize{50, 90};  // not the figure's own size
    record.view = 150;
    record.move_rate = 1;
    record.atk_rate = 1;
    record.block_rate = 10;
    record.resource = 15;
    record.call_range = 200;
    return record;
}

std::shared_ptr<Actor> BuffTest::spawnUnit(engine::Vec2 point, bool enemy, td::CareerType career) {
    return spawnRecord(UnitRecord(career), point, enemy);
}

std::shared_ptr<BuffBase> BuffTest::add(ActorBase* actor, int id, std::optional<int> objectTag,
                                        bool ignoreActorType) {
    return buffs()->AddBuff(actor, id, {}, objectTag, ignoreActorType);
}

std::vector<int> BuffTest::held(const ActorBase* actor, td::BuffType type) const {
    std::vector<int> ids;
    const auto& lists = buffs()->GetBuffByTag(actor->getTag());
    auto found = lists.find(type);
    if (found != lists.end()) {
        for (const auto& buff : found->second) {
            ids.push_back(buff->GetID());
        }
    }
    return ids;
}

int BuffTest::heldCount(const ActorBase* actor) const {
    int count = 0;
    for (const auto& [type, list] : buffs()->GetBuffByTag(actor->getTag())) {
        count += int(list.size());
    }
    return count;
}

}  // namespace bufftest
