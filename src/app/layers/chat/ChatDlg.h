// The chat bar docked at the lower left: collapsed, an input strip with the newest line;
// expanded, the world, guild and private tabs over the current channel's lines, an input field
// and a send button. While on screen it polls the current channel every 2 s. A tap on another
// player's name opens a private chat with that player. Every text a player gave (names,
// messages) is shown literally.
#pragma once

#include "app/chat/ChatManager.h"
#include "engine/base/Value.h"
#include "engine/core/Node.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChatScrollView;
class TabButton;
namespace engine::ui {
class Button;
class ImageView;
class TextField;
class Widget;
}  // namespace engine::ui

/// The chat channels, as the server numbers them.
enum class ChannelType { Friend = 1, Guild = 2, World = 3 };

namespace td {
/// The text pieces of a system message (the sender id's number is its type), shown in turns of
/// two colours: the message's parts between "|".
std::vector<std::string> GetSysMsg(int type, const std::string& msg);
}  // namespace td

class ChatDlg : public engine::Layer, public ChatDialog {
public:
    enum class DlgState { Show = 1, Animation = 2, Hide = 3 };

    static constexpr float kPollSeconds = 2;
    static constexpr int kMaxInput = 200;
    static constexpr float kLineWidth = 300;
    static constexpr float kCollapsedScale = 0.12f;
    static constexpr float kAnimSeconds = 0.3f;
    static constexpr float kIMEScrollTime = 0.2f;
    /// Longest name and message shown, in characters; longer received texts are cut.
    static constexpr std::size_t kShownNameChars = 18;
    static constexpr std::size_t kShownMessageChars = kMaxInput;
    static constexpr const char* kTabNormal = "UI/button/liaotian2_button.png";
    static constexpr const char* kTabSelected = "UI/button/liaotian1_button.png";
    static constexpr const char* kSeparator = "UI/common/fengexian1.png";
    static constexpr const char* kFont = "fonts/wqy-microhei.ttc";

    static engine::Ptr<ChatDlg> create(std::optional<ChannelType> channel = {});
    explicit ChatDlg(std::optional<ChannelType> channel);

    void onEnter() override;
    void onExit() override;

    /// Adds a line of `record` to a channel's list (no channel: world); the store calls it for
    /// every message it receives.
    void appendContent(const engine::Value& record, int channelType) override;

    void showOrHideDlg();
    void OnSendBtnClicked();
    /// The tab group chose tab `tab`: false refuses (the guild tab without a guild).
    bool changeChannel(int tab);
    static int GetTabIndex(ChannelType channel);
    /// The markup of a line of `record` in `channel`.
    static std::string makeMessage(const engine::Value& record, ChannelType channel);
    static std::string makeNameStr_inFriend(const engine::Value& record);
    static std::string makeNameStr_inWorld(const engine::Value& record);
    static std::string MakeSystemMessage(int type, const std::string& text);
    /// The system message type a sender id names (a whole number below 100), if any.
    static std::optional<int> SystemType(const engine::Value& record);
    /// A name in a line was touched: its line's sender becomes the private partner.
    void onTouchEvent(const std::string& eventType, engine::Node* sender);
    void OpenPrivateChat(const engine::Value& record);
    void SetChannelUpdate(ChannelType channel);
    engine::ui::Widget* GetBg() const;

    void toggleIMEUI();
    void showIME(bool on);
    void showIMEUI();
    void hideIMEUI();
    static float getIMEOffset() { return 150; }

    ChannelType GetChannel() const { return m_cur_Channel; }
    DlgState GetState() const { return m_dlgState; }
    bool IsShown() const { return m_isShow; }
    const engine::Value& GetPartner() const { return m_curMsgData; }
    ChatScrollView* GetList(ChannelType channel) const;
    engine::ui::TextField* GetInput() const { return m_input.get(); }
    engine::ui::ImageView* GetTab(int index) const;
    engine::Node* GetMiniPanel() const { return m_mini; }
    engine::Node* GetUIRoot() const { return m_root.get(); }

private:
    void InitUI();
    void CreateTabs();
    void CreateContentViews();
    void AddEvent();
    bool checkCanSend();
    engine::Ptr<engine::Node> CreateMsgContent(const engine::Value& record, ChannelType channel);
    void appendWorldInitStr();
    void startSchedule();
    void GetChatMsg();
    void stopSchedule();
    void initMsgs();
    void setInputEnabled(bool enabled);
    engine::Node* find(const std::string& name) const;

    ChannelType m_cur_Channel = ChannelType::World;
    ChannelType m_initChannel = ChannelType::World;
    engine::Value m_curMsgData;  ///< nil: no private partner chosen
    bool m_isShow = false;
    DlgState m_dlgState = DlgState::Hide;
    std::map<ChannelType, engine::Ptr<ChatScrollView>> m_vContentViews;
    std::array<engine::ui::ImageView*, 3> m_vTabs{};
    std::shared_ptr<TabButton> m_TabButton;
    bool m_msgScheduler = false;
    bool m_bIsShownIMEUI = false;
    bool m_bIsScrollingIMEUI = false;
    std::optional<engine::Vec2> m_originPos;
    engine::Value m_storedAtEntry;  ///< the store's records when the bar entered the screen

    engine::Ptr<engine::Node> m_root;
    engine::Node* m_panel = nullptr;
    engine::Node* m_bg = nullptr;
    engine::Node* m_inputBg = nullptr;
    engine::Node* m_tabPanel = nullptr;
    engine::Node* m_mini = nullptr;
    engine::Node* m_scroll = nullptr;
    engine::ui::Button* m_sendBtn = nullptr;
    engine::ui::Button* m_showBtn = nullptr;
    engine::Ptr<engine::ui::TextField> m_input;
};

/// With the developer switch --chat: the home scene opens with the chat bar over it.
void InstallDeveloperChat();
