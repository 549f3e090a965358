/*
 * Builds a menu of buttons that each open another module. The constructor loads the layout first,
 * since InitButtons looks its buttons up in that layout and then gives them caption, touch handler
 * and red point from the entry table. A tap goes through OnButtonClicked, and the guide is checked
 * on entry and again whenever CHECK_GUIDE is raised.
 */
#include "app/layers/MainMenuUI/StrengthenLayer.h"

#include "app/ModuleControl.h"
#include "app/RedPointChecks.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

engine::Ptr<StrengthenLayer> StrengthenLayer::create() {
    return engine::make<StrengthenLayer>();
}

StrengthenLayer::StrengthenLayer() : BaseDlg(255, true) {
    setName("StrengthenLayer");
    m_uiId = td::UIModule::Strengthen;
    LoadUI("StrengthenLayer", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetTitle(g_LM().getBy("st00001"));
    InitButtons();
}

void StrengthenLayer::InitButtons() {
    // Paired with m_entries by position: hero, base, soldiers. Reordering or extending one without
    // the other puts a mark on the wrong button.
    const bool redPoints[] = {
        redpoint::IsHeroCanUpgrade() || redpoint::CanEquipNewWeapon() ||
            redpoint::CanEquipNewSkill(),
        redpoint::IsBaseCanUpgrade(),
        redpoint::IsSoldierCanUpgrade(),
    };
    for (std::size_t i = 0; i < std::size(m_entries); ++i) {
        Entry& entry = m_entries[i];
        entry.button = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, entry.node);
        // A node absent from the layout leaves this entry's button null, and the other entries are
        // still set up.
        if (!entry.button) {
            continue;
        }
        entry.button->setPressedActionEnabled(true);
        td::BtnSetTitle(entry.button, g_LM().getBy(entry.title), 34, td::WHITE, {0.5f, 0.16f});
        const td::UIModule target = entry.target;
        td::BtnAddTouch(entry.button,
                        [this, target](engine::ui::Widget*) { OnButtonClicked(target); });
        td::ShowRP(entry.button, redPoints[i], {0.92f, 0.9f});
    }
}

void StrengthenLayer::onEnter() {
    BaseDlg::onEnter();
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    CheckGuide();
}

void StrengthenLayer::OnButtonClicked(td::UIModule target) {
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Strengthen));
    g_MC().OpenModule(target);
}

// Null both for a module outside the table and for one whose button the layout lacks.
engine::ui::Button* StrengthenLayer::GetButton(td::UIModule target) const {
    for (const Entry& entry : m_entries) {
        if (entry.target == target) {
            return entry.button;
        }
    }
    return nullptr;
}
