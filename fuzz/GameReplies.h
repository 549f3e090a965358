// What the reply fuzz targets share: the game's player-side managers and info managers over
// the shipped tables, a request layer whose posts are held until the input answers them, and the
// delivery of one reply block to the handlers of its id as a server's reply arrives.
#pragma once

#include "app/ActivityDataManager.h"
#include "app/GameControl.h"
#include "app/GuildDataManager.h"
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/chat/ChatManager.h"
#include "app/info/InfoManagers.h"
#include "app/net/InfoRequestBridge.h"
#include "app/net/MessageFraming.h"
#include "app/net/NetManager.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/LanguageManager.h"
#include "engine/core/Director.h"
#include "engine/net/ByteBuffer.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fuzzgame {

/// Keeps the requests the layer posts until they are answered.
class HeldHttpClient : public engine::HttpClient {
public:
    void send(engine::HttpRequest request) override { pending.push_back(std::move(request)); }
    void poll() override {}
    void cancelAll() override { pending.clear(); }
    std::size_t outstanding() const override { return pending.size(); }
    std::vector<engine::HttpRequest> pending;
};

inline HeldHttpClient*& heldClient() {
    static HeldHttpClient* client = nullptr;
    return client;
}

/// Brings the game's managers up over the shipped tables (the descriptor sets are built beside
/// the fuzz program: <build>/res-gen/).
inline void BringUpGame() {
    engine::log::setLevel(engine::LogLevel::Error);
    const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setGeneratedResourcesFolder((build / "res-gen").string());
    files.addSearchPath(std::string(TD_SOURCE_DIR) + "/res/", true);
    auto http = std::make_unique<HeldHttpClient>();
    heldClient() = http.get();
    engine::HttpClient::setInstance(std::move(http));
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    g_LM().Init();
    InstallInfoRequestBridge();
    UserDataManager::GetInstance();
    UserRecordsManager::GetInstance();
    ActivityDataManager::GetInstance();
    GuildDataManager::GetInstance();
    ChatManager::GetInstance();
    NetManager::GetInstance();
    BringUpInfoManagers();
}

/// Sends a request of `id` (with `cbData`), lets the tick post it and answers the post with one
/// block of `id` holding `body`; then clears what the handlers showed. Every 500th
/// delivery resets the player as a logout does, so the model stays small.
inline void Deliver(td::RequestID id, const std::string& body, engine::Value cbData = {}) {
    static int deliveries = 0;
    TDHttpRequest::getInstance()->Send({id, nullptr, std::move(cbData)}, true);
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(1.f / 30);
    engine::ByteBuffer framed;
    MessageBlock::Write(framed, td::toInt(id), body);
    std::vector<engine::HttpRequest> posts = std::move(heldClient()->pending);
    heldClient()->pending.clear();
    for (engine::HttpRequest& post : posts) {
        engine::HttpResponse answer;
        answer.status = 200;
        answer.body = framed.bytes();
        if (post.onComplete) {
            post.onComplete(answer);
        }
    }
    director->getRunningScene()->removeAllChildren();  // the boxes and popups handlers showed
    if (++deliveries % 500 == 0) {
        GameControl::ClearValueForType(td::GameControlType::Login);
    }
}

}  // namespace fuzzgame
