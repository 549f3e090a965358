// The fixture of the shop tests against the local game server: the shop fixture over real HTTP
// to a server in the test's own process, a login of the starter account with a hook to change
// its stored state first, and waits stepped frame by frame.
#pragma once

#include "app/net/InfoRequestBridge.h"
#include "app/net/ReplyState.h"

#include "LocalServer.h"
#include "RoadMessages.h"
#include "ShopFixture.h"
#include "support/LocalServerSupport.h"

#include <functional>
#include <memory>

namespace shoptest {

class ShopServerTest : public testsupport::LocalServerFixture<ShopTest> {
protected:
    /// Logs in and joins (after `beforeJoin` changed the stored account), then loads the pack.
    void logIn(const std::function<void(long long account)>& beforeJoin = {}) {
        GameControl::ClearValueForType(td::GameControlType::Login);
        layer->ResetServer();
        ASSERT_NO_FATAL_FAILURE(logInAndJoin(beforeJoin));
        bool packed = false;
        const auto handle = layer->registerCallback(
            RequestID::GetPack,
            [&](const google::protobuf::Message&, const engine::Value&) { packed = true; });
        layer->Send(MsgRecord{RequestID::GetPack, nullptr, {}}, true);
        ASSERT_TRUE(waitFor([&] { return packed; }));
        layer->unregisterCallback(RequestID::GetPack, handle);
    }
    /// Changes the stored player record.
    void storeDetail(long long account, const std::function<void(korvat::UserDetail&)>& change) {
        auto& roads = server->playerRoads();
        auto detail =
            localserver::storedReply<korvat::UserDetail>(roads, account, RequestID::JoinGame);
        change(detail);
        roads.storeReply(account, RequestID::JoinGame, detail);
    }
    korvat::UserDetail storedDetail() {
        return localserver::storedReply<korvat::UserDetail>(server->playerRoads(), accountId,
                                                           RequestID::JoinGame);
    }
    int storedItem(int item) {
        const auto pack = localserver::storedReply<korvat::GetPackResponse>(
            server->playerRoads(), accountId, RequestID::GetPack);
        for (const korvat::ItemProto& entry : pack.itemproto()) {
            if (entry.itemid() == item) {
                return entry.num();
            }
        }
        return 0;
    }
    bool idle() { return layer->GetQueueSize() == 0; }
};

}  // namespace shoptest
