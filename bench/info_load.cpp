// Loading every shipped unit, skill, buff and growth table with its manager (text table first,
// as at start-up), against the floor of only reading the same files into memory.
#include "app/info/ActorInfoManager.h"
#include "app/info/BuffInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/LanguageManager.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

const char* const kTables[] = {
    "Config/strings.csv",     "Config/hero.csv",          "Config/monster.csv",
    "Config/role_detail.csv", "Config/camp.csv",          "Config/tower.csv",
    "Config/skill.csv",       "Config/skill_soldier.csv", "Config/skill_hero.csv",
    "Config/buff_type.csv",   "Config/buff.csv",          "Config/role.csv",
    "Config/weapon.csv",      "Config/gem.csv",
};

void UseShippedData() {
    engine::FileUtils::getInstance().addSearchPath(std::string(TD_SOURCE_DIR) + "/res", true);
}

void BM_ReadFilesOnly(benchmark::State& state) {
    UseShippedData();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const char* name : kTables) {
            std::ifstream in(engine::FileUtils::getInstance().fullPathForFilename(name),
                             std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadFilesOnly);

void BM_LoadAllManagers(benchmark::State& state) {
    UseShippedData();
    // The first use builds each manager; every iteration then reads all tables again.
    ActorInfoManager& actors = *ActorInfoManager::GetInstance();
    SkillInfoManager& skills = *SkillInfoManager::GetInstance();
    BuffInfoManager& buffs = *BuffInfoManager::GetInstance();
    StrongInfoManager& strong = *StrongInfoManager::GetInstance();
    for (auto _ : state) {
        g_LM().Init();
        actors.Init();
        skills.Init();
        buffs.Init();
        strong.Init();
        benchmark::DoNotOptimize(actors.GetAllRoleCnt());
    }
}
BENCHMARK(BM_LoadAllManagers);

}  // namespace

BENCHMARK_MAIN();
