/*
 * Plays the banner for a changed power or rank: the constructor hides the old number, the roll to
 * the new one reveals it, and the end of the roll calls Close. The roll needs both the target from
 * RollTo and the end of the opening animation; whichever comes second starts it, so callers may
 * set the target at any time before that.
 */
#include "app/layers/PowerUpLayer.h"

#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/RollNumberLabel.h"
#include "engine/action/Actions.h"

engine::Ptr<PowerUpLayer> PowerUpLayer::create(double oriPower, int type) {
    return engine::make<PowerUpLayer>(oriPower, type);
}

PowerUpLayer::PowerUpLayer(double oriPower, int type)
    : BannerLayer(type == kRank ? "UI_effect/UI_paiming_01" : "UI_effect/UI_zhandouli_01"),
      type(type) {
    RollNumberParams params;
    params.num = oriPower;
    params.bmpFont = "Fonts/power.fnt";
    params.cb = [this] { Close(); };
    m_number = RollNumberLabel::create(params);
    m_number->setAnchorPoint({0.5f, 0.5f});
    m_number->setPosition(0, -10);
    m_number->setVisible(false);
    m_animation->addChild(m_number);
}

void PowerUpLayer::RollTo(double upPower) {
    m_target = upPower;
    if (m_bActionOver) {
        startRoll();
    }
}

void PowerUpLayer::OnAnimationDone() {
    m_bActionOver = true;
    if (m_target) {
        startRoll();
    }
}

void PowerUpLayer::startRoll() {
    m_number->setVisible(true);
    if (*m_target == m_number->GetNumber()) {
        Close();  // nothing to roll: the banner still ends
        return;
    }
    m_number->SetNumber(*m_target);
}

void PowerUpLayer::Close() {
    // Both the roll's callback and startRoll can lead here; the flag keeps the fade and the event
    // to one occurrence.
    if (m_bClosed) {
        return;
    }
    m_bClosed = true;
    FadeAway(kHold);
    m_number->runAction(
        engine::Sequence::create(engine::DelayTime::create(kHold), engine::FadeOut::create(kFadeTime)));
    td::dispatchEvent(type == kRank ? td::RANK_UPDATE : td::TOTAL_POWER_CHANGE);
}
