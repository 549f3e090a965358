// Shared pieces of the request-layer tests: an HTTP client that holds requests until the test
// answers them, an event bus behind the layer's links, reply builders and a fixture that gives
// every test a fresh director, layer, links and settings store.
#pragma once

#include "app/layers/MessageBoxDlg.h"
#include "app/layers/WaitingDlg.h"
#include "app/net/MessageFraming.h"
#include "app/net/NetLinks.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/net/ByteBuffer.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include "support/TestSupport.h"

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nettest {

/// Keeps every request until the test completes it.
class FakeHttpClient : public engine::HttpClient {
public:
    void send(engine::HttpRequest request) override { pending.push_back(std::move(request)); }
    void poll() override {}
    void cancelAll() override { pending.clear(); }
    std::size_t outstanding() const override { return pending.size(); }

    /// Answers request `index` with a status and body, or with a transport error.
    void reply(std::size_t index, int status, const std::string& body) {
        engine::HttpResponse response;
        response.status = status;
        response.body = body;
        response.error =
            status >= 200 && status < 300 ? engine::HttpError::None : engine::HttpError::HttpStatus;
        finish(index, response);
    }
    void fail(std::size_t index, engine::HttpError error = engine::HttpError::Timeout) {
        engine::HttpResponse response;
        response.error = error;
        response.message = "fake failure";
        finish(index, response);
    }

    std::vector<engine::HttpRequest> pending;

private:
    void finish(std::size_t index, const engine::HttpResponse& response) {
        engine::HttpRequest request = std::move(pending.at(index));
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(index));
        request.onComplete(response);
    }
};

/// One message of a post the client sent: its id and body.
struct PostedMessage {
    td::RequestID id{};
    std::string body;

    template <typename Message>
    Message as() const {
        Message message;
        message.ParseFromString(body);
        return message;
    }
};

/// The messages of the posts waiting in `http`, in order; a post too short to carry the
/// session carries none.
inline std::vector<PostedMessage> PostedMessages(const FakeHttpClient& http) {
    std::vector<PostedMessage> all;
    for (const engine::HttpRequest& request : http.pending) {
        const std::string_view body = request.body;
        if (body.size() < td::ORI_SESSION.size()) {
            continue;
        }
        for (const MessageBlock& block :
             ReplyPackage::Read(body.substr(td::ORI_SESSION.size())).blocks) {
            all.push_back({td::RequestID(block.id), std::string(block.body)});
        }
    }
    return all;
}
/// Those of them of `id`.
inline std::vector<PostedMessage> PostedMessages(const FakeHttpClient& http, td::RequestID id) {
    std::vector<PostedMessage> found;
    for (PostedMessage& message : PostedMessages(http)) {
        if (message.id == id) {
            found.push_back(std::move(message));
        }
    }
    return found;
}

/// The events the layer and the heartbeat raised, with their payloads.
struct RaisedEvents {
    std::vector<std::pair<std::string, std::string>> raised;

    std::size_t count(std::string_view name) const {
        std::size_t n = 0;
        for (const auto& [raisedName, payload] : raised) {
            n += raisedName == name;
        }
        return n;
    }
};

/// A reply body holding the given blocks.
inline std::string replyOf(
    const std::vector<std::pair<td::RequestID, const google::protobuf::Message*>>& blocks) {
    engine::ByteBuffer out;
    for (const auto& [id, message] : blocks) {
        MessageBlock::Write(out, td::toInt(id), message ? message->SerializeAsString() : "");
    }
    return out.bytes();
}

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        TDHttpRequest::resetInstance();
        engine::UserDefault::setDatabasePath({});  // the device's settings start empty
        engine::FileUtils::getInstance().setGeneratedResourcesFolder(
            (testsupport::binaryDir() / "res-gen").string());
        installHttpClient();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        NetLinks::Get() = {};
        for (std::string_view name : {td::STOP_WAITING, td::HEART_BEAT}) {
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                std::string(name), [this](engine::EventCustom& event) {
                    events.raised.emplace_back(event.getEventName(), event.getPayload());
                });
        }
        NetLinks::Get().alertErrorMsg = [this](int code) { errorToasts.push_back(code); };
        NetLinks::Get().addAchievementText = [this](int id) { achievements.push_back(id); };
        layer = TDHttpRequest::getInstance();
    }

    void TearDown() override {
        TDHttpRequest::resetInstance();
        engine::Director::reset();
        engine::HttpClient::setInstance(nullptr);
        NetLinks::Get() = {};
    }

    /// The fake client; the end-to-end tests put the network client in its place.
    virtual void installHttpClient() {
        auto fake = std::make_unique<FakeHttpClient>();
        http = fake.get();
        engine::HttpClient::setInstance(std::move(fake));
    }

    void frame(float dt = 1.f / 30.f) { engine::Director::getInstance()->mainLoop(dt); }

    /// The message boxes on the running scene, then those above the scenes, in order of
    /// showing.
    std::vector<MessageBoxDlg*> boxes() const {
        std::vector<MessageBoxDlg*> found;
        engine::Director* director = engine::Director::getInstance();
        for (engine::Node* parent : {static_cast<engine::Node*>(director->getRunningScene()),
                                     director->getOverlayIfMade()}) {
            for (const auto& child :
                 parent ? parent->getChildren() : std::vector<engine::Ptr<engine::Node>>{}) {
                if (auto* box = dynamic_cast<MessageBoxDlg*>(child.get())) {
                    found.push_back(box);
                }
            }
        }
        return found;
    }

    TDHttpRequest* layer = nullptr;
    FakeHttpClient* http = nullptr;
    RaisedEvents events;
    std::vector<int> errorToasts;
    std::vector<int> achievements;
};

}  // namespace nettest
