/*
 * Locates the source and build trees, runs a step loop against the clock, and gives tests scratch
 * folders and a temporary resource order. The last two work by scope: the constructor makes the
 * change and the destructor undoes it. The resource guard builds on sourceDir(), so an environment
 * override moves it too.
 */
#include "support/TestSupport.h"

#include "engine/platform/FileUtils.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>
#include <thread>

namespace testsupport {

std::filesystem::path sourceDir() {
    if (const char* env = std::getenv("TD_SOURCE_DIR")) {
        return env;
    }
    return TD_SOURCE_DIR;
}

std::filesystem::path binaryDir() {
    return TD_BINARY_DIR;
}

bool stepUntil(const std::function<void()>& step, const std::function<bool()>& done,
               double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Asked before the clock, so a condition that already holds takes no step, and one met by a
    // late last step still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("td-test-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
        std::error_code ec;
        // False for a name that already exists, so a leftover folder is not adopted and the next
        // name is tried.
        if (std::filesystem::create_directory(candidate, ec)) {
            m_path = candidate;
            break;
        }
    }
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& text) const {
    auto p = m_path / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
    return p;
}

ShippedResourcesFirst::ShippedResourcesFirst()
    : m_before(engine::FileUtils::getInstance().getSearchPaths()) {
    engine::FileUtils::getInstance().addSearchPath((sourceDir() / "res").string(), true);
}

ShippedResourcesFirst::~ShippedResourcesFirst() {
    // Replaces the whole list, so paths added meanwhile go too; nested guards must end in reverse
    // order.
    engine::FileUtils::getInstance().setSearchPaths(m_before);
}

}  // namespace testsupport
