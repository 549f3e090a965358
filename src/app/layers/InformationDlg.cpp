/*
 * Shows what the player received, either one large icon with a name or a row of entries, and
 * closes on a touch. The constructor prepares the layout, and SetData then picks the form by
 * whether an item list is present. A skill also gets a button that leads to the hero screen. Touch
 * handling and the delayed icon effect start on entering, and on exit the information manager is
 * told that the popup is gone.
 */
#include "app/layers/InformationDlg.h"

#include "app/InformationManager.h"
#include "app/ModuleControl.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::LayoutLoader;

// Takes the result of a find directly: null or a node that is no text is left alone, since the
// cast then gives null.
void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Text*>(node)) {
        label->setString(text);
    }
}

}  // namespace

engine::Ptr<InformationDlg> InformationDlg::create(const InfoDlgData& data) {
    auto dialog = engine::make<InformationDlg>();
    dialog->SetData(data);
    return dialog;
}

InformationDlg::InformationDlg() {
    setName("InformationDlg");
    m_uiId = td::UIModule::Information;
    InitUI();
}

void InformationDlg::InitUI() {
    LoadUI("InfoDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bg = LayoutLoader::find(*m_uiRoot, "Image_bg");
    if (engine::Node* light = LayoutLoader::find(*m_uiRoot, "spr_light")) {
        td::UIEffectOptions loop;
        loop.loop = true;
        loop.zorder = -1;
        td::CreateUIEffect(light, "UI_effect/EFT_dedaojineng_02", loop);
    }
    if (engine::Node* go = LayoutLoader::find(*m_uiRoot, "Button_go")) {
        // Hidden by default; ShowGoBtn turns it on for skills.
        go->setVisible(false);
    }
}

// Centre of entry `k`, counted from 1, with equal space before the first centre, after the last
// and between neighbouring boxes. For a row 700 wide with three entries of 100 the offset is (700
// - 200) / 4 = 125, so the centres lie 125, 350 and 575 from the row's left edge. A single entry
// lands in the middle.
float InformationDlg::EntryX(int k, int n, float w) {
    const float offset = (kRowWidth - w * static_cast<float>(n - 1)) / static_cast<float>(n + 1);
    return static_cast<float>(k - 1) * w + static_cast<float>(k) * offset + kRowLeft;
}

void InformationDlg::SetData(const InfoDlgData& data) {
    m_data = data;
    SetTitle(data.title);
    // A list that is present but empty still takes the row form, which then adds no entries.
    if (data.items) {
        CreateIcons(data);
    } else {
        CreateIcon(data);
    }
    if (data.isSkill) {
        ShowGoBtn();
    }
    CheckGuide();
}

void InformationDlg::CreateIcon(const InfoDlgData& data) {
    for (const char* name : {"spr_light", "Image_icon", "Image_textBg"}) {
        if (engine::Node* node = LayoutLoader::find(*m_uiRoot, name)) {
            node->setVisible(true);
        }
    }
    if (auto* icon = LayoutLoader::find<engine::ui::ImageView>(*m_uiRoot, "Image_icon")) {
        icon->loadTexture(data.icon);
    }
    if (engine::Node* plate = LayoutLoader::find(*m_uiRoot, "Image_textBg")) {
        auto label = td::CreateLabel(data.name, td::LIGHT_BLUE, 20);
        label->setName("Text_name");
        label->setAnchorPoint({0.5f, 0.5f});
        td::AddRelaPos(plate, label);
    }
}

// Needs `data.items` to be set, which SetData checks before the call.
void InformationDlg::CreateIcons(const InfoDlgData& data) {
    if (!m_bg) {
        return;
    }
    const int count = static_cast<int>(data.items->size());
    for (int k = 1; k <= count; ++k) {
        const InfoDlgData::Entry& entry = (*data.items)[static_cast<std::size_t>(k - 1)];
        engine::Ptr<engine::ui::Widget> row = LayoutLoader::load("BackpackItem");
        if (!row) {
            // The count stays the same, so a row that fails to load leaves its place empty.
            continue;
        }
        row->setName("Entry_" + std::to_string(k));
        engine::Node* itemBg = LayoutLoader::find(*row, "item_bg");
        engine::Node* holder = itemBg ? itemBg : row.get();
        engine::Ptr<engine::Node> icon;
        // The skill flag is tested first, so the number range matters only for other entries:
        // 20001 is drawn as an item, 20000 as a weapon.
        if (data.isSkill) {
            icon = td::CreateSkillIcon(entry.id);
        } else if (entry.id > 20000) {
            icon = td::CreateItemIcon(entry.id, false);
        } else {
            icon = td::CreateWeaponIcon(entry.id);
        }
        if (icon) {
            engine::Node* border = LayoutLoader::find(*holder, "Image_border");
            icon->setAnchorPoint({0.5f, 0.5f});
            // Order -1 puts the icon behind the border's own children.
            td::AddRelaPos(border ? border : holder, icon, -1);
        }
        if (entry.num) {
            setText(LayoutLoader::find(*holder, "Text_num"), "x" + std::to_string(*entry.num));
        } else {
            // Clears whatever number text the layout carries. A number of 0 that is set is shown
            // as "x0".
            setText(LayoutLoader::find(*holder, "Text_num"), "");
        }
        setText(LayoutLoader::find(*holder, "Text_name"), entry.name);
        row->setAnchorPoint({0.5f, 0.5f});
        row->setPosition(EntryX(k, count, holder->getContentSize().width), kRowY);
        m_bg->addChild(row);
    }
}

void InformationDlg::ShowGoBtn() {
    auto* go = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_go");
    if (!go) {
        return;
    }
    go->setVisible(true);
    td::BtnSetTitle(go, g_LM().getBy("a00086"));
    td::BtnAddTouch(go, [this](engine::ui::Widget*) {
        // The pack is told to close before the hero screen is opened, and this dialog closes last.
        td::dispatchEvent(td::CLOSE_MODULE, td::toInt(td::UIModule::Pack));
        g_MC().OpenModule(td::UIModule::Hero, {}, std::vector<int>{2});
        close();
    });
}

void InformationDlg::AddTouch() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    // Touches are kept from what lies below. The position is not checked, so a touch that reaches
    // this listener closes the dialog wherever it lands.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch&, engine::EventTouch&) {
        // While the dialog is closing, touches are still taken but send no second GUIDE_CONTINUE.
        if (!IsClosing()) {
            // Holds the dialog until the event has been sent, in case close() drops the last other
            // reference.
            auto keep = getPtr();
            close();
            td::dispatchEvent(td::GUIDE_CONTINUE);
        }
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void InformationDlg::onEnter() {
    BaseDlg::onEnter();
    AddTouch();
    scheduleOnce(
        [this] {
            // Looked up when the timer fires, so a layout without the icon simply gets no effect.
            if (engine::Node* icon = LayoutLoader::find(*m_uiRoot, "Image_icon")) {
                td::CreateUIEffect(icon, "UI_effect/EFT_dedaojineng_01");
            }
        },
        0.3f, "effect");
    CheckGuide();
}

void InformationDlg::onExit() {
    BaseDlg::onExit();
    // IsClosing lets the manager tell a dialog that was closed from one that left the scene in
    // another way.
    InformationManager::GetInstance()->OnPopupGone(td::ShowInfo::Item, IsClosing());
}
