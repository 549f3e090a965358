// The small popups of the social features, shown over the dialog that creates them and closed by
// themselves: another player's card with an add-friend button for non-friends, the player
// search, the list of friends who assisted the player's request of the day, and a yes/no
// confirmation with a callback.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/net/ReplyHandlers.h"

#include <functional>
#include <optional>
#include <string>

class EditBox;
namespace korvat {
class PlayerDetailResponse;
}

class FriendInfoDlg : public BaseDlg {
public:
    static constexpr const char* kAddNormal = "UI/button/jiaweihaoyou1_button.png";
    static constexpr const char* kAddPressed = "UI/button/jiaweihaoyou2_button.png";

    static engine::Ptr<FriendInfoDlg> create();
    FriendInfoDlg();

    /// The player to show; takes the cached card when there is one.
    void SetData(const std::string& uid);
    void onEnter() override;
    void onExit() override;

    bool IsBuilt() const { return m_bBuilt; }
    const std::string& GetShownName() const { return m_shownName; }

private:
    void Build(const korvat::PlayerDetailResponse& record);

    std::string m_uid;
    bool m_bBuilt = false;
    std::string m_shownName;
    ReplyHandlers m_replies;
};

class FriendSearchDlg : public BaseDlg {
public:
    static constexpr int kMaxLength = 18;

    static engine::Ptr<FriendSearchDlg> create(const std::string& text = {});
    explicit FriendSearchDlg(const std::string& text);
    void onEnter() override;

    /// Sends the typed text (also an empty one) to the friends dialog and closes.
    void Search();
    EditBox* GetEditBox() const { return m_edit.get(); }

private:
    engine::Ptr<EditBox> m_edit;
};

class AssistTipDlg : public BaseDlg {
public:
    static constexpr int kMaxAssists = 2;

    static engine::Ptr<AssistTipDlg> create();
    AssistTipDlg();
    void onEnter() override;

    int GetCount() const { return m_count; }

private:
    int m_count = 0;
};

class AssistConfirmDlg : public BaseDlg {
public:
    static engine::Ptr<AssistConfirmDlg> create(const std::string& text);
    explicit AssistConfirmDlg(const std::string& text);
    void onEnter() override;

    void SetCallback(std::function<void()> cb) { m_callback = std::move(cb); }
    /// Runs the callback once, then closes.
    void Confirm();

private:
    std::function<void()> m_callback;
};
