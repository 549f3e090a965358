// The request layer against a client that answers when the test says: batching, callbacks and
// their data, the error channel, failures and resends, the lost session, servlets, the transport
// rule and the waiting dialog.
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/platform/Log.h"

#include "NetTestSupport.h"
#include "pb/ErrorProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "pb/UserProto.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using nettest::NetFixture;
using nettest::replyOf;
using td::RequestID;

korvat::ErrorProto serverInfo(int errorId) {
    korvat::ErrorProto info;
    info.set_error_id(errorId);
    return info;
}

std::shared_ptr<korvat::JoinGameRequest> joinRequest(const std::string& platform) {
    auto request = std::make_shared<korvat::JoinGameRequest>();
    request->set_platform(platform);
    return request;
}

/// The message ids of a request body, after the 32-byte session head.
std::vector<int> idsOf(const std::string& body) {
    std::vector<int> ids;
    const auto reply = ReplyPackage::Read(std::string_view(body).substr(td::ORI_SESSION.size()));
    for (const MessageBlock& b : reply.blocks) {
        ids.push_back(b.id);
    }
    return ids;
}

class RequestLayerTest : public NetFixture {
protected:
    const korvat::ToolProtoResponse heartbeatReply;
    const korvat::JoinGameResponse joinReply;
};

TEST_F(RequestLayerTest, MessagesOfOneTickShareAPostAndLaterOnesTakeTheNext) {
    layer->Send({RequestID::JoinGame, joinRequest("a"), {}});
    layer->Send({RequestID::SendHeartBeat, nullptr, {}});
    EXPECT_TRUE(http->pending.empty());
    frame();
    ASSERT_EQ(http->pending.size(), 1u);
    EXPECT_EQ(idsOf(http->pending[0].body), (std::vector<int>{1002, 2}));
    EXPECT_EQ(http->pending[0].url, std::string(td::SERVER_URL));
    EXPECT_EQ(http->pending[0].timeoutSeconds, 100.0);

    layer->Send({RequestID::Achieventment, nullptr, {}});
    frame();
    ASSERT_EQ(http->pending.size(), 2u);
    EXPECT_EQ(idsOf(http->pending[1].body), (std::vector<int>{100}));
    frame();
    EXPECT_EQ(http->pending.size(), 2u);  // nothing new, nothing posted
}

TEST_F(RequestLayerTest, CallbackDataGoesToTheFirstCallbackOfTheNextReply) {
    std::vector<engine::Value> first, second;
    layer->registerCallback(RequestID::JoinGame,
                            [&](const auto&, const engine::Value& data) { first.push_back(data); });
    layer->registerCallback(RequestID::JoinGame, [&](const auto&, const engine::Value& data) {
        second.push_back(data);
    });

    // A later request without data leaves the stored data in place.
    layer->Send({RequestID::JoinGame, joinRequest("a"), engine::Value("mine")});
    layer->Send({RequestID::JoinGame, joinRequest("b"), {}});
    frame();
    http->reply(0, 200, replyOf({{RequestID::JoinGame, &joinReply}}));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].asString(), "mine");
    EXPECT_TRUE(second.at(0).isNil());

    // Two requests with data before either reply: the first reply carries the second's data.
    layer->Send({RequestID::JoinGame, joinRequest("c"), engine::Value(1)});
    layer->Send({RequestID::JoinGame, joinRequest("d"), engine::Value(2)});
    frame();
    http->reply(0, 200,
                replyOf({{RequestID::JoinGame, &joinReply}, {RequestID::JoinGame, &joinReply}}));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1].asInt(), 2);
    EXPECT_TRUE(first[2].isNil());

    // Without callbacks the data waits; without a handle every callback of the id goes.
    layer->unregisterCallback(RequestID::JoinGame);
    layer->Send({RequestID::JoinGame, joinRequest("e"), engine::Value(3)});
    frame();
    http->reply(0, 200, replyOf({{RequestID::JoinGame, &joinReply}}));
    EXPECT_EQ(first.size(), 3u);
    layer->registerCallback(RequestID::JoinGame,
                            [&](const auto&, const engine::Value& data) { first.push_back(data); });
    layer->SendPrivate({RequestID::JoinGame, joinRequest("f"), {}});
    http->reply(0, 200, replyOf({{RequestID::JoinGame, &joinReply}}));
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[3].asInt(), 3);
}

TEST_F(RequestLayerTest, StandingSetupRunsOncePerLayer) {
    // Setups stay for the process, so they count into statics and the test reads differences.
    static int runs = 0;
    const int before = runs;
    TDHttpRequest::resetInstance();
    TDHttpRequest::AddStandingSetup([](TDHttpRequest&) { ++runs; });  // makes the layer
    EXPECT_EQ(runs - before, 1);
    TDHttpRequest::AddStandingSetup([](TDHttpRequest&) {});  // onto the layer that exists
    EXPECT_EQ(runs - before, 1);
    TDHttpRequest::resetInstance();
    layer = TDHttpRequest::getInstance();
    EXPECT_EQ(runs - before, 2);
}

TEST_F(RequestLayerTest, RepliesReadAsTheGeneratedClasses) {
    korvat::JoinGameResponse reply;
    reply.set_systime(1798000000123);
    reply.mutable_userdetail()->set_nickname("Kestrel");
    std::string nickname;
    layer->registerCallback(RequestID::JoinGame, [&](const auto& msg, const auto&) {
        const auto* join = dynamic_cast<const korvat::JoinGameResponse*>(&msg);
        ASSERT_NE(join, nullptr);
        nickname = join->userdetail().nickname();
    });
    layer->SendPrivate({RequestID::JoinGame, joinRequest("a"), {}});
    http->reply(0, 200, replyOf({{RequestID::JoinGame, &reply}}));
    EXPECT_EQ(nickname, "Kestrel");
}

TEST_F(RequestLayerTest, ErrorChannel) {
    int infoCalls = 0, joinCalls = 0;
    layer->registerCallback(RequestID::ServerInfo, [&](const auto&, const auto&) { ++infoCalls; });
    layer->registerCallback(RequestID::JoinGame, [&](const auto&, const auto&) { ++joinCalls; });
    const auto achievement = serverInfo(42);
    const auto error = serverInfo(10011);

    // Below 10000: the achievement popup, then the callbacks. Above: the error, no callback.
    layer->SendPrivate({RequestID::SendHeartBeat, nullptr, {}});
    http->reply(0, 200,
                replyOf({{RequestID::ServerInfo, &achievement},
                         {RequestID::ServerInfo, &error},
                         {RequestID::JoinGame, &joinReply}}));
    EXPECT_EQ(achievements, (std::vector<int>{42}));
    EXPECT_EQ(errorToasts, (std::vector<int>{10011}));
    EXPECT_EQ(infoCalls, 1);
    EXPECT_EQ(joinCalls, 1);

    // 10000 then another block: only the lost-session box, and the rest is not dispatched.
    const auto lost = serverInfo(10000);
    layer->Send({RequestID::JoinGame, joinRequest("a"), {}});
    frame();
    http->reply(0, 200,
                replyOf({{RequestID::ServerInfo, &lost}, {RequestID::JoinGame, &joinReply}}));
    EXPECT_EQ(joinCalls, 1);
    EXPECT_TRUE(layer->IsLostConnect());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->GetData().content, "a00277");
    EXPECT_EQ(boxes()[0]->getLocalZOrder(), td::toInt(td::ZORDER::Disconnect));

    // While lost nothing is queued, posted or given a servlet place.
    layer->Send({RequestID::JoinGame, joinRequest("b"), {}});
    layer->SendPrivate({RequestID::SendHeartBeat, nullptr, {}});
    layer->SendNoProto("GetServers", FormFields{{"version", "4"}}, [](const auto&) {});
    frame();
    EXPECT_TRUE(http->pending.empty());
    EXPECT_EQ(layer->GetQueueSize(), 0u);

    // The button logs out, which points the layer back at the login server, and ends the state.
    layer->SetServer("127.0.0.1", 9000);
    boxes()[0]->PressButton(0);
    EXPECT_FALSE(layer->IsLostConnect());
    EXPECT_EQ(layer->GetServerUrl(), std::string(td::SERVER_URL));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RequestLayerTest, EntriesQueuedBeforeALostSessionAreDropped) {
    layer->SendPrivate({RequestID::SendHeartBeat, nullptr, {}});
    layer->Send({RequestID::Achieventment, nullptr, {}});  // queued, not yet packed
    const auto lost = serverInfo(10000);
    http->reply(0, 200, replyOf({{RequestID::ServerInfo, &lost}}));
    boxes().at(0)->PressButton(0);
    frame();
    frame();
    EXPECT_TRUE(http->pending.empty());
    EXPECT_EQ(layer->GetQueueSize(), 0u);
}

TEST_F(RequestLayerTest, FailedBatchIsResentEvenAfterAnotherBatchCompleted) {
    int calls = 0;
    layer->registerCallback(RequestID::JoinGame, [&](const auto&, const auto&) { ++calls; });
    layer->Send({RequestID::JoinGame, joinRequest("first"), {}});
    frame();
    layer->Send({RequestID::SendHeartBeat, nullptr, {}});
    frame();
    layer->Send({RequestID::Achieventment, nullptr, {}});
    frame();
    ASSERT_EQ(http->pending.size(), 3u);

    // The first fails; the second completes while the third is still in flight.
    http->fail(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->GetData().content, "a00316");
    http->reply(0, 200, replyOf({{RequestID::SendHeartBeat, &heartbeatReply}}));
    EXPECT_EQ(layer->GetQueueSize(), 2u);  // the failed batch's entry and the third batch's

    // The player taps the box's button.
    engine::Node* button = boxes()[0]->GetButton(0);
    const engine::Vec2 centre = button->convertToWorldSpace(
        {button->getContentSize().width / 2, button->getContentSize().height / 2});
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(0, centre);
    dispatcher->dispatchTouchEnded(0, centre);
    EXPECT_TRUE(boxes().empty());
    frame();
    ASSERT_EQ(http->pending.size(), 2u);
    EXPECT_EQ(idsOf(http->pending[1].body), (std::vector<int>{1002}));
    http->reply(1, 200, replyOf({{RequestID::JoinGame, &joinReply}}));
    EXPECT_EQ(calls, 1);
    http->reply(0, 200, replyOf({{RequestID::Achieventment, nullptr}}));
    EXPECT_EQ(layer->GetQueueSize(), 0u);
}

TEST_F(RequestLayerTest, StatusOtherThan200OrAReplyOverTheLimitIsAFailureWithResendOffer) {
    TDHttpRequest::Transport transport = layer->GetTransport();
    transport.maxReplyBytes = 1000;
    layer->SetTransport(transport);
    for (int status : {500, 204, 302, 0}) {
        SCOPED_TRACE(status);
        layer->Send({RequestID::SendHeartBeat, nullptr, {}});
        frame();
        ASSERT_EQ(http->pending.size(), 1u);
        EXPECT_EQ(http->pending[0].maxReplyBytes, 1000u);
        if (status == 0) {
            http->fail(0, engine::HttpError::TooLarge);
        } else {
            http->reply(0, status, "");
        }
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(layer->GetQueueSize(), 1u);
        boxes()[0]->PressButton(0);
        frame();
        ASSERT_EQ(http->pending.size(), 1u);
        http->reply(0, 200, replyOf({{RequestID::SendHeartBeat, &heartbeatReply}}));
        EXPECT_EQ(layer->GetQueueSize(), 0u);
    }
    // A single post that fails is only logged.
    layer->SendPrivate({RequestID::SendHeartBeat, nullptr, {}});
    http->reply(0, 500, "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RequestLayerTest, ServletRepliesGoToTheirOwnRequest) {
    std::vector<std::string> got;
    layer->SendNoProto("UserServlet", FormFields{{"username", "kes trel"}, {"pwd", "p&w=d"}},
                       [&](const std::optional<nlohmann::json>& reply) {
                           got.push_back("login " + reply->value("id", ""));
                       });
    layer->SendNoProto("version.html", std::nullopt, {});
    layer->SendNoProto("GetServers", FormFields{{"version", "4"}},
                       [&](const std::optional<nlohmann::json>& reply) {
                           got.push_back(reply ? "servers" : "servers without reply");
                       });
    ASSERT_EQ(http->pending.size(), 3u);
    EXPECT_EQ(http->pending[0].url, std::string(td::SERVER_URL) + "UserServlet");
    EXPECT_EQ(http->pending[0].body, "username=kes%20trel&pwd=p%26w%3Dd");
    EXPECT_EQ(http->pending[1].body, "");

    // Answered in reverse order: each reply still reaches its own callback.
    http->reply(2, 200, "not json");
    http->reply(1, 200, R"({"version":4})");
    http->reply(0, 200, R"({"state":1,"sessionId":"s","id":"88"})");
    EXPECT_EQ(got, (std::vector<std::string>{"servers without reply", "login 88"}));

    // A state other than Success shows the error and skips the callback; so does a failure.
    layer->SendNoProto("AddUserServlet", FormFields{{"username", "a"}, {"pwd", "b"}},
                       [&](const auto&) { got.push_back("registered"); });
    http->reply(0, 200, R"({"state":10041})");
    layer->SendNoProto("GetServers", std::nullopt, [&](const auto&) { got.push_back("late"); });
    http->reply(0, 500, "{}");
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(errorToasts, (std::vector<int>{10041}));
}

TEST_F(RequestLayerTest, PlainHttpOnlyToLoopbackUnlessAllowed) {
    struct Case {
        const char* name;
        std::string scheme;
        std::string host;
        bool allowPlainHttp;
        bool posted;
    };
    const Case cases[] = {
        {"https anywhere", "https", "10.0.0.7", false, true},
        {"http to 127.0.0.1", "http", "127.0.0.1", false, true},
        {"http to localhost", "http", "localhost", false, true},
        {"http to [::1]", "http", "[::1]", false, true},
        {"the login server's scheme by default", "", "127.0.0.1", false, true},
        {"http elsewhere", "http", "10.0.0.7", false, false},
        {"http to a name that starts like loopback", "http", "127.0.0.1.example.com", false, false},
        {"http elsewhere with the developer switch", "http", "10.0.0.7", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDHttpRequest::Transport transport;
        transport.gameServerScheme = c.scheme;
        transport.allowPlainHttp = c.allowPlainHttp;
        layer->SetTransport(transport);
        layer->SetServer(c.host, 8443);
        const std::string scheme = c.scheme.empty() ? "http" : c.scheme;  // as SERVER_URL
        EXPECT_EQ(layer->GetServerUrl(), scheme + "://" + c.host + ":8443/korvat/");
        layer->SendPrivate({RequestID::SendHeartBeat, nullptr, {}});
        EXPECT_EQ(http->pending.size(), c.posted ? 1u : 0u);
        http->pending.clear();
    }
    // A refused batch is a failed one: the resend box, the entry kept.
    TDHttpRequest::Transport plain;
    plain.gameServerScheme = "http";
    layer->SetTransport(plain);
    layer->SetServer("10.0.0.7", 80);
    layer->Send({RequestID::SendHeartBeat, nullptr, {}});
    frame();
    EXPECT_TRUE(http->pending.empty());
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(layer->GetQueueSize(), 1u);
}

TEST_F(RequestLayerTest, WaitingDialogShowsAfterTheDelayAndGoesWithTheReply) {
    layer->Send({RequestID::SendHeartBeat, nullptr, {}});
    frame();  // posted; the dialog is not shown yet
    EXPECT_EQ(layer->GetWaitingDlg(), nullptr);
    for (int i = 0; i < 45; ++i) {
        frame();
    }
    WaitingDlg* dialog = layer->GetWaitingDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->getParent(), nullptr);
    const float turned = dialog->GetIcon()->getRotation();
    EXPECT_GT(turned, 0.f);

    // A single post's reply leaves it; the batch reply takes it down through STOP_WAITING.
    layer->SendPrivate({RequestID::SendHeartBeat, nullptr, {}});
    http->reply(1, 200, replyOf({{RequestID::SendHeartBeat, &heartbeatReply}}));
    EXPECT_EQ(layer->GetWaitingDlg(), dialog);
    http->reply(0, 200, replyOf({{RequestID::SendHeartBeat, &heartbeatReply}}));
    EXPECT_EQ(layer->GetWaitingDlg(), nullptr);
    EXPECT_EQ(events.count(td::STOP_WAITING), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByName("WaitingDlg"),
              nullptr);

    // A request without waiting arms nothing; a reply before the delay leaves nothing shown.
    layer->Send({RequestID::SendHeartBeat, nullptr, {}}, true);
    layer->setDelayTime(5.f);
    layer->SendNoProto("version.html", std::nullopt, {});
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_EQ(layer->GetWaitingDlg(), nullptr);  // 5 s delay for this arming only
    http->reply(0, 200, "{}");
    for (int i = 0; i < 200; ++i) {
        frame();
    }
    EXPECT_EQ(layer->GetWaitingDlg(), nullptr);
}

}  // namespace
