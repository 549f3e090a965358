#include "ShopRoads.h"

#include "app/net/MessageFraming.h"

#include "LocalServer.h"
#include "pb/ErrorProto.pb.h"
#include "pb/FriendProto.pb.h"
#include "pb/RankProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "pb/UserProto.pb.h"

#include <nlohmann/json.hpp>

namespace localserver {

namespace {

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);

nlohmann::json stateReply(int state) {
    return nlohmann::json{{"state", state}};
}

}  // namespace

void ShopRoads::install(LocalServer& server) {
    using Form = std::map<std::string, std::string>;
    server.addServlet("GetPayId", [this](const Form& form) {
        if (!form.contains("itemId") || !form.contains("type") || !form.contains("uid") ||
            form.at("uid").empty()) {
            return stateReply(kFail);
        }
        std::lock_guard lock(m_mutex);
        std::string id = "local-" + std::to_string(m_nextOrder++);
        m_orders[id] = {};
        m_lastOrder = id;
        nlohmann::json reply = stateReply(kSuccess);
        reply["orderId"] = id;
        return reply;
    });
    auto checkReceipt = [this](const char* orderField, const char* receiptField) {
        return [this, orderField, receiptField](const Form& form) {
            std::lock_guard lock(m_mutex);
            auto receipt = form.find(receiptField);
            if (receipt == form.end() || receipt->second.empty()) {
                return stateReply(kFail);
            }
            // The Android check names no order: it is for the order given out last, which is
            // the one the client is paying (it holds one pending order at a time).
            auto order = m_orders.find(orderField != nullptr && form.contains(orderField)
                                           ? form.at(orderField)
                                           : m_lastOrder);
            if (order == m_orders.end()) {
                return stateReply(kFail);
            }
            order->second.receiptChecked = true;
            return stateReply(kSuccess);
        };
    };
    server.addServlet("IOSServlet", checkReceipt("payId", "receipt"));
    server.addServlet("GooglePlayServlet", checkReceipt(nullptr, "json"));
    server.addServlet("GetPayOrderServlet", [this](const Form& form) {
        std::lock_guard lock(m_mutex);
        auto order = form.contains("id") ? m_orders.find(form.at("id")) : m_orders.end();
        if (order == m_orders.end()) {
            return stateReply(kFail);
        }
        int success = 0;
        if (order->second.receiptChecked && ++order->second.polls >= 2) {
            success = 1;
            m_orders.erase(order);
        }
        nlohmann::json reply = stateReply(kSuccess);
        reply["order"] = {{"success", success}};
        return reply;
    });

    server.addGameHandler(td::RequestID::GetUserLog,
                          [](const GameRequest&, const MessageBlock&, GameReply& reply) {
                              reply.add(td::RequestID::GetUserLog, korvat::GetUserLogResponse());
                          });
    server.addGameHandler(td::RequestID::GetCompleteActivityList,
                          [](const GameRequest&, const MessageBlock&, GameReply& reply) {
                              reply.add(td::RequestID::GetCompleteActivityList,
                                        korvat::GetCompleteActivityListResponse());
                          });
    auto succeed = [](td::RequestID id) {
        return [id](const GameRequest&, const MessageBlock&, GameReply& reply) {
            korvat::StateResponse state;
            state.set_state(kSuccess);
            reply.add(id, state);
        };
    };
    server.addGameHandler(td::RequestID::GetActivityAward,
                          succeed(td::RequestID::GetActivityAward));
    server.addGameHandler(td::RequestID::AddFriend_req, succeed(td::RequestID::AddFriend_req));
    server.addGameHandler(td::RequestID::MFriend_req,
                          [](const GameRequest&, const MessageBlock& block, GameReply& reply) {
                              korvat::MFriendRequest asked;
                              asked.ParseFromArray(block.body.data(),
                                                   static_cast<int>(block.body.size()));
                              korvat::MFriendResponse answer;  // echoes the friend and the choice
                              answer.set_fid(asked.fid());
                              answer.set_type(asked.type());
                              reply.add(td::RequestID::MFriend_req, answer);
                          });
}

}  // namespace localserver
