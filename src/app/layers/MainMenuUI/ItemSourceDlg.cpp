/*
 * Fills one card and up to four source buttons, all during construction. SetData pairs the buttons
 * with the item's source list, and CreateButton gives each its texture, title, tint and tap.
 * CheckSourceOpen, DoEvent and GetSourceStr are static and switch on the same source type, so a
 * new type needs a case in each of the three.
 */
#include "app/layers/MainMenuUI/ItemSourceDlg.h"

#include "app/ModuleControl.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/MainMenuUI/ItemDetailDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/ui/Button.h"

namespace {

// Values of ItemSource::type. They start at 1, so value_or(0) sends an entry without a type to the
// default case.
enum SourceType { Mission = 1, Dungeon = 2, EliteDungeon = 3, Shop = 4 };

}  // namespace

engine::Ptr<ItemSourceDlg> ItemSourceDlg::create(int itemId) {
    return engine::make<ItemSourceDlg>(itemId);
}

ItemSourceDlg::ItemSourceDlg(int itemId) {
    setName("ItemSourceDlg");
    SetData(itemId);
}

engine::ui::Button* ItemSourceDlg::GetButton(int index) const {
    return dynamic_cast<engine::ui::Button*>(
        td::FindNode(m_uiRoot.get(), "Button_" + std::to_string(index)));
}

void ItemSourceDlg::SetData(int itemId) {
    LoadUI("ItemSourceDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    SetTitle(g_LM().getBy("bag006"));
    ItemDetailDlg::FillCard(*m_uiRoot, ItemDetailDlg::GetRecord(itemId));
    // Gems have no item record and so no sources.
    const ItemInfo* item = ItemInfoManager::GetInstance()->GetItemInfo(itemId);
    // Buttons count from 1 and the list from 0: with two sources, Button_1 and Button_2 take
    // source[0] and source[1], and Button_3 and Button_4 are hidden. Entries past the fourth get
    // no button.
    for (int i = 1; i <= kMaxSources; ++i) {
        if (item && static_cast<std::size_t>(i) <= item->source.size()) {
            CreateButton(i, item->source[static_cast<std::size_t>(i - 1)]);
        } else if (engine::ui::Button* button = GetButton(i)) {
            button->setVisible(false);
        }
    }
}

void ItemSourceDlg::CreateButton(int index, const td::ItemSource& source) {
    engine::ui::Button* button = GetButton(index);
    if (!button) {
        return;
    }
    if (source.type == Mission && source.id) {
        if (const MissionInfo* mission = MissionInfoManager::GetInstance()->GetMissionInfo(*source.id)) {
            // Other modes keep the texture the layout gave the button.
            if (mission->mode == 2) {
                button->loadTextures(kHardButton, kHardButton, kHardButton);
            } else if (mission->mode == 3) {
                button->loadTextures(kNightmareButton, kNightmareButton, kNightmareButton);
            }
        }
    }
    // The source is captured by value, so the tap does not depend on the item record or on this
    // dialog's fields.
    td::BtnAddTouch(button, [source](engine::ui::Widget*) { DoEvent(source); });
    td::BtnSetTitle(button, GetSourceStr(source), 20);
    button->setVisible(true);
    if (!CheckSourceOpen(source)) {
        button->setColor(td::BTN_PRESSED_COLOR);
    }
}

// A mission source without an id counts as closed, as does an unknown type; both dungeon kinds
// hang on the one Dungeon module.
bool ItemSourceDlg::CheckSourceOpen(const td::ItemSource& source) {
    switch (source.type.value_or(0)) {
        case Mission:
            return source.id && MissionInfoManager::GetInstance()->IsMissionUnlock(*source.id);
        case Dungeon:
        case EliteDungeon:
            return g_MC().IsModuleUnlock(td::UIModule::Dungeon);
        case Shop:
            return g_MC().IsModuleUnlock(td::UIModule::Store);
        default:
            return false;
    }
}

void ItemSourceDlg::DoEvent(const td::ItemSource& source) {
    switch (source.type.value_or(0)) {
        case Mission:
            if (source.id) {
                g_MC().OpenModule(td::UIModule::MissionDetail, engine::Value(*source.id));
            }
            break;
        case Dungeon:
        case EliteDungeon:
            g_MC().OpenModule(td::UIModule::Dungeon);
            break;
        case Shop:
            g_MC().OpenModule(td::UIModule::Store);
            break;
        default:
            break;
    }
}

// The title is empty when the mission id is absent or has no record, or when the type is unknown.
std::string ItemSourceDlg::GetSourceStr(const td::ItemSource& source) {
    switch (source.type.value_or(0)) {
        case Mission: {
            const MissionInfo* mission =
                source.id ? MissionInfoManager::GetInstance()->GetMissionInfo(*source.id) : nullptr;
            return mission ? mission->name : std::string();
        }
        case Dungeon:
            return g_LM().getBy("a00120");
        case EliteDungeon:
            return g_LM().getBy("a00286");
        case Shop:
            return g_LM().getBy("a00095");
        default:
            return {};
    }
}

void ItemSourceDlg::onEnter() {
    BaseDlg::onEnter();
    CloseOnOutsideTouch(m_bg);
}
