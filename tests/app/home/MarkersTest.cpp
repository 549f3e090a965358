// The world map's city markers: one per recorded city at its table position, drawn lower in
// front, the boss emblem on the boss cities, the occupation of the lowest difficulty that is
// not normal, and the fight button that opens that difficulty's mission.
#include "app/info/MissionInfoManager.h"
#include "native/SkeletonUnit.h"

#include "HomeFixture.h"

namespace {

using hometest::HomeTest;
using td::OccupState;
using td::UIModule;

// Feeds city records to the home screen and reads back the markers it builds from them. Most tests
// go the same way: giveCities sets the records, enter builds the screen, and marker looks a city
// up by its number without the difficulty, so 2005 is city 5. The records must be in place before
// enter, as the markers are checked right after it. The last test leaves the home screen out and
// sets up a lone marker directly.
class MarkersTest : public HomeTest {
protected:
    // Compares the shared skeleton data of the marker's emblem with that of a unit freshly created
    // from the file, so no file name has to be read from the marker. A missing emblem, or one that
    // is no skeleton unit, counts as not drawn.
    static bool drawsEmblem(const MissionItemUI& marker, const char* file) {
        auto* emblem = dynamic_cast<native::SkeletonUnit*>(marker.GetEmblem());
        engine::Ptr<native::SkeletonUnit> reference = native::SkeletonUnit::create(file);
        return emblem && reference &&
               emblem->skeleton().sharedData() == reference->skeleton().sharedData();
    }
};

TEST_F(MarkersTest, OnlyRecordedCitiesGetAMarkerAtTheirPlaceLowerOnesInFront) {
    giveCities({city(1000), city(1005), city(1011), city(2005), city(101)});
    enter();
    // The size also proves that the record 101 gets no marker.
    ASSERT_EQ(home->GetMissionItems().size(), 3u);  // 1000, 1005, 1011: 2005 shares city 5
    for (int id : {0, 5, 11}) {
        SCOPED_TRACE(id);
        MissionItemUI* item = marker(id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetCityId(), id);
        EXPECT_EQ(item->getContentSize(), engine::Size(MissionItemUI::kSize, MissionItemUI::kSize));
        // The lower the marker, the higher its order: one at y 200 gets 4800 and covers one at y
        // 300 with 4700.
        EXPECT_EQ(item->getLocalZOrder(), 5000 - static_cast<int>(item->getPositionY()));
        EXPECT_FALSE(item->GetNameLabel()->isVisible());
        EXPECT_FALSE(item->GetFightButton()->isVisible());
        EXPECT_EQ(item->GetState(), OccupState::Normal);
        EXPECT_TRUE(drawsEmblem(*item, MissionItemUI::IsBossCity(id) ? MissionItemUI::kBossEmblem
                                                                    : MissionItemUI::kEmblem));
    }
    EXPECT_EQ(marker(1), nullptr);
}

TEST_F(MarkersTest, TheLowestDifficultyThatIsNotNormalDecides) {
    struct Case {
        const char* name;
        OccupState normal, hard, nightmare;
        OccupState shown;
        int mission;
    };
    // The columns are the states of missions 1001, 2001 and 3001. In the second case hard and
    // nightmare both differ from normal, and hard wins as the lower, giving mission 2001. The 0 of
    // the last case is never compared, as the loop moves on before that check.
    const Case cases[] = {
        {"hard counter-attacked", OccupState::Normal, OccupState::Occupieding, OccupState::Normal,
         OccupState::Occupieding, 2001},
        {"two occupied: the lower", OccupState::Normal, OccupState::Occupieded,
         OccupState::Occupieding, OccupState::Occupieded, 2001},
        {"normal taken back", OccupState::Occupieded, OccupState::Occupieding,
         OccupState::Normal, OccupState::Occupieded, 1001},
        {"all normal", OccupState::Normal, OccupState::Normal, OccupState::Normal,
         OccupState::Normal, 0},
    };
    std::vector<int> opened;  // the missions the detail dialog was opened for
    built[UIModule::MissionDetail] = 0;  // unregistered at the end
    // The factory notes the mission it is given and still returns a dialog, so the opening runs to
    // its end.
    g_MC().RegisterModule(UIModule::MissionDetail,
                          [&opened](const engine::Value& data, const std::vector<int>&) {
                              opened.push_back(static_cast<int>(data.asInt()));
                              return engine::make<dialogtest::ModuleDlg>(UIModule::MissionDetail,
                                                                         data);
                          });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        answerAll();
        // What opens the hard chapter and city 1's missions: cities 0 to 3 of the normal one.
        giveCities({city(1000), city(1002), city(1003), city(2000),
                    city(1001, "1,2,3", 10, 1, c.normal),
                    city(2001, "1,2,3", 10, 1, c.hard), city(3001, "1,2,3", 10, 1, c.nightmare)});
        enter();
        // Closes whatever entering has opened, so the marker is touched with no module open.
        while (!g_MC().IsAllModuleClose()) {
            g_MC().CloseTopModule();
        }
        run(0.2f);
        MissionItemUI* item = marker(1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetState(), c.shown);
        engine::ui::Button* fight = item->GetFightButton();
        ASSERT_NE(fight, nullptr);
        EXPECT_EQ(fight->isVisible(), c.shown != OccupState::Normal);
        if (c.shown == OccupState::Normal) {
            continue;
        }
        EXPECT_EQ(item->GetOccupMissionId(), c.mission);
        // The button bobs 10 points above its rest and back.
        float highest = fight->getPositionY();
        // 90 frames of 1/60 s cover 1.5 s. The peak is collected frame by frame because the
        // position at the end may lie anywhere in the bob; a peak of 15 means a rest at 5.
        for (int frame = 0; frame < 90; ++frame) {
            run(1.f / 60);
            highest = std::max(highest, fight->getPositionY());
        }
        EXPECT_NEAR(highest, 15.f, 0.5f);
        touchNode(*fight);
        // Comparing the whole list also catches a dialog opened twice or for a second mission.
        EXPECT_EQ(opened, std::vector{c.mission}) << lastToast();
    }
}

TEST_F(MarkersTest, AStateOnlyChangesWhenItDiffers) {
    giveCities({city(1002)});
    enter();
    MissionItemUI* item = marker(2);
    ASSERT_NE(item, nullptr);
    item->UpdateState(OccupState::Occupieding);
    EXPECT_EQ(item->GetState(), OccupState::Occupieding);
    // No frame has run since the state changed, so this is the height at which the bob starts.
    const float bobbing = item->GetFightButton()->getPositionY();
    run(0.5f);
    item->UpdateState(OccupState::Occupieding);  // the same state: the bob goes on undisturbed
    // Had the second call put the button back to its start, the two heights would be equal and
    // this would fail.
    EXPECT_GT(item->GetFightButton()->getPositionY(), bobbing);
    item->UpdateState(OccupState::Normal);
    EXPECT_FALSE(item->GetFightButton()->isVisible());
}

TEST_F(MarkersTest, AMarkerWithoutARecordStaysEmpty) {
    engine::Ptr<MissionItemUI> item = MissionItemUI::create();
    item->initMissonItem(nullptr, {});
    EXPECT_EQ(item->GetMissionId(), 0);
    EXPECT_EQ(item->GetEmblem(), nullptr);
    // No state at all is distinct from Normal, which a marker with a peaceful city's record
    // reports.
    EXPECT_FALSE(item->GetState().has_value());
}

}  // namespace
