// The message store of the chat dialog: three channels (1 private, 2 guild, 3 world) of at most
// MAX_MSG_CNT messages each, oldest first, with the two chat requests.
#pragma once

#include "app/GameControl.h"
#include "engine/base/Value.h"

#include <optional>
#include <string>

namespace google::protobuf {
class Message;
}

/// What the chat dialog must offer to receive new messages.
class ChatDialog {
public:
    virtual ~ChatDialog() = default;
    virtual void appendContent(const engine::Value& data, int channelType) = 0;
};

class ChatManager : public GameControlSingleton<ChatManager, td::GameControlType::Login> {
public:
    static constexpr int MAX_MSG_CNT = 50;
    static constexpr const char* kStoreKey = "chat";

    /// The open chat dialog that new messages go to; nullptr clears it.
    void setChatDlg(ChatDialog* dlg) { m_chatDlg = dlg; }
    /// Stores a message the player sent.
    void addSelfMsg(int channelType, const engine::Value& data) { insertMsg(channelType, data); }
    /// The message at a 1-based index of a channel, nil when absent.
    const engine::Value& getMsgData(int channelType, int index) const;
    /// The whole store: channel number to the channel's list.
    const engine::Value& getMsgData() const { return m_msgdatas; }
    /// A record of a message the player sends; toFriName names the friend of a private message.
    engine::Value createSelfMsgData(const std::string& msg,
                                    const std::optional<std::string>& toFriName = {}) const;
    /// Queues SendChatMsg_req (waiting dialog armed). Fields: type, messages, fid or familyId.
    void sendChatMsgRequest(const engine::Value& data) const;
    /// Posts GetChatList_req at once. Fields: type, familyId for the guild channel.
    void sendGetChatRequest(const engine::Value& data) const;
    /// The chat-list reply: stores each message, numbers it and hands it to the dialog.
    void getChatResponse(const google::protobuf::Message& reply);

    /// Reloads the store.
    void ClearValue() override { Reset(); }

private:
    friend class GameControlSingleton<ChatManager, td::GameControlType::Login>;
    ChatManager();

    /// Loads the store from the local key "chat" (read as a table literal, never run), or
    /// three empty channels.
    void Reset();
    void insertMsg(int channelType, const engine::Value& data);

    engine::Value m_msgdatas;
    ChatDialog* m_chatDlg = nullptr;
};
