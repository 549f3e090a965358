/*
 * Brings the game's files up to the server's list before login. A run fetches the list and its
 * signature, compares the list with the one in force, downloads changed files one at a time under
 * waiting names and commits them together. Each reply starts the next step, so the run's state
 * lives in members. Equal versions lead straight to the login callback; a finished commit restarts
 * the game; failures meet in _endUpdate, which offers the retry button that starts a new run.
 */
#include "app/layers/UpdateLayer.h"

#include "app/AppConfig.h"
#include "app/MyApp.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/UIUtils.h"
#include "engine/crypto/Signature.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kChecking = "up00001";  ///< "检查更新中..."
constexpr const char* kUpdating = "up00002";  ///< "正在更新..."
constexpr const char* kFailed = "up00003";    ///< "更新失败,errorcode:"
constexpr const char* kRetry = "up00004";
/// The log line of a failed run, as the update's own developers know it.
constexpr const char* kFailedLog = "更新失败,errorcode:";

// The function-local static is shared by all layers and outlives them, so a step set before a
// layer exists still applies to it.
std::function<void()>& restartStep() {
    static std::function<void()> step;
    return step;
}

/// A list name as a URL path: every byte but the unreserved ones and "/" as "%XX".
std::string urlPath(std::string_view name) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : name) {
        // The unsigned cast matters for bytes above 0x7F: a negative char would give a negative
        // index into kDigits. Byte 0xE6 becomes "%E6" and a space "%20".
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            out += '%';
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0x0f];
        }
    }
    return out;
}

/// The list the application package ships: "flist.upd" along the search paths, the update
/// folder left out.
std::optional<UpdateFileList> packagedList(const std::string& updateFolder) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    for (const std::string& folder : files.getSearchPaths()) {
        // The update folder may hold a list from an earlier update, which would hide the packaged
        // one.
        if (folder == updateFolder) {
            continue;
        }
        const std::string path = folder + Launcher::fListName;
        if (files.isFileExist(path)) {
            // The first folder that has the file decides; later folders are not tried, even if
            // this list can't be read.
            return Launcher::doFile(path);
        }
    }
    return std::nullopt;
}

}  // namespace

engine::Ptr<UpdateLayer> UpdateLayer::create(engine::Node* curScene,
                                             std::function<void()> showLoginLayer) {
    return engine::make<UpdateLayer>(curScene, std::move(showLoginLayer));
}

// Both list paths are built from _path. Members are initialised in the order of their declaration,
// so _path has to stay declared ahead of them in the class.
UpdateLayer::UpdateLayer(engine::Node* curScene, std::function<void()> showLoginLayer)
    : BaseDlg(0),
      m_showLoginLayer(std::move(showLoginLayer)),
      _path(Launcher::updatePath()),
      _curListFile((_path / Launcher::fListName).string()),
      _newListFile(
          (_path / (std::string(Launcher::fListName) + Launcher::updateFilePostfix)).string()) {
    setName("UpdateLayer");
    if (curScene) {
        _curScene = curScene->getPtr();
    }
    LoadUI("UpdateLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    _progressBar = engine::ui::LayoutLoader::find<engine::ui::Slider>(*m_uiRoot, "Slider");
    _textLabel = engine::ui::LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Label_progress");
    m_retry = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_retry");
    if (_progressBar) {
        _progressBar->setPercent(0);
        // The slider serves as a progress bar only, so the player must not be able to drag it.
        _progressBar->setTouchEnabled(false);
    }
    if (m_retry) {
        m_retry->setVisible(false);
        td::BtnSetTitle(m_retry, g_LM().getBy(kRetry));
        td::BtnAddTouch(m_retry, [this](engine::ui::Widget*) { _checkUpdate(); });
    }
}

void UpdateLayer::SetRestart(std::function<void()> restart) {
    restartStep() = std::move(restart);
}

void UpdateLayer::onEnter() {
    BaseDlg::onEnter();
    scheduleOnce([this] { _checkUpdate(); }, kStartDelay, "updateStart");
}

void UpdateLayer::setStatus(const std::string& text) {
    if (_textLabel) {
        _textLabel->setString(text);
    }
}

// Starts a run, both the first one and each retry, so it has to reset whatever a failed run left
// behind.
void UpdateLayer::_checkUpdate() {
    // A new number turns replies still under way from an earlier run into strangers, which the
    // check in _requestFromServer drops.
    ++m_run;
    m_failed = false;
    if (m_retry) {
        m_retry->setVisible(false);
    }
    Launcher::mkDir(Launcher::writablePath());
    Launcher::mkDir(_path.string());
    // Has to come before the list is read: finishing a commit can change what is in force, and the
    // comparison needs the state after it.
    Launcher::finishInterruptedCommit(_path);
    _fileList = Launcher::doFile(_curListFile);
    // Without a readable list in the update folder, the files of the application package are the
    // base for the comparison.
    if (!_fileList) {
        _fileList = packagedList(Launcher::updatePath());
    }
    setStatus(g_LM().getBy(kChecking));
    if (!_fileList) {
        engine::log::error("update: there is no file list to compare with");
        _updateRetType = UpdateRetType::OTHER_ERROR;
        _endUpdate();
        return;
    }
    _requestFromServer(Launcher::fListName, RequestType::FLIST);
}

// Sends one GET and routes its reply by request type. Failures found before sending and failed
// replies both end in _endUpdate.
void UpdateLayer::_requestFromServer(const std::string& filename, RequestType requestType) {
    const std::string base = Launcher::server();
    if (base.empty()) {
        engine::log::error("update: no update server is set");
        _updateRetType = UpdateRetType::NETWORK_ERROR;
        _endUpdate();
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = base + urlPath(filename);
    request.timeoutSeconds = kRequestTimeout;
    if (requestType == RequestType::RES) {
        request.maxReplyBytes = kMaxFileBytes;
    }
    engine::WeakPtr<engine::Node> self = getPtr();
    const std::uint64_t run = m_run;
    // The weak pointer is tested first, because m_run and m_failed belong to the layer and may be
    // read only while it lives. After that the reply must be from the current run, and that run
    // must not have failed.
    auto mine = [self, run, this] { return !self.expired() && run == m_run && !m_failed; };
    request.onComplete = [mine, requestType, this](const engine::HttpResponse& response) {
        if (!mine()) {
            return;
        }
        if (response.error == engine::HttpError::None && response.status == 200) {
            // The handled types return from the switch; whatever leaves it, like a reply with
            // another status, goes on to the failure below.
            switch (requestType) {
                case RequestType::FLIST:
                    _onFileListDownloaded(response.body);
                    return;
                case RequestType::FLIST_SIG:
                    _onSignatureDownloaded(response.body);
                    return;
                case RequestType::RES:
                    _onResFileDownloaded(response.body);
                    return;
                case RequestType::LAUNCHER:
                    break;
            }
        }
        engine::log::warn("update: request failed (status {}): {}", response.status,
                          response.message);
        // A signature the server does not have is a list that cannot be trusted.
        _updateRetType = requestType == RequestType::FLIST_SIG && response.status == 404
                             ? UpdateRetType::OTHER_ERROR
                             : UpdateRetType::NETWORK_ERROR;
        _endUpdate();
    };
    if (requestType == RequestType::RES) {
        // Only resource files move the bar. The count received covers the current file, so it
        // replaces the earlier value and is not added to it.
        request.onProgress = [mine, this](std::uint64_t received, std::uint64_t) {
            if (mine()) {
                _hasCurFileDownloadSize = static_cast<double>(received);
                _updateProgressUI();
            }
        };
    }
    engine::HttpClient::getInstance()->send(std::move(request));
}

void UpdateLayer::_onFileListDownloaded(const std::string& body) {
    Launcher::writefile(_newListFile, body);
    // The bytes in memory are what the signature check, the parser and the commit use later, not
    // the file just written.
    m_newListBytes = body;
    _requestFromServer(std::string(Launcher::fListName) + Launcher::signaturePostfix,
                       RequestType::FLIST_SIG);
}

// The order is fixed: check the signature over the raw bytes, parse them, check the paths, and
// only then touch folders or ask for files.
void UpdateLayer::_onSignatureDownloaded(const std::string& signature) {
    const std::string& key = config::GetSettings().updatePublisherKeyPem;
    if (!engine::Signature::verify(m_newListBytes, signature, key)) {
        engine::log::error("update: the file list's signature does not verify");
        _updateRetType = UpdateRetType::OTHER_ERROR;
        _endUpdate();
        return;
    }
    _fileListNew = Launcher::parseFileList(m_newListBytes);
    // Stays true only if the list parsed and each name passes staysInside. File names are tested
    // with the waiting postfix as well, since downloads are written under that name first.
    bool inside = _fileListNew.has_value();
    if (_fileListNew) {
        for (const std::string& dir : _fileListNew->dirPaths) {
            inside = inside && Launcher::staysInside(_path, dir);
        }
        for (const UpdateFileInfo& file : _fileListNew->fileInfoList) {
            inside = inside &&
                     Launcher::staysInside(_path, file.name + Launcher::updateFilePostfix) &&
                     Launcher::staysInside(_path, file.name);
        }
    }
    if (!inside) {
        _updateRetType = UpdateRetType::OTHER_ERROR;
        _endUpdate();
        return;
    }
    // Nothing to install, so the login goes on directly. _endUpdate is not used here, because its
    // success branch would restart the game.
    if (_fileListNew->version == _fileList->version) {
        Launcher::removePath(_newListFile);
        _updateRetType = UpdateRetType::SUCCESSED;
        if (m_showLoginLayer) {
            m_showLoginLayer();
        }
        close();
        return;
    }
    // The folders must exist before the first download, which writes its waiting file into one of
    // them.
    for (const std::string& dir : _fileListNew->dirPaths) {
        Launcher::mkDir((_path / dir).string());
    }
    _updateNeedDownloadFiles();
    _numFileCheck = 0;
    _reqNextResFile();
}

// Compares the new list with the one in force by name and digest. With a, b and c in force and a
// new list of a unchanged, b changed and d, the files b and d are downloaded and c is removed.
void UpdateLayer::_updateNeedDownloadFiles() {
    _needDownloadFiles.clear();
    _needRemoveFiles.clear();
    _downList.clear();
    _needDownloadSize = 0;
    _hasDownloadSize = 0;
    _hasCurFileDownloadSize = 0;
    // A copy, because matched entries are struck off below; what remains at the end is absent from
    // the new list and becomes the removal list.
    std::vector<UpdateFileInfo> inForce = _fileList->fileInfoList;
    for (const UpdateFileInfo& file : _fileListNew->fileInfoList) {
        auto old = std::find_if(inForce.begin(), inForce.end(), [&](const UpdateFileInfo& entry) {
            return entry.name == file.name;
        });
        if (old == inForce.end()) {
            _needDownloadFiles.push_back(file);
            _needDownloadSize += file.size;
            continue;
        }
        if (old->code != file.code) {
            const std::string waiting = file.name + Launcher::updateFilePostfix;
            if (Launcher::checkFileWithMd5((_path / waiting).string(), file.code)) {
                // Its size is left out of _needDownloadSize, so the percentage covers only what is
                // still to be fetched.
                _downList.push_back(waiting);  // verified in an earlier run that did not finish
            } else {
                _needDownloadFiles.push_back(file);
                _needDownloadSize += file.size;
            }
        }
        inForce.erase(old);
    }
    _needRemoveFiles = std::move(inForce);
    setStatus(g_LM().getBy(kUpdating) + "0%");
}

// Called once to begin and again after each verified file. The counter is raised before use, so
// the index is one less: with two files the calls see 0 and 1, and the third sees 2 and goes to
// the commit.
void UpdateLayer::_reqNextResFile() {
    _updateProgressUI();
    ++_numFileCheck;
    const std::size_t index = static_cast<std::size_t>(_numFileCheck - 1);
    if (index < _needDownloadFiles.size() && !_needDownloadFiles[index].name.empty()) {
        _curFileInfo = _needDownloadFiles[index];
        _requestFromServer(_curFileInfo.name, RequestType::RES);
        return;
    }
    _endAllResFileDownloaded();
}

void UpdateLayer::_onResFileDownloaded(const std::string& body) {
    const std::string waiting = _curFileInfo.name + Launcher::updateFilePostfix;
    const std::string path = (_path / waiting).string();
    // The order of the tests counts: the path is checked before anything is written, and the
    // digest is taken from the file on disk, so it also covers the write.
    if (Launcher::staysInside(_path, waiting) && Launcher::writefile(path, body) &&
        Launcher::checkFileWithMd5(path, _curFileInfo.code)) {
        _downList.push_back(waiting);
        _hasDownloadSize += _curFileInfo.size;
        // The finished file now counts with its listed size in _hasDownloadSize; keeping its
        // received bytes too would count it twice.
        _hasCurFileDownloadSize = 0;
        _reqNextResFile();
        return;
    }
    engine::log::error("update: {} does not match its digest", _curFileInfo.name);
    _updateRetType = UpdateRetType::MD5_ERROR;
    _endUpdate();
}

// Gathers the whole change into one commit: list bytes, waiting files and names to remove. It is
// also reached when there was nothing to download, for instance when files are only removed.
void UpdateLayer::_endAllResFileDownloaded() {
    Launcher::UpdateCommit commit;
    commit.listBytes = m_newListBytes;
    commit.waitingFiles = _downList;
    for (const UpdateFileInfo& file : _needRemoveFiles) {
        commit.removeFiles.push_back(file.name);
    }
    _updateRetType = Launcher::commitUpdate(_path, commit) ? UpdateRetType::SUCCESSED
                                                           : UpdateRetType::OTHER_ERROR;
    _endUpdate();
}

void UpdateLayer::_endUpdate() {
    if (_updateRetType == UpdateRetType::SUCCESSED) {
        engine::log::info("update: all files are in place; the game starts again");
        // A step given to SetRestart takes the place of the normal restart; setting an empty
        // function brings the normal one back.
        if (restartStep()) {
            restartStep()();
        } else {
            MyApp::RestartGame();
        }
        return;
    }
    const int code = static_cast<int>(_updateRetType);
    engine::log::error("{}{}", kFailedLog, code);
    // Unless a list is there again by the next run, that run compares with the packaged list.
    Launcher::removePath(_curListFile);
    // Silences late replies and progress of this run, which would otherwise overwrite the error
    // text; _checkUpdate clears it.
    m_failed = true;
    setStatus(g_LM().getBy(kFailed) + std::to_string(code));
    if (m_retry) {
        m_retry->setVisible(true);
    }
}

void UpdateLayer::_updateProgressUI() {
    // With 400 bytes needed, 100 finished and 60 of the current file received, this gives 160 *
    // 100 / 400 = 40. Nothing to download counts as 100, which also avoids dividing by zero.
    const double percent = _needDownloadSize > 0 ? (_hasDownloadSize + _hasCurFileDownloadSize) *
                                                       100 / _needDownloadSize
                                                 : 100;
    // The received bytes can exceed the size in the list, which would push the bar past its end.
    const double shown = std::clamp(percent, 0.0, 100.0);
    if (_progressBar) {
        _progressBar->setPercent(static_cast<float>(shown));
    }
    // Rounds down, so 99.9 still reads 99% and 100% appears only when the listed size is reached.
    setStatus(g_LM().getBy(kUpdating) + std::to_string(static_cast<int>(std::floor(shown))) + "%");
}
