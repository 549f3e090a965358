/*
 * Builds message boxes that stand in for a purchase and for a rewarded advert, and reports the
 * outcome through the caller's function. A purchase is answered with a receipt or an empty string,
 * depending on the button and on whether TestStoreCanSell allows selling. The advert box calls its
 * function on confirm only.
 */
#include "app/layers/TestStoreDlg.h"

#include "app/layers/MessageBoxDlg.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/LanguageManager.h"
#include "engine/platform/Log.h"

bool TestStoreCanSell() {
    return TDHttpRequest::IsLoopbackUrl(TDHttpRequest::getInstance()->GetServerUrl());
}

std::string TestStoreReceipt(const std::string& orderId) {
    return kTestStoreReceipt + orderId;
}

void ShowTestStore(const PayRecord& record) {
    // The button handlers run after this function has returned, when the record may be gone, so
    // they hold copies of the callback and the receipt.
    auto answer = record.callback;
    // Asked once, so that the text and the buttons of one box agree even if the server address
    // changes while it is open.
    const bool canSell = TestStoreCanSell();
    MessageBoxParams box;
    box.title = g_LM().getBy("shop_test_store");
    box.size = {454, 300};
    box.content = record.desc + "\n$" + record.sum + "\n" +
                  g_LM().getBy(canSell ? "shop_test_store_free" : "shop_test_store_off");
    if (canSell) {
        const std::string receipt = TestStoreReceipt(record.orderId);
        box.buttons.push_back({g_LM().getBy("shop_test_store_buy"), [answer, receipt](MessageBoxDlg&) {
                                   if (answer) {
                                       answer(receipt);
                                   }
                               }});
        box.buttons.push_back({g_LM().getBy("a00116"), [answer](MessageBoxDlg&) {
                                   if (answer) {
                                       // The empty string still reaches the caller, which can so
                                       // tell a refused purchase from one that is waiting for an
                                       // answer.
                                       answer("");
                                   }
                               }});
    } else {
        box.buttons.push_back({g_LM().getBy("a00009"), [answer](MessageBoxDlg&) {
                                   if (answer) {
                                       answer("");
                                   }
                               }});
    }
    MessageBoxDlg::create(std::move(box))->Show();
}

void ShowVideoAdStandIn(const std::string& page, std::function<void()> watched) {
    engine::log::info("video advert '{}': no advert network in this build, showing the stand-in "
                      "advert box",
                      page);
    MessageBoxParams box;
    box.title = g_LM().getBy("ad_stand_in_title");
    box.content = g_LM().getBy("ad_stand_in_text");
    box.buttons.push_back({g_LM().getBy("a00009"), [watched](MessageBoxDlg&) {
                               engine::log::info("video advert stand-in: counted as watched");
                               // The caller may pass no function; calling an empty std::function
                               // would throw.
                               if (watched) {
                                   watched();
                               }
                           }});
    box.buttons.push_back({g_LM().getBy("a00116"), [](MessageBoxDlg&) {
                               engine::log::info("video advert stand-in: broken off");
                           }});
    MessageBoxDlg::create(std::move(box))->Show();
}
