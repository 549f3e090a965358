/*
 * Shows a value as a frame with a clipped fill and drives the fading of both. SetPercentage is the
 * input: a changed value moves the fill, starts a fade if the visibility has to change and
 * restarts the timer that Update advances every frame while the bar is in the tree. m_isVisible
 * holds the direction of the last lasting fade, so repeated changes do not restart it.
 */
#include "app/layers/battle/BloodBar.h"

#include "engine/action/Actions.h"
#include "engine/nodes/ProgressTimer.h"

BloodBar::Skin BloodBar::SkinOf(BarType type) {
    switch (type) {
        case BarType::Tower:
            return {"#UI/battle/taxuetiaodi.png", "#UI/battle/xiaobingxuetiao.png",
                    "#UI/battle/difangxuetiao.png"};
        case BarType::Home:
            return {"#UI/battle/jidixuetiaodi.png", "#UI/battle/jidixuetiaotiao2.png",
                    "#UI/battle/jidixuetiaotiao.png"};
        case BarType::Boss:
            return {"#UI/battle/bossxuetiaodi.png", "#UI/battle/bossxuetiao.png",
                    "#UI/battle/bossxuetiao.png"};
        case BarType::Actor:
        default:
            return {"#UI/battle/xuetiaodi.png", "#UI/battle/xiaobingxuetiao.png",
                    "#UI/battle/difangxuetiao.png"};
    }
}

engine::Ptr<BloodBar> BloodBar::create(BarType type, td::GroupType group) {
    return engine::make<BloodBar>(type, group);
}

BloodBar::BloodBar(BarType type, td::GroupType group) : m_type(type) {
    // The frame's texture is set before its size is read, since the fill is placed at a fraction
    // of that size.
    const Skin skin = SkinOf(type);
    setTexture(skin.background);
    m_fillFile = group == td::GroupType::Self ? skin.ownFill : skin.otherFill;
    m_pHpBar = engine::ProgressTimer::create(engine::Sprite::create(m_fillFile));
    m_pHpBar->setType(engine::ProgressTimer::Type::Bar);
    // Midpoint x 0 with change rate {1, 0} ties only the width to the percentage: at 40 the left
    // 40 % of the picture shows.
    m_pHpBar->setMidpoint({0, 0.5f});
    m_pHpBar->setBarChangeRate({1, 0});
    m_pHpBar->setPercentage(100);
    const engine::Size size = getContentSize();
    const engine::Vec2 at = type == BarType::Boss ? engine::Vec2{0.7f, 0.5f}
                                                  : engine::Vec2{0.5f, 0.55f};
    m_pHpBar->setPosition(size.width * at.x, size.height * at.y);
    addChild(m_pHpBar, 2);
    if (type == BarType::Tower) {
        setScale(1.5f);
    }
    // Opacity is not passed on to the fill, so the frame can flash alone at 0; in return each
    // ordinary fade must run on both nodes.
    setCascadeOpacityEnabled(false);
    setOpacity(0);
    m_pHpBar->setOpacity(0);
}

void BloodBar::onEnter() {
    engine::Sprite::onEnter();
    scheduleUpdate();
}

void BloodBar::onExit() {
    unscheduleUpdate();
    engine::Sprite::onExit();
}

void BloodBar::update(float dt) {
    Update(dt);
}

void BloodBar::Update(float dt) {
    m_timeInterval += dt;
    if (m_timeInterval < HIDE_TIME) {
        return;
    }
    // Holding the timer at the limit stops it from growing while the bar is idle.
    m_timeInterval = HIDE_TIME;
    if (m_isVisible) {
        _Fade(this, false);
        _Fade(m_pHpBar.get(), false);
        m_isVisible = false;
    }
}

void BloodBar::_Fade(engine::Node* node, bool in) {
    // Ends a fade still running, so that two do not set the opacity at once.
    node->stopAllActions();
    node->runAction(in ? engine::Ptr<engine::Action>(engine::FadeIn::create(kFadeTime))
                       : engine::Ptr<engine::Action>(engine::FadeOut::create(kFadeTime)));
}

void BloodBar::SetPercentage(double percent) {
    // The stored value starts at 100, so a first report of full health leaves the bar hidden.
    if (percent == m_iCurPer) {
        return;  // the hide timer keeps running
    }
    m_iCurPer = percent;
    m_pHpBar->setPercentage(float(percent));
    if (!m_isVisible && percent <= 0) {
        // A short flash of the empty frame; the fill stays invisible.
        stopAllActions();
        runAction(engine::Sequence::create(engine::FadeIn::create(kFadeTime),
                                           engine::FadeOut::create(kFadeTime)));
    } else if (!m_isVisible) {
        _Fade(this, true);
        _Fade(m_pHpBar.get(), true);
        m_isVisible = true;
    } else if (percent <= 0) {
        _Fade(this, false);
        _Fade(m_pHpBar.get(), false);
        m_isVisible = false;
    }
    m_timeInterval = 0;
}

void SetBloodBar(engine::Node* bar, double current, double maximum) {
    if (auto* blood = dynamic_cast<BloodBar*>(bar)) {
        // A maximum of 0 counts as empty instead of dividing by zero; 30 of 120 gives 25.
        blood->SetPercentage(maximum > 0 ? current / maximum * 100 : 0);
    }
}
