// The calls the game makes into the phone's native side (channel id, channel login, exit dialog,
// purchase, store set-up, rating, adverts, log), implemented once per phone system; the desktop
// bridge gives the fixed answers a build without a phone uses. Callbacks must run on the main
// thread, between frames.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// One product of the store set-up: its iOS and Android store ids.
struct StoreProduct {
    std::string productId;    ///< iOS store
    std::string productIdGp;  ///< Android store
};

/// A purchase handed to the phone's store.
struct PayRecord {
    std::string orderId;                                       ///< from the order-id servlet
    std::string productId;                                     ///< iOS store product
    std::string productIdGp;                                   ///< Android store product
    std::string sum;                                           ///< the price as text
    std::string desc;                                          ///< the product name
    std::function<void(const std::string& receipt)> callback;  ///< empty receipt: nothing bought
};

/// Where a native advert is drawn, in screen points (lower left corner and size).
struct NativeAdPlacement {
    float x = 0, y = 0, width = 0, height = 0;
    std::string page;
};

class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;

    /// The channel id; nothing when the native call failed (`error` then holds its value).
    virtual std::optional<std::string> getPlatform(std::string& error) = 0;
    /// The channel's own login; `callback` gets the account id, empty when nobody logged in.
    virtual void showLoginDlg(std::function<void(const std::string&)> callback) = 0;
    /// `summary` is the player summary as one JSON text.
    virtual void showExitDlg(const std::string& summary) = 0;
    virtual void pay(const PayRecord& record) = 0;
    /// `products` in the order of the product lists; `callback` once they are registered.
    virtual void initIAP(const std::vector<StoreProduct>& products,
                         std::function<void()> callback) = 0;
    virtual void rate() = 0;
    virtual void showNoAd() = 0;
    /// Whether an advert of `kind` can be shown; nothing when the native call failed.
    virtual std::optional<bool> hasAd(const std::string& kind) = 0;
    virtual void showInterAd(const std::string& page) = 0;
    /// `callback` once the player has watched the advert to its reward.
    virtual void showVideoAd(const std::string& page, std::function<void()> callback) = 0;
    virtual void showNativeAd(const NativeAdPlacement& placement) = 0;
    virtual void hideNativeAd() = 0;
    virtual void logDebug(const std::string& text) = 0;
};

/// The receipt the game's own test store answers for an order it "sold": this text and the
/// order id. Only the local server takes it.
inline constexpr const char* kTestStoreReceipt = "test-store-receipt:";

/// A build without a phone: channel "kestro", every advert available, callbacks at once. A
/// video advert shows the game's own stand-in box instead (no video plays); its confirm counts as
/// watched, its cancel as broken off. A
/// purchase shows the game's own test store, which charges no money: while the game server is
/// the local server (a loopback address) its "Buy" answers the stand-in receipt of the order;
/// against any other server it says purchases are not available, and, like "Cancel", answers
/// an empty receipt (nothing bought).
class DesktopPlatformBridge : public PlatformBridge {
public:
    std::optional<std::string> getPlatform(std::string& error) override;
    void showLoginDlg(std::function<void(const std::string&)>) override {}
    void showExitDlg(const std::string&) override {}
    void pay(const PayRecord& record) override;
    void initIAP(const std::vector<StoreProduct>&, std::function<void()> callback) override;
    void rate() override {}
    void showNoAd() override {}
    std::optional<bool> hasAd(const std::string&) override { return true; }
    void showInterAd(const std::string&) override {}
    void showVideoAd(const std::string&, std::function<void()> callback) override;
    void showNativeAd(const NativeAdPlacement&) override {}
    void hideNativeAd() override {}
    void logDebug(const std::string& text) override;
};
