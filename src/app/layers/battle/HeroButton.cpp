#include "app/layers/battle/HeroButton.h"

#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kFrame = "UI/battle/yingxiong_kuang.png";
constexpr const char* kRing = "UI/battle/yingxiong_xuanzhong.png";
constexpr engine::Color3B kDeadTint{90, 90, 90};

}  // namespace

engine::Ptr<HeroButton> HeroButton::create(const HeroInfo& info) {
    return engine::make<HeroButton>(info);
}

HeroButton::HeroButton(const HeroInfo& info) {
    setContentSize({kSize, kSize});
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    auto frame = engine::Sprite::create(kFrame);
    frame->setPosition(kSize / 2, kSize / 2);
    addChild(frame, 0);
    if (!info.head.empty()) {
        auto head = engine::Sprite::create(info.head + ".png");
        const engine::Size size = head->getContentSize();
        if (size.width > 0 && size.height > 0) {
            head->setScale(std::min((kSize - 12) / size.width, (kSize - 12) / size.height));
        }
        head->setPosition(kSize / 2, kSize / 2);
        addChild(head, 1);
    }
    m_ring = engine::Sprite::create(kRing);
    m_ring->setPosition(kSize / 2, kSize / 2);
    m_ring->setVisible(false);
    addChild(m_ring, 2);
    m_cdLabel = td::CreateLabel("", td::WHITE, 22, engine::Color4B{0, 0, 0, 255}, 2);
    m_cdLabel->setPosition(kSize / 2, kSize / 2);
    m_cdLabel->setVisible(false);
    addChild(m_cdLabel, 3);
}

void HeroButton::setEnable(bool enable) {
    m_bEnable = enable;
    setColor(enable ? td::WHITE : kDeadTint);
}

void HeroButton::SetSelected(bool selected) {
    m_bSelected = selected;
    m_ring->setVisible(selected);
}

void HeroButton::PlayCD(double total, double cur) {
    m_fCDTotal = std::max(0.0, total);
    m_fCDLeft = std::clamp(cur, 0.0, std::max(m_fCDTotal, cur));
    if (m_fCDLeft <= 0) {
        return;
    }
    setEnable(false);
    _ShowCD();
    scheduleUpdate();
}

std::string HeroButton::GetCDText() const {
    return m_fCDLeft > 0 ? m_cdLabel->getString() : std::string();
}

void HeroButton::update(float dt) {
    if (m_fCDLeft <= 0) {
        return;
    }
    m_fCDLeft = std::max(0.0, m_fCDLeft - dt);
    if (m_fCDLeft <= 0) {
        unscheduleUpdate();
        m_cdLabel->setVisible(false);
        setEnable(true);
        return;
    }
    _ShowCD();
}

void HeroButton::_ShowCD() {
    m_cdLabel->setString(td::FormatText(g_LM().getBy("sc00009"),
                                        {td::NumberToText(std::ceil(m_fCDLeft)),
                                         td::NumberToText(std::ceil(m_fCDTotal))}));
    m_cdLabel->setVisible(true);
}
