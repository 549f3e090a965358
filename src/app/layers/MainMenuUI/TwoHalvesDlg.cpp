/*
 * Loads a two-part layout, keeps plain pointers to its halves and later stages the entry of the
 * right one. Both images must exist in the layout, since OpenRightHalf uses them directly.
 */
#include "app/layers/MainMenuUI/TwoHalvesDlg.h"

#include "app/utils/UIUtils.h"
#include "engine/action/Actions.h"
#include "engine/ui/LayoutLoader.h"

TwoHalvesDlg::TwoHalvesDlg(const char* name, td::UIModule module, const char* layout) {
    setName(name);
    m_uiId = module;
    LoadUI(layout);
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    AddCloseTip();
    m_left = engine::ui::LayoutLoader::find(*m_uiRoot, "Image_left");
    m_right = engine::ui::LayoutLoader::find(*m_uiRoot, "Image_right");
}

void TwoHalvesDlg::OpenRightHalf(float slide) {
    CreateForgroundMask();
    // The target is worked out from the present position, so each further call would move the half
    // by another `slide`.
    const engine::Vec2 from = m_left->getPosition();
    m_left->runAction(engine::MoveTo::create(kSlideTime, {from.x - slide, from.y}));
    td::UIEffectOptions pop;
    pop.pos = m_right->getPosition();
    td::CreateUIEffect(m_right->getParent(), kPopOut, pop);
    m_right->setVisible(true);
    m_right->setOpacity(0);
}
