// The hot update's own toolbox (the table Launcher): its names and settings, the file
// operations of the update folder, the digests of the file list and the list's reading, and the
// commit that puts a finished update in force so that a stop at any moment leaves either the
// old or the new set of files. It uses nothing of the game but the start-up settings, so it can
// run before everything else.
#pragma once

#include "engine/base/Value.h"
#include "engine/core/Node.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What an update request asks for.
enum class RequestType {
    LAUNCHER = 0,  ///< defined, never requested
    FLIST = 1,     ///< the file list
    RES = 2,       ///< one listed file
    FLIST_SIG = 3  ///< the file list's detached signature
};

/// The result of an update run.
enum class UpdateRetType {
    SUCCESSED = 0,
    NETWORK_ERROR = 1,
    MD5_ERROR = 2,
    OTHER_ERROR = 3,
};

/// One file of an update list.
struct UpdateFileInfo {
    std::string name;                 ///< relative to the server's base URL and the update folder
    std::optional<std::string> code;  ///< the digest by the rule of Launcher::fileDataMd5
    double size = 0;                  ///< bytes, for the progress only
};

/// The update file list "flist.upd".
struct UpdateFileList {
    engine::Value version;     ///< number or text; lists are the same version when equal
    engine::Value appVersion;  ///< the build the list was made for; not read
    std::vector<std::string> dirPaths;
    std::vector<UpdateFileInfo> fileInfoList;

    /// The list as its data file: "return {...}".
    std::string Write() const;
};

namespace Launcher {

inline constexpr const char* fListName = "flist.upd";
inline constexpr const char* updateFilePostfix = ".upd";
/// The detached signature of the list on the server: the raw signature bytes.
inline constexpr const char* signaturePostfix = ".sig";
/// The record of a commit under way in the update folder (see commitUpdate).
inline constexpr const char* commitJournalName = "flist.upd.commit";
inline constexpr const char* libDir = "lib/";
inline constexpr const char* lcherZipName = "launcher.zip";

/// The platform's target codes.
enum class TargetPlatform {
    Windows = 0,
    Linux = 1,
    Mac = 2,
    Android = 3,
    IPhone = 4,
    IPad = 5,
    Blackberry = 6,
    NaCl = 7,
    Emscripten = 8,
    Tizen = 9,
    WinRT = 10,
    WP8 = 11,
};
TargetPlatform targetPlatform();
/// "windows", "mac", "android", "ios", "winrt", "wp8" or "unknown" (Linux among them).
std::string platform();
/// "iphone", "ipad" or "unknown".
std::string model();
/// The window's size and centre, in design pixels.
struct ScreenInfo {
    float width = 0, height = 0, cx = 0, cy = 0;
};
ScreenInfo screen();

/// The update server's base URL (a setting); a list name is appended to it.
std::string server();
/// The platform's writable folder, ending in "/".
std::string writablePath();
/// The update folder: writablePath() + "upd/".
std::string updatePath();

/// Each byte of `s` as two uppercase hexadecimal digits, in order.
std::string hex(std::string_view s);
/// Whether the file exists; a relative path is looked up along the game's search order.
bool fileExists(const std::string& path);
/// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);
/// Opens with `mode` ("w+b": create or truncate; "ab": append), writes, closes; false when the
/// file cannot be opened or written.
bool writefile(const std::string& path, std::string_view content, const std::string& mode = "w+b");
/// A folder with everything in it, or a file; a missing path is no error.
void removePath(const std::string& path);
/// Creates the folder (one level) when it is missing; true when it exists afterwards.
bool mkDir(const std::string& path);
/// The list of a list file; nothing when it is missing, cannot be read or is no valid list.
std::optional<UpdateFileList> doFile(const std::string& path);
/// MD5 over hex(data), as 32 lowercase hexadecimal digits (engine::Md5); nothing for no data.
std::optional<std::string> fileDataMd5(const std::optional<std::string>& data);
std::optional<std::string> fileMd5(const std::string& path);
/// True when `code` is absent or equals the digest of `data`.
bool checkFileDataWithMd5(const std::string& data, const std::optional<std::string>& code);
/// False when the file cannot be read, else checkFileDataWithMd5 of its content.
bool checkFileWithMd5(const std::string& path, const std::optional<std::string>& code);
/// The application's build version code from the phone bridge; 1 without one.
int getAppVersionCode();
/// Replaces the running scene by `scene`, or starts with it when none runs.
void runWithScene(const engine::Ptr<engine::Scene>& scene);

/// Reads a list from its text. Refused (nothing, with a log line naming the entry): a text that
/// is not one record, a file or folder name that could leave the update folder (empty, absolute,
/// "." or ".." parts, empty parts, a backslash, a colon, control characters), a file that is not
/// a data or resource file of the game (by its ending; never code, never an update's own
/// ".upd" or ".sig" file), a file without a digest of 32 hexadecimal digits, and a size that is
/// not a number from 0.
std::optional<UpdateFileList> parseFileList(std::string_view text);
/// Whether `name` (already accepted by parseFileList) stays inside `root` on disk: no folder on
/// its way, and not the file itself, is a symbolic link.
bool staysInside(const std::filesystem::path& root, const std::string& name);

/// A finished update, as the commit puts it in force.
struct UpdateCommit {
    std::string listBytes;                  ///< the new list, verified
    std::vector<std::string> waitingFiles;  ///< names of verified waiting files ("a.png.upd")
    std::vector<std::string> removeFiles;   ///< names the new list no longer holds
};
/// Records `commit` in the update folder `root` (one atomic write), then applies it: the list
/// in force, the waiting files moved into place, the old files removed, the downloaded list and
/// the record removed. A stop at any point is finished by finishInterruptedCommit, so the folder
/// holds the old set (stop before the record) or the new one. False when the record cannot be
/// written or the new list cannot be read back; the files in force are then unchanged.
bool commitUpdate(const std::filesystem::path& root, const UpdateCommit& commit);
/// The first step of commitUpdate alone: the record, written in one atomic step.
bool recordCommit(const std::filesystem::path& root, const UpdateCommit& commit);
/// Finishes a commit that a stop broke off (called at start-up, before any file is read, and
/// before every update run). Does nothing when there is none.
void finishInterruptedCommit(const std::filesystem::path& root);

}  // namespace Launcher
