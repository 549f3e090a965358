/*
 * A sprite that toggles an income tooltip by touch. onEnter registers a listener tied to this
 * node, whose handler reads m_isShowing to choose between closing and hit testing; ShowTooltip and
 * HideTooltip keep that flag and m_tips in step. The text is computed at each opening, so an open
 * tooltip does not follow later changes of the speeds.
 */
#include "app/widgets/IncomeButton.h"

#include "app/UserDataManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"


engine::Ptr<IncomeButton> IncomeButton::create() {
    return engine::make<IncomeButton>();
}

IncomeButton::IncomeButton() {
    setTexture(kImage);
}

std::string IncomeButton::IncomeText() {
    const auto& speeds = UserDataManager::GetInstance()->GetProfitSpeed();
    const auto gold = speeds.find(td::ItemID_Gold);
    // A missing gold entry counts as 0; a speed of 12.5 per period becomes 125 per hour.
    const double perHour = (gold == speeds.end() ? 0.0 : gold->second) * 10;
    return td::NumberToText(perHour);
}

void IncomeButton::onEnter() {
    engine::Sprite::onEnter();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        // Tested before the hit area, so a touch on the badge itself while the tooltip is open
        // closes it and does not open it again.
        if (m_isShowing) {
            HideTooltip();
            return true;
        }
        if (td::IsVisible(this) && isTouchInNode(*this, convertToNodeSpace(touch.getLocation()))) {
            ShowTooltip();
            return true;
        }
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void IncomeButton::ShowTooltip() {
    engine::Ptr<engine::ui::Widget> tips = engine::ui::LayoutLoader::load(kLayout);
    // Without a layout the flag stays false, so the next touch inside the badge tries again.
    if (!tips) {
        return;
    }
    if (auto* text = engine::ui::LayoutLoader::find<engine::ui::Text>(*tips, "Text_income")) {
        text->setString(IncomeText() + "/" + g_LM().getBy("a00057"));
    }
    const engine::Size size = getContentSize();
    tips->setAnchorPoint({0, 0});
    tips->setPosition(size.width * 1.4f, size.height * -1.f);
    addChild(tips, 10);
    m_tips = tips;
    m_isShowing = true;
}

void IncomeButton::HideTooltip() {
    if (m_tips) {
        m_tips->removeFromParent();
        m_tips.reset();
    }
    m_isShowing = false;
}
