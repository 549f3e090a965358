// A whole fight on the fixture lane: the line-up's hero, melee and ranged soldiers, a gunner and
// a summoned unit hold the lane against a wave of monsters walking it, until the wave is gone.
#include "UnitsFixture.h"

#include "app/info/ActorInfoManager.h"

namespace unittest {
namespace {

class FightTest : public UnitTest {};

// Plays the battle frame by frame until the wave is gone, then checks the outcome three ways:
// every monster reported its death, the enemy side was reported wiped out, and the own side still
// stands.
TEST_F(FightTest, TheOwnSideHoldsTheLaneAgainstAWave) {
    setMap(kTuiTa);
    battle()->SetSingleCreateAll(true);  // the whole wave is out: its end is reported
    battle()->SetMaxMonsterCount(1);
    HeroData entry = heroData(1001, 10, {kFixedMagic});
    battle()->InitHeros({{1, &entry}});
    Hero* hero = placeCurrentHero();
    std::vector<std::shared_ptr<Actor>> own = {spawnSoldier(101, tileCentre(6, 3)),
                                               spawnSoldier(201, tileCentre(5, 4)),
                                               spawnSoldier(401, tileCentre(5, 2))};
    // Works on a copy of the soldier's record, so the changes for the summoned unit stay out of
    // the shared table.
    ActorData summoned(*ActorInfoManager::GetInstance()->GetSoldierInfo(101));
    summoned.life = 90;
    summoned.summonerTag = hero->getTag();
    own.push_back(std::dynamic_pointer_cast<Actor>(
        registry()->CreateActor(td::ActorType::SummonUnit, 101, false, &summoned)));
    own.back()->setPosition(tileCentre(6, 4));
    addToMap(own.back());

    const int waveIds[] = {5001, 5003, 5107, 5001, 5003};
    std::vector<int> wave;
    float t = 0;
    // Counts by tag through the registry, so no reference held here keeps a dead monster alive.
    auto enemiesLeft = [&] {
        return std::count_if(wave.begin(), wave.end(),
                             [&](int tag) { return registry()->FindActorByTag(tag, true); });
    };
    // The size check keeps the loop going while the wave is still empty or incomplete; 120 s
    // bounds a fight that never ends.
    while (t < 120 && (wave.size() < std::size(waveIds) || enemiesLeft() > 0)) {
        // Monster n enters at 2n seconds, so the five come at 0, 2, 4, 6 and 8 s.
        if (wave.size() < std::size(waveIds) && t >= 2.0f * wave.size()) {
            auto monster = std::dynamic_pointer_cast<Actor>(
                registry()->CreateActor(td::ActorType::Monster, waveIds[wave.size()], true));
            registry()->CreateActorPathById(monster.get(), 1, false);
            addToMap(monster);
            wave.push_back(monster->getTag());
        }
        frame();
        t += GameDataManager::kFixedFrameTime;
    }
    ASSERT_EQ(wave.size(), std::size(waveIds));
    EXPECT_EQ(enemiesLeft(), 0) << "the wave is still on the lane after " << t << " s";
    for (int tag : wave) {
        // Absence from the registry alone would not show how a monster went; the event proves that
        // it died.
        EXPECT_NE(std::find(events.begin(), events.end(), "ACTOR_DIED " + std::to_string(tag)),
                  events.end());
    }
    ASSERT_FALSE(facts.empty());
    bool waveEnd = std::any_of(facts.begin(), facts.end(), [](const TriggerEvent& fact) {
        // A fact without the flag reads as false, so it cannot pass for the enemy's end.
        return fact.eType == td::ConditionType::AllSideDead && fact.Get("isEnemy").asBool(false);
    });
    EXPECT_TRUE(waveEnd);
    EXPECT_FALSE(registry()->IsAllSideDead(false));
}

}  // namespace
}  // namespace unittest
