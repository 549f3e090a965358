// The seven-day sign-in dialog: seven days of rewards, at most one sign-in a day, claimed by one
// tap. When it leaves the screen it asks the home screen to go on with its first-entry checks.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/layers/activity/SignInActivity.h"

#include <memory>

class NewSignInDlg : public BaseDlg {
public:
    static engine::Ptr<NewSignInDlg> create();
    NewSignInDlg();

    void onEnter() override;
    void onExit() override;

    SevenDaySignIn* GetDays() const { return m_days.get(); }

private:
    std::unique_ptr<SevenDaySignIn> m_days;
};
