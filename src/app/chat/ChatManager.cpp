/*
 * Keeps the chat messages as one list per channel inside a single table and exchanges them with
 * the server. Reset fills the table from the local store or starts with empty lists. Replies to a
 * list request come in through the callback set in the constructor, are appended by insertMsg and
 * then shown by the chat dialog if there is one. List positions count from 1.
 */
#include "app/chat/ChatManager.h"

#include "app/data/AccountModel.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/TableLiteral.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/UserDefault.h"

#include "pb/ToolProto.pb.h"

#include <memory>

namespace {
constexpr int kChannelCount = 3;
}

ChatManager::ChatManager() {
    Reset();
    // The callback captures the bare manager pointer, so the manager must outlive every request
    // layer this setup is applied to.
    TDHttpRequest::AddStandingSetup([this](TDHttpRequest& layer) {
        layer.registerCallback(td::RequestID::GetChatList_req,
                               [this](const google::protobuf::Message& msg,
                                      const engine::Value&) { getChatResponse(msg); });
    });
}

void ChatManager::Reset() {
    std::string text = engine::UserDefault::getInstance().getString(kStoreKey);
    // Empty text, text that does not parse and a value that is not a table all lead to the fresh
    // lists below.
    std::optional<engine::Value> stored = text.empty() ? std::nullopt : td::toTable(text);
    if (stored && stored->isTable()) {
        m_msgdatas = std::move(*stored);
        return;
    }
    m_msgdatas = engine::Value::table();
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        m_msgdatas.set(channel, engine::Value::table());
    }
}

void ChatManager::insertMsg(int channelType, const engine::Value& data) {
    // A loaded table may lack this channel, and a reply may name a new one; either way the list is
    // created here.
    if (!m_msgdatas.get(channelType).isTable()) {
        m_msgdatas.set(channelType, engine::Value::table());
    }
    engine::Value& channel = m_msgdatas.at(channelType);
    // The test comes before the push, so a list within the limit never grows past it. With a limit
    // of 3, a, b, c followed by d becomes b, c, d.
    if (channel.length() >= MAX_MSG_CNT) {
        // Drop the oldest: shift the list down by one.
        engine::Value shifted = engine::Value::table();
        for (int64_t i = 2; i <= channel.length(); ++i) {
            shifted.push(channel.get(i));
        }
        channel = std::move(shifted);
    }
    channel.push(data);
}

// The result refers into the stored lists, so copy it if it must last beyond the next insertMsg or
// Reset.
const engine::Value& ChatManager::getMsgData(int channelType, int index) const {
    return m_msgdatas.get(channelType).get(index);
}

engine::Value ChatManager::createSelfMsgData(const std::string& msg,
                                             const std::optional<std::string>& toFriName) const {
    AccountModel* model = GetAccountModel();
    engine::Value data = engine::Value::table();
    data.set("reputation", model != nullptr ? model->GetReputation() : 0);
    // When a friend's name is given, the entry carries the receiver's name, not the sender's.
    // Without an account model the name and id are empty and the reputation is 0.
    data.set("uname", toFriName ? *toFriName : (model != nullptr ? model->GetNickname() : ""));
    data.set("date", static_cast<int64_t>(engine::WallClock::get().now() * 1000));
    data.set("messages", msg);
    data.set("uid", model != nullptr ? model->GetUId() : "");
    data.set("index", 0);
    data.set("isSelfSend", true);
    return data;
}

void ChatManager::sendChatMsgRequest(const engine::Value& data) const {
    auto request = std::make_shared<korvat::SendChatMsgRequest>();
    request->set_type(static_cast<int>(data.get("type").asInt()));
    request->set_messages(data.get("messages").asString());
    // The caller may hold the friend's id as text or as a number, but the request takes text: 42
    // is sent as "42". Without the key the field stays unset.
    if (data.has("fid")) {
        request->set_fid(data.get("fid").isString() ? data.get("fid").asString()
                                                    : std::to_string(data.get("fid").asInt()));
    }
    if (data.has("familyId")) {
        request->set_familyid(data.get("familyId").asInt());
    }
    TDHttpRequest::getInstance()->Send({td::RequestID::SendChatMsg_req, request, {}});
}

void ChatManager::sendGetChatRequest(const engine::Value& data) const {
    auto request = std::make_shared<korvat::GetChatListRequest>();
    request->set_type(static_cast<int>(data.get("type").asInt()));
    if (data.has("familyId")) {
        request->set_familyid(data.get("familyId").asInt());
    }
    TDHttpRequest::getInstance()->SendPrivate({td::RequestID::GetChatList_req, request, {}});
}

void ChatManager::getChatResponse(const google::protobuf::Message& reply) {
    const auto* list = dynamic_cast<const korvat::GetChatListResponse*>(&reply);
    // A reply of another type gives null from the cast and is ignored, as is a list without
    // messages.
    if (list == nullptr || list->messages_size() == 0) {
        return;
    }
    int channelType = list->type();
    for (const korvat::ChatMessage& message : list->messages()) {
        engine::Value data = engine::Value::table();
        data.set("uid", message.uid());
        data.set("uname", message.uname());
        data.set("reputation", message.reputation());
        data.set("date", message.date());
        data.set("messages", message.messages());
        insertMsg(channelType, data);
        // The entry is fetched back from the list because its index is known only after insertion:
        // with four messages held and room left, the new one gets 5. Both fields are set before
        // the dialog reads the entry.
        engine::Value& channel = m_msgdatas.at(channelType);
        engine::Value& stored = channel.at(channel.length());
        stored.set("index", channel.length());
        stored.set("isSelfSend", false);
        // Without a dialog the message is just stored.
        if (m_chatDlg != nullptr) {
            m_chatDlg->appendContent(stored, channelType);
        }
    }
}
