// A scripted fight of forty units stepped twice from the same seed gives the same run.
#include "support/BattleFixture.h"

#include "native/CGameTileMap.h"

#include <sstream>

namespace battletest {
namespace {

class DeterminismTest : public BattleTest {
protected:
    /// Twenty monsters come down the lane in a stream while twenty soldiers march against
    /// them; the log holds every death and removal by frame and the survivors at the end.
    std::vector<std::string> scriptedFight(uint32_t seed) {
        setMap(1001, seed);
        events.clear();
        const int monsterIds[] = {5001, 5003, 5002};
        const int soldierIds[] = {101, 201, 102};
        std::vector<std::shared_ptr<Actor>> all;
        std::vector<std::string> log;
        const float dt = GameDataManager::kFixedFrameTime;
        for (int frameIndex = 0; frameIndex < 60 * 60; ++frameIndex) {
            if (frameIndex % 30 == 0 && frameIndex / 30 < 20) {
                int i = frameIndex / 30;
                auto monster = std::dynamic_pointer_cast<Actor>(
                    registry()->CreateActor(td::ActorType::Monster, monsterIds[i % 3], true));
                registry()->CreateActorPathById(monster.get(), i % 2 ? 1 : 2, false);
                addToMap(monster);
                auto soldier = spawnSoldier(soldierIds[i % 3], tileCentre(1, 2 + i % 4));
                registry()->CreateActorPath(soldier.get(), soldier->getPosition(),
                                            tileCentre(20, 2 + i % 4));
                all.push_back(monster);
                all.push_back(soldier);
            }
            size_t before = events.size();
            frame(dt);
            for (size_t e = before; e < events.size(); ++e) {
                log.push_back(std::to_string(frameIndex) + " " + events[e]);
            }
        }
        for (const auto& unit : all) {
            std::ostringstream line;
            line << unit->getTag() << " hp " << unit->GetCurHp() << " at "
                 << unit->getPositionX() << "," << unit->getPositionY();
            log.push_back(line.str());
        }
        return log;
    }
};

TEST_F(DeterminismTest, TheSameSeedGivesTheSameFight) {
    std::vector<std::string> first = scriptedFight(11);
    std::vector<std::string> second = scriptedFight(11);
    int deaths = 0;
    for (const std::string& line : first) {
        deaths += line.find("ACTOR_DIED") != std::string::npos;
    }
    EXPECT_GE(deaths, 5) << "the script should make a fight";
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace battletest
