// What is tested: the stand-in figures of the units stand tall enough to pick out and tap on the
// field: a soldier or monster about one 64 px tile at its own table scale (the battle draws a
// unit at half its table scale), a boss two to three tiles; their shot bone lies on the figure.
// Setup: the unit tables from res/Config and the skeletons under res/spine; a line-up of one
// figure of each kind is drawn to stand_in_figures.png in the build tree to be looked at.
#include "app/info/ActorInfoManager.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/FrameCapture.h"
#include "engine/skeleton/SkeletonNode.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kTile = 64.f;
/// The battle's own scale of a unit: half its table scale.
constexpr float kUnitScale = 0.5f;

class StandInFiguresTest : public ::testing::Test {
protected:
    testsupport::ShippedResourcesFirst m_shipped;
};

TEST_F(StandInFiguresTest, SoldiersStandATileTallAndBossesTwoToThree) {
    const ActorInfoManager& actors = *ActorInfoManager::GetInstance();
    struct Unit {
        std::string row;
        std::string image;
        double scale;
        bool boss;
    };
    std::vector<Unit> units;
    for (const auto& [id, monster] : actors.GetMonsterInfos()) {
        units.push_back({"monster " + std::to_string(id), monster.image, monster.scale.value_or(1),
                         monster.monster_type == td::MonsterType::BOSS});
    }
    for (const auto& [id, soldier] : actors.GetSoldierInfos()) {
        units.push_back(
            {"role " + std::to_string(id), soldier.image, soldier.scale.value_or(1), false});
    }
    for (const auto& [id, hero] : actors.GetHeroInfos()) {
        units.push_back({"hero " + std::to_string(id), hero.image, hero.scale.value_or(1), false});
    }
    ASSERT_GE(units.size(), 40u);
    for (const Unit& unit : units) {
        SCOPED_TRACE(unit.row + ": " + unit.image);
        auto figure = engine::SkeletonNode::create(unit.image);
        ASSERT_NE(figure, nullptr);
        figure->playAnimation("stand");
        figure->update(0);
        const engine::Rect extent = figure->getDrawingExtent();
        const float tall = extent.size.height * kUnitScale * float(unit.scale);
        if (unit.boss) {
            EXPECT_GE(tall, 2 * kTile);
            EXPECT_LE(tall, 3 * kTile);
        } else {
            EXPECT_GE(tall, 0.8f * kTile);
            EXPECT_LE(tall, 1.4f * kTile);
        }
        const engine::Vec2 shot = figure->findBonePos("bone_shoot");
        EXPECT_TRUE(extent.containsPoint(shot)) << shot.x << ", " << shot.y;
    }
}

TEST_F(StandInFiguresTest, ALineUpOfEveryKindIsDrawn) {
    // Sword, bow, staff and gun soldiers, a hero, a beast, the machines and the bosses, at three
    // times their size on the field.
    const std::vector<std::pair<std::string, float>> lineUp{
        {"renwu/footman_1", 1},   {"renwu/archer_1", 1},    {"renwu/mage_1", 1},
        {"renwu/gunner_1", 1},    {"yingxiong/aldric", 1},  {"renwu/bianse/footman_1", 1},
        {"renwu/goblin", 1},      {"renwu/forest_wolf", 1}, {"renwu/sky_machine", 2},
        {"renwu/war_machine", 2}, {"renwu/mummy_king", 2},  {"renwu/vampire_lord", 2}};
    auto scene = engine::LayerColor::create({70, 120, 60, 255});
    scene->setContentSize({1136, 640});
    float x = 40;
    for (const auto& [file, scale] : lineUp) {
        auto figure = engine::SkeletonNode::create(file);
        ASSERT_NE(figure, nullptr) << file;
        figure->playAnimation("stand");
        figure->update(0.3f);
        figure->setScale(2.4f * kUnitScale * scale);
        figure->setPosition({x, 120});
        x += scale > 1 ? 150 : 62;
        scene->addChild(figure);
    }
    const std::filesystem::path out = testsupport::binaryDir() / "stand_in_figures.png";
    EXPECT_TRUE(engine::saveFrameAsPng(*scene, out.string(), 1136, 640));
}

}  // namespace
