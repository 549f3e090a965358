/*
 * Puts one process-wide object between the game and the current phone bridge. Most calls go
 * straight through; the others add a rule first, such as caching the channel id, choosing the
 * login or refusing adverts. The login depends on the cached channel query, and replacing the
 * bridge clears that cache, so the next query asks the new bridge.
 */
#include "app/utils/PlatformUtils.h"

#include "app/info/CommonInfoManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"

#include <nlohmann/json.hpp>

PlatformUtils& PlatformUtils::GetInstance() {
    static PlatformUtils* instance = new PlatformUtils();  // lives for the whole process
    return *instance;
}

PlatformUtils::PlatformUtils() : m_bridge(std::make_unique<DesktopPlatformBridge>()) {}

void PlatformUtils::SetBridge(std::unique_ptr<PlatformBridge> bridge) {
    // A null bridge falls back to the desktop one, so m_bridge is never null and the other methods
    // call it unchecked.
    m_bridge = bridge ? std::move(bridge) : std::make_unique<DesktopPlatformBridge>();
    m_asked = false;
    m_platformId.reset();
}

std::optional<std::string> PlatformUtils::GetPlatform() {
    // A separate flag is needed because an empty m_platformId can also mean a failed query.
    // Testing the id alone would ask the bridge, and raise the alert, again on every call after a
    // failure.
    if (!m_asked) {
        m_asked = true;
        std::string error;
        m_platformId = m_bridge->getPlatform(error);
        if (!m_platformId) {
            td::alertDebug("获取渠道id失败，错误码:" + error);
        }
    }
    return m_platformId;
}

void PlatformUtils::ShowLoginDlg(const std::function<void()>& ownAccountDialog,
                                 std::function<void(const std::string&)> loginCallback) {
    std::optional<std::string> channel = GetPlatform();
    if (!channel) {
        td::alert(g_LM().getBy("a90001"), true);
        return;
    }
    // The own channel never reaches the bridge's login, and loginCallback is dropped unused there.
    // Any other id, even an empty text, goes to the bridge.
    if (*channel == kOwnChannel) {
        if (ownAccountDialog) {
            ownAccountDialog();
        }
        return;
    }
    m_bridge->showLoginDlg(std::move(loginCallback));
}

void PlatformUtils::ShowExitDlg(std::map<std::string, std::string> summary) {
    // The map is a copy, so the caller's summary stays unchanged; a "sceneValue" already in it is
    // overwritten.
    summary["sceneValue"] = "3";
    m_bridge->showExitDlg(nlohmann::json(summary).dump());
}

void PlatformUtils::Pay(const PayRecord& record) {
    m_bridge->pay(record);
}

void PlatformUtils::InitIAP(const ProductList& products, std::function<void()> callback) {
    std::vector<StoreProduct> list;
    // Either table may be absent and then adds no products. With both absent the bridge still gets
    // an empty list, so the callback is still handed on.
    if (products.charges) {
        for (const auto& [id, charge] : *products.charges) {
            list.push_back({charge.product_id, charge.product_id_gp});
        }
    }
    if (products.cards) {
        for (const auto& [id, card] : *products.cards) {
            list.push_back({card.product_id, card.product_id_gp});
        }
    }
    m_bridge->initIAP(list, std::move(callback));
}

void PlatformUtils::Rate() {
    m_bridge->rate();
}

void PlatformUtils::ShowNoAd() {
    m_bridge->showNoAd();
}

bool PlatformUtils::HasAd(const std::string& kind) {
    // "video" skips the switch: with td::ShowAds false, HasAd("video") still asks the bridge,
    // while any other kind returns false here.
    if (kind != "video" && !td::ShowAds) {
        return false;
    }
    return m_bridge->hasAd(kind).value_or(false);
}

void PlatformUtils::ShowInterAd(const std::string& page) {
    m_bridge->showInterAd(page);
}

void PlatformUtils::ShowVideoAd(const std::string& page, std::function<void()> callback) {
    m_bridge->showVideoAd(page, std::move(callback));
}

void PlatformUtils::ShowNativeAd(float x, float y, float width, float height,
                                 const std::string& page) {
    m_bridge->showNativeAd({x, y, width, height, page});
}

void PlatformUtils::HideNativeAd() {
    m_bridge->hideNativeAd();
}

void PlatformUtils::logDebug(const std::string& text) {
    m_bridge->logDebug(text);
}

PlatformUtils& pu() {
    return PlatformUtils::GetInstance();
}
