/*
 * Takes one real-money purchase from the order number to the credited goods, one answer at a time.
 * TradeIdResponse stores the order in m_payInfo and opens the store, VerifyReceipt passes the
 * receipt on and starts the polling, and TradeStateResponse credits the order once the server
 * confirms it. m_payInfo is the pending order, and a receipt or confirmation that finds none does
 * nothing. Update must be called with the elapsed seconds for the poll to run.
 */
#include "app/net/Purchase.h"

#include "app/ActivityDataManager.h"
#include "app/data/AccountModel.h"
#include "app/data/ClientLinks.h"
#include "app/info/CommonInfoManager.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// Each number is both the item id PaySuccess compares with and the days that card adds, so
// changing one changes both.
constexpr int kMonthCard = 30;
constexpr int kWeekCard = 7;

/// What the store and the analytics need of a product row of any kind.
struct ProductRow {
    std::string productId;
    std::string productIdGp;
    std::string value;
    std::string name;
};

// Copies the strings from the table that belongs to the type; a type other than Charge or Prop is
// looked up among the reward bags. An id without a row gives nothing, and TradeIdResponse then
// starts no payment.
std::optional<ProductRow> productRow(td::PayType type, int id) {
    CommonInfoManager* info = CommonInfoManager::GetInstance();
    if (type == td::PayType::Charge) {
        if (const ChargeInfo* row = info->GetChargeInfo(id)) {
            return ProductRow{row->product_id, row->product_id_gp, row->value, row->name};
        }
    } else if (type == td::PayType::Prop) {
        if (const PeriodGiftInfo* row = info->GetGiftPackInfo(id)) {
            return ProductRow{row->product_id, row->product_id_gp, row->value, row->name};
        }
    } else if (const GiftPackInfo* row = info->GetRewardBagInfo(id)) {
        return ProductRow{row->product_id, row->product_id_gp, row->value, row->name};
    }
    return std::nullopt;
}

// Rounds to the nearest whole number, halves away from zero, so 59.5 becomes "60".
std::string numberText(double value) {
    return std::to_string(static_cast<long long>(std::llround(value)));
}

// A JSON value that is text or a number, as text.
std::optional<std::string> textOf(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return std::to_string(value.get<long long>());
    }
    // Fractions, booleans and null are not converted, so an order whose success is true or 1.0
    // does not count as "1".
    return std::nullopt;
}

void showDiamonds(int granted) {
    if (ClientLinks::Get().showItemPopup) {
        ClientLinks::Get().showItemPopup({{td::ItemID_Diamond, granted}});
    }
}

void analytics(int code, const std::map<std::string, std::string>& fields) {
    pu().MobClickFunc(code, fields);
}

}  // namespace

// With m_payInfo gone, a receipt or poll reply that arrives later is ignored.
void PurchaseRoad::ClearValue() {
    m_payInfo.reset();
    bStartVerifyOrder = false;
    timeInteval = 0;
    m_polls = 0;
}

void PurchaseRoad::GetTradeIdRequest(int id, td::PayType type) {
    if (GetAccountModel() == nullptr) {
        engine::log::warn("purchase {} not started: no player", id);
        return;
    }
    pu().InitIAP(CommonInfoManager::GetInstance()->GetAllProducts(), [this, id, type]() {
        // The player is looked up again instead of being carried over from the check above, so the
        // form is filled from the account that exists when the store calls back.
        AccountModel* account = GetAccountModel();
        if (account == nullptr) {
            return;
        }
        FormFields fields{{"itemId", std::to_string(id)},
                          {"type", std::to_string(static_cast<int>(type))},
                          {"platform", pu().GetPlatform().value_or("")},
                          {"uid", account->GetUId()},
                          {"serverId", account->GetServerId()}};
        TDHttpRequest::getInstance()->SendNoProto(
            "GetPayId", fields, [this, id, type](const std::optional<nlohmann::json>& reply) {
                if (reply) {
                    TradeIdResponse(*reply, id, type);
                }
            });
    });
}

void PurchaseRoad::TradeIdResponse(const nlohmann::json& reply, int itemId, td::PayType type) {
    std::optional<ProductRow> row = productRow(type, itemId);
    // The key is tested first because reading a missing key of a const JSON object is undefined.
    // The number 1234 and the text "1234" give the same order number.
    auto orderId =
        reply.is_object() && reply.contains("orderId") ? textOf(reply["orderId"]) : std::nullopt;
    if (!row || !orderId || orderId->empty()) {
        engine::log::warn("GetPayId reply without a usable order for product {}", itemId);
        return;
    }
    // Set before Pay, because the receipt callback needs a pending order. A new order replaces an
    // earlier one.
    m_payInfo = PayInfo{*orderId, type, itemId};
    pu().Pay({*orderId, row->productId, row->productIdGp, row->value, row->name,
              [this](const std::string& receipt) { VerifyReceipt(receipt); }});
}

void PurchaseRoad::VerifyReceipt(const std::string& receipt) {
    if (receipt.empty() || !m_payInfo) {
        return;
    }
    const ClientLinks& links = ClientLinks::Get();
    TDHttpRequest* http = TDHttpRequest::getInstance();
    if (links.isAndroid && links.isAndroid()) {
        // Parsing without exceptions turns broken text into a discarded value, which is_object
        // rejects. The order then stays pending, but no poll starts.
        nlohmann::json parsed = nlohmann::json::parse(receipt, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("data") || !parsed.contains("sig") ||
            !parsed["data"].is_string() || !parsed["sig"].is_string()) {
            engine::log::warn("store receipt of order {} is unreadable", m_payInfo->orderId);
            return;
        }
        // The answer to the receipt post is not used; the order poll alone decides whether to
        // credit.
        http->SendNoProto("GooglePlayServlet",
                          FormFields{{"json", parsed["data"].get<std::string>()},
                                     {"signature", parsed["sig"].get<std::string>()}},
                          [](const std::optional<nlohmann::json>&) {});
    } else {
        http->SendNoProto("IOSServlet",
                          FormFields{{"payId", m_payInfo->orderId}, {"receipt", receipt}},
                          [](const std::optional<nlohmann::json>&) {});
    }
    bStartVerifyOrder = true;
    m_polls = 0;
}

void PurchaseRoad::Update(double dt) {
    if (!bStartVerifyOrder || !m_payInfo) {
        return;
    }
    timeInteval += dt;
    // With frames of 0.5 s the sixth brings the time to exactly 3.0 and does not poll; the seventh
    // brings it to 3.5, polls, and starts again from 0 without carrying the extra half second
    // over.
    if (timeInteval <= kPollInterval) {
        return;
    }
    timeInteval = 0;
    // After 100 polls the next elapsed interval ends the polling. m_payInfo stays, so a reply
    // still on its way can credit the order.
    if (m_polls >= kMaxPolls) {
        engine::log::warn("order {} not confirmed after {} polls; polling stops",
                          m_payInfo->orderId, m_polls);
        bStartVerifyOrder = false;
        return;
    }
    ++m_polls;
    GetTradeStateRequest(m_payInfo->orderId);
}

void PurchaseRoad::GetTradeStateRequest(const std::string& orderId) const {
    TDHttpRequest::getInstance()->SendNoProto(
        "GetPayOrderServlet", FormFields{{"id", orderId}},
        [](const std::optional<nlohmann::json>& reply) {
            PurchaseRoad::GetInstance()->TradeStateResponse(reply);
        });
}

void PurchaseRoad::TradeStateResponse(const std::optional<nlohmann::json>& reply) {
    if (!reply || !reply->is_object() || !reply->contains("order") || !m_payInfo) {
        return;
    }
    const nlohmann::json& order = (*reply)["order"];
    if (!order.is_object() || !order.contains("success") || textOf(order["success"]) != "1") {
        return;
    }
    bStartVerifyOrder = false;
    // Several polls can be in flight at once. Clearing the pending order before crediting makes a
    // second confirmation find none, and the copy keeps the data PaySuccess needs.
    PayInfo paid = *m_payInfo;
    m_payInfo.reset();
    PaySuccess(paid);
}

void PurchaseRoad::PaySuccess(const PayInfo& order) {
    AccountModel* model = GetAccountModel();
    if (model == nullptr) {
        return;
    }
    CommonInfoManager* info = CommonInfoManager::GetInstance();
    double counted = 0;
    if (order.type == td::PayType::Charge) {
        const ChargeInfo* row = info->GetChargeInfo(order.itemId);
        if (row == nullptr) {
            engine::log::error("paid package {} has no row", order.itemId);
            return;
        }
        counted = row->diamond.value_or(0);
        double granted = row->Discount_diamond.value_or(0);
        std::vector<int> bought = model->GetMoneyType();
        // A package not yet in the player's list pays diamond times first_time, a later purchase
        // pays Discount_diamond. With diamond 60 and first_time 2 the first purchase grants 120,
        // while counted stays 60. Adding the id to the list ends the first-time rate.
        if (std::find(bought.begin(), bought.end(), order.itemId) == bought.end()) {
            granted = row->diamond.value_or(0) * row->first_time.value_or(1);
            model->AddMoneyType(order.itemId);
        }
        model->PublicGain(td::WealthType::DIAMOND, granted);
        showDiamonds(static_cast<int>(granted));
        analytics(4, {{"cash", row->value}, {"coin", numberText(granted)}});
    } else if (order.type == td::PayType::Prop) {
        const PeriodGiftInfo* row = info->GetGiftPackInfo(order.itemId);
        if (row == nullptr) {
            engine::log::error("paid card {} has no row", order.itemId);
            return;
        }
        counted = row->diamond_give.value_or(0);
        // A card bought while no days are held adds one day less: a month card takes 0 to 29, but
        // 10 to 40.
        auto addDays = [&](const char* field, int days) {
            int held = model->GetVipValue(field);
            model->SetVipValue(field, held + (held == 0 ? days - 1 : days));
        };
        if (order.itemId == kMonthCard) {
            addDays("month_day", kMonthCard);
        } else if (order.itemId == kWeekCard) {
            addDays("week_day", kWeekCard);
        }
        model->PublicGain(td::WealthType::DIAMOND, counted);
        showDiamonds(static_cast<int>(counted));
        analytics(5, {{"cash", row->value}, {"item", row->name}, {"price", row->value}});
    } else {
        std::optional<ProductRow> row = productRow(order.type, order.itemId);
        if (row) {
            analytics(5, {{"cash", row->value}, {"item", row->name}, {"price", row->value}});
        }
        if (ClientLinks::Get().showToast) {
            ClientLinks::Get().showToast("a00365");
        }
        ActivityDataManager::GetInstance()->UpdateCompleteList(
            static_cast<int>(td::ActType::SoldierBag), 1, model->GetServerTime());
        td::dispatchEvent(td::CLOSE_GIFT_PACK);
    }
    // The total and the log take the table's base diamonds, not the first-purchase amount; for the
    // types of the last branch counted is still 0.
    model->UpdateTotalCharge(counted);
    model->UpdateUserLog(counted, 1);
}
