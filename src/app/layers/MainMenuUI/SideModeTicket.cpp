/*
 * Runs the purchase of one extra attempt from tap to reply. OnAddBtnClicked opens a box, confirm
 * compares the diamonds with the price, SendBuyRequest sends MallBuy, and BuyCallback books the
 * result in SideModeRecords. Listen has to be called before a reply can reach BuyCallback, which
 * is also where m_bIsRequsting is cleared.
 */
#include "app/layers/MainMenuUI/SideModeTicket.h"

#include "app/UserDataManager.h"
#include "app/data/SideModeRecords.h"
#include "app/info/CommonInfoManager.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/net/ReplyState.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/platform/Log.h"

#include "pb/MallProto.pb.h"

#include <array>

namespace {

constexpr std::array<SideModeTicketRow, 5> kTickets{{
    {td::UIModule::Bombard, td::BuyBombId, false},
    {td::UIModule::Collect, td::BuyCollectId, false},
    {td::UIModule::Trial, td::BuyTrialId, false},
    {td::UIModule::Endless, td::BuyEndlessId, true},
    {td::UIModule::Rob, td::BuyRobId, true},
}};

constexpr int kPriceStep = 10;

}  // namespace

const SideModeTicketRow* SideModeTicket::FindRow(td::UIModule module) {
    for (const SideModeTicketRow& row : kTickets) {
        if (row.module == module) {
            return &row;
        }
    }
    return nullptr;
}

// Copies the table row. A module without a row gets goods id 0 and the table texts, so m_row can
// be read in either case, and the miss is logged.
SideModeTicket::SideModeTicket(td::UIModule module, std::function<void()> onBought)
    : m_row(FindRow(module) ? *FindRow(module) : SideModeTicketRow{module, 0, true}),
      m_onBought(std::move(onBought)) {
    if (!FindRow(module)) {
        engine::log::error("side-mode ticket: module {} sells no attempts", td::toInt(module));
    }
}

void SideModeTicket::Listen() {
    // A second call without StopListening in between adds nothing; otherwise one reply would be
    // booked twice.
    if (!m_replies.Empty()) {
        return;
    }
    m_replies.Add(td::RequestID::MallBuy,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      BuyCallback(reply, cbData);
                  });
}

int SideModeTicket::GetLeft() const {
    return SideModeRecords::GetDungeonBuyTime(m_row.module);
}

int SideModeTicket::GetPrice() const {
    const VipInfo* vip =
        CommonInfoManager::GetInstance()->GetVipInfo(UserDataManager::GetInstance()->GetVipLevel());
    const int perDay = vip ? static_cast<int>(vip->dungeon_numbers.value_or(0)) : 0;
    // Purchases per day minus purchases left gives those already made. With 5 per day and all 5
    // left the price is (5 - 5 + 1) x 10 = 10; with 3 left it is (5 - 3 + 1) x 10 = 30.
    return (perDay - GetLeft() + 1) * kPriceStep;
}

void SideModeTicket::OnAddBtnClicked() {
    const int left = GetLeft();
    MessageBoxParams box;
    box.size = {kBoxWidth, kBoxHeight};
    if (left <= 0) {
        box.content = m_row.tableTexts
                          ? g_LM().getMode("errormsg", td::toInt(td::ErrorCode::TIME_NOT_ENOUGH))
                          : std::string(kNoneLeftText);
        box.buttons.push_back({g_LM().getBy("a00009"), {}});
        MessageBoxDlg::create(std::move(box))->Show();
        return;
    }
    const std::string pattern = m_row.tableTexts ? g_LM().getBy("a00250") : kConfirmText;
    // The price comes first and the remaining purchases second, the order of the placeholders in
    // kConfirmText.
    box.content = td::FormatText(pattern, {std::to_string(GetPrice()), std::to_string(left)});
    // m_alive is destroyed with this ticket, so a failed lock tells the button handler that `this`
    // is gone before it touches a member.
    std::weak_ptr<bool> alive = m_alive;
    box.buttons.push_back({g_LM().getBy("a00009"), [this, alive](MessageBoxDlg&) {
                               if (alive.lock()) {
                                   confirm();
                               }
                           }});
    box.buttons.push_back({g_LM().getBy("a00116"), {}});
    MessageBoxDlg::create(std::move(box))->Show();
}

void SideModeTicket::confirm() {
    // The price of the moment of the tap, against the diamonds of that moment.
    if (UserDataManager::GetInstance()->GetDiamond() < GetPrice()) {
        td::alertErrorMsg(td::toInt(td::ErrorCode::DIAMOND_NOT_ENOUGH));
        return;
    }
    SendBuyRequest();
}

void SideModeTicket::SendBuyRequest() {
    if (m_bIsRequsting) {
        return;
    }
    m_bIsRequsting = true;
    auto request = std::make_shared<korvat::MallBuyRequest>();
    request->set_id(m_row.goodsId);
    request->set_num(1);
    engine::Value cbData = engine::Value::table();
    // Comes back as cbData with the reply, where BuyCallback compares it with the ticket's own
    // goods id.
    cbData.set("id", m_row.goodsId);
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::MallBuy, request, cbData});
}

void SideModeTicket::BuyCallback(const google::protobuf::Message& reply,
                                 const engine::Value& cbData) {
    // Cleared before the checks, so a refused purchase can be tried again.
    m_bIsRequsting = false;
    const engine::Value& id = cbData.get("id");
    if (td::IsReplyRefused(reply) || !id.isNumber() || id.asInt() != m_row.goodsId) {
        return;
    }
    // One more attempt, one purchase fewer, which also raises the next price by kPriceStep. Both
    // counters change before m_onBought, because the entry dialog's callback redraws from them.
    SideModeRecords::UpdateDungeonTime(m_row.module, 1);
    SideModeRecords::UpdateDungeonBuyTime(m_row.module, -1);
    if (m_onBought) {
        m_onBought();
    }
}
