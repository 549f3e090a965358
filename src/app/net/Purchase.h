// The purchase road of real-money products (diamond packages, week and month cards, gift
// packs): the order number from the login server, the phone store's purchase, the receipt
// check, the order poll and the crediting once the server confirms the order.
#pragma once

#include "app/GameControl.h"
#include "app/utils/constants/ServerEnums.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

/// The order being paid.
struct PayInfo {
    std::string orderId;
    td::PayType type = td::PayType::Charge;
    int itemId = 0;
};

class PurchaseRoad : public GameControlSingleton<PurchaseRoad, td::GameControlType::Login> {
public:
    static constexpr double kPollInterval = 3.0;  ///< seconds between two order polls
    /// Polls of one verification before it gives up (about five minutes of frames), so an order
    /// the server never confirms does not keep the poll running.
    static constexpr int kMaxPolls = 100;

    /// Starts a purchase: registers the products with the store, then asks for an order number.
    void GetTradeIdRequest(int id, td::PayType type);
    /// The "GetPayId" reply: the order becomes pending and the store's purchase starts.
    void TradeIdResponse(const nlohmann::json& reply, int itemId, td::PayType type);
    /// The store's receipt: hands it to the login server and starts the order poll. An empty
    /// receipt (nothing bought) starts nothing.
    void VerifyReceipt(const std::string& receipt);
    /// Frame update: polls the order every 3 s (strictly more) while verifying.
    void Update(double dt);
    void GetTradeStateRequest(const std::string& orderId) const;
    /// Credits the pending order when the reply confirms it (order.success 1).
    void TradeStateResponse(const std::optional<nlohmann::json>& reply);
    /// Credits a confirmed purchase.
    void PaySuccess(const PayInfo& order);

    const std::optional<PayInfo>& GetPayInfo() const { return m_payInfo; }
    bool IsVerifying() const { return bStartVerifyOrder; }
    double GetPollTime() const { return timeInteval; }
    int GetPollCount() const { return m_polls; }

    void ClearValue() override;

private:
    friend class GameControlSingleton<PurchaseRoad, td::GameControlType::Login>;
    PurchaseRoad() = default;

    std::optional<PayInfo> m_payInfo;
    bool bStartVerifyOrder = false;
    double timeInteval = 0;
    int m_polls = 0;
};
