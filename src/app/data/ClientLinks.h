// The screens and phone services that the player-side managers reach: the item popup, toasts,
// the phone bridge's store and advert calls and the analytics hook. Their owners set them at
// start-up; an unset one is skipped (a store call unset: the purchase cannot start).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

/// The payment record handed to the phone store.
struct PayOrder {
    std::string orderId;
    std::string productId;    ///< the iOS store's product id
    std::string productIdGp;  ///< the Android store's product id
    std::string sum;          ///< the price
    std::string desc;         ///< the product name
    std::function<void(const std::optional<std::string>& receipt)> callback;
};

struct ClientLinks {
    /// InformationManager's item popup: item id to count.
    std::function<void(const std::map<int, int>& items)> showItemPopup;
    /// A toast of a text code.
    std::function<void(const std::string& code)> showToast;
    /// The developer message (alertDebug).
    std::function<void(const std::string& text)> alertDebug;
    /// The bridge's store set-up; calls `next` when the store is ready.
    std::function<void(std::function<void()> next)> initIAP;
    /// The bridge's Pay.
    std::function<void(const PayOrder& order)> pay;
    /// The channel id of the phone platform; empty when unknown.
    std::function<std::string()> getPlatform;
    /// True on Android (receipts are JSON with "data" and "sig"), false on iOS.
    std::function<bool()> isAndroid;
    /// The id of the chosen game server.
    std::function<std::string()> getServerId;
    /// The bridge's HasAd.
    std::function<bool(const std::string& kind)> hasAd;
    /// The analytics hook (MobClickFunc).
    std::function<void(int code, const std::map<std::string, std::string>& fields)> analytics;

    static ClientLinks& Get();
};
