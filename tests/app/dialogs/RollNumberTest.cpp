// The rolling number label: frame counts of rises and falls, a new target mid-roll, the end
// callback, and targets that a whole step would pass or never meet.
#include "DialogFixture.h"

#include "app/widgets/RollNumberLabel.h"

namespace {

using dialogtest::DialogTest;

struct Roll {
    std::vector<double> shown;  ///< the value after each frame until the callback
    int callbackFrame = 0;      ///< the frame on which the end callback ran (from 1)
};

/// Rolls a label from `from` to `to` (and to `retarget` after `retargetFrame` frames).
Roll roll(engine::Scene& scene, double from, double to, std::optional<double> retarget = {},
          int retargetFrame = 0) {
    Roll result;
    int frame = 0;
    int callbacks = 0;
    RollNumberParams params;
    params.num = from;
    params.cb = [&] {
        ++callbacks;
        result.callbackFrame = frame;
    };
    auto label = RollNumberLabel::create(params);
    scene.addChild(label);
    label->SetNumber(to);
    while (callbacks == 0 && frame < 400) {
        ++frame;
        engine::Director::getInstance()->mainLoop(1.f / 60.f);
        if (callbacks == 0) {
            result.shown.push_back(label->GetShownNumber());
        }
        if (retarget && frame == retargetFrame) {
            label->SetNumber(*retarget);
        }
    }
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(label->IsRolling());
    label->removeFromParent();
    return result;
}

/// How many frames in a row moved by `step`, from frame `first` (from 0).
int runOf(const Roll& r, double start, std::size_t first, double step) {
    int n = 0;
    double previous = first == 0 ? start : r.shown[first - 1];
    for (std::size_t i = first; i < r.shown.size() && r.shown[i] - previous == step; ++i) {
        previous = r.shown[i];
        ++n;
    }
    return n;
}

TEST_F(DialogTest, RollsCountFramesNotSeconds) {
    Roll up = roll(*scene, 0, 100);
    EXPECT_EQ(runOf(up, 0, 0, 3), 24);
    EXPECT_EQ(up.shown[23], 72);
    EXPECT_EQ(runOf(up, 0, 24, 1), 28);
    EXPECT_EQ(up.shown.size(), 52u);
    EXPECT_EQ(up.callbackFrame, 53);

    Roll small = roll(*scene, 0, 29);
    EXPECT_EQ(runOf(small, 0, 0, 1), 29);
    EXPECT_EQ(small.shown.size(), 29u);
    Roll edge = roll(*scene, 0, 59);
    EXPECT_EQ(runOf(edge, 0, 0, 1), 59);
    Roll down = roll(*scene, 0, -100);
    EXPECT_EQ(down.shown.front(), -4);
    EXPECT_EQ(down.shown.back(), -100);
    EXPECT_LE(down.shown.size(), 59u);
}

TEST_F(DialogTest, ANewTargetMidRollStepsFromTheValueShown) {
    Roll back = roll(*scene, 0, 100, 0.0, 10);
    ASSERT_GE(back.shown.size(), 10u);
    EXPECT_EQ(back.shown[9], 30);
    EXPECT_EQ(runOf(back, 0, 10, -1), 30);  // step floor(-30 / 30) = -1
    EXPECT_EQ(back.shown.back(), 0);
    EXPECT_EQ(back.callbackFrame, 41);

    int callbacks = 0;
    RollNumberParams params;
    params.num = 5;
    params.cb = [&] { ++callbacks; };
    auto label = RollNumberLabel::create(params);
    scene->addChild(label);
    label->SetNumber(5);
    run(0.5f);
    EXPECT_EQ(callbacks, 0) << "the target it has already";
    EXPECT_EQ(label->getString(), "5");
}

TEST_F(DialogTest, RollsNeverPassTheirTargetAndFractionsSettle) {
    for (double target : {-3001.0, -31.0, 3001.0, 10.5, -0.25}) {
        SCOPED_TRACE(target);
        Roll r = roll(*scene, 0, target);
        for (double value : r.shown) {
            EXPECT_LE(std::abs(value), std::abs(target));
        }
        EXPECT_EQ(r.shown.back(), target);
        EXPECT_LE(r.shown.size(), 61u);
    }
}

}  // namespace
