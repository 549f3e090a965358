// Loading every shipped table with its manager (the text table first, as at start-up), against
// the floor of reading the same files' bytes, each with one sized read. "ratio" is the load's
// time over the floor's, measured in turn in the same run (aim: 3 or less). As at start-up,
// each timed load fills empty managers: before it, untimed, every manager is emptied by loading
// from a folder without tables (each Init first drops what it held).
#include "app/info/AchievementInfo.h"
#include "app/info/ActivityInfoManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/info/BuffInfoManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/GuildInfoManager.h"
#include "app/info/InfoManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/PokedexInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/info/TaskInfoManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/utils/LanguageManager.h"
#include "engine/platform/FileUtils.h"

#include "InTurn.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

void UseShippedData() {
    engine::FileUtils::getInstance().addSearchPath(std::string(TD_SOURCE_DIR) + "/res", true);
}

/// Every shipped table file the load reads: all but the tutorial battle's own tables, which
/// that battle reads when it starts.
std::vector<std::string> TablePaths() {
    std::vector<std::string> paths;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TD_SOURCE_DIR) + "/res/Config")) {
        if (entry.path().extension() == ".csv" &&
            !entry.path().filename().string().starts_with("guide_")) {
            paths.push_back(entry.path().string());
        }
    }
    return paths;
}

/// The floor: each file's bytes into memory with one read of its size.
std::size_t ReadFiles(const std::vector<std::string>& paths, std::string& buffer) {
    std::size_t bytes = 0;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            continue;
        }
        buffer.resize(static_cast<std::size_t>(info.st_size));
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        bytes += got > 0 ? static_cast<std::size_t>(got) : 0;
        ::close(fd);
        benchmark::DoNotOptimize(buffer.data());
    }
    return bytes;
}

/// Every manager reads its tables again; the name tables, which their manager reads on first
/// use only, are read the same way it reads them.
void LoadAll() {
    g_LM().Init();
    ActorInfoManager::GetInstance()->Init();
    SkillInfoManager::GetInstance()->Init();
    BuffInfoManager::GetInstance()->Init();
    StrongInfoManager::GetInstance()->Init();
    MissionInfoManager::GetInstance()->Init();
    ItemInfoManager::GetInstance()->Init();
    BaseInfoManager::GetInstance()->Init();
    WardenInfoManager::GetInstance()->Init();
    CommonInfoManager::GetInstance()->Init();
    GuildInfoManager::GetInstance()->Init();
    PokedexInfoManager::GetInstance()->Init();
    TaskInfoManager::GetInstance()->Init();
    ActivityInfoManager::GetInstance()->Init();
    AchievementInfo::GetInstance()->Init();
    int parts = 0;
    for (const char* file : {"Config/name_1.csv", "Config/name_2.csv"}) {
        info::ForEachRecord(file, [&](const info::Row& row) {
            benchmark::DoNotOptimize(row.Text("name"));
            parts += row.Whole("length").value_or(0);
        });
    }
    benchmark::DoNotOptimize(parts);
}

/// Empties every manager, as they are before start-up loads them.
void EmptyAll() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files.getSearchPaths();
    files.setSearchPaths({std::string(TD_SOURCE_DIR) + "/bench/no-such-folder"});
    LoadAll();
    files.setSearchPaths(paths);
}

void BM_ReadFilesOnly(benchmark::State& state) {
    const std::vector<std::string> paths = TablePaths();
    std::string buffer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadFiles(paths, buffer));
    }
    state.counters["tables"] = double(paths.size());
}
BENCHMARK(BM_ReadFilesOnly);

void BM_LoadAllManagers(benchmark::State& state) {
    UseShippedData();
    LoadAll();  // builds each manager once
    for (auto _ : state) {
        state.PauseTiming();
        EmptyAll();
        state.ResumeTiming();
        LoadAll();
    }
}
BENCHMARK(BM_LoadAllManagers);

/// Both in turn; the counter compares them under the same conditions.
void BM_LoadRatioToReadingBytes(benchmark::State& state) {
    UseShippedData();
    LoadAll();
    const std::vector<std::string> paths = TablePaths();
    std::string buffer;
    const InTurn times = timeInTurnPrepared(state, EmptyAll, LoadAll, [&] {
        benchmark::DoNotOptimize(ReadFiles(paths, buffer));
    });
    state.counters["load_us"] = times.first * 1e6;
    state.counters["read_us"] = times.second * 1e6;
    state.counters["ratio"] = times.ratio();
}
BENCHMARK(BM_LoadRatioToReadingBytes)->Apply(Steady);

}  // namespace

BENCHMARK_MAIN();
