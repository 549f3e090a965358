/*
 * Shows a fixed gift and leads on to top-up. The constructor builds the whole picture through
 * InitUI, with the hero's figure and name and the item icons, while onEnter attaches the touch
 * handling through AddEvents. It asks no server and keeps no state of its own.
 */
#include "app/layers/MainMenuUI/FirstChargeDlg.h"

#include "app/ModuleControl.h"
#include "app/info/ActorInfoManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/widgets/TouchIcon.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "native/SkeletonUnit.h"

namespace {
using engine::ui::LayoutLoader;
}

engine::Ptr<FirstChargeDlg> FirstChargeDlg::create() {
    return engine::make<FirstChargeDlg>();
}

FirstChargeDlg::FirstChargeDlg() : BaseDlg(200, false) {
    m_uiId = td::UIModule::FirstCharge;
    setName("FirstChargeDlg");
    InitUI();
}

void FirstChargeDlg::InitUI() {
    LoadUI("FirstChargeDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    engine::Node* bg = LayoutLoader::find(*m_uiRoot, "Image_bg");
    if (bg) {
        // An unknown hero leaves out both figure and name; the rest of the offer is still built.
        if (std::optional<HeroInfo> hero = ActorInfoManager::GetInstance()->GetHeroInfo(kHero)) {
            engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_hero");
            // Without its own place in the layout, the hero hangs on the background.
            engine::Node* holder = place ? place : bg;
            if (auto figure = native::SkeletonUnit::create(hero->image)) {
                figure->setScale(2);
                figure->PlayAni("stand", true);
                holder->addChild(figure, 1);
            }
            auto name = td::CreateLabel(hero->name, td::YELLOW, 24, td::OL_BROWN, 2);
            name->setName("Label_hero");
            name->setPosition(0, -40);
            holder->addChild(name, 2);
        }
    }
    int n = 0;
    for (int item : kItems) {
        // The number advances even if a node is missing, so 20121 belongs to Node_1 and 20122 to
        // Node_2 in either case.
        if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_" + std::to_string(++n))) {
            place->addChild(TouchIcon::create(item, true));
        }
    }
}

void FirstChargeDlg::onEnter() {
    BaseDlg::onEnter();
    AddEvents();
}

void FirstChargeDlg::AddEvents() {
    if (auto* go = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_go")) {
        td::BtnAddTouch(go, [this](engine::ui::Widget*) {
            // The offer is closed first, and then top-up opens; nothing after close() uses the
            // dialog's members.
            close();
            g_MC().OpenModule(td::UIModule::Topup);
        });
    }
    CloseOnOutsideTouch(LayoutLoader::find(*m_uiRoot, "Image_bg"), 0.1f);
}

void FirstChargeDlg::onExit() {
    BaseDlg::onExit();
}
