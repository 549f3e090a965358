// What is tested: every skeleton, particle file, picture and sound the game asks for by name
// ships and loads: the skeletons the tables name (heroes, monsters, soldiers, towers and
// barracks) and the skeletons and particle files named in the game's code; every picture named
// by a table cell ("UI/..."), a layout, a literal of the code or an entry of the effect tables
// (skeletons, images, frames of the sheets every battle loads, frame sheets); every sound id of the
// sound table as a file, and a row for every sound id that a table, an effect entry or the code
// names; and a unit whose normal attack flies (has a track effect) looses a shot in its skeleton's
// attack, any other strikes a blow. A failure names the picture or sound and who names it.
// Setup: the unit tables loaded from res/Config; the code's names collected from the string
// literals of src/: a path below a skeleton folder, or a ".plist" file that is not one of the
// sprite-frame sheets the loading scene preloads. A name ending in "_0" is a prefix the code
// completes with a number, so its first one must ship.
#include "app/config/EffectConfig.h"
#include "app/config/SoundConfig.h"
#include "app/config/common_res.h"
#include "app/config/hero_sound_config.h"
#include "app/config/sound_preload_ui.h"
#include "app/effect/EffectManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/CSVLoader.h"
#include "engine/particle/ParticleCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/skeleton/SkeletonData.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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

    /// Every text file below `folder` (of the source tree) with `extension`, with its text.
    static std::map<std::string, std::string> texts(const fs::path& folder,
                                                    const std::string& extension) {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() == extension) {
                std::ifstream in(entry.path(), std::ios::binary);
                found.emplace(fs::relative(entry.path(), testsupport::sourceDir()).string(),
                              std::string(std::istreambuf_iterator<char>(in), {}));
            }
        }
        return found;
    }

    /// The entries of both effect tables, by id.
    static EffectConfig::Table effectEntries() {
        EffectConfig::Table all;
        for (const char* file : {EffectConfig::kFile, EffectConfig::kFile2}) {
            std::ifstream in(testsupport::sourceDir() / "res" / file, std::ios::binary);
            std::vector<std::string> errors;
            EffectConfig::Table one =
                EffectConfig::Read(std::string(std::istreambuf_iterator<char>(in), {}), file,
                                   file == std::string(EffectConfig::kFile2), errors);
            all.insert(one.begin(), one.end());
        }
        return all;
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

namespace {

/// The picture `name` (a path below res/, or "#frame" of a sheet every battle loads) ships.
void expectPicture(const std::string& name, const std::string& owner) {
    if (name.starts_with("#")) {
        EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name), nullptr)
            << "the frame " << name << " that " << owner << " names is in no sheet every battle "
            << "loads (add it to a sheet of tools/ui-skin-gen/skins.txt)";
        return;
    }
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(name))
        << "the picture " << name << " that " << owner << " names does not ship (add a stand-in "
        << "to tools/ui-skin-gen/skins.txt)";
}

class NamedPicturesAndSoundsTest : public NamedAssetsTest {
protected:
    static void SetUpTestSuite() {
        NamedAssetsTest::SetUpTestSuite();
        for (std::string_view sheet : config::common_res.frames) {
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string(sheet));
        }
    }
};

TEST_F(NamedPicturesAndSoundsTest, EveryPictureOfTheTablesLayoutsCodeAndEffectsShips) {
    int named = 0;
    // Table cells that name a picture: a path below UI/, without its extension.
    for (const auto& [file, text] : texts(testsupport::sourceDir() / "res" / "Config", ".csv")) {
        std::vector<std::string> columns;
        std::istringstream lines(text);
        std::string line;
        for (int row = 0; std::getline(lines, line); ++row) {
            std::vector<std::string> cells;
            std::istringstream split(line);
            for (std::string cell; std::getline(split, cell, ',');) {
                cells.push_back(cell);
            }
            if (row == 0) {
                columns = cells;
                continue;
            }
            for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) {
                if (cells[c].starts_with("UI/")) {
                    expectPicture(cells[c] + ".png",
                                  file + " (" + columns[c] + " of row " + cells[0] + ")");
                    ++named;
                }
            }
        }
    }
    // Layouts: every text that names a picture file.
    for (const auto& [file, text] : texts(testsupport::sourceDir() / "res" / "layouts", ".json")) {
        std::function<void(const nlohmann::json&)> walk =
            [&, &layout = file](const nlohmann::json& node) {
                if (node.is_string()) {
                    const std::string value = node.get<std::string>();
                    if (value.ends_with(".png") || value.ends_with(".jpg")) {
                        expectPicture(value, layout);
                        ++named;
                    }
                }
                for (const auto& child : node.is_structured() ? node : nlohmann::json::array()) {
                    walk(child);
                }
            };
        walk(nlohmann::json::parse(text, nullptr, false));
    }
    // The code: literals of a picture below a folder (a "%" or brace marks a pattern the code
    // completes, which names no file of its own; "screen.png" is written, not read).
    for (const auto& [literal, file] : codeLiterals()) {
        if (literal.ends_with(".png") && literal.find('/') != std::string::npos &&
            literal.find_first_of(" %{}<>") == std::string::npos) {
            expectPicture(literal, file);
            ++named;
        }
    }
    // The effect tables: skeletons, images, frame sheets and frames.
    for (const auto& [id, entry] : effectEntries()) {
        for (const EffectManager::EffectRes::Resource& resource :
             EffectManager::GetEffectRes(id).resources) {
            const std::string owner = "effect " + std::to_string(id);
            if (resource.file.empty()) {
                continue;
            }
            if (resource.type == td::EffectType::Image) {
                expectPicture(
                    resource.file.starts_with("#") ? resource.file : resource.file + ".png", owner);
                ++named;
            } else if (resource.type == td::EffectType::Skeleton) {
                expectSkeleton(resource.file, owner);
                ++named;
            } else if (resource.type == td::EffectType::Frames) {
                EXPECT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
                    resource.file + ".plist"))
                    << "the frame sheet " << resource.file << ".plist that " << owner
                    << " names does not ship";
                ++named;
            }
        }
    }
    EXPECT_GE(named, 200);
}

TEST_F(NamedPicturesAndSoundsTest, EverySoundOfTheTableShipsAndEveryNamedSoundHasARow) {
    const std::vector<int> table = GetSoundIds();
    ASSERT_GE(table.size(), 100u);
    for (int id : table) {
        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(*GetSoundFile(id)))
            << "sound " << id << " (" << *GetSoundFile(id) << ") of the sound table does not "
            << "ship (add its id to tools/sound-gen/sounds.txt)";
    }
    std::map<int, std::string> named;  // sound id -> who names it
    auto name = [&](std::optional<int> id, const std::string& owner) {
        if (id && *id != 0) {
            named.emplace(*id, owner);
        }
    };
    const ActorInfoManager& actors = *ActorInfoManager::GetInstance();
    for (const auto& [id, hero] : actors.GetHeroInfos()) {
        name(hero.normal_sound, "hero " + std::to_string(id));
        if (const HeroSoundConfig* voices = GetHeroSoundConfig(id)) {
            for (const auto* list : {&voices->move, &voices->magic, &voices->dead}) {
                for (int voice : *list) {
                    name(voice, "the voices of hero " + std::to_string(id));
                }
            }
        }
    }
    for (const auto& [id, monster] : actors.GetMonsterInfos()) {
        name(monster.normal_sound, "monster " + std::to_string(id));
    }
    for (const auto& [id, soldier] : actors.GetSoldierInfos()) {
        name(soldier.normal_sound, "role " + std::to_string(id));
    }
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/skill.csv")) {
        const int id = static_cast<int>(row["id"].asInt());
        if (std::optional<SkillInfo> skill = SkillInfoManager::GetInstance()->GetInfo(id)) {
            for (const std::optional<int>& sound : skill->sounds) {
                name(sound, "skill " + std::to_string(id));
            }
        }
    }
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/mission.csv")) {
        name(int(row["bgm"].asInt()), "the music of mission " + std::to_string(row["id"].asInt()));
    }
    for (const auto& [id, entry] : effectEntries()) {
        for (int sound : EffectManager::GetEffectRes(id).sounds) {
            name(sound, "effect " + std::to_string(id));
        }
    }
    for (int sound : config::common_res.sound) {
        name(sound, "common_res");
    }
    for (td::SceneType scene : {td::SceneType(1), td::SceneType(2), td::SceneType(3)}) {
        for (int sound : GetScenePreloadSounds(scene)) {
            name(sound, "sound_preload_ui");
        }
    }
    // The code's own sound constants ("kFallSound = 709").
    const std::regex constant(R"(k\w*Sound\w*\s*=\s*(\d+))");
    for (const auto& [file, text] : texts(testsupport::sourceDir() / "src", ".cpp")) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), constant);
             it != std::sregex_iterator(); ++it) {
            name(std::stoi((*it)[1]), file);
        }
    }
    for (const auto& [id, owner] : named) {
        EXPECT_TRUE(GetSoundFile(id))
            << "sound " << id << " that " << owner << " names has no row in the sound table";
    }
    EXPECT_GE(named.size(), 50u);
}

}  // namespace
