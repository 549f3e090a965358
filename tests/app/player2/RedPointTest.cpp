// The red-point checks over the player model: base skills (both, not either), the hero level
// cap of star x 10 and the gem slots that open every ten hero levels.
#include "app/RedPointChecks.h"
#include "app/player/PlayerFixture.h"

#include "pb/GemstoneProtos.pb.h"
#include "pb/HeroProto.pb.h"

namespace player2test {
namespace {

class RedPointTest : public playertest::PlayerFixture {
protected:
    void joinWith(int camp, int missionLevel, int arenaLevel) {
        korvat::UserDetail detail;
        detail.set_camp(camp);
        detail.set_mission_level(missionLevel);
        detail.set_arena_level(arenaLevel);
        detail.set_gold(1000000);
        join(1000000000, detail);
    }

    void hero(int level, int star, int exp) {
        korvat::HeroProto proto;
        proto.set_id(1);
        proto.set_hid(1000);
        proto.set_level(level);
        proto.set_star(star);
        proto.set_exp(exp);
        model->UpdateHeroData(proto);
    }
};

TEST_F(RedPointTest, BaseSkillsMarkOnlyWhenBothCanRise) {
    joinWith(5, 2, 5);  // the arena skill is at the camp's level
    EXPECT_TRUE(redpoint::IsBaseCanUpgrade(1));
    EXPECT_FALSE(redpoint::IsBaseCanUpgrade(2));
    EXPECT_FALSE(redpoint::IsBaseCanUpgrade());
    EXPECT_FALSE(redpoint::IsBaseCanUpgrade(3));
    joinWith(5, 2, 4);
    EXPECT_TRUE(redpoint::IsBaseCanUpgrade());
}

TEST_F(RedPointTest, HeroLevelCapIsStarTimesTen) {
    joinWith(5, 1, 1);
    struct Case {
        int level;
        int star;
        bool marked;
    };
    for (Case c : {Case{9, 1, true}, Case{10, 1, false}, Case{10, 2, true}}) {
        hero(c.level, c.star, 100000000);
        EXPECT_EQ(redpoint::IsHeroCanUpgrade(1), c.marked) << c.level << " " << c.star;
        EXPECT_EQ(redpoint::IsHeroCanUpgrade(), c.marked);
    }
    EXPECT_FALSE(redpoint::IsHeroCanUpgrade(99));
}

TEST_F(RedPointTest, GemSlotTwoOpensAtLevelTwenty) {
    joinWith(30, 1, 1);
    korvat::GemstoneProto armourGem;  // 80003: armour type, quality 2, idle
    armourGem.set_id(7);
    armourGem.set_gemstoneid(80003);
    model->UpdateGemData(armourGem);
    for (auto [level, marked] : {std::pair{19, false}, std::pair{20, true}}) {
        hero(level, 3, 0);
        EXPECT_EQ(redpoint::CanEquipNewGem(1, 2), marked) << level;
    }
    EXPECT_FALSE(redpoint::CanEquipNewGem(1, 1));  // odd slots take weapon gems
    EXPECT_FALSE(redpoint::CanEquipNewGem(99));
}

}  // namespace
}  // namespace player2test
