// A fight with buffs on the fixture lane: a shielded unit with a halo and an ally beside it
// against an enemy of the same numbers. The halo's area check, which the halo's effect makes
// every 0.5 s, is made here by the test: the units standing in the 150 x 100 px box around the
// holder.
#include "BuffFixture.h"

#include "app/buff/HaloBuff.h"
#include "app/buff/ShieldBuff.h"

#include <cmath>

namespace bufftest {
namespace {

class BuffFightTest : public BuffTest {};

TEST_F(BuffFightTest, AShieldTakesTheFirstBlowsAndAHaloStrengthensItsSide) {
    setMap(1001);
    ActorData record = UnitRecord();
    record.property[td::Property::Crit] = {0};  // every blow the same
    record.property[td::Property::Dodge] = {0};
    auto holder = spawnRecord(record, tileCentre(5, 3), false);
    auto ally = spawnRecord(record, tileCentre(5, 4), false);
    auto enemy = spawnRecord(record, tileCentre(8, 3), true);
    auto shield = std::dynamic_pointer_cast<ShieldBuff>(add(holder.get(), 18));
    auto halo = std::dynamic_pointer_cast<HaloBuff>(add(holder.get(), 23));
    ASSERT_TRUE(shield && halo);

    auto areaCheck = [&] {
        std::vector<ActorBase*> inside;
        for (const auto& [tag, actor] : ActorManager::Snapshot(registry()->GetSelfVec())) {
            engine::Vec2 d = actor->getPosition() - holder->getPosition();
            if (std::fabs(d.x) <= 75 && std::fabs(d.y) <= 50) {
                inside.push_back(actor.get());
            }
        }
        halo->DidCollide(inside);
    };
    std::vector<double> enemyLosses;
    std::optional<bool> shieldGoneAtFirstLoss;
    double enemyHp = enemy->GetCurHp();
    for (int i = 0; i < 60 * 60 && !enemy->IsDead(); ++i) {
        if (i % 30 == 0) {
            areaCheck();
        }
        frame();
        if (enemy->GetCurHp() != enemyHp) {
            enemyLosses.push_back(enemyHp - enemy->GetCurHp());
            enemyHp = enemy->GetCurHp();
        }
        if (!shieldGoneAtFirstLoss && holder->GetCurHp() < 1000) {
            shieldGoneAtFirstLoss = shield->IsBroken();
        }
    }
    ASSERT_TRUE(enemy->IsDead()) << "the fight did not end";
    // Both fighters stood in the halo: attack 120 against defence 100, 72 a blow.
    ASSERT_EQ(enemyLosses.size(), 14u);
    for (std::size_t i = 0; i + 1 < enemyLosses.size(); ++i) {
        EXPECT_DOUBLE_EQ(enemyLosses[i], 72) << i;
    }
    EXPECT_EQ(held(ally.get(), td::BuffType::AtkAdd), std::vector<int>{1});
    // The enemy's blows (60 each) met the shield of 100 first.
    ASSERT_TRUE(shieldGoneAtFirstLoss);
    EXPECT_TRUE(*shieldGoneAtFirstLoss);
    EXPECT_TRUE(held(holder.get(), td::BuffType::Shield).empty());
    EXPECT_DOUBLE_EQ(std::fmod(1000 - holder->GetCurHp() + 100, 60), 0);
}

}  // namespace
}  // namespace bufftest
