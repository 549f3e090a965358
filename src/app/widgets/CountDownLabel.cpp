/*
 * Takes each frame's time off m_cur and writes the rest as text. At zero the callback runs first,
 * then the label either refills from m_num or leaves its parent.
 */
#include "app/widgets/CountDownLabel.h"

#include "app/utils/UIUtils.h"

#include <cmath>
#include <cstdio>

engine::Ptr<CountDownLabel> CountDownLabel::create(const CountDownParams& params) {
    auto label = engine::make<CountDownLabel>();
    td::SetLabelFont(*label, params.bmpFont, params.color, params.size);
    label->m_num = params.num;
    label->m_cur = params.cur.value_or(params.num);
    label->m_cb = params.cb;
    label->m_type = params.type;
    label->scheduleUpdate();
    return label;
}

std::string CountDownLabel::GetTimeDownStr(double seconds) {
    if (seconds < 0) {
        return {};
    }
    // Fractions are cut, not rounded: 3725.9 becomes 3725 and reads "1:02:05", and 59.9 reads
    // "00:59".
    const long long whole = static_cast<long long>(std::floor(seconds));
    const long long hours = whole / 3600;
    const long long minutes = whole % 3600 / 60;
    const long long secs = whole % 60;
    char text[32];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, secs);
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, secs);
    }
    return text;
}

void CountDownLabel::update(float dt) {
    m_cur -= dt;
    if (m_cur <= 0) {
        m_cur = 0;
        auto keep = getPtr();  // the callback may remove the label
        if (m_cb) {
            m_cb();
        }
        if (m_type == kLoop) {
            // Time overshot in the last frame is not carried into the next round, so a loop runs
            // slightly longer than m_num.
            m_cur = m_num;
        } else {
            unscheduleUpdate();
            m_cb = nullptr;
            removeFromParent();
            return;
        }
    }
    setString(GetTimeDownStr(m_cur));
}
