// The phone bridge of the game (reached through pu()): the channel id, the channel's login, the
// exit dialog, purchases, the store set-up, rating, adverts and the platform log, over the
// PlatformBridge of the system the game runs on (the desktop bridge unless another is set).
#pragma once

#include "app/utils/PlatformBridge.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct ProductList;

class PlatformUtils {
public:
    static PlatformUtils& GetInstance();

    /// Replaces the bridge (a phone build at start-up, tests); forgets the cached channel id.
    void SetBridge(std::unique_ptr<PlatformBridge> bridge);

    /// The channel id, asked of the bridge once per run. Nothing when that query failed: the
    /// failure is kept, logged, and the login refuses (a failed query never becomes part of an
    /// account id).
    std::optional<std::string> GetPlatform();
    /// The game's own channel "kestro" opens `ownAccountDialog` (no bridge call); another
    /// channel opens its login with `loginCallback`; a failed channel query shows a warning
    /// toast and logs in nobody.
    void ShowLoginDlg(const std::function<void()>& ownAccountDialog,
                      std::function<void(const std::string&)> loginCallback);
    /// `summary` is the player summary (every value a text); "sceneValue" "3" is added.
    void ShowExitDlg(std::map<std::string, std::string> summary);
    void Pay(const PayRecord& record);
    /// Registers the charge rows, then the period gift rows, and calls `callback` once done.
    void InitIAP(const ProductList& products, std::function<void()> callback);
    void Rate();
    void ShowNoAd();
    /// Every kind but "video" is refused without asking while adverts are off (td::ShowAds); a
    /// failed bridge call gives no advert.
    bool HasAd(const std::string& kind);
    void ShowInterAd(const std::string& page);
    void ShowVideoAd(const std::string& page, std::function<void()> callback);
    void ShowNativeAd(float x, float y, float width, float height, const std::string& page);
    void HideNativeAd();
    void logDebug(const std::string& text);

    // Hooks kept for the channel SDKs; they do nothing.
    void SubmitData(int) {}
    void MobClickFunc(int, const std::map<std::string, std::string>& = {}) {}
    void SetLogoutCallback() {}
    std::string GetVersion() const { return {}; }

    static constexpr const char* kOwnChannel = "kestro";

private:
    PlatformUtils();

    std::unique_ptr<PlatformBridge> m_bridge;
    bool m_asked = false;
    std::optional<std::string> m_platformId;  ///< the cached channel id; nothing after a failure
};

/// The global phone bridge.
PlatformUtils& pu();
