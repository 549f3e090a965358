// The skill fixture for the hero map skills, summons, charms, reanimation, the volley and the
// change of form: skill records written in the test, skills of those records given to any
// caster (units, heroes, monsters of the monster table), and the hero of the battle.
#pragma once

#include "app/actor/Hero.h"
#include "app/actor/skill/SkillClassTable.h"
#include "app/utils/PackedCell.h"
#include "app/utils/SoundUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"

#include "SkillFixture.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace skilltest {

// Buffs of the fixture tables these tests add (see SkillFixture.cpp).
constexpr int kTimedAtkBuff = 301;  // attack +10 % for 5 s
constexpr int kCharmBuff = 308;     // charmed
constexpr int kPeaceBuff = 476;     // not attacked (the sprites')

// The fixture's missions by map type.
constexpr int kPlainMission = 1001;
constexpr int kArenaMission = 1004;
constexpr int kRobMission = 1005;
constexpr int kGuildWarMission = 1010;

/// Plays nothing and keeps the looping sounds that have not been stopped.
class LoopAudio : public engine::SilentAudioBackend {
public:
    std::map<engine::AudioHandle, std::string> looping;

    bool loadEffect(const std::string&) override { return true; }
    bool playEffect(engine::AudioHandle handle, const std::string& path, bool loop) override {
        if (loop) {
            looping[handle] = path;
        }
        return true;
    }
    void stopEffect(engine::AudioHandle handle) override { looping.erase(handle); }
};

class HeroSkillTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        auto backend = std::make_unique<LoopAudio>();
        loops = backend.get();
        loopEngine = std::make_unique<engine::AudioEngine>(std::move(backend));
        SoundUtil::UseAudioEngine(loopEngine.get());
    }
    void TearDown() override {
        SkillTest::TearDown();  // goes back to the platform's engine
        loopEngine.reset();
    }

    /// A record of `type`: cool-down 0, ratio 100, reach 300, area 200 x 100, cast "skill".
    static SkillInfo record(int id, td::SkillType type) {
        SkillInfo info;
        info.id = id;
        info.name = "skill " + std::to_string(id);
        info.type = type;
        info.cd = 0;
        info.damage_ratio = 100;
        info.basic_damage = 0;
        info.atk_distance = 300;
        info.range_long = 200;
        info.range_high = 100;
        info.atk_effect = 0;
        info.track_effect = 0;
        info.hurt_effect = 0;
        info.skill_name = "skill";
        info.word = "0";
        return info;
    }
    static SkillInfo heroRecord(int id) { return record(id, td::SkillType::FixedMagic); }
    static SkillInfo unitRecord(int id) { return record(id, td::SkillType::Soldier); }
    /// The buff groups written as in the skill table ("1#2;3").
    static std::vector<td::IdList> groups(const std::string& text) {
        return td::ParseBuffGroupStr(text);
    }

    /// The skill of the table's class for the record, filed with the owner's skills.
    template <class T = SkillBase>
    std::shared_ptr<T> give(ActorBase& owner, const SkillInfo& info) {
        SkillTable table =
            info.type == td::SkillType::Soldier ? SkillTable::Soldier : SkillTable::Hero;
        std::shared_ptr<SkillBase> skill = MakeSkillOfClass(table, &owner, info.id, info);
        if (SkillManager* skills = owner.GetSkillManager()) {
            skills->AddSkillObject(skill);
        }
        auto typed = std::dynamic_pointer_cast<T>(skill);
        EXPECT_TRUE(typed) << "skill " << info.id << " is of another class";
        return typed;
    }

    /// The hero of the battle: a unit of round numbers (see UnitRecord), registered.
    std::shared_ptr<Hero> spawnHero(engine::Vec2 point, std::vector<int> skills = {kMelee}) {
        ActorData data = UnitRecord(std::move(skills));
        data.id = 1000;
        auto hero =
            std::dynamic_pointer_cast<Hero>(spawnRecord(data, point, false, td::ActorType::Hero));
        if (hero->getTag() == ActorManager::KEY_HERO) {
            registry()->SetHero(hero);
        }
        return hero;
    }

    LoopAudio* loops = nullptr;
    std::unique_ptr<engine::AudioEngine> loopEngine;

    /// Facts of `type` sent so far.
    int factsOf(td::ConditionType type) const {
        return int(std::count_if(facts.begin(), facts.end(),
                                 [type](const TriggerEvent& fact) { return fact.eType == type; }));
    }
};

}  // namespace skilltest
