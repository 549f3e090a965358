#include "app/layers/TestStoreDlg.h"

#include "app/layers/MessageBoxDlg.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/LanguageManager.h"

bool TestStoreCanSell() {
    return TDHttpRequest::IsLoopbackUrl(TDHttpRequest::getInstance()->GetServerUrl());
}

std::string TestStoreReceipt(const std::string& orderId) {
    return kTestStoreReceipt + orderId;
}

void ShowTestStore(const PayRecord& record) {
    auto answer = record.callback;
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
