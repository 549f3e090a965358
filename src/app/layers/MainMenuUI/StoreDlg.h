// The shops: one tab per shop of the opened set (the five shops of the supply hub, or the arena
// shop alone), each a horizontal list of the entries the server put on sale with their limits
// per stock period and their prices in one of seven currencies. The stock of a tab is fetched
// once and kept for the dialog's lifetime; a refresh renews it (free a few times a day by VIP
// level, otherwise for diamonds) and a countdown to the next local midnight fetches the shown
// shop again.
#pragma once

#include "app/layers/MainMenuUI/ShopDlgBase.h"
#include "app/net/ReplyHandlers.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/base/Value.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class RichText;
class Text;
class Widget;
}  // namespace engine::ui

/// One entry of a shop's stock as the server listed it, completed with the entry's limit.
struct ShopStockEntry {
    int item_index = 0;  ///< position in the shop, from 1
    int item_id = 0;     ///< shop entry id
    int item_num = 0;    ///< times bought this stock period
    int max = 0;         ///< purchases allowed per period (0 when the entry has no row)
    int remain = 0;      ///< max - item_num
};

class StoreDlg : public ShopDlgBase {
public:
    /// The two shop sets.
    enum class Types { Normal = 1, Arena = 2 };
    static constexpr int REFRESH_COST = 30;
    static constexpr const char* kRefreshAsk =
        "Are you sure to pay %d diamonds to refresh product list?";
    static constexpr float kItemWidth = 155;
    static constexpr float kItemHeight = 320;
    static constexpr float kItemGap = 20;
    /// Name of an entry item's content node inside its list item.
    static constexpr const char* kItemContent = "StoreItem";

    /// `data.type` picks the set (1 when absent), `subIndex[0]` the opening tab (1 when absent).
    static engine::Ptr<StoreDlg> create(const engine::Value& data,
                                        const std::vector<int>& subIndex);
    StoreDlg(const engine::Value& data, const std::vector<int>& subIndex);

    void onEnter() override;
    void onExit() override;
    void OnItemUpdate() override;

    /// The shop kinds of a set, in tab order.
    static std::vector<td::BuyType> KindsOf(Types set);
    /// The item a currency kind (consume_type 1 to 7) is paid in; nothing for another kind.
    static std::optional<int> GetCostItemId(int consume_type);
    /// The currency shown beside the purchase button for a shop kind; nothing for Normal.
    static std::optional<int> CurrencyOf(td::BuyType kind);
    /// The tab text code of a shop kind.
    static const char* TabTextOf(td::BuyType kind);

    /// The check before a purchase, in order; SUCCESS when the request may go.
    td::ErrorCode CheckCanBuy() const;
    void Purchase();
    void RefreshStore();
    void OnStoreItemClicked(int index);
    /// The tab callback: the current kind becomes that tab's, its stock shown or fetched.
    void UpdatePanels(int tabIndex);

    Types GetSet() const { return m_set; }
    td::BuyType GetCurKind() const { return m_curKind; }
    const std::vector<td::BuyType>& GetKinds() const { return m_kinds; }
    /// The kept stock of a kind, by item_index; null for a kind outside the set.
    const std::map<int, ShopStockEntry>* GetStock(td::BuyType kind) const;
    std::int64_t GetCountDown() const { return m_countDown; }
    bool IsBuilt() const { return m_built; }

private:
    struct Sent {
        td::BuyType kind{};
        int type = 0;       ///< list requests: 1 refresh
        int entryId = 0;    ///< purchases
        int itemIndex = 0;  ///< purchases
    };

    void InitUI();
    void AddEvents();
    void UpdateItems();
    void AddButtonEvents();
    void CreateTabs();
    void CreateList();
    void RefreshList();
    void RefreshLine();
    engine::Ptr<engine::ui::Widget> CreateItem(const ShopStockEntry& entry, int index);
    void InitCountDown();
    void OnCountDownTick();
    void DisableItem(int index);
    void UpdateLimit(int index, const ShopStockEntry& entry);
    void SendGetListRequest(td::BuyType kind, int refresh);
    void SendGetListResponce(const google::protobuf::Message& reply);
    void SendPurchaseRequest(td::BuyType kind, int entryId, int itemIndex);
    void PurchaseCallback(const google::protobuf::Message& reply, const engine::Value& cbData);
    void SetSelectionText(const ShopStockEntry* entry);

    Types m_set = Types::Normal;
    std::vector<td::BuyType> m_kinds;
    td::BuyType m_curKind = td::BuyType::Normal;
    std::map<td::BuyType, std::map<int, ShopStockEntry>> m_stock;
    std::int64_t m_countDown = 0;
    std::deque<Sent> m_listSent;
    std::deque<Sent> m_buySent;

    ReplyHandlers m_replies;
    engine::Ptr<engine::ui::RichText> m_confirmText;
};
