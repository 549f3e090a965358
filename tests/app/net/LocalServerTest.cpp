// The request layer end to end: the network client against the local game server on loopback.
#include "app/net/NetManager.h"
#include "app/utils/constants/ServerEnums.h"

#include "LocalServer.h"
#include "NetTestSupport.h"
#include "pb/MissionProto.pb.h"
#include "pb/TaskProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "support/LocalServerSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

using localserver::Fault;
using localserver::FaultKind;
using localserver::LocalServer;
using td::RequestID;

constexpr const char* kPassword = "correct horse";

class LocalServerTest : public nettest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        server = testsupport::StartLocalServer(dataDir.path() / "players", kPassword, *layer);
        ASSERT_TRUE(server);
        layer->SetServer("127.0.0.1", server->port());
    }
    void TearDown() override {
        engine::HttpClient::setInstance(nullptr);  // closes its kept-alive connections first
        server->stop();
        NetFixture::TearDown();
    }
    void installHttpClient() override { engine::HttpClient::setInstance(nullptr); }

    /// Steps frames until `done` holds, for at most `seconds` of real time.
    bool runUntil(const std::function<bool()>& done, double seconds = 5) {
        return testsupport::stepUntil([this] { frame(); }, done, seconds);
    }

    /// Logs the starter account in and makes its session the layer's.
    void logIn() {
        std::string session;
        layer->SendNoProto("UserServlet", FormFields{{"username", "player"}, {"pwd", kPassword}},
                           [&](const std::optional<nlohmann::json>& reply) {
                               session = reply ? reply->value("sessionId", "") : "";
                               account = reply ? std::stoll(reply->value("id", "0")) : 0;
                           });
        ASSERT_TRUE(runUntil([&] { return !session.empty(); }));
        ASSERT_EQ(session.size(), td::ORI_SESSION.size());
        layer->SetSessionSource([session] { return session; });
    }

    testsupport::TempDir dataDir;
    std::unique_ptr<LocalServer> server;
    long long account = 0;  ///< the starter's, once logged in
};

TEST_F(LocalServerTest, LoginServlets) {
    std::optional<nlohmann::json> version, servers, registered;
    layer->SendNoProto("version.html", std::nullopt, [&](const auto& r) { version = r; });
    layer->SendNoProto("GetServers", FormFields{{"version", "4"}},
                       [&](const auto& r) { servers = r; });
    layer->SendNoProto("AddUserServlet", FormFields{{"username", "newcomer"}, {"pwd", "pw"}},
                       [&](const auto& r) { registered = r; });
    ASSERT_TRUE(runUntil([&] { return version && servers && registered; }));
    EXPECT_EQ(version->value("version", 0), td::APP_VERSION);
    ASSERT_EQ(servers->at("servers").size(), 1u);
    EXPECT_EQ(servers->at("servers")[0].value("id", 0), 2);
    EXPECT_EQ(servers->at("servers")[0].value("port", 0), server->port());
    EXPECT_FALSE(servers->at("servers")[0].value("content", "").empty());  // the notice page's
    EXPECT_EQ(registered->value("sessionId", "").size(), td::ORI_SESSION.size());
    logIn();

    // A wrong password and a taken name come back as error states.
    int calls = 0;
    layer->SendNoProto("UserServlet", FormFields{{"username", "player"}, {"pwd", "wrong"}},
                       [&](const auto&) { ++calls; });
    layer->SendNoProto("AddUserServlet", FormFields{{"username", "player"}, {"pwd", "x"}},
                       [&](const auto&) { ++calls; });
    ASSERT_TRUE(runUntil([&] { return errorToasts.size() == 2; }));
    EXPECT_EQ(calls, 0);
    std::sort(errorToasts.begin(), errorToasts.end());  // the replies come in any order
    EXPECT_EQ(errorToasts, (std::vector<int>{td::toInt(td::ErrorCode::USERNAME_EXIST),
                                             td::toInt(td::ErrorCode::U_P_WRONG)}));
}

// The next main-line task joins the list when the one before is claimed; a mission it asks for
// that is won already (the tutorial wins 1000 and 1001 before task 100 is claimed) finishes it
// at once, since a won mission is not fought again.
TEST_F(LocalServerTest, AMainLineTaskOfAMissionWonBeforeJoinsFinished) {
    std::string session;
    layer->SendNoProto("AddUserServlet", FormFields{{"username", "newcomer"}, {"pwd", "pw"}},
                       [&](const std::optional<nlohmann::json>& reply) {
                           session = reply ? reply->value("sessionId", "") : "";
                       });
    ASSERT_TRUE(runUntil([&] { return !session.empty(); }));
    layer->SetSessionSource([session] { return session; });
    std::map<int, int> states;  // the last list pushed: task to state
    layer->registerCallback(RequestID::TaskRequest, [&](const auto& message, const auto&) {
        states.clear();
        for (const korvat::TaskProto& task :
             dynamic_cast<const korvat::TaskResponse&>(message).taskproto()) {
            states[task.tid()] = task.state();
        }
    });
    int answered = 0;
    layer->registerCallback(RequestID::AddMission_req, [&](const auto&, const auto&) { ++answered; });
    layer->registerCallback(RequestID::GetTaskAward_req, [&](const auto&, const auto&) { ++answered; });
    for (int missionId : {1000, 1001}) {
        auto win = std::make_shared<korvat::AddMissionRequest>();
        win->set_missionid(missionId);
        win->set_type(1);
        win->add_star(1);
        layer->Send({RequestID::AddMission_req, win, {}});
        ASSERT_TRUE(runUntil([&, expected = answered + 1] { return answered == expected; }));
    }
    auto claim = std::make_shared<korvat::GetTaskAwardRequest>();
    claim->set_tid(100);
    layer->Send({RequestID::GetTaskAward_req, claim, {}});
    ASSERT_TRUE(runUntil([&] { return answered == 3; }));
    layer->Send({RequestID::TaskRequest, nullptr, {}});
    ASSERT_TRUE(runUntil([&] { return states.count(101) > 0; }));
    EXPECT_EQ(states[100], td::toInt(td::TaskState::Received));
    EXPECT_EQ(states[101], td::toInt(td::TaskState::Complete));
}

TEST_F(LocalServerTest, BatchOfThreeIsAnsweredInOneReply) {
    logIn();
    std::vector<int> answered;
    for (RequestID id :
         {RequestID::SendHeartBeat, RequestID::Achieventment, RequestID::GetMails_req}) {
        layer->registerCallback(
            id, [&answered, id](const auto&, const auto&) { answered.push_back(td::toInt(id)); });
        layer->Send({id, nullptr, {}});
    }
    ASSERT_TRUE(runUntil([&] { return answered.size() == 3; }));
    EXPECT_EQ(answered, (std::vector<int>{2, 100, 1055}));
    EXPECT_EQ(server->gamePostCount(), 1u);
    EXPECT_EQ(layer->GetQueueSize(), 0u);
}

// A won battle finishes the open task that asks for winning that mission (task 100 asks for
// mission 1000, 101 for 1001 and 200 for something else, all three open here) and the task list
// rides in the win's reply; a win that no open task asks for sends no list.
TEST_F(LocalServerTest, AWonBattleFinishesTheOpenTaskOfWinningThatMission) {
    logIn();
    korvat::TaskResponse tasks;
    for (int tid : {100, 101, 200}) {
        korvat::TaskProto* task = tasks.add_taskproto();
        task->set_tid(tid);
        task->set_state(td::toInt(td::TaskState::Incomplete));
    }
    ASSERT_TRUE(server->playerRoads().storeReply(account, RequestID::TaskRequest, tasks));
    std::vector<std::map<int, int>> lists;  // each pushed list: task to state
    layer->registerCallback(RequestID::TaskRequest, [&](const auto& message, const auto&) {
        std::map<int, int> states;
        for (const korvat::TaskProto& task :
             dynamic_cast<const korvat::TaskResponse&>(message).taskproto()) {
            states[task.tid()] = task.state();
        }
        lists.push_back(states);
    });
    int answered = 0;
    layer->registerCallback(RequestID::AddMission_req, [&](const auto&, const auto&) { ++answered; });
    for (int missionId : {1005, 1000, 1000}) {
        auto win = std::make_shared<korvat::AddMissionRequest>();
        win->set_missionid(missionId);
        win->set_type(1);  // a fight's result
        win->add_star(1);
        layer->Send({RequestID::AddMission_req, win, {}});
        ASSERT_TRUE(runUntil([&, expected = answered + 1] { return answered == expected; }));
    }
    const int open = td::toInt(td::TaskState::Incomplete);
    ASSERT_EQ(lists.size(), 1u) << "only the first win of 1000 finishes a task";
    EXPECT_EQ(lists[0], (std::map<int, int>{
                            {100, td::toInt(td::TaskState::Complete)}, {101, open}, {200, open}}));
}

TEST_F(LocalServerTest, TimeOutOffersResendAndTheResendSucceeds) {
    logIn();
    TDHttpRequest::Transport transport = layer->GetTransport();
    transport.timeoutSeconds = 0.3;
    layer->SetTransport(transport);
    server->setFault({FaultKind::Delay, 1.5, 1});
    int calls = 0;
    layer->registerCallback(RequestID::SendHeartBeat, [&](const auto&, const auto&) { ++calls; });
    layer->Send({RequestID::SendHeartBeat, nullptr, {}});

    ASSERT_TRUE(runUntil([&] { return !boxes().empty(); }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(layer->GetQueueSize(), 1u);
    boxes()[0]->PressButton(0);
    ASSERT_TRUE(runUntil([&] { return calls == 1; }));
    EXPECT_EQ(layer->GetQueueSize(), 0u);
    EXPECT_EQ(server->gamePostCount(), 2u);
}

TEST_F(LocalServerTest, LostSessionForcesLogout) {
    // A session the server does not know: the heartbeat comes back with the lost-session notice.
    layer->SetSessionSource([] { return std::string(32, 'f'); });
    g_NetManager()->startHeartBeat();
    ASSERT_TRUE(runUntil([&] { return layer->IsLostConnect(); }));
    EXPECT_FALSE(g_NetManager()->IsHeartBeatRunning());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->GetData().content, "a00277");

    boxes()[0]->PressButton(0);
    EXPECT_FALSE(layer->IsLostConnect());
    EXPECT_EQ(layer->GetServerUrl(), server->url());  // back at the login server
}

TEST_F(LocalServerTest, FaultSwitch) {
    logIn();
    int calls = 0;
    layer->registerCallback(RequestID::SendHeartBeat, [&](const auto&, const auto&) { ++calls; });
    struct Case {
        const char* name;
        Fault fault;
        bool resendOffered;
        int callbacks;
        int errorShown;
    };
    const Case cases[] = {
        {"HTTP 500", {FaultKind::HttpStatus, 500, 1}, true, 0, 0},
        {"malformed block", {FaultKind::Malformed, 0, 1}, true, 0, 0},
        {"error code", {FaultKind::ErrorCode, 10011, 1}, false, 1, 10011},
        {"no fault", {}, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        errorToasts.clear();
        server->setFault(c.fault);
        layer->Send({RequestID::SendHeartBeat, nullptr, {}});
        ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0 || !boxes().empty(); }));
        EXPECT_EQ(!boxes().empty(), c.resendOffered);
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_EQ(errorToasts.empty() ? 0 : errorToasts[0], c.errorShown);
        if (!boxes().empty()) {
            boxes()[0]->PressButton(0);
            ASSERT_TRUE(runUntil([&] { return calls == 1; }));
        }
    }
}

// The schedule's kinds come in turn, one post each, every third game post; each taken fault is
// kept with the messages its post carried, and every message received is counted by id.
TEST_F(LocalServerTest, FaultScheduleGivesItsKindsInTurn) {
    for (const char* wrong : {"", "http:500", "http:500@0", "bogus@3", "lost:1:2@3", "none@2"}) {
        EXPECT_FALSE(localserver::FaultSchedule::Parse(wrong)) << wrong;
    }
    const auto schedule = localserver::FaultSchedule::Parse("error:10011,http:503@3");
    ASSERT_TRUE(schedule);
    ASSERT_EQ(schedule->kinds.size(), 2u);
    EXPECT_EQ(schedule->every, 3);
    logIn();
    server->setFaultSchedule(*schedule);
    int calls = 0;
    layer->registerCallback(RequestID::SendHeartBeat, [&](const auto&, const auto&) { ++calls; });
    std::vector<int> shown;  // the error code of each post's toast, or 503 for the resend offer
    for (int post = 1; post <= 6; ++post) {
        SCOPED_TRACE(post);
        errorToasts.clear();
        layer->Send({RequestID::SendHeartBeat, nullptr, {}});
        ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0 || !boxes().empty(); }));
        if (!boxes().empty()) {
            shown.push_back(503);
            boxes()[0]->PressButton(0);
            ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0; }));
        } else {
            shown.push_back(errorToasts.empty() ? 0 : errorToasts[0]);
        }
    }
    // Post 3 takes the error, post 6 the HTTP status; the resend of post 6 is post 7.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 10011, 0, 0, 503}));
    EXPECT_EQ(calls, 6);
    const std::vector<localserver::FaultTaken> taken = server->faultsTaken();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].fault.kind, FaultKind::ErrorCode);
    EXPECT_EQ(taken[1].fault.kind, FaultKind::HttpStatus);
    EXPECT_EQ(taken[1].messages, std::vector<int>{td::toInt(RequestID::SendHeartBeat)});
    EXPECT_EQ(server->messagesReceived().at(td::toInt(RequestID::SendHeartBeat)), 7u);
}

}  // namespace
