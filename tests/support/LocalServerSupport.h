// A local game server in the test's own process, with the request layer pointed at it.
#pragma once

#include "app/GameControl.h"
#include "app/UserDataManager.h"
#include "app/net/InfoRequestBridge.h"
#include "app/net/ReplyState.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/net/HttpClient.h"

#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "TestSupport.h"
#include "pb/RoleProto.pb.h"

#include <gtest/gtest.h>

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

/// Sends the join and steps until the player model reports it: the report's payload ("1" when
/// joined), or "" when none came while `step` ran for `seconds`.
inline std::string JoinLocalServer(const std::function<void()>& step, double seconds = 10) {
    std::string joined;
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    auto listener = input->addCustomEventListener(
        std::string(td::LOGIN_DATA_INITED),
        [&](engine::EventCustom& event) { joined = event.getPayload(); });
    UserDataManager::GetInstance()->SendJoinGameRequest();
    stepUntil(step, [&] { return !joined.empty(); }, seconds);
    input->removeEventListener(listener);
    return joined;
}

/// From now on a join the player model reports as done ("1") is followed by the initial loads,
/// as the login screen does.
inline void SendInitialLoadsOnJoin() {
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::LOGIN_DATA_INITED), [](engine::EventCustom& event) {
            if (event.getPayload() == "1") {
                UserDataManager::GetInstance()->SendInitialLoads();
            }
        });
}

/// A fixture over `Base` (a fixture of the request layer: one with `layer` and `frame(dt)`; the
/// loads below also want the player model as `model`) whose requests go over real HTTP to a
/// local server in the test's own process: the server starts in SetUp and stops in TearDown, and
/// the starter account logs in, joins and loads, with hooks that change its stored state first.
template <typename Base>
class LocalServerFixture : public Base {
protected:
    static constexpr const char* kPassword = "local road";

    void SetUp() override {
        Base::SetUp();
        InstallInfoRequestBridge();
        server = StartLocalServer(dataDir.path() / "players", kPassword, *this->layer);
        ASSERT_TRUE(server);
    }
    void TearDown() override {
        GameControl::ClearValueForType(td::GameControlType::Login);
        engine::HttpClient::setInstance(nullptr);  // closes its kept-alive connections first
        if (server) {
            server->stop();
        }
        Base::TearDown();
    }
    void installHttpClient() override { engine::HttpClient::setInstance(nullptr); }

    /// One frame of the waits below: 1/60 s, unless the suite steps otherwise.
    virtual void step() { this->frame(1.f / 60); }
    /// Steps frames until `done` holds; false when `seconds` ran out first.
    bool waitFor(const std::function<bool()>& done, double seconds = 10) {
        return stepUntil([this] { step(); }, done, seconds);
    }
    /// Steps until every queued message has its reply.
    void settle() {
        ASSERT_TRUE(waitFor([this] { return this->layer->GetQueueSize() == 0; }));
    }

    /// Logs the starter account in (its id to `accountId`), lets `beforeJoin` change its stored
    /// state, and joins.
    void logInAndJoin(const std::function<void(long long account)>& beforeJoin = {}) {
        const std::optional<long long> account =
            LogInToLocalServer(*this->layer, *server, kPassword, [this] { step(); });
        ASSERT_TRUE(account);
        accountId = *account;
        if (beforeJoin) {
            beforeJoin(*account);
        }
        ASSERT_EQ(JoinLocalServer([this] { step(); }), "1");
    }
    /// Logs in and joins, lets `beforeLoads` change the stored state, then sends the initial
    /// loads and steps until `loaded` holds and no message waits.
    void logInAndLoad(const std::function<void(long long account)>& beforeLoads,
                      const std::function<bool()>& loaded) {
        ASSERT_NO_FATAL_FAILURE(logInAndJoin());
        if (beforeLoads) {
            beforeLoads(accountId);
        }
        this->model->SendInitialLoads();
        ASSERT_TRUE(waitFor([&] { return loaded() && this->layer->GetQueueSize() == 0; }));
    }

    /// For the suites that log in as the login screen does (call it in SetUp): from now on the
    /// initial loads follow every reported join, and `missionsLoaded` turns true when the
    /// missions have come.
    void loadOnJoin() {
        SendInitialLoadsOnJoin();
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            std::string(td::MISSION_DATA_INITED),
            [this](engine::EventCustom&) { missionsLoaded = true; });
    }
    /// Logs in and joins (after loadOnJoin), then steps until the missions have loaded and no
    /// message waits.
    void logInUntilMissions() {
        missionsLoaded = false;
        ASSERT_NO_FATAL_FAILURE(logInAndJoin());
        ASSERT_TRUE(waitFor([this] { return missionsLoaded && this->layer->GetQueueSize() == 0; }));
    }
    /// Logs out as the clear scene does, then logInUntilMissions.
    void relogIn() {
        GameControl::Logout();
        GameControl::ClearValueForType(td::GameControlType::Login);
        logInUntilMissions();
    }

    /// Changes the account's stored reply to `id`, a `Message`.
    template <typename Message>
    void changeStored(td::RequestID id, const std::function<void(Message&)>& change) {
        Message stored;
        stored.ParseFromString(server->playerRoads().loadReply(accountId, id));
        change(stored);
        ASSERT_TRUE(server->playerRoads().storeReply(accountId, id, stored));
    }

    /// Sends the message and waits for the state of its reply (-1: a reply without one);
    /// nothing when no reply came.
    std::optional<int> stateOf(td::RequestID id,
                               std::shared_ptr<const google::protobuf::Message> body = nullptr) {
        std::optional<int> state;
        const auto handle = this->layer->registerCallback(
            id, [&](const google::protobuf::Message& reply, const engine::Value&) {
                state = td::GetReplyState(reply).value_or(-1);
            });
        this->layer->Send(MsgRecord{id, std::move(body), {}}, true);
        waitFor([&] { return state.has_value(); });
        this->layer->unregisterCallback(id, handle);
        return state;
    }

    TempDir dataDir;
    std::unique_ptr<localserver::LocalServer> server;
    long long accountId = 0;
    bool missionsLoaded = false;
};

/// Takes soldier `roleId` out of the account's stored soldiers (the starter before an unlock
/// that a test makes).
inline void StoreWithoutSoldier(localserver::PlayerRoads& roads, long long account, int roleId) {
    auto stored = localserver::storedReply<korvat::GetSoldiersResponse>(roads, account,
                                                                        td::RequestID::GetSoldiers);
    korvat::GetSoldiersResponse kept;
    for (const korvat::RoleProto& role : stored.roleprotos()) {
        if (role.role_id() != roleId) {
            *kept.add_roleprotos() = role;
        }
    }
    roads.storeReply(account, td::RequestID::GetSoldiers, kept);
}

}  // namespace testsupport
