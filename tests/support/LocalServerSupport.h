// A local game server in the test's own process, with the request layer pointed at it.
#pragma once

#include "app/UserDataManager.h"
#include "app/net/TDHttpRequest.h"

#include "LocalServer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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

/// Logs the starter account "player" in through the account servlet, as the login screen does
/// (the session and the user id go to the player model), and points `layer`'s game posts at
/// `server`. The account id, or nothing when no answer came while `step` ran for 5 s.
inline std::optional<long long> LogInToLocalServer(TDHttpRequest& layer,
                                                   localserver::LocalServer& server,
                                                   const std::string& password,
                                                   const std::function<void()>& step) {
    std::optional<long long> account;
    layer.SendNoProto("UserServlet", FormFields{{"username", "player"}, {"pwd", password}},
                      [&](const std::optional<nlohmann::json>& reply) {
                          if (!reply) {
                              return;
                          }
                          UserDataManager* model = UserDataManager::GetInstance();
                          model->SetSessionId(reply->value("sessionId", ""));
                          model->SetUId(reply->value("id", ""));
                          account = std::stoll(reply->value("id", "0"));
                      });
    const auto answered = [&] { return account.has_value(); };
    if (!stepUntil(step, answered, 5)) {
        return std::nullopt;
    }
    layer.SetServer("127.0.0.1", server.port());
    return account;
}

}  // namespace testsupport
