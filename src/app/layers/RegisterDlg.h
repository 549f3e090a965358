// The registration of a new account from the login scene's account box: account name,
// password and the password again; on success the login scene goes on to the server list as
// after a login.
#pragma once

#include "app/layers/BaseDlg.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class EditBox;
class LoginScene;

class RegisterDlg : public BaseDlg {
public:
    static constexpr std::size_t kMinPasswordBytes = 6;
    static constexpr std::size_t kMaxPasswordBytes = 12;
    static constexpr int kMaxChars = 18;
    static constexpr float kButtonLock = 1.f;

    static engine::Ptr<RegisterDlg> create(LoginScene* loginScene);
    explicit RegisterDlg(LoginScene* loginScene);

    void onEnter() override;
    void onExit() override;

    /// The text code of the first failed input check, in the order empty box ("a00194"),
    /// password length in bytes ("a00221"), passwords that differ ("a00353"); nothing when all
    /// pass. The account name has no rule beyond the box's 18 characters.
    static std::optional<std::string> CheckInput(const std::string& username,
                                                 const std::string& passwd,
                                                 const std::string& passwdRe);
    void SendRegistRequest(const std::string& username, const std::string& passwd);
    void RegistResponseCallback(const std::optional<nlohmann::json>& data);

    EditBox* GetUsernameBox() const { return m_username; }
    EditBox* GetPasswordBox() const { return m_passwd; }
    EditBox* GetPasswordAgainBox() const { return m_passwdRe; }

private:
    void OnRegister();

    engine::WeakPtr<engine::Node> m_loginScene;
    EditBox* m_username = nullptr;
    EditBox* m_passwd = nullptr;
    EditBox* m_passwdRe = nullptr;
    engine::ui::Button* m_register = nullptr;
};
