#include "app/widgets/RollNumberLabel.h"

#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"

#include <algorithm>
#include <cmath>

engine::Ptr<RollNumberLabel> RollNumberLabel::create(const RollNumberParams& param) {
    auto label = engine::make<RollNumberLabel>();
    td::SetLabelFont(*label, param.bmpFont, param.color, param.size);
    label->m_iNum = label->m_iCurNum = param.num;
    label->m_endCb = param.cb;
    label->showValue();
    return label;
}

void RollNumberLabel::SetNumber(double num) {
    if (num == m_iNum) {
        return;
    }
    m_iNum = num;
    m_iGap = std::floor((m_iNum - m_iCurNum) / kRollFrames);
    if (!m_bIsRolling) {
        m_bIsRolling = true;
        scheduleUpdate();
    }
}

void RollNumberLabel::update(float) {
    if (m_iCurNum == m_iNum) {
        m_bIsRolling = false;
        unscheduleUpdate();
        if (m_endCb) {
            auto keep = getPtr();  // the callback may remove the label
            m_endCb();
        }
        return;
    }
    const double rest = m_iNum - m_iCurNum;
    if (std::abs(rest) < 1) {
        m_iCurNum = m_iNum;  // a fractional target is met in one last step
    } else if (std::abs(rest) < kRollFrames) {
        m_iCurNum += rest > 0 ? 1 : -1;
    } else {
        // The step of a falling roll is rounded away from zero: never past the target.
        m_iCurNum += rest > 0 ? std::min(m_iGap, rest) : std::max(m_iGap, rest);
    }
    showValue();
}

void RollNumberLabel::showValue() {
    setString(td::NumberToText(m_iCurNum));
}
