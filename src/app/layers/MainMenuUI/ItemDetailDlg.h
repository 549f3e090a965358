// The detail of one item or gem (module ItemDetail): its icon with stars, name, description and
// the count owned, read once at opening. From the backpack it also offers the item's actions,
// one button per entry of its use list: use, open and learn go to the server from here; break
// down, compose and sell close this dialog and open their quantity dialogs. From a shop or a
// reward icon it only informs. One request at a time; a refused reply leaves it open.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RequestGuard.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
}

class ItemDetailDlg : public BaseDlg {
public:
    enum class ShowType { Bag = 1, Mall = 2 };

    static constexpr int kStaminaItem = 20123;  ///< a successful use adds kStaminaGain
    static constexpr int kStaminaGain = 50;
    static constexpr int kGoldenChest = 30000;  ///< its open button reads "a00011"
    static constexpr int kWoodenChest = 20004;  ///< 20004 and 20005 show their contents
    static constexpr int kSilverChest = 20005;  ///< one got-item popup per entry
    static constexpr const char* kGreyButton = "UI/button/huise_duan_button.png";

    /// What a card shows of a record of the item or gem table.
    struct Record {
        int id = 0;
        std::string icon;  ///< image file
        int quality = 0;
        std::string name;  ///< shown text
        std::string desc;  ///< shown text, "#" already a line break
        td::IdList use_type;
        bool known = false;
    };
    /// The item or gem record of an id; "???" and no picture when neither table has it.
    static Record GetRecord(int itemId);
    /// Fills the card of a detail layout (the item detail and the where-to-get dialog): icon
    /// with all its quality stars under it, scaled 1.2, on "Image_icon_bg"; "Text_name";
    /// "Text_desc".
    static void FillCard(engine::Node& root, const Record& record);

    /// {itemId, showType}.
    static engine::Ptr<ItemDetailDlg> create(const engine::Value& data);
    explicit ItemDetailDlg(const engine::Value& data);

    void onEnter() override;
    void onExit() override;

    /// A skill book whose skill the player's library does not hold yet.
    static bool IsCanLearn(int itemId);
    void CreateButton(const td::IdList& useTypes, int itemId);
    static std::string GetBtnTxt(td::ItemUseType useType, int itemId);
    void DoEvent(td::ItemUseType useType);

    int GetItemId() const { return m_itemId; }
    ShowType GetShowType() const { return m_showType; }
    bool IsSending() const { return m_guard.IsBusy(); }
    const std::vector<engine::ui::Button*>& GetButtons() const { return m_buttons; }
    /// The shown count.
    std::string GetCountText() const;

private:
    void SetData();
    void OpenNext(td::UIModule module);
    void UseItemRequestCallback();
    void OpenBoxRequestCallback(const google::protobuf::Message& reply);
    void LearnSkillCallback(const google::protobuf::Message& reply);

    int m_itemId = 0;
    ShowType m_showType = ShowType::Mall;
    Record m_record;
    engine::Node* m_bg = nullptr;
    std::vector<engine::ui::Button*> m_buttons;
    RequestGuard m_guard;
};
