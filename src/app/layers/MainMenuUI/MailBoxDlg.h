// The mailbox: the player's mails newest first beside the selected one's sender, date, body and
// attachments; claim one mail's attachments, claim every attachment at once, or delete a handled
// mail. It shows the player model's own mail list and changes it in place (handled marks,
// deleted mails), so the home scene's red point sees each change at once. The list is fetched
// only while the router marks the mail module for update.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/net/ReplyHandlers.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvat {
class MailProto;
}
namespace engine {
class Label;
class Sprite;
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

class MailBoxDlg : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";
    static constexpr const char* kIconAffix = "UI/mailbox/fujian_icon.png";
    static constexpr const char* kIconUnread = "UI/mailbox/xinfeng1_icon.png";
    static constexpr const char* kIconHandled = "UI/mailbox/xinfeng2_icon.png";
    static constexpr const char* kRowFrame = "UI/scale9/lankuang.png";
    static constexpr const char* kSelectFrame = "UI/scale9/huangkuang.png";
    static constexpr const char* kAwardFrame = "UI/backpack/wupinkuang.png";
    static constexpr float kRowWidth = 380;
    static constexpr float kRowHeight = 80;
    static constexpr float kBodyWidth = 600;
    static constexpr float kBodyFontSize = 18;
    static constexpr float kAwardScale = 0.55f;

    /// GetReward_req types.
    static constexpr int kRead = 0;
    static constexpr int kClaim = 1;

    static engine::Ptr<MailBoxDlg> create();
    MailBoxDlg();

    void onEnter() override;
    void onExit() override;

    void InitUI();
    /// The bottom light drops in and the list fades in; then the list is fetched (while the
    /// router marks the mails for update) or built from the model.
    void PlayEnterAnim(std::function<void()> callback);
    void initMailList();
    engine::Ptr<engine::ui::Widget> CreateItem(const korvat::MailProto& mail);
    void CreateAwards(const std::string& affix);
    void OnItemClicked(int index);
    /// Award popups of one mail (with an index) or of every unhandled mail with attachments.
    void ShowReward(std::optional<int> index);
    /// Nothing calls it: every unhandled mail with an attachment field becomes handled.
    void refreshMailAllGetted();
    void RefreshAllGetBtn();
    void AddEvents();
    void GetMailsRequestCallback();
    void SendGetRewardRequest(std::int64_t id, int type);
    void GetRewardRequestCallback(const google::protobuf::Message& reply,
                                  const engine::Value& cbData);
    void SendGetAllRewardRequest();
    void GetAllRewardRequestCallback(const google::protobuf::Message& reply);
    void SendDeleteRequest(std::int64_t id);
    void DeleteRequestCallback(const google::protobuf::Message& reply, const engine::Value& cbData);

    /// The row icon of a mail by its state.
    static const char* IconOf(const korvat::MailProto& mail);
    /// An attachment list as item id to count, the hero-card rule applied (id 1: count is the
    /// hero, amount 1); entries that do not read as two numbers are left out.
    static std::map<int, int> AwardsOf(const std::string& affix);

    engine::ui::ListView* GetList() const { return m_list.get(); }
    std::optional<int> GetSelectedIndex() const { return m_selectedIndex; }
    bool IsAllGetEnabled() const { return m_bAllGetEnable; }
    engine::Label* GetBodyLabel() const { return m_bodyLabel.get(); }

private:
    void ButtonsUp();
    std::vector<korvat::MailProto>& mails() const;
    /// The index of the mail with `id` in the model's list.
    std::optional<int> IndexOf(std::int64_t id) const;

    std::vector<engine::Ptr<engine::ui::Widget>> m_items;
    bool m_bHaveMail = false;
    bool m_bAllGetEnable = false;
    std::optional<int> m_selectedIndex;
    std::optional<std::int64_t> m_selectedId;
    engine::Ptr<engine::Node> m_selectFrame;
    engine::Ptr<engine::Label> m_bodyLabel;
    engine::Ptr<engine::ui::ListView> m_list;
    bool m_bForwarding = false;
    ReplyHandlers m_replies;
};
