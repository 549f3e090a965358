/*
 * Sends an item id with a quantity to be broken down and previews what that yields. The
 * constructor reads the recipe and fills in icon and name before calling Ready; ItemQuantityDlg
 * holds the quantity and the owned count and does the sending. The break-down type travels with
 * the request as callback data, and OnSuccess reads it from there to decide whether the gem list
 * must be fetched again.
 */
#include "app/layers/MainMenuUI/ItemDecomposeDlg.h"

#include "app/InformationManager.h"
#include "app/UserDataManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/layers/MainMenuUI/ItemDetailDlg.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/ui/RichText.h"

#include "pb/WeaponProto.pb.h"

engine::Ptr<ItemDecomposeDlg> ItemDecomposeDlg::create(const engine::Value& data) {
    return engine::make<ItemDecomposeDlg>(data);
}

ItemDecomposeDlg::ItemDecomposeDlg(const engine::Value& data)
    : ItemQuantityDlg(td::UIModule::Decompose, "ItemDecomposeDlg",
                      static_cast<int>(data.get("itemId").asInt(0))) {
    setName("ItemDecomposeDlg");
    // Without a recipe there is no gain id and the number is 0. The preview then leaves out the
    // icon and shows 0, and OnSuccess shows no popup.
    if (const DecomposeInfo* recipe = ItemInfoManager::GetInstance()->GetDecomposeInfo(m_itemId)) {
        m_gainId = recipe->gain_id;
        m_gainNum = static_cast<int>(recipe->gain_num.value_or(0));
    }
    m_icon = PutIcon("Image_icon_bg", m_itemId);
    td::SetText(m_uiRoot.get(), "Text_name", ItemDetailDlg::GetRecord(m_itemId).name);
    Ready(g_LM().getBy("a00233"));
}

// With 5 owned, 4 may still rise to 5 and 5 may not rise. Going down stops at 1.
bool ItemDecomposeDlg::CheckQuantity(int direction) const {
    if (direction > 0) {
        return m_quantity < m_owned;
    }
    return direction < 0 && m_quantity > 1;
}

void ItemDecomposeDlg::ShowPreview() {
    std::vector<td::RichItem> parts;
    td::RichItem caption;
    caption.str = g_LM().getBy("a00234") + " ";
    caption.color = td::BLUE;
    parts.push_back(caption);
    if (m_gainId) {
        td::RichItem icon;
        icon.type = 2;
        // A gained item without an icon of its own gets the not-found picture, so the line keeps
        // its layout.
        icon.file = td::GetItemIcon(*m_gainId).value_or(std::string(td::NOT_FOUND_ICON));
        icon.scale = 0.4f;
        parts.push_back(icon);
    }
    td::RichItem gain;
    gain.str = ": " + std::to_string(m_quantity * m_gainNum);
    parts.push_back(gain);
    PutLine("Text_gain", td::RichText(parts), {0.5f, 0.32f});
}

void ItemDecomposeDlg::Confirm() {
    if (m_quantity <= 0) {
        return;
    }
    auto request = std::make_shared<korvat::DecomposeRequest>();
    request->set_id(m_itemId);
    request->set_num(m_quantity);
    // The type follows from the id alone: 80001 is sent as a gem, 80000 still as an ordinary item.
    request->set_type(GetType());
    engine::Value cbData = engine::Value::table();
    cbData.set("id", m_itemId);
    cbData.set("num", m_quantity);
    cbData.set("type", GetType());
    Send(request, cbData);
}

void ItemDecomposeDlg::OnSuccess(const engine::Value& cbData) {
    if (cbData.get("type").asInt(0) == kGemType) {
        UserDataManager::GetInstance()->SendGetGemRequest();
    }
    const std::optional<int> gained = m_gainId;
    // Quantity 3 with a gain of 4 gives 12. Id and count are copied into the lambda, so the popup
    // does not read the dialog's members.
    const int count = m_quantity * m_gainNum;
    BreakApart(m_icon, [gained, count] {
        if (gained && count > 0) {
            ShowInfoData popup;
            popup.type = td::ShowInfo::Item;
            popup.items[*gained] = count;
            InformationManager::GetInstance()->ShowInfoDlg(popup);
        }
    });
}
