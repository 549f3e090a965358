// The name dialog: the free first naming (which only an accepted name ends) and the rename for
// RENAME_COST diamonds. It reports CHECK_FIRST_ENTER when it leaves, so that the home scene's
// first-entry sequence goes on.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/net/TDHttpRequest.h"

#include <optional>

class EditBox;
namespace engine::ui {
class Button;
}

class NameDlg : public BaseDlg {
public:
    static constexpr int RENAME_COST = 200;
    static constexpr int kMaxNameLength = 18;
    static constexpr float kBoxWidth = 430;
    static constexpr float kBoxHeight = 260;
    static constexpr const char* kDice = "UI/button/touzi_icon.png";

    static engine::Ptr<NameDlg> create();
    NameDlg();

    void onEnter() override;
    void onExit() override;

    /// Checks the entered name and sends it.
    void SendNameReq();
    /// The reply of the name form: Success takes the name and closes.
    void SendNameCallback(const google::protobuf::Message& reply, const engine::Value& cbData);

    EditBox* GetEditBox() const { return m_editBox.get(); }
    engine::ui::Button* GetConfirmBtn() const { return m_confirm; }
    engine::ui::Button* GetRandomBtn() const { return m_random; }
    engine::Node* GetBox() const { return m_box.get(); }
    bool HaveName() const { return bHaveName; }

private:
    void InitUI();
    void AddEvents();

    bool bHaveName = false;
    engine::Ptr<engine::Node> m_box;
    engine::Ptr<EditBox> m_editBox;
    engine::ui::Button* m_confirm = nullptr;
    engine::ui::Button* m_random = nullptr;
    std::optional<TDHttpRequest::CallbackHandle> m_callback;
};
