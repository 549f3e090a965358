/*
 * Sets up the engine's global services at start-up and takes HTTP and audio down at the end. Order
 * matters in the setup: the folders are set first, because the log file and the user database are
 * placed under the writable path.
 */
#include "engine/platform/EngineServices.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/storage/UserDefault.h"

#include <filesystem>

namespace engine {

void installEngineServices(const EngineSetup& setup) {
    FileUtils& files = FileUtils::getInstance();
    // An empty path in the setup leaves the setting of FileUtils as it is.
    if (!setup.generatedResources.empty()) {
        files.setGeneratedResourcesFolder(setup.generatedResources);
    }
    if (!setup.writablePath.empty()) {
        files.setWritablePath(setup.writablePath);
    }
    const std::filesystem::path writable = files.getWritablePath();
    files.createDirectory(writable.string());
    log::setFile((writable / "korvat.log").string());
    UserDefault::setDatabasePath(writable / "UserDefault.sqlite");

    Director* director = Director::getInstance();
    installDrawingServices();
    // HTTP is polled by the request layer's own frame service (it exists from start-up on).
    director->addOwnPauseListener([](bool paused) {
        // Fetched on each call, so the listener keeps no pointer that destroyInstance() could
        // leave dangling.
        AudioEngine& audio = AudioEngine::getInstance();
        if (paused) {
            audio.pauseBackgroundMusic();
            audio.pauseAllEffects();
        } else {
            audio.resumeBackgroundMusic();
            audio.resumeAllEffects();
        }
    });
}

void shutdownEngineServices() {
    // Cancelling goes through the installed client, so it comes before the instance is cleared.
    HttpClient::getInstance()->cancelAll();
    HttpClient::setInstance(nullptr);
    AudioEngine::destroyInstance();
}

}  // namespace engine
