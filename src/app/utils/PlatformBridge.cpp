#include "app/utils/PlatformBridge.h"

#include "app/layers/TestStoreDlg.h"
#include "engine/platform/Log.h"

std::optional<std::string> DesktopPlatformBridge::getPlatform(std::string&) {
    return std::string("kestro");
}

void DesktopPlatformBridge::pay(const PayRecord& record) {
    engine::log::info("pay: order {} product {} / {} sum {} desc {}", record.orderId,
                      record.productId, record.productIdGp, record.sum, record.desc);
    ShowTestStore(record);
}

void DesktopPlatformBridge::initIAP(const std::vector<StoreProduct>&,
                                    std::function<void()> callback) {
    // An empty std::function throws when called, so a caller may pass none. The callback runs
    // before initIAP returns.
    if (callback) {
        callback();
    }
}

void DesktopPlatformBridge::showVideoAd(const std::string& page, std::function<void()> callback) {
    ShowVideoAdStandIn(page, std::move(callback));
}

void DesktopPlatformBridge::logDebug(const std::string& text) {
    engine::log::info("{}", text);
}
