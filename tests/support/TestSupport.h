// Helpers shared by the test binaries: fixture paths and scratch folders.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

/// The source tree's root (where res/ and tests/ live).
std::filesystem::path sourceDir();
/// The build tree's root (where generated files such as res-gen/ live).
std::filesystem::path binaryDir();

/// Calls `step` (one frame, with a short sleep between frames) until `done` holds, for at most
/// `seconds` of real time: for tests that wait on a real server. False on time-out.
bool stepUntil(const std::function<void()>& step, const std::function<bool()>& done,
               double seconds = 5);

/// A fresh, empty folder removed again when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    /// Writes `text` to the file `name` below the folder and returns its full path.
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path m_path;
};

/// Puts the shipped resources (res/ of the source tree) first in the search paths while it lives,
/// then gives back the paths as they were: a suite that reads the shipped tables must not hide
/// the fixture tables of the suites that run after it in the same process.
class ShippedResourcesFirst {
public:
    ShippedResourcesFirst();
    ~ShippedResourcesFirst();
    ShippedResourcesFirst(const ShippedResourcesFirst&) = delete;
    ShippedResourcesFirst& operator=(const ShippedResourcesFirst&) = delete;

private:
    std::vector<std::string> m_before;
};

}  // namespace testsupport
