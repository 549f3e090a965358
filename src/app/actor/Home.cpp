#include "app/actor/Home.h"

#include "app/utils/MathUtils.h"

#include <algorithm>

Home::Home() : ActorBase(td::ActorType::Home, "") {}

engine::Vec2 Home::GetCenterPos() const {
    return getPosition() +
           engine::Vec2(getContentSize().width / 2, getContentSize().height / 2);
}

bool Home::IsInEllipse(const engine::Vec2& point) const {
    if (GetRealGroupType() != td::GroupType::Self) {
        return false;
    }
    engine::Vec2 c = GetCenterPos();
    return ::IsInEllipse(c.x, c.y, kEllipseSize.width / 2, kEllipseSize.height / 2, point);
}

td::HpChange Home::ChangeHp(double delta, bool, td::Damageable*) {
    if (IsDead()) {
        return {true, 0, true};
    }
    m_iCurHp = std::clamp(m_iCurHp + delta, 0.0, m_iMaxHp);
    return {IsDead(), delta};
}
