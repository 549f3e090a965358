/*
 * Reads, checks and applies the file lists of a resource update, and holds the small file, digest
 * and platform helpers that work relies on. parseFileList turns list text into an UpdateFileList
 * and refuses the whole text at the first bad entry; Write produces the same form again. A commit
 * is first recorded in a journal under the update root, then applyCommit puts the new list in
 * force, moves the waiting files over the old ones and removes the unwanted ones. If the process
 * stops after the record is written, finishInterruptedCommit finds it and repeats those steps, so
 * each step must stay repeatable.
 */
#include "app/utils/UpdateUtil.h"

#include "app/AppConfig.h"
#include "app/utils/TableLiteral.h"
#include "engine/core/Director.h"
#include "engine/crypto/Md5.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

// Builds a table with the keys that parseFileList reads and puts "return " before it, the form
// that toTableFromDataFile takes. A key renamed here must be renamed there too.
std::string UpdateFileList::Write() const {
    engine::Value record = engine::Value::table();
    record.set("version", version);
    record.set("appVersion", appVersion);
    engine::Value dirs = engine::Value::table();
    for (const std::string& dir : dirPaths) {
        engine::Value entry = engine::Value::table();
        entry.set("name", dir);
        dirs.push(std::move(entry));
    }
    record.set("dirPaths", std::move(dirs));
    engine::Value files = engine::Value::table();
    for (const UpdateFileInfo& file : fileInfoList) {
        engine::Value entry = engine::Value::table();
        entry.set("name", file.name);
        // The key is left out altogether when there is no digest, rather than written as an empty
        // string.
        if (file.code) {
            entry.set("code", *file.code);
        }
        entry.set("size", file.size);
        files.push(std::move(entry));
    }
    record.set("fileInfoList", std::move(files));
    return "return " + td::toString(record) + "\n";
}

namespace Launcher {

namespace {

/// The endings of the game's data and resource files: the only files an update may replace.
constexpr std::array<std::string_view, 21> kDataEndings = {
    ".json", ".atlas", ".png", ".jpg", ".jpeg", ".webp", ".csv", ".plist", ".proto", ".pb",  ".tmx",
    ".tsx",  ".fnt",   ".ttf", ".ttc", ".txt",  ".mp3",  ".ogg", ".wav",   ".mp4",   ".skel"};

// Compares without regard to ASCII case, but only `text` is lowered: `end` must be given in lower
// case. "A.PNG" ends with ".png", while nothing ends with ".PNG".
bool endsWith(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) {
        return false;
    }
    std::string_view tail = text.substr(text.size() - end.size());
    return std::equal(tail.begin(), tail.end(), end.begin(), end.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
    });
}

/// A relative name made only of plain parts: nothing that an OS could read as a root, a drive,
/// a parent or another separator.
bool isPlainRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    for (char c : name) {
        // The cast matters where char is signed: without it the bytes of a UTF-8 name from 0x80 up
        // would be negative and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\' || c == ':') {
            return false;
        }
    }
    std::size_t start = 0;
    // Walks the parts between slashes. "img/a.png" gives "img" (0 to 3), then "a.png" (4 to 9),
    // and start = 10 ends the loop. "a//b" gives an empty part and is refused, as is "a/../b".
    while (start <= name.size()) {
        std::size_t end = std::min(name.find('/', start), name.size());
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Only the ending counts, and in either case: "ui/A.PNG" passes, "a.png.exe" does not.
bool isDataFileName(std::string_view name) {
    return std::any_of(kDataEndings.begin(), kDataEndings.end(),
                       [&](std::string_view end) { return endsWith(name, end); });
}

// Exactly 32 hexadecimal digits in either case, the length of an MD5 written as text.
bool isDigest(const std::string& code) {
    return code.size() == 32 && std::all_of(code.begin(), code.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

/// Writes `content` to `path` through a temporary file renamed into place, so the path holds
/// either its old content or all of the new one.
bool writeAtomically(const fs::path& path, std::string_view content) {
    // The temporary file lies beside the target, hence on the same file system, which a rename in
    // one step needs.
    const fs::path temporary = path.string() + ".tmp";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(temporary.c_str(), "wb"),
                                                         std::fclose);
    if (!file) {
        return false;
    }
    // The data is forced to disk before the rename. Otherwise a power loss could leave the final
    // name pointing at a file whose content never arrived.
    bool ok = std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
              std::fflush(file.get()) == 0 && ::fsync(fileno(file.get())) == 0;
    // fclose stands first so that it runs even after a failed write; its own failure counts too,
    // since it can report a late write error. release() keeps the unique_ptr from closing the file
    // a second time.
    ok = std::fclose(file.release()) == 0 && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temporary, path, ec);
    }
    if (!ok || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

// Reads what writeCommitRecord wrote. It is all or nothing: a missing list text or a single bad
// name gives nullopt, so a damaged record is never applied in part.
std::optional<UpdateCommit> readCommitRecord(const std::string& text) {
    std::optional<engine::Value> record = td::toTableFromDataFile(text);
    if (!record || !record->get("list").isString()) {
        return std::nullopt;
    }
    UpdateCommit commit;
    commit.listBytes = record->get("list").asString();
    for (auto [key, names] :
         {std::pair{"waiting", &commit.waitingFiles}, std::pair{"remove", &commit.removeFiles}}) {
        const engine::Value& list = record->get(key);
        // Lists in a Value count from 1, so the last index is length() itself.
        for (std::int64_t i = 1; i <= list.length(); ++i) {
            const engine::Value& name = list.get(i);
            // The names are checked again here because they come from a file on disk and
            // applyCommit will rename and delete by them.
            if (!name.isString() || !isPlainRelativeName(name.asString())) {
                return std::nullopt;
            }
            names->push_back(name.asString());
        }
    }
    return commit;
}

std::string writeCommitRecord(const UpdateCommit& commit) {
    engine::Value record = engine::Value::table();
    record.set("list", commit.listBytes);
    for (auto [key, names] :
         {std::pair{"waiting", &commit.waitingFiles}, std::pair{"remove", &commit.removeFiles}}) {
        engine::Value list = engine::Value::table();
        for (const std::string& name : *names) {
            list.push(name);
        }
        record.set(key, std::move(list));
    }
    return "return " + td::toString(record) + "\n";
}

/// The steps after the record: each can be done again, so a stop anywhere is finished by
/// doing them all once more.
bool applyCommit(const fs::path& root, const UpdateCommit& commit) {
    const fs::path listPath = root / fListName;
    // The list goes first and is read back from disk through the full check of parseFileList. If
    // it cannot be written or is refused, the function returns before a resource file has been
    // moved or removed.
    if (!writeAtomically(listPath, commit.listBytes) || !doFile(listPath.string())) {
        engine::log::error("update: the new file list cannot be put in force");
        return false;
    }
    std::error_code ec;
    const std::string postfix = updateFilePostfix;
    for (const std::string& waiting : commit.waitingFiles) {
        // A name without the postfix has no target to derive, and one that leads through a link
        // could touch files outside the root; both are skipped and the rest goes on.
        if (!endsWith(waiting, postfix) || !staysInside(root, waiting)) {
            continue;
        }
        const fs::path from = root / waiting;
        // Cutting the postfix gives the name in force: "ui/a.png" followed by the postfix becomes
        // "ui/a.png".
        const fs::path to = root / waiting.substr(0, waiting.size() - postfix.size());
        // A waiting file that is gone was already moved by an earlier, interrupted pass, so its
        // absence is no error. This is what makes the step repeatable.
        if (fs::exists(fs::symlink_status(from, ec))) {
            fs::rename(from, to, ec);  // replaces the file in force in one step
            if (ec) {
                engine::log::error("update: cannot put {} in place: {}", to.string(), ec.message());
            }
        }
    }
    for (const std::string& name : commit.removeFiles) {
        if (staysInside(root, name)) {
            // Removing a file that no longer exists is not an error for fs::remove, so this step
            // can be repeated as well.
            fs::remove(root / name, ec);
        }
    }
    // The waiting copy of the list is not needed: the list in force was written from the bytes in
    // the commit.
    fs::remove(root / (std::string(fListName) + updateFilePostfix), ec);
    return true;
}

}  // namespace

TargetPlatform targetPlatform() {
#if defined(_WIN32)
    return TargetPlatform::Windows;
#elif defined(__ANDROID__)
    return TargetPlatform::Android;
#elif defined(__APPLE__)
    return TargetPlatform::Mac;
#else
    return TargetPlatform::Linux;
#endif
}

// Linux has no case here and so reports "unknown".
std::string platform() {
    switch (targetPlatform()) {
        case TargetPlatform::Windows:
            return "windows";
        case TargetPlatform::Mac:
            return "mac";
        case TargetPlatform::Android:
            return "android";
        case TargetPlatform::IPhone:
        case TargetPlatform::IPad:
            return "ios";
        case TargetPlatform::WinRT:
            return "winrt";
        case TargetPlatform::WP8:
            return "wp8";
        default:
            return "unknown";
    }
}

std::string model() {
    switch (targetPlatform()) {
        case TargetPlatform::IPhone:
            return "iphone";
        case TargetPlatform::IPad:
            return "ipad";
        default:
            return "unknown";
    }
}

// The window size followed by its centre: 960 by 640 gives 960, 640, 480, 320.
ScreenInfo screen() {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    return {size.width, size.height, size.width / 2, size.height / 2};
}

std::string server() {
    return config::GetSettings().updateServerUrl;
}

std::string writablePath() {
    return engine::FileUtils::getInstance().getWritablePath();
}

// No separator is added, so writablePath() must end in one.
std::string updatePath() {
    return writablePath() + "upd/";
}

// Two upper-case digits for each byte, high half first: "Az" becomes "417A". fileDataMd5 hashes
// this text, so a change of case or order would change every digest.
std::string hex(std::string_view s) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() * 2);
    for (char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0f];
    }
    return out;
}

bool fileExists(const std::string& path) {
    return engine::FileUtils::getInstance().isFileExist(path);
}

// The path is resolved by FileUtils first. An empty file gives an empty string; nullopt means that
// the file was not found, opened or read to its end.
std::optional<std::string> readFile(const std::string& path) {
    const std::string full = engine::FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(full.c_str(), "rb"),
                                                         std::fclose);
    if (!file) {
        return std::nullopt;
    }
    std::string content;
    char buffer[64 * 1024];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        content.append(buffer, n);
    }
    // fread returns 0 both at the end and on an error. Only this check tells them apart and keeps
    // a truncated content from passing as the whole file.
    if (std::ferror(file.get())) {
        return std::nullopt;
    }
    return content;
}

// Writes straight to `path`, so a failure can leave a partial file there; writeAtomically is the
// one that keeps the old content. `mode` goes to fopen as it is and decides between replacing and
// appending.
bool writefile(const std::string& path, std::string_view content, const std::string& mode) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), mode.c_str()),
                                                         std::fclose);
    if (!file) {
        return false;
    }
    const bool written =
        std::fwrite(content.data(), 1, content.size(), file.get()) == content.size();
    // The file is closed before `written` is looked at, so it is closed on failure too.
    return std::fclose(file.release()) == 0 && written;
}

void removePath(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);  // a link is removed itself, never what it points at
}

// Creates one level only, so the parent must exist. The answer comes from looking again at the
// end: a folder that was already there gives true, a plain file of that name false.
bool mkDir(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        fs::create_directory(path, ec);
    }
    return fs::is_directory(path, ec);
}

std::optional<UpdateFileList> doFile(const std::string& path) {
    std::optional<std::string> text = readFile(path);
    if (!text) {
        return std::nullopt;
    }
    return parseFileList(*text);
}

// The digest is taken over the upper-case hex text of the data, not over its raw bytes: for the
// single byte "A" it is the MD5 of "41". The codes in a file list must be made the same way to
// match.
std::optional<std::string> fileDataMd5(const std::optional<std::string>& data) {
    if (!data) {
        return std::nullopt;
    }
    return engine::Md5::ofBytes(hex(*data));
}

std::optional<std::string> fileMd5(const std::string& path) {
    return fileDataMd5(readFile(path));
}

// Without a code there is nothing to compare and the data passes. checkFileWithMd5 still fails
// then if the file cannot be read.
bool checkFileDataWithMd5(const std::string& data, const std::optional<std::string>& code) {
    return !code || fileDataMd5(data) == *code;
}

bool checkFileWithMd5(const std::string& path, const std::optional<std::string>& code) {
    std::optional<std::string> data = readFile(path);
    return data && checkFileDataWithMd5(*data, code);
}

int getAppVersionCode() {
    return 1;  // no phone bridge on this platform
}

// The director is started with the first scene; once one is running, the new scene replaces it.
void runWithScene(const engine::Ptr<engine::Scene>& scene) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

std::optional<UpdateFileList> parseFileList(std::string_view text) {
    std::optional<engine::Value> record = td::toTableFromDataFile(text);
    if (!record) {
        return std::nullopt;
    }
    auto refuse = [](std::string_view why, std::string_view name) {
        engine::log::warn("update: the file list is refused: {} \"{}\"", why, name);
        return std::nullopt;
    };
    UpdateFileList list;
    list.version = record->get("version");
    list.appVersion = record->get("appVersion");
    const engine::Value& dirs = record->get("dirPaths");
    const engine::Value& files = record->get("fileInfoList");
    // A missing list is allowed and counts as empty; a value of another kind refuses the text.
    if ((!dirs.isNil() && !dirs.isTable()) || (!files.isNil() && !files.isTable())) {
        return refuse("dirPaths and fileInfoList must be lists", "");
    }
    for (std::int64_t i = 1; i <= dirs.length(); ++i) {
        const engine::Value& name = dirs.get(i).get("name");
        if (!name.isString() || !isPlainRelativeName(name.asString())) {
            return refuse("a folder name that could leave the update folder", name.asString());
        }
        list.dirPaths.push_back(name.asString());
    }
    for (std::int64_t i = 1; i <= files.length(); ++i) {
        const engine::Value& entry = files.get(i);
        const std::string& name = entry.get("name").asString();
        if (!entry.get("name").isString() || !isPlainRelativeName(name)) {
            return refuse("a file name that could leave the update folder", name);
        }
        // Keeps an update to data and resources: a name with any other ending refuses the whole
        // list, not just that entry.
        if (!isDataFileName(name)) {
            return refuse("a file that is not a data or resource file", name);
        }
        const engine::Value& code = entry.get("code");
        if (!code.isString() || !isDigest(code.asString())) {
            return refuse("a file without a digest", name);
        }
        const engine::Value& size = entry.get("size");
        // Written as !(x >= 0) rather than x < 0 so that NaN is refused too. A missing size is
        // allowed and becomes 0 below.
        if (!size.isNil() && (!size.isNumber() || !(size.asNumber() >= 0))) {
            return refuse("a file size that is not a number from 0", name);
        }
        list.fileInfoList.push_back({name, code.asString(), size.asNumber(0)});
    }
    return list;
}

// Checks every step of the path below `root`, for "a/b.png" first root/a and then root/a/b.png.
// symlink_status looks at the link itself instead of following it. A part that does not exist yet
// passes, and `root` itself is not checked.
bool staysInside(const fs::path& root, const std::string& name) {
    std::error_code ec;
    fs::path at = root;
    for (const fs::path& part : fs::path(name)) {
        at /= part;
        if (fs::is_symlink(fs::symlink_status(at, ec))) {
            engine::log::warn("update: \"{}\" leads out of the update folder through a link", name);
            return false;
        }
    }
    return true;
}

// Once this returns true the commit is decided: the record holds all that applyCommit needs, and a
// stop from here on is made good by finishInterruptedCommit.
bool recordCommit(const fs::path& root, const UpdateCommit& commit) {
    if (!writeAtomically(root / commitJournalName, writeCommitRecord(commit))) {
        engine::log::error("update: the commit cannot be recorded in {}", root.string());
        return false;
    }
    return true;
}

bool commitUpdate(const fs::path& root, const UpdateCommit& commit) {
    // If the record cannot be written, nothing in force has been touched yet and the old state
    // stays.
    if (!recordCommit(root, commit)) {
        return false;
    }
    const bool applied = applyCommit(root, commit);
    std::error_code ec;
    // The record goes last. Removed any earlier, a stop halfway would leave a mix of old and new
    // files with nothing to finish it from.
    fs::remove(root / commitJournalName, ec);
    return applied;
}

// Does nothing without a record. Otherwise it repeats the steps of the commit from the start,
// whatever part of them was done before.
void finishInterruptedCommit(const fs::path& root) {
    const fs::path record = root / commitJournalName;
    std::error_code ec;
    if (!fs::is_regular_file(record, ec)) {
        return;
    }
    std::optional<std::string> text = readFile(record.string());
    std::optional<UpdateCommit> commit = text ? readCommitRecord(*text) : std::nullopt;
    if (!commit) {
        engine::log::error("update: the record of a broken-off commit cannot be read; dropped");
    } else if (applyCommit(root, *commit)) {
        engine::log::info("update: a broken-off commit was finished");
    } else {
        fs::remove(root / fListName, ec);  // the next run compares with the packaged list
    }
    // Dropped in all three cases, so an unreadable or failing record is not tried again at each
    // start. A stop before this line only means one more repetition.
    fs::remove(record, ec);
}

}  // namespace Launcher
