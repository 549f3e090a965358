// The daily treasure box, offered once the seven sign-in days are over: three alike boxes, one
// a day; the server decides what the chosen one holds. When it leaves the screen it asks the
// home screen to go on with its first-entry checks.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/net/ReplyHandlers.h"

class SignInBoxDlg : public BaseDlg {
public:
    static constexpr int kBoxes = 3;
    static constexpr int kSignInBoxItem = 1;
    static constexpr const char* kOpenEffect = "UI_effect/EFT_kaibaoxiang_01";

    static engine::Ptr<SignInBoxDlg> create();
    SignInBoxDlg();

    void onEnter() override;
    void onExit() override;

    /// A box's tap: the first one chooses it; the request goes when its opening has played.
    void OnBoxClicked(int box);
    void SendSignRequest();

    bool IsChosen() const { return m_chosen; }
    bool IsDone() const { return m_done; }

private:
    void SignInCallback(const google::protobuf::Message& reply);

    ReplyHandlers m_replies;
    bool m_chosen = false;
    bool m_done = false;
};
