// The extra attempt of a side mode, bought for diamonds beside the attempts count of its entry
// dialog: the price rises by 10 with each purchase of the day, a box asks first (or says that
// none is left), one purchase is in flight at a time, and only a MallBuy reply that carries this
// purchase's own request data counts. The five side modes differ only by their row of the
// table below.
#pragma once

#include "app/net/ReplyHandlers.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/base/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace google::protobuf {
class Message;
}

struct SideModeTicketRow {
    td::UIModule module;  ///< whose attempt counters
    int goodsId;          ///< the shop entry sent with MallBuy
    /// The confirm text "a00250" and the error text of TIME_NOT_ENOUGH from the text table;
    /// false: the two literal texts.
    bool tableTexts;
};

class SideModeTicket {
public:
    static constexpr const char* kConfirmText =
        "Are you sure to buy a challenge ticket with %d diamonds?(remain: %d)";
    static constexpr const char* kNoneLeftText = "Can't buy more";
    static constexpr float kBoxWidth = 454;
    static constexpr float kBoxHeight = 300;

    /// The row of a side mode (Bombard, Collect, Trial, Endless, Rob), or null.
    static const SideModeTicketRow* FindRow(td::UIModule module);

    /// `onBought` runs after a purchase has added its attempt.
    SideModeTicket(td::UIModule module, std::function<void()> onBought);
    ~SideModeTicket() { StopListening(); }
    SideModeTicket(const SideModeTicket&) = delete;
    SideModeTicket& operator=(const SideModeTicket&) = delete;

    /// Registers the MallBuy callback (the dialog's onEnter); StopListening removes it again.
    void Listen();
    void StopListening() { m_replies.RemoveAll(); }

    /// Purchases left today.
    int GetLeft() const;
    /// (purchases per day at the player's VIP level - purchases left + 1) x 10 diamonds.
    int GetPrice() const;
    /// The confirm box, or the box that says none is left.
    void OnAddBtnClicked();
    /// Sends MallBuy {goods, 1} with request data {id = goods}; nothing while one is in flight.
    void SendBuyRequest();
    /// A success naming this goods id adds an attempt and takes a purchase; every MallBuy reply
    /// ends the wait.
    void BuyCallback(const google::protobuf::Message& reply, const engine::Value& cbData);
    bool IsRequesting() const { return m_bIsRequsting; }
    const SideModeTicketRow& GetRow() const { return m_row; }

private:
    void confirm();

    SideModeTicketRow m_row;
    std::function<void()> m_onBought;
    bool m_bIsRequsting = false;
    ReplyHandlers m_replies;
    /// Held weakly by the confirm box, which may outlive the dialog that owns this purchase.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
