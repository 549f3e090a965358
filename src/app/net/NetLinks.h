// The services that the request layer and the heartbeat reach in other parts of the game
// (toasts, text lookup, the running scene's type).
// Their owners set them at start-up; an unset one is skipped as told at each member.
#pragma once

#include "app/utils/constants/GameEnums.h"

#include <functional>
#include <optional>
#include <string>

struct NetLinks {
    /// The toast of an error code (alertErrorMsg); unset: a log line only.
    std::function<void(int code)> alertErrorMsg;
    /// The developer toast (alertDebug); the layer logs the text itself in any case.
    std::function<void(const std::string& text)> alertDebug;
    /// InformationManager's achievement popup; unset: skipped.
    std::function<void(int achievementId)> addAchievementText;
    /// g_LM's getBy; unset: the code itself is the text.
    std::function<std::string(const std::string& code)> getBy;
    /// The running scene's type (GetType of the scene); nothing when no scene runs or the
    /// scene reports no type. Unset: nothing.
    std::function<std::optional<td::SceneType>()> getRunningSceneType;
    /// A second choice of the resend offer: its button's text code and what it does.
    struct WayOut {
        std::string textCode;
        std::function<void()> take;
    };
    /// The way out that the resend offer of a failed post shows beside the resend (an ended
    /// battle offers leaving it). Unset or nothing: the resend alone.
    std::function<std::optional<WayOut>()> getWayOut;

    static NetLinks& Get();
};
