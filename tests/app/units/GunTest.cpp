// The gun units' aim around an attack series.
#include "UnitsFixture.h"

#include "native/SkeletonUnit.h"

namespace unittest {
namespace {

class GunTest : public UnitTest {};

// With no target, units that have aim animations play one before and one after the attack series
// and call back when it ends; the others call back at once. The azimuth is 3 in all cases,
// matching the _03 in the animation names.
TEST_F(GunTest, WithoutAnEnemyTheGunUnitsAimLevel) {
    setMap(kTuiTa);
    struct Case {
        std::shared_ptr<Actor> unit;
        const char* before;  // the aim animation; none: the attack goes on at once
        const char* after;
    };
    const Case cases[] = {
        {spawnHero(1100, tileCentre(4, 3)), "BFfire_03", "AFfire_03"},
        {spawnSoldier(401, tileCentre(6, 3)), "BFfire_03", "AFfire_03"},
        {spawnSoldier(404, tileCentre(6, 5)), nullptr, nullptr},
        {spawnMonster(5107, tileCentre(22, 6)), nullptr, nullptr},
    };
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit->GetID());
        for (bool before : {true, false}) {
            const char* aim = before ? c.before : c.after;
            bool done = false;
            auto callback = [&done] { done = true; };
            before ? c.unit->BeforeAttack(callback) : c.unit->AfterAttack(callback);
            EXPECT_EQ(c.unit->GetEnemyAzimuth(), 3);
            // The callback must have run already exactly when there is no aim animation.
            EXPECT_EQ(done, aim == nullptr);
            if (aim) {
                EXPECT_EQ(c.unit->GetSkeleton()->getCurrentAnimation(), aim);
                // Frames run while the flag is still in scope, since the pending callback writes
                // to it.
                step(3);
                EXPECT_TRUE(done) << "the aim never completed";
            }
        }
    }
}

}  // namespace
}  // namespace unittest
