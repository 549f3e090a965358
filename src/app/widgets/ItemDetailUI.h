// The item panel of a backpack layer: one item of the player's bag with icon, name, sources
// and description, and one action button per use kind. Use, open and learn act at once
// through a request; compose (fragments into a book, a stone or a book into the next) and
// break-down first open a sub-panel that shows what is spent and what is made. Results go
// through the popup queue; the host hears of every action that succeeded.
#pragma once

#include "app/info/ItemInfoManager.h"
#include "app/net/RequestID.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RequestGuard.h"
#include "engine/core/Node.h"
#include "engine/event/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
namespace ui {
class Button;
class ImageView;
class Widget;
}  // namespace ui
}  // namespace engine
namespace google::protobuf {
class Message;
}

/// The backpack layer that holds the panel.
class ItemDetailHost {
public:
    virtual ~ItemDetailHost() = default;
    /// An action of the panel has succeeded (the panel has hidden itself).
    virtual void OnInitItemSuccess() = 0;
};

/// What RefreshUI shows.
struct ItemDetailData {
    int num = 0;  ///< how many the player has
    ItemInfo itemInfo;
    std::string source;  ///< source kinds (1 to 6) joined by "#"
};

class ItemDetailUI : public engine::Node {
public:
    static constexpr int kFragmentCost[2] = {15, 30};
    static constexpr int kSpaces = 15;  ///< the source text starts after its caption
    static constexpr int kChestItem = 30000;

    static engine::Ptr<ItemDetailUI> create(ItemDetailHost* host);

    /// Shows an item: closes a sub-panel, fills icon, name, sources, description and buttons.
    void RefreshUI(const ItemDetailData& itemData);
    /// Hides the description area and opens the sub-panel of a compose or break-down kind.
    void ShowSubUI(td::ItemUseType useKind);
    /// Carries out an action after its check; without a kind it closes the sub-panel. Nothing
    /// at all while a request waits for its reply.
    void DoEvent(std::optional<td::ItemUseType> useKind = {});
    /// A skill book whose skill the player's library does not hold yet.
    static bool IsCanLearn(int itemId);
    /// Hides the panel and tells the host.
    void Close();
    void CheckGuide();
    /// The texts of the source kinds joined by ","; "a00151" when none is known.
    static std::string GetSourceStr(const std::string& source);

    bool IsSending() const { return m_guard.IsBusy(); }
    int GetComposeChoice() const { return m_composeChoice; }
    engine::Node* GetSubPanel() const { return m_subPanel.get(); }
    engine::Node* GetContentArea() const { return m_content; }
    /// The action button of a use kind, or null.
    engine::ui::Button* GetActionButton(td::ItemUseType useKind) const;
    /// Makes choice 1 or 2 of the fragment sub-panel the active one.
    void ChooseBook(int choice);

    void onEnter() override;
    void onExit() override;

private:
    using Reply = std::function<void(const google::protobuf::Message&)>;
    void listen(td::RequestID id, Reply onSuccess);
    void send(td::RequestID id, std::shared_ptr<const google::protobuf::Message> body);
    void removeSubPanel();
    /// The cost line of a sub-panel: red and the confirm button grey when it is not met.
    void showCost(int cost);
    /// Plays the effect on `frame` (the panel when it has gone), then `then`.
    void afterEffect(engine::Node* frame, const char* effect, std::function<void()> then);
    /// The item popup of the first entry with a count above 0.
    static void showGain(const google::protobuf::Message& reply);

    ItemDetailHost* m_host = nullptr;
    int m_num = 0;
    ItemInfo m_item;
    engine::Ptr<engine::Node> m_root;
    engine::Node* m_bg = nullptr;
    engine::Node* m_content = nullptr;
    engine::ui::ImageView* m_icon = nullptr;
    engine::Ptr<engine::Label> m_name;
    engine::Ptr<engine::Label> m_sourceLabel;
    std::vector<engine::Ptr<engine::Node>> m_actionNodes;
    engine::Ptr<engine::Node> m_subPanel;
    std::optional<td::ItemUseType> m_subKind;
    int m_composeChoice = 1;
    engine::Node* m_sourceFrame = nullptr;
    std::vector<engine::Node*> m_targetFrames;
    engine::Label* m_costLabel = nullptr;
    engine::ui::Button* m_confirm = nullptr;
    RequestGuard m_guard;  ///< one request at a time; only a Success reply is taken
    engine::Ptr<engine::EventListenerCustom> m_guideListener;
};
