/*
 * Walks a folder, records its subfolders and the digest and size of its files, and writes the
 * resulting list and its signature back into that folder. The work is done in memory first: the
 * walk fills the list, sorting fixes its order, and the text form is parsed back and signed before
 * either output is written. A step that fails returns early with its reason in the result.
 */
#include "UpdatePack.h"

#include "app/utils/UpdateUtil.h"
#include "engine/crypto/Signature.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace updatepack {

namespace fs = std::filesystem;

PackResult PackFolder(const fs::path& given, const std::string& privateKeyPem,
                      const engine::Value& version, const engine::Value& appVersion) {
    PackResult result;
    std::error_code ec;
    const fs::path folder = fs::absolute(given, ec);
    if (!fs::is_directory(folder, ec)) {
        result.error = "not a folder: " + folder.string();
        return result;
    }
    const std::string listName = Launcher::fListName;
    const std::string signatureName = listName + Launcher::signaturePostfix;
    UpdateFileList list;
    list.version = version;
    list.appVersion = appVersion;
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end && !ec; it.increment(ec)) {
        // Paths are relative to the packed folder and use forward slashes on all platforms, so
        // a\b.txt on Windows is listed as a/b.txt.
        const std::string name = fs::relative(it->path(), folder, ec).generic_string();
        // Must come before the directory test, which follows links and would list a link to a
        // folder as a plain folder.
        if (it->is_symlink(ec)) {
            result.error = "a link cannot be packed: " + name;
            return result;
        }
        if (it->is_directory(ec)) {
            list.dirPaths.push_back(name);
            continue;
        }
        // Compares the whole relative path, so only a top-level list and signature are skipped; a
        // file with the same name in a subfolder is still hashed and listed.
        if (name == listName || name == signatureName) {
            continue;
        }
        const std::optional<std::string> code = Launcher::fileMd5(it->path().string());
        if (!code) {
            result.error = "cannot read " + name;
            return result;
        }
        list.fileInfoList.push_back(
            {name, code, static_cast<double>(fs::file_size(it->path(), ec))});
    }
    if (ec) {
        result.error = "cannot read the folder: " + ec.message();
        return result;
    }
    // Sorted names put every parent before its children.
    std::sort(list.dirPaths.begin(), list.dirPaths.end());
    // Directory iteration order is unspecified, so sorting keeps the list order the same for the
    // same files.
    std::sort(list.fileInfoList.begin(), list.fileInfoList.end(),
              [](const UpdateFileInfo& a, const UpdateFileInfo& b) { return a.name < b.name; });
    const std::string text = list.Write();
    if (!Launcher::parseFileList(text)) {
        result.error = "the game would refuse this list (see the log line above)";
        return result;
    }
    // Signs the very string written below; changing the text after this point would leave the
    // signature not matching.
    const std::optional<std::string> signature = engine::Signature::sign(text, privateKeyPem);
    if (!signature) {
        result.error = "the private key cannot sign";
        return result;
    }
    if (!Launcher::writefile((folder / listName).string(), text) ||
        !Launcher::writefile((folder / signatureName).string(), *signature)) {
        result.error = "cannot write the list into " + folder.string();
        return result;
    }
    result.ok = true;
    result.files = static_cast<int>(list.fileInfoList.size());
    return result;
}

}  // namespace updatepack
