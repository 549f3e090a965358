// The second login scene (module "LoginScene1"): the login road of LoginScene with an intro
// video on the first start, an advert after the title, the developer test account of the
// settings instead of the account box, the first server of the list, the login screen shown
// before joining, an enter button that checks the server's state and joins, the guild among
// the initial loads, and the home scene entered directly once the data has arrived. Nothing in
// the game creates it; it is reached by its name.
#pragma once

#include "app/scenes/LoginScene.h"

class LoginScene1 : public LoginScene {
public:
    static constexpr float kVideoDelay = 1.f;
    static constexpr const char* kVideoFile = "res/story2.mp4";
    static constexpr const char* kMovieKey = "movie";

    static engine::Ptr<LoginScene1> create();
    LoginScene1() = default;

    /// Plays the intro video; the scene is built when it completes or is stopped.
    void CreateVideo();
    /// Logs in with the developer test account at once; without one, says so and sends
    /// nothing.
    void InitUIForgroud() override;
    /// Checks the server's state, joins and records the server as the last one.
    void EnterGame() override;
    /// Switches to the home scene directly.
    void OnAllReqFinshed() override;

protected:
    /// On the first start with a video player: the video after kVideoDelay, then the scene.
    void OnEntered() override;
    std::string OutdatedText() const override;
    void OnTitleShown() override;
    void OnServerList(const nlohmann::json& data) override;
    bool LoadsGuild() const override { return true; }

private:
    void OnVideoEvent();
    bool m_bVideoDone = false;
};
