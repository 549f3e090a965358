/*
 * Builds the three spending pages from their layouts and connects their buttons to the module
 * opener, the mall and the trade-id request. The growth fund page sends its purchase itself, waits
 * for the mall reply, records it on its entry and redraws, which drops the buy button. The card
 * page sends nothing but the trade-id request and rereads its day counts when TOTAL_CHARGE_CHANGE
 * fires. Reply handlers and listeners capture the page, so they are added in onEnter and taken
 * away in onExit.
 */
#include "app/layers/activity/PurchaseActivity.h"

#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/net/Purchase.h"
#include "app/net/ReplyState.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"

#include "pb/MallProto.pb.h"

// ---- top-up advert -----------------------------------------------------------------------------

engine::Ptr<ChargeActivity> ChargeActivity::create(const ActivityEntry& entry) {
    return engine::make<ChargeActivity>(entry);
}

ChargeActivity::ChargeActivity(ActivityEntry entry) : ActivityPage(std::move(entry)) {
    m_uiRoot = AddLayout("activities/Charge");
    auto* go = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_go");
    td::BtnSetTitle(go, g_LM().getBy("act_charge_go"));
    td::BtnAddTouch(go, [](engine::ui::Widget*) { g_MC().OpenModule(td::UIModule::Topup); });
}

// ---- growth fund -------------------------------------------------------------------------------

engine::Ptr<GrouthFundActivity> GrouthFundActivity::create(const ActivityEntry& entry) {
    // The list is filled here, on the finished object, and not in the constructor. A page made
    // through engine::make alone needs its own RefreshUI call.
    auto page = engine::make<GrouthFundActivity>(entry);
    page->RefreshUI();
    return page;
}

GrouthFundActivity::GrouthFundActivity(ActivityEntry entry) : CommonActivity(std::move(entry)) {
    // Read once, when the page is built. A purchase made while the page is open shows in
    // m_entry.bBuy instead.
    m_fund = UserDataManager::GetInstance()->GetVIPData().fund();
    m_uiRoot = AddLayout("activities/GrowthFund");
    m_buy = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_buy");
    td::BtnSetTitle(m_buy, g_LM().getBy("a00115"));
    td::BtnAddTouch(m_buy, [this](engine::ui::Widget*) { Buy(); });
    if (engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg")) {
        AddList(*bg);
    }
}

void GrouthFundActivity::onEnter() {
    ActivityPage::onEnter();  // no countdown on this page
    // A second onEnter without an onExit between must not add the handler twice, or one reply
    // would run BuyCallback two times.
    if (!m_replies.Empty()) {
        return;
    }
    m_replies.Add(td::RequestID::MallBuy,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      BuyCallback(reply, cbData);
                  });
    if (m_list) {
        ForwardListTouches(*this, *m_list, ListTouchClaim::WhenAccepted);
    }
}

void GrouthFundActivity::onExit() {
    m_replies.RemoveAll();
    ActivityPage::onExit();
}

bool GrouthFundActivity::DidBuy() const {
    // Either source is enough. A counter of -1 with bBuy false means not bought, while a counter
    // of 0 already means bought.
    return m_fund >= 0 || m_entry.bBuy;
}

bool GrouthFundActivity::CheckCondition(const ActivityItem& row, std::optional<std::int64_t> from,
                                        std::optional<std::int64_t> to) const {
    return DidBuy() && CommonActivity::CheckCondition(row, from, to);
}

void GrouthFundActivity::RefreshUI() {
    // m_buy is a plain pointer into the layout, so it is cleared together with the removal. Later
    // calls of RefreshUI and Buy then see null and leave the button alone.
    if (DidBuy() && m_buy) {
        m_buy->removeFromParent();
        m_buy = nullptr;
    }
    FillList();
}

void GrouthFundActivity::Buy() {
    if (!m_buy) {
        return;
    }
    // Disabled before the request goes out, so that another tap does not order the fund again
    // while the reply is pending.
    m_buy->setEnabled(false);
    auto request = std::make_shared<korvat::MallBuyRequest>();
    request->set_id(kFundShopId);
    request->set_num(1);
    // The id travels with the request and comes back in BuyCallback, which uses it to recognise
    // this purchase.
    engine::Value cbData = engine::Value::table();
    cbData.set("id", kFundShopId);
    TDHttpRequest::getInstance()->Send({td::RequestID::MallBuy, request, cbData});
}

void GrouthFundActivity::BuyCallback(const google::protobuf::Message& reply,
                                     const engine::Value& cbData) {
    // Other dialogs buy through the mall too: only the reply of the fund's own purchase counts.
    if (!cbData.isTable() || cbData.get("id").asInt() != kFundShopId) {
        return;
    }
    if (!td::IsReplySuccess(reply)) {
        return;  // the buy button stays disabled until the page is built again
    }
    // m_fund keeps its old value, so bBuy is what makes DidBuy true from here on. It has to be set
    // before RefreshUI, which asks DidBuy whether to remove the button.
    m_entry.bBuy = true;
    ActivityDataManager::GetInstance()->MarkFundBought(m_entry.id);
    RefreshUI();
}

// ---- cards -------------------------------------------------------------------------------------

engine::Ptr<MonthCardActivity> MonthCardActivity::create(const ActivityEntry& entry) {
    return engine::make<MonthCardActivity>(entry);
}

MonthCardActivity::MonthCardActivity(ActivityEntry entry) : ActivityPage(std::move(entry)) {
    m_uiRoot = AddLayout("activities/MonthCard");
    for (auto [name, card] : {std::pair{"Button_buy1", kWeekCard}, {"Button_buy2", kMonthCard}}) {
        auto* button = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, name);
        td::BtnSetTitle(button, g_LM().getBy("a00115"));
        // The card id is copied into the handler, because the loop variables are gone by the time
        // of the tap.
        td::BtnAddTouch(
            button,
            [id = card](engine::ui::Widget*) {
                PurchaseRoad::GetInstance()->GetTradeIdRequest(id, td::PayType::Prop);
            },
            53, td::ButtonEffectType::Short);
    }
    RefreshDays();
}

void MonthCardActivity::onEnter() {
    ActivityPage::onEnter();
    // The listener doubles as the mark that the page is registered, so repeated onEnter calls add
    // one listener only.
    if (!m_listener) {
        m_listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            std::string(td::TOTAL_CHARGE_CHANGE), [this](engine::EventCustom&) { RefreshDays(); });
    }
}

void MonthCardActivity::onExit() {
    if (m_listener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener = nullptr;
    }
    ActivityPage::onExit();
}

void MonthCardActivity::RefreshDays() {
    const korvat::VipProto& vip = UserDataManager::GetInstance()->GetVIPData();
    td::SetText(m_uiRoot.get(), "Text_remain1", std::to_string(vip.week_day()));
    td::SetText(m_uiRoot.get(), "Text_remain2", std::to_string(vip.month_day()));
}
