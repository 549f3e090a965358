/*
 * Converts a chosen number of gems to make into the gems that must be spent, and sends those as
 * individual unique ids. The constructor reads the recipe, places the icons and property lines and
 * then calls Ready. The quantity, the owned count, sending and the break-apart effect come from
 * ItemQuantityDlg, for which this class supplies the limits, the preview and the reactions to the
 * reply. The recipe's gain id and cost are fixed after construction.
 */
#include "app/layers/MainMenuUI/ItemComposeDlg.h"

#include "app/InformationManager.h"
#include "app/UserDataManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/ui/RichText.h"

#include "pb/GemstoneProtos.pb.h"

engine::Ptr<ItemComposeDlg> ItemComposeDlg::create(const engine::Value& data) {
    return engine::make<ItemComposeDlg>(data);
}

ItemComposeDlg::ItemComposeDlg(const engine::Value& data)
    : ItemQuantityDlg(td::UIModule::Compose, "ComposeDlg",
                      static_cast<int>(data.get("itemId").asInt(0))) {
    setName("ItemComposeDlg");
    // Without a recipe the gain stays empty and the cost 0. CheckQuantity then refuses every
    // increase and Confirm ends with the material error.
    if (const ComposeInfo* recipe = ItemInfoManager::GetInstance()->GetComposeInfo(m_itemId)) {
        m_gainId = recipe->gain_id;
        m_costNum = static_cast<int>(recipe->cost_num.value_or(0));
    }
    m_icon = PutIcon("Image_cost_bg", m_itemId);
    if (m_gainId) {
        PutIcon("Image_gain_bg", *m_gainId);
    }
    ShowProperties();
    Ready(g_LM().getBy("a00236"));
}

// A positive direction asks for one more, a negative one for one less. With 7 owned and a cost of
// 3, 7 / 3 is 2 in whole numbers, so 1 may rise to 2 and 2 may not rise. The cost is tested first,
// which keeps a 0 out of the division.
bool ItemComposeDlg::CheckQuantity(int direction) const {
    if (direction > 0) {
        return m_costNum > 0 && m_quantity < m_owned / m_costNum;
    }
    return direction < 0 && m_quantity > 1;
}

// With 7 owned, quantity 2 and a cost of 3 this reads "7/6".
std::string ItemComposeDlg::GetCostText() const {
    return std::to_string(m_owned) + "/" + std::to_string(m_quantity * m_costNum);
}

void ItemComposeDlg::ShowPreview() {
    // A cost of 0 means there is no usable recipe, so it is shown in red too, although the product
    // 0 would be covered.
    const bool enough = m_costNum > 0 && m_owned >= m_quantity * m_costNum;
    auto cost = td::CreateLabel(GetCostText(), enough ? td::WHITE : td::RED, 20, td::OL_BLACK, 2);
    PutLine("Text_cost", cost, {0.2f, 0.70f});
    auto gain = td::CreateLabel(std::to_string(m_quantity), td::WHITE, 20, td::OL_BLACK, 2);
    PutLine("Text_gain", gain, {0.8f, 0.70f});
}

void ItemComposeDlg::ShowProperties() {
    if (!m_gainId) {
        return;
    }
    StrongInfoManager& strong = *StrongInfoManager::GetInstance();
    const auto made = strong.GetGemInfo(*m_gainId);
    const auto spent = strong.GetGemInfo(m_itemId);
    // An unknown made gem leaves the list empty. An unknown consumed gem does not: its values all
    // count as 0.
    if (!made) {
        return;
    }
    // In the order of the property types; a property the consumed gem lacks counts as 0.
    float y = 0.70f;
    // The loop follows the made gem's properties, so one that only the consumed gem has gets no
    // line. Lines start at 0.70 and step down by 0.05, which puts the third at 0.60.
    for (const auto& [type, value] : made->property) {
        double before = 0;
        if (spent) {
            if (auto found = spent->property.find(type); found != spent->property.end()) {
                before = found->second;
            }
        }
        std::vector<td::RichItem> parts;
        td::RichItem name;
        name.str = g_LM().getMode("prop", td::toInt(type)) + ":";
        name.color = td::YELLOW;
        name.size = 18;
        parts.push_back(name);
        td::RichItem from;
        from.str = " " + td::GetPropValue(type, before) + " ";
        from.size = 18;
        parts.push_back(from);
        td::RichItem arrow;
        arrow.type = 2;
        arrow.file = "UI/common/jiantou_right.png";
        arrow.scale = 0.6f;
        parts.push_back(arrow);
        td::RichItem to;
        to.str = " " + td::GetPropValue(type, value);
        to.size = 18;
        parts.push_back(to);
        PutLine("Text_prop_" + std::to_string(td::toInt(type)), td::RichText(parts), {0.5f, y});
        y -= 0.05f;
    }
}

void ItemComposeDlg::Confirm() {
    // Send is reached only with a gain id present, and OnSuccess relies on this when it
    // dereferences m_gainId.
    if (m_costNum <= 0 || !m_gainId || m_owned < m_quantity * m_costNum) {
        td::alertErrorMsg(td::toInt(td::ErrorCode::MATERIAL_NOT_ENOUGH));
        return;
    }
    auto request = std::make_shared<korvat::ComposeGemRequest>();
    request->set_gemstoneid(m_itemId);
    // Gems are spent as single pieces, so quantity 2 at a cost of 3 asks for six unique ids.
    for (std::int64_t uid :
         UserDataManager::GetInstance()->GetCostGemUid(m_itemId, m_quantity * m_costNum)) {
        request->add_id(uid);
    }
    engine::Value cbData = engine::Value::table();
    cbData.set("gemstoneId", m_itemId);
    Send(request, cbData);
}

void ItemComposeDlg::OnSuccess(const engine::Value&) {
    // The lambda takes copies of the id and the count, not the dialog, so the popup does not
    // depend on the dialog's members.
    const int made = *m_gainId;
    const int count = m_quantity;
    BreakApart(m_icon, [made, count] {
        ShowInfoData popup;
        popup.type = td::ShowInfo::Item;
        popup.items[made] = count;
        InformationManager::GetInstance()->ShowInfoDlg(popup);
    });
}

void ItemComposeDlg::OnRefused() {
    td::alert(g_LM().getBy("a00323"), true);
}
