/*
 * Sells a chosen number of one item on top of the shared quantity dialog. The constructor reads
 * the sale price, Ready and later steps redraw the gold line through ShowPreview, Confirm sends id
 * and quantity, and OnSuccess shows the gold and closes.
 */
#include "app/layers/MainMenuUI/ItemSellDlg.h"

#include "app/InformationManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/layers/MainMenuUI/ItemDetailDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/ui/RichText.h"

#include "pb/ItemProto.pb.h"

engine::Ptr<ItemSellDlg> ItemSellDlg::create(const engine::Value& data) {
    return engine::make<ItemSellDlg>(data);
}

ItemSellDlg::ItemSellDlg(const engine::Value& data)
    : ItemQuantityDlg(td::UIModule::ItemSell, "ItemSellDlg",
                      static_cast<int>(data.get("itemId").asInt(0))) {
    setName("ItemSellDlg");
    // The price has to be read before Ready, whose first preview multiplies it; an item without a
    // record or a price counts as 0 gold.
    if (const ItemInfo* item = ItemInfoManager::GetInstance()->GetItemInfo(m_itemId)) {
        m_sale = static_cast<int>(item->sale.value_or(0));
    }
    PutIcon("Image_icon_bg", m_itemId);
    td::SetText(m_uiRoot.get(), "Text_name", ItemDetailDlg::GetRecord(m_itemId).name);
    Ready(g_LM().getBy("a00231") + ":");
}

// With 5 owned, + works at 4 and stops at 5; - works at 1, giving 0, and stops at 0.
bool ItemSellDlg::CheckQuantity(int direction) const {
    if (direction > 0) {
        return m_quantity < m_owned;
    }
    return direction < 0 && m_quantity >= 1;
}

std::string ItemSellDlg::GetGoldText() const {
    // Widened before multiplying, so the product is formed in long long: a price of 50 at quantity
    // 3 reads "x150".
    return "x" + std::to_string(static_cast<long long>(m_sale) * m_quantity);
}

void ItemSellDlg::ShowPreview() {
    std::vector<td::RichItem> parts;
    td::RichItem caption;
    caption.str = g_LM().getBy("a00234") + ": ";
    caption.color = td::BLUE;
    parts.push_back(caption);
    td::RichItem gold;
    gold.type = 2;
    gold.file = "UI/icon/jinbi_icon.png";
    gold.scale = 0.6f;
    parts.push_back(gold);
    td::RichItem amount;
    amount.str = GetGoldText();
    parts.push_back(amount);
    PutLine("Text_gain", td::RichText(parts), {0.5f, 0.32f});
}

void ItemSellDlg::Confirm() {
    // The picker can reach 0, and nothing is sent then.
    if (m_quantity <= 0) {
        return;
    }
    auto request = std::make_shared<korvat::SellItemRequest>();
    request->set_item_id(m_itemId);
    request->set_item_num(m_quantity);
    Send(request, {});
}

void ItemSellDlg::OnSuccess(const engine::Value&) {
    ShowInfoData popup;
    popup.type = td::ShowInfo::Item;
    popup.items[td::ItemID_Gold] = m_sale * m_quantity;
    InformationManager::GetInstance()->ShowInfoDlg(popup);
    close();
}
