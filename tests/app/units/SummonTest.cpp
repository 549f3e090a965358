// Summoned units leave without dying when their life ends or their summoner dies.
#include "UnitsFixture.h"

#include "app/actor/SummonUnit.h"
#include "app/info/ActorInfoManager.h"

namespace unittest {
namespace {

// Adds nothing to UnitTest; the type only gives these tests a suite name of their own.
class SummonTest : public UnitTest {};

TEST_F(SummonTest, ASummonedUnitLeavesWhenItsLifeEndsOrItsSummonerDies) {
    enum class Summoner { Stays, DiesAt1s, LeavesAt1s };
    struct Case {
        std::optional<double> life;
        Summoner summoner;
        float removedAt;  // seconds after it entered
    };
    // The unit goes at whichever comes first, the end of its life or its summoner's death: life 30
    // with a death at 1 s gives 1. Without a life value it leaves at once.
    const Case cases[] = {
        {30, Summoner::DiesAt1s, 1},
        {2, Summoner::Stays, 2},
        {std::nullopt, Summoner::Stays, 0},
        {3, Summoner::LeavesAt1s, 3},  // a summoner gone from the field no longer ends it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life.value_or(-1));
        setMap(kTuiTa);
        auto summoner = spawnSoldier(101, tileCentre(6, 3));
        // A record of its own, so setting the life and the summoner here does not alter the shared
        // entry of soldier 201.
        ActorData record(*ActorInfoManager::GetInstance()->GetSoldierInfo(201));
        record.life = c.life;
        record.summonerTag = summoner->getTag();
        auto unit = std::dynamic_pointer_cast<SummonUnit>(
            registry()->CreateActor(td::ActorType::SummonUnit, 201, false, &record));
        ASSERT_TRUE(unit);
        EXPECT_FALSE(unit->IsCanBuffed());
        unit->setPosition(tileCentre(7, 3));
        addToMap(unit);
        events.clear();

        float t = 0;
        // The cap of 10 s lies above the longest expected stay of 3 s and below the life of 30, so
        // a unit that ignored its summoner's death would fail the time check.
        while (!unit->IsRemove() && t < 10) {
            // The last two conditions make the summoner's exit happen only once.
            if (t >= 1 && !summoner->IsDead() && !summoner->IsRemove()) {
                if (c.summoner == Summoner::DiesAt1s) {
                    summoner->ChangeHp(-5000, false, nullptr);
                } else if (c.summoner == Summoner::LeavesAt1s) {
                    summoner->SetRemove(true);
                }
            }
            frame();
            t += GameDataManager::kFixedFrameTime;
        }
        EXPECT_NEAR(t, c.removedAt, 0.05);
        EXPECT_FALSE(unit->IsDead());
        // Removal is first only a flag; these frames let the registry drop the unit. The local
        // pointer keeps the object alive, so its tag can still be read.
        step(0.1f);
        EXPECT_EQ(registry()->FindActorByTag(unit->getTag()), nullptr);
        const std::string died = "ACTOR_DIED " + std::to_string(unit->getTag());
        EXPECT_EQ(std::count(events.begin(), events.end(), died), 0);
    }
}

}  // namespace
}  // namespace unittest
