// A local game server in the test's own process, with the request layer pointed at it.
#pragma once

#include "app/net/TDHttpRequest.h"

#include "LocalServer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

/// Starts a local server that keeps its accounts in `folder` (the starter account "player" gets
/// `password`) and points `layer`'s login servlets at it. Null when the server cannot start.
inline std::unique_ptr<localserver::LocalServer> StartLocalServer(
    const std::filesystem::path& folder, const std::string& password, TDHttpRequest& layer) {
    localserver::LocalServer::Options options;
    options.dataDir = folder.string();
    options.starterPassword = password;
    auto server = std::make_unique<localserver::LocalServer>(options);
    if (!server->start()) {
        return nullptr;
    }
    TDHttpRequest::Transport transport;
    transport.loginServerUrl = server->url();
    transport.timeoutSeconds = 5;
    layer.SetTransport(transport);
    return server;
}

}  // namespace testsupport
