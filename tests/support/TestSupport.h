// Helpers shared by the test binaries: fixture paths and scratch folders.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

/// The source tree's root (where res/ and tests/ live).
std::filesystem::path sourceDir();
/// The build tree's root (where generated files such as res-gen/ live).
std::filesystem::path binaryDir();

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

}  // namespace testsupport
