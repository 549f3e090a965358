// The stand-in skeletons under res/spine (written by tools/skeleton-gen) as data: each loads,
// and the unit figures have what the battle plays and every animation the skill table names,
// with one impact in every attack and skill: a blow ("hit"), or a shot ("shoot") where the
// projectile does the hitting, as guns always do; at most one in the skill table's others.
#include "engine/skeleton/SkeletonCache.h"
#include "engine/skeleton/SkeletonData.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// The animation names of the `skill_name` column of res/Config/skill.csv (a plain table
/// without quoting): joined by "#", the steps of a sequence by ";".
std::set<std::string> skillTableAnimations() {
    std::ifstream in(testsupport::sourceDir() / "res/Config/skill.csv");
    auto cells = [](const std::string& line, char separator) {
        std::vector<std::string> out;
        std::istringstream stream(line);
        for (std::string cell; std::getline(stream, cell, separator);) {
            out.push_back(cell);
        }
        return out;
    };
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = cells(line, ',');
    const auto column = std::find(header.begin(), header.end(), "skill_name") - header.begin();
    std::getline(in, line);  // the type row
    std::set<std::string> names;
    while (std::getline(in, line)) {
        const std::vector<std::string> row = cells(line, ',');
        if (column < std::ssize(row)) {
            for (const std::string& part : cells(row[column], '#')) {
                for (const std::string& name : cells(part, ';')) {
                    if (!name.empty() && name != "0") {
                        names.insert(name);
                    }
                }
            }
        }
    }
    return names;
}

}  // namespace

TEST(ShippedSkeletons, EveryOneLoadsAndUnitsHaveTheBattleAnimations) {
    const auto root = testsupport::sourceDir() / "res" / SkeletonCache::kFolder;
    const std::set<std::string> skillAnimations = skillTableAnimations();
    ASSERT_TRUE(skillAnimations.count("spin") && skillAnimations.count("run"));
    int units = 0;
    int all = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::string name =
            std::filesystem::relative(entry.path(), root).replace_extension().string();
        SCOPED_TRACE(name);
        auto data = SkeletonCache::getInstance().load(name).data;
        ASSERT_NE(data, nullptr);
        ++all;
        if (name.rfind("renwu/", 0) != 0 && name.rfind("yingxiong/", 0) != 0) {
            // Effects play "animation"; bases "dabenying_01".
            EXPECT_TRUE(data->findAnimation("animation") || data->findAnimation("dabenying_01"));
            continue;
        }
        ++units;
        for (const char* anim : {"stand", "move", "run", "attack", "skill_01", "dead", "dead01",
                                 "win", "fire_03", "BFfire_03", "AFfire_03", "zhuolu_01"}) {
            EXPECT_NE(data->findAnimation(anim), nullptr) << anim;
        }
        for (const std::string& anim : skillAnimations) {
            EXPECT_NE(data->findAnimation(anim), nullptr) << anim << " of the skill table";
        }
        for (const SkeletonAnimation& anim : data->animations) {
            bool attack = anim.name.rfind("attack", 0) == 0 || anim.name.rfind("skill", 0) == 0 ||
                          anim.name.rfind("fire_0", 0) == 0;
            auto within = [&](const EventKey& e) { return e.time > 0.f && e.time < anim.duration; };
            const auto impacts =
                std::count_if(anim.events.begin(), anim.events.end(), [&](const EventKey& e) {
                    return (e.name == "hit" || e.name == "shoot") && within(e);
                });
            // What else the skill table plays (a spin, a summon, a run) lands at most once.
            if (attack || !skillAnimations.count(anim.name)) {
                EXPECT_EQ(impacts, attack ? 1 : 0) << anim.name;
            } else {
                EXPECT_LE(impacts, 1) << anim.name;
            }
            if (anim.name.rfind("fire_0", 0) == 0) {
                EXPECT_TRUE(std::none_of(anim.events.begin(), anim.events.end(),
                                         [](const EventKey& e) { return e.name == "hit"; }))
                    << anim.name << ": a gun's bullet hits, not the shot";
            }
        }
        for (const char* bone : {"root", "bone_beiji", "bone_shoot", "bone_buff"}) {
            EXPECT_GE(data->findBone(bone), 0) << bone;
        }
    }
    EXPECT_GT(units, 0);
    EXPECT_GT(all, 100);
}
