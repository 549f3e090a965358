// Start-up and shut-down of the engine's services around the Director: drawing, audio
// following the Director's own pause, key-value storage and the log file in the writable
// folder. The game's entry calls these once; tests wire only what they use.
#pragma once

#include <string>

namespace engine {

struct EngineSetup {
    /// Folder of files the build generates (protocol descriptor sets); empty for none.
    std::string generatedResources;
    /// Writable folder; empty means FileUtils' default (the per-user data folder).
    std::string writablePath;
};

/// Call after Director::getInstance() (and again after a Director::reset()).
void installEngineServices(const EngineSetup& setup);
/// Ends outstanding requests and closes the audio device.
void shutdownEngineServices();

}  // namespace engine
