// The hot update before the login: fetches the signed file list from the update server,
// compares it with the list in force, fetches each new or changed file into the update folder
// under a waiting name, checks it against its digest, puts the new set in force and restarts
// the game on it; an unchanged list hands back to the login scene at once. A failed run shows
// its code and a retry that checks again.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/utils/UpdateUtil.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class UpdateLayer : public BaseDlg {
public:
    static constexpr float kStartDelay = 0.1f;
    static constexpr double kRequestTimeout = 30;
    /// The largest file a run fetches (the list and the signature are far smaller).
    static constexpr std::uint64_t kMaxFileBytes = 64u << 20;

    /// `showLoginLayer`: the login scene's way on when no update is needed. The layer belongs
    /// to `curScene`, which it outlives never.
    static engine::Ptr<UpdateLayer> create(engine::Node* curScene,
                                           std::function<void()> showLoginLayer);
    UpdateLayer(engine::Node* curScene, std::function<void()> showLoginLayer);

    void onEnter() override;

    UpdateRetType GetResult() const { return _updateRetType; }
    bool IsFailed() const { return m_failed; }
    engine::ui::Slider* GetProgressBar() const { return _progressBar; }
    engine::ui::Text* GetStatusLabel() const { return _textLabel; }
    engine::ui::Button* GetRetryButton() const { return m_retry; }

    /// What the layer does when all files are in place: restarts the game on them (a test may
    /// put another step in its place).
    static void SetRestart(std::function<void()> restart);

private:
    void _checkUpdate();
    void _requestFromServer(const std::string& filename, RequestType requestType);
    void _onFileListDownloaded(const std::string& body);
    void _onSignatureDownloaded(const std::string& signature);
    void _updateNeedDownloadFiles();
    void _reqNextResFile();
    void _onResFileDownloaded(const std::string& body);
    void _endAllResFileDownloaded();
    void _endUpdate();
    void _updateProgressUI();
    void setStatus(const std::string& text);

    engine::WeakPtr<engine::Node> _curScene;
    std::function<void()> m_showLoginLayer;
    std::filesystem::path _path;
    std::string _curListFile;
    std::string _newListFile;
    std::optional<UpdateFileList> _fileList;
    std::optional<UpdateFileList> _fileListNew;
    std::string m_newListBytes;
    std::vector<UpdateFileInfo> _needDownloadFiles;
    std::vector<UpdateFileInfo> _needRemoveFiles;
    std::vector<std::string> _downList;
    double _needDownloadSize = 0;
    double _hasDownloadSize = 0;
    double _hasCurFileDownloadSize = 0;
    int _numFileCheck = 0;
    UpdateFileInfo _curFileInfo;
    UpdateRetType _updateRetType = UpdateRetType::SUCCESSED;
    std::uint64_t m_run = 0;  ///< replies of an earlier run are ignored
    bool m_failed = false;
    engine::ui::Slider* _progressBar = nullptr;
    engine::ui::Text* _textLabel = nullptr;
    engine::ui::Button* m_retry = nullptr;
};
