// The screens that the player-side managers reach: the item and honour popups, toasts and the developer
// message, and whether the phone is an Android one (its store receipts are JSON). Their owners
// set them at start-up; an unset one is skipped.
#pragma once

#include <functional>
#include <map>
#include <string>

struct ClientLinks {
    /// InformationManager's item popup: item id to count.
    std::function<void(const std::map<int, int>& items)> showItemPopup;
    /// InformationManager's honour popup of a new rank id.
    std::function<void(int rankId)> showHonorPopup;
    /// A toast of a text code.
    std::function<void(const std::string& code)> showToast;
    /// The developer message (alertDebug).
    std::function<void(const std::string& text)> alertDebug;
    /// True on Android (receipts are JSON with "data" and "sig"); unset: the iOS form.
    std::function<bool()> isAndroid;

    static ClientLinks& Get();
};
