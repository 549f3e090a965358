/*
 * Looks an id up among the items and then the gems, shows the result as a card and, when opened
 * from the bag, adds a button for each use the record lists. A press goes to DoEvent, which either
 * sends a request through m_guard or closes the dialog and opens the one for breaking, composing
 * or selling. Replies come back to the callbacks registered in onEnter, which close the dialog
 * once they have handled a usable reply. Listening ends in onExit.
 */
#include "app/layers/MainMenuUI/ItemDetailDlg.h"

#include "app/InformationManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/OpenBoxDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "pb/ItemProto.pb.h"
#include "pb/SkillProto.pb.h"

#include <algorithm>

namespace {

using td::ItemUseType;

constexpr float kIconScale = 1.2f;
constexpr float kStarHeight = -60;

// The tables' descriptions mark a line break with '#', so "a#b" is shown on two lines.
std::string lineBreaks(std::string text) {
    std::replace(text.begin(), text.end(), '#', '\n');
    return text;
}

}  // namespace

// The item table comes first, and the gem table is asked only for ids above 80000 that are not
// items. An id found in neither keeps its number and gets a fallback name and description, so
// callers can use the record without a null check.
ItemDetailDlg::Record ItemDetailDlg::GetRecord(int itemId) {
    Record record;
    record.id = itemId;
    if (const ItemInfo* item = ItemInfoManager::GetInstance()->GetItemInfo(itemId)) {
        // The braces fill Record by position, so these values must stay in the order of its
        // members. The last one marks the record as known.
        record = {itemId, item->icon + std::string(td::PNG_Suffix), item->quality.value_or(0),
                  item->name, lineBreaks(item->desc), item->use_type, true};
    } else if (const std::optional<GemInfo> gem =
                   itemId > 80000 ? StrongInfoManager::GetInstance()->GetGemInfo(itemId)
                                  : std::nullopt) {
        record = {itemId, gem->icon + std::string(td::PNG_Suffix), gem->quality.value_or(0),
                  gem->name, lineBreaks(gem->desc), gem->use_type, true};
    } else {
        record.name = g_LM().getBy("bag008");
        record.desc = g_LM().getBy("bag007");
    }
    return record;
}

// Works only on the root and record passed in and touches no member of the dialog. A frame missing
// from the layout costs just the icon; the texts are still set.
void ItemDetailDlg::FillCard(engine::Node& root, const Record& record) {
    if (engine::Node* frame = td::FindNode(&root, "Image_icon_bg")) {
        auto icon = td::IconWithStar(record.known ? record.icon : std::string(td::NOT_FOUND_ICON),
                                     record.quality, record.quality, kStarHeight);
        icon->setName("icon");
        icon->setScale(kIconScale);
        td::AddRelaPos(frame, icon, 1, {0.5f, 0.667f});
    }
    td::SetText(&root, "Text_name", record.name);
    td::SetText(&root, "Text_desc", record.desc);
}

engine::Ptr<ItemDetailDlg> ItemDetailDlg::create(const engine::Value& data) {
    return engine::make<ItemDetailDlg>(data);
}

ItemDetailDlg::ItemDetailDlg(const engine::Value& data) {
    setName("ItemDetailDlg");
    m_uiId = td::UIModule::ItemDetail;
    m_itemId = static_cast<int>(data.get("itemId").asInt(0));
    // Only showType 1 means the bag. A missing value defaults to 2 and so gives the mall view,
    // which has no action buttons.
    m_showType = data.get("showType").asInt(2) == 1 ? ShowType::Bag : ShowType::Mall;
    SetData();
}

// The order matters: the panel and the record must be set before CreateButton, which adds its
// buttons to the one and reads its uses from the other.
void ItemDetailDlg::SetData() {
    LoadUI("ItemDetailDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    m_record = GetRecord(m_itemId);
    FillCard(*m_uiRoot, m_record);
    td::SetText(m_uiRoot.get(), "Text_num_title", g_LM().getBy("a00377") + ":");
    td::SetText(m_uiRoot.get(), "Text_num",
                std::to_string(UserDataManager::GetInstance()->GetItemNum(m_itemId)));
    SetTitle(g_LM().getBy("bag006"));
    if (m_showType == ShowType::Bag) {
        CreateButton(m_record.use_type, m_itemId);
    }
}

// Reads the count back from the label itself, and gives an empty string when the label is missing
// or is not a text.
std::string ItemDetailDlg::GetCountText() const {
    auto* label = dynamic_cast<engine::ui::Text*>(td::FindNode(m_uiRoot.get(), "Text_num"));
    return label ? label->getString() : std::string();
}

// True when the id belongs to a skill book and no entry of the player's library carries its skill;
// an empty library therefore allows every book. An id that is no skill book gives false, the same
// answer as a skill already learned.
bool ItemDetailDlg::IsCanLearn(int itemId) {
    const ItemSkillInfo* book = SkillInfoManager::GetInstance()->GetItemSkillInfo(itemId);
    if (!book) {
        return false;
    }
    const auto& library = UserDataManager::GetInstance()->GetSkillLib();
    return std::none_of(library.begin(), library.end(),
                        [&](const auto& entry) { return entry.second.skill_id == book->skill_id; });
}

// Two captions depend on more than the use: opening has its own text for the golden chest, and
// learning changes its text once IsCanLearn is false. An unlisted use gets an empty caption.
std::string ItemDetailDlg::GetBtnTxt(td::ItemUseType useType, int itemId) {
    switch (useType) {
        case ItemUseType::Use:
            return g_LM().getBy("a00005");
        case ItemUseType::Open:
            return g_LM().getBy(itemId == kGoldenChest ? "a00011" : "a00005");
        case ItemUseType::Learn:
            return g_LM().getBy(IsCanLearn(itemId) ? "a00094" : "a00225");
        case ItemUseType::Break:
            return g_LM().getBy("a00006");
        case ItemUseType::Compose:
            return g_LM().getBy("a00153");
        case ItemUseType::Sell:
            return g_LM().getBy("a00231");
        default:
            return {};
    }
}

void ItemDetailDlg::CreateButton(const td::IdList& useTypes, int itemId) {
    if (!m_bg) {
        return;
    }
    std::vector<int> actions;
    // Empty and zero entries are dropped first, so the spacing below counts only the buttons that
    // will really appear.
    for (const std::optional<int>& type : useTypes) {
        if (type.value_or(0) != 0) {
            actions.push_back(*type);
        }
    }
    const engine::Size& size = m_bg->getContentSize();
    // Three buttons sit at 0.2, 0.5 and 0.8 of the width, four at 0.2, 0.4, 0.6 and 0.8, because a
    // span of 0.6 is shared among them. A single button needs its own case, as n - 1 would be a
    // zero divisor.
    const std::size_t n = actions.size();
    for (std::size_t i = 0; i < n; ++i) {
        // One button in the middle, two at 35 % and 65 %, more spread 30 % apart.
        const float x = n == 1   ? 0.5f
                        : n == 2 ? 0.35f + 0.3f * static_cast<float>(i)
                                 : 0.5f + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) *
                                              0.6f / static_cast<float>(n - 1);
        const auto useType = static_cast<ItemUseType>(actions[i]);
        auto button = td::CreateBtn(td::BtnType::GreenShort);
        button->setName("Button_do_" + std::to_string(actions[i]));
        td::BtnSetTitle(button.get(), GetBtnTxt(useType, itemId), 22);
        // The grey button still takes taps; DoEvent answers them with the already-learned message
        // instead of a request.
        if (useType == ItemUseType::Learn && !IsCanLearn(itemId)) {
            button->loadTextures(kGreyButton, kGreyButton, kGreyButton);
        }
        button->setPosition(size.width * x, size.height * 0.15f);
        m_bg->addChild(button, 2);
        td::BtnAddTouch(button.get(), [this, useType](engine::ui::Widget*) { DoEvent(useType); });
        // The list holds plain pointers. The buttons are kept alive as children of the panel, so
        // the entries are valid only as long as they stay there.
        m_buttons.push_back(button.get());
    }
}

void ItemDetailDlg::onEnter() {
    BaseDlg::onEnter();
    CheckGuide();
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    // The three handlers capture this dialog, which is why onExit stops the listening. The reply
    // to using an item is not read at all; its arrival is enough.
    m_guard.Listen(td::RequestID::UseItem_req,
                   [this](const google::protobuf::Message&, const engine::Value&) {
                       UseItemRequestCallback();
                   });
    m_guard.Listen(td::RequestID::OpenBox_req,
                   [this](const google::protobuf::Message& reply, const engine::Value&) {
                       OpenBoxRequestCallback(reply);
                   });
    m_guard.Listen(td::RequestID::LearnSkill,
                   [this](const google::protobuf::Message& reply, const engine::Value&) {
                       LearnSkillCallback(reply);
                   });
    // A touch inside the panel is left to the buttons; one outside closes the dialog.
    CloseOnOutsideTouch(m_bg, 0.1f, [this] { return m_guard.IsBusy(); });
}

void ItemDetailDlg::onExit() {
    m_guard.StopListening();
    BaseDlg::onExit();
}

// The item id is copied into the data before close(), and from then on only the local data and the
// parameter are used.
void ItemDetailDlg::OpenNext(td::UIModule module) {
    engine::Value data = engine::Value::table();
    data.set("itemId", m_itemId);
    close();
    g_MC().OpenModule(module, data);
}

void ItemDetailDlg::DoEvent(td::ItemUseType useType) {
    // A tap during a running request or while the dialog closes is dropped, so a quick second tap
    // does not send the same use twice.
    if (m_guard.IsBusy() || IsClosing()) {
        return;
    }
    switch (useType) {
        case ItemUseType::Use: {
            auto request = std::make_shared<korvat::UseItemRequest>();
            request->set_itemid(m_itemId);
            engine::Value cbData = engine::Value::table();
            cbData.set("itemId", m_itemId);
            m_guard.Send(td::RequestID::UseItem_req, request, cbData);
            break;
        }
        case ItemUseType::Open: {
            auto request = std::make_shared<korvat::OpenBoxRequest>();
            request->set_itemid(m_itemId);
            m_guard.Send(td::RequestID::OpenBox_req, request);
            break;
        }
        case ItemUseType::Learn: {
            // Tested again at the press, because the library may have changed since the button was
            // created.
            if (!IsCanLearn(m_itemId)) {
                td::alertErrorMsg(td::toInt(td::ErrorCode::LEARN_ALREADY));
                break;
            }
            auto request = std::make_shared<korvat::LearnSkillRequest>();
            request->set_item_id(m_itemId);
            m_guard.Send(td::RequestID::LearnSkill, request);
            break;
        }
        case ItemUseType::Break:
            OpenNext(td::UIModule::Decompose);
            break;
        case ItemUseType::Compose:
            OpenNext(td::UIModule::Compose);
            break;
        case ItemUseType::Sell:
            OpenNext(td::UIModule::ItemSell);
            break;
        default:
            break;
    }
    // Every case leaves the switch by break, so this runs for each accepted tap, including a
    // refused learn and a use without a case. After OpenNext the dialog has already been told to
    // close.
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::ItemDetail));
}

void ItemDetailDlg::UseItemRequestCallback() {
    if (m_itemId == kStaminaItem) {
        // The server adds nothing for this item: the gain is the client's alone.
        UserDataManager::GetInstance()->PublicGain(td::WealthType::STAMINA, kStaminaGain);
    }
    close();
}

void ItemDetailDlg::OpenBoxRequestCallback(const google::protobuf::Message& reply) {
    const auto* opened = dynamic_cast<const korvat::OpenBoxResponse*>(&reply);
    // A reply of another type or without any entries ends here, with no popup and the dialog still
    // open.
    if (!opened || opened->itemproto_size() == 0) {
        return;
    }
    std::vector<OpenBoxItem> contents;
    for (const korvat::ItemProto& entry : opened->itemproto()) {
        // Entries with a count of 0 or less are left out, so neither display below shows them.
        if (entry.num() > 0) {
            contents.push_back({entry.itemid(), entry.num()});
        }
    }
    // These two chests show one item popup per entry: three entries give three ShowInfoDlg calls.
    // Everything else hands the whole list over to the open-box display in a single call.
    if (m_itemId == kWoodenChest || m_itemId == kSilverChest) {
        for (const OpenBoxItem& entry : contents) {
            ShowInfoData popup;
            popup.type = td::ShowInfo::Item;
            popup.items[entry.itemId] = entry.num;
            InformationManager::GetInstance()->ShowInfoDlg(popup);
        }
    } else {
        // The list is moved away here and must not be read afterwards.
        InformationManager::GetInstance()->ShowOpenBox(std::move(contents));
    }
    close();
}

void ItemDetailDlg::LearnSkillCallback(const google::protobuf::Message& reply) {
    const auto* learnt = dynamic_cast<const korvat::LearnSkillResponse*>(&reply);
    if (!learnt) {
        return;
    }
    // The learned skill goes into the player's data before the popup is requested and the dialog
    // closes.
    UserDataManager::GetInstance()->UpdateHeroSkillData(learnt->skillproto());
    td::alertDebug("skill learned: " + std::to_string(learnt->skillproto().skill_id()));
    ShowInfoData popup;
    popup.type = td::ShowInfo::Skill;
    // The popup's items are keyed by id with a count as value; here the key is the skill id and
    // the count is 1.
    popup.items[learnt->skillproto().skill_id()] = 1;
    InformationManager::GetInstance()->ShowInfoDlg(popup);
    close();
}
