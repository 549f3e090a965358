// What is tested: every skeleton and particle file the game asks for by name ships and loads:
// the skeletons the tables name (heroes, monsters, soldiers, towers and barracks) and the
// skeletons and particle files named in the game's code; and a unit whose normal attack flies
// (has a track effect) looses a shot in its skeleton's attack, any other strikes a blow.
// Setup: the unit tables loaded from res/Config; the code's names collected from the string
// literals of src/: a path below a skeleton folder, or a ".plist" file that is not one of the
// sprite-frame sheets the loading scene preloads. A name ending in "_0" is a prefix the code
// completes with a number, so its first one must ship.
#include "app/config/common_res.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/CSVLoader.h"
#include "engine/particle/ParticleCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/skeleton/SkeletonData.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

class NamedAssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                       true);
    }

    /// Every string literal of the game's sources, with the file that holds it.
    static std::map<std::string, std::string> codeLiterals() {
        std::map<std::string, std::string> literals;
        for (const auto& entry : fs::recursive_directory_iterator(testsupport::sourceDir() / "src")) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            for (std::size_t open = text.find('"'); open != std::string::npos;) {
                const std::size_t close = text.find_first_of("\"\n", open + 1);
                if (close == std::string::npos) {
                    break;
                }
                if (text[close] == '"') {
                    literals.emplace(text.substr(open + 1, close - open - 1),
                                     entry.path().filename().string());
                }
                open = text.find('"', close + 1);
            }
        }
        return literals;
    }

    static void expectSkeleton(const std::string& name, const std::string& owner) {
        const bool prefix = name.size() > 2 && name.compare(name.size() - 2, 2, "_0") == 0;
        const std::string file = prefix ? name + "1" : name;
        EXPECT_NE(engine::SkeletonCache::getInstance().load(file).data, nullptr)
            << owner << ": skeleton " << file;
    }
};

TEST_F(NamedAssetsTest, EverySkeletonTheTablesNameLoads) {
    const ActorInfoManager& actors = *ActorInfoManager::GetInstance();
    std::map<std::string, std::string> named;  // skeleton -> the row naming it
    for (const auto& [id, hero] : actors.GetHeroInfos()) {
        named.emplace(hero.image, "hero " + std::to_string(id));
    }
    for (const auto& [id, monster] : actors.GetMonsterInfos()) {
        named.emplace(monster.image, "monster " + std::to_string(id));
    }
    for (const auto& [id, soldier] : actors.GetSoldierInfos()) {
        named.emplace(soldier.image, "role " + std::to_string(id));
    }
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/camp.csv")) {
        const int id = static_cast<int>(row["id"].asInt());
        const std::optional<CampInfo> camp = actors.GetCampInfo(id);
        ASSERT_TRUE(camp) << "camp " << id;
        for (const std::string& image : camp->image) {
            named.emplace(image, "camp " + std::to_string(id));
        }
    }
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/tower.csv")) {
        const int id = static_cast<int>(row["id"].asInt());
        const std::optional<TowerInfo> tower = actors.GetTowerInfo(id);
        ASSERT_TRUE(tower) << "tower " << id;
        named.emplace(tower->image, "tower " + std::to_string(id));
    }
    ASSERT_GE(named.size(), 50u);
    for (const auto& [name, owner] : named) {
        expectSkeleton(name, owner);
    }
}

TEST_F(NamedAssetsTest, UnitsWhoseAttackFliesShootAndTheOthersStrike) {
    const ActorInfoManager& actors = *ActorInfoManager::GetInstance();
    std::map<std::string, std::pair<bool, std::string>> kinds;  // skeleton -> shoots, row
    auto add = [&](const std::string& image, const td::IdList& skills, const std::string& row) {
        for (const std::optional<int>& id : skills) {
            const std::optional<SkillInfo> skill =
                id ? SkillInfoManager::GetInstance()->GetInfo(*id) : std::nullopt;
            if (skill && skill->type == td::SkillType::Normal) {
                const bool shoots = skill->track_effect.value_or(0) != 0;
                auto [at, fresh] = kinds.emplace(image, std::pair{shoots, row});
                EXPECT_TRUE(fresh || at->second.first == shoots)
                    << row << " and " << at->second.second << " share " << image
                    << " but not the kind of attack";
                return;
            }
        }
    };
    for (const auto& [id, hero] : actors.GetHeroInfos()) {
        add(hero.image, hero.skill, "hero " + std::to_string(id));
    }
    for (const auto& [id, monster] : actors.GetMonsterInfos()) {
        add(monster.image, monster.skill, "monster " + std::to_string(id));
    }
    for (const auto& [id, soldier] : actors.GetSoldierInfos()) {
        add(soldier.image, soldier.skill, "role " + std::to_string(id));
    }
    int shooters = 0;
    for (const auto& [image, kind] : kinds) {
        SCOPED_TRACE(kind.second + ": " + image);
        auto data = engine::SkeletonCache::getInstance().load(image).data;
        ASSERT_NE(data, nullptr);
        const engine::SkeletonAnimation* attack = data->findAnimation("attack");
        ASSERT_NE(attack, nullptr);
        auto count = [&](const char* name) {
            return std::count_if(attack->events.begin(), attack->events.end(),
                                 [&](const engine::EventKey& e) { return e.name == name; });
        };
        EXPECT_EQ(count("shoot"), kind.first ? 1 : 0);
        EXPECT_EQ(count("hit"), kind.first ? 0 : 1);
        shooters += kind.first ? 1 : 0;
    }
    EXPECT_GT(shooters, 0);
    EXPECT_LT(shooters, int(kinds.size()));
}

TEST_F(NamedAssetsTest, EverySkeletonAndParticleTheCodeNamesLoads) {
    std::set<std::string> folders;  // the skeleton folders: those res/spine ships
    for (const auto& entry :
         fs::directory_iterator(testsupport::sourceDir() / "res" / engine::SkeletonCache::kFolder)) {
        if (entry.is_directory()) {
            folders.insert(entry.path().filename().string() + "/");
        }
    }
    std::set<std::string> sheets(config::common_res.frames.begin(), config::common_res.frames.end());
    int skeletons = 0;
    int particles = 0;
    for (const auto& [literal, file] : codeLiterals()) {
        const std::size_t slash = literal.find('/');
        // A folder ("renwu/bianse/") is where skeletons are, not one.
        const bool plain =
            literal.find_first_of(" .%{}") == std::string::npos && !literal.ends_with("/");
        if (plain && slash != std::string::npos && slash + 1 < literal.size() &&
            folders.count(literal.substr(0, slash + 1))) {
            expectSkeleton(literal, file);
            ++skeletons;
        } else if (literal.size() > 6 && literal.ends_with(".plist") && !sheets.count(literal)) {
            SCOPED_TRACE(file + ": particle " + literal);
            engine::ParticleCache::Entry entry = engine::ParticleCache::getInstance().load(literal);
            ASSERT_NE(entry.description, nullptr);
            ASSERT_NE(entry.texture, nullptr);
            EXPECT_FALSE(entry.texture->isPlaceholder());
            ++particles;
        }
    }
    EXPECT_GE(skeletons, 40);
    EXPECT_GE(particles, 1);
}

}  // namespace
