#include "app/layers/battle/SkillButton.h"

#include "app/GameDataManager.h"
#include "app/actor/Hero.h"
#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillManager.h"
#include "app/utils/constants/UiResources.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr const char* kFrame = "UI/battle/jineng_kuang.png";
constexpr const char* kWeaponMark = "UI/battle/wuqi_biaoji.png";
constexpr engine::Color3B kDisabledTint{90, 90, 90};

const SkillBase* findSkill(int skillId) {
    Hero* hero = GameDataManager::GetInstance()->GetCurHero();
    SkillManager* skills = hero ? hero->GetSkillManager() : nullptr;
    if (!skills) {
        return nullptr;
    }
    for (const auto& skill : skills->GetActiveSkills()) {
        if (skill && skill->GetID() == skillId) {
            return skill.get();
        }
    }
    return nullptr;
}

}  // namespace

engine::Ptr<SkillButton> SkillButton::create(int skillId, bool weapon) {
    return engine::make<SkillButton>(skillId, weapon);
}

SkillButton::SkillButton(int skillId, bool weapon) : m_iSkillId(skillId), m_bWeapon(weapon) {
    setContentSize({kSize, kSize});
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    auto frame = engine::Sprite::create(kFrame);
    frame->setPosition(kSize / 2, kSize / 2);
    addChild(frame, 0);
    std::string file;
    if (const SkillBase* skill = findSkill(skillId); skill && !skill->GetData().icon.empty()) {
        file = skill->GetData().icon + std::string(td::PNG_Suffix);
    }
    if (!file.empty()) {
        auto icon = engine::Sprite::create(file);
        const engine::Size size = icon->getContentSize();
        if (size.width > 0 && size.height > 0) {
            icon->setScale(std::min((kSize - 10) / size.width, (kSize - 10) / size.height));
        }
        icon->setPosition(kSize / 2, kSize / 2);
        addChild(icon, 1);
        m_icon = icon;
    }
    if (weapon) {
        auto mark = engine::Sprite::create(kWeaponMark);
        mark->setPosition(kSize - 12, kSize - 12);
        addChild(mark, 2);
    }
}

void SkillButton::setEnable(bool enable) {
    if (enable) {
        m_iDisableCount = std::max(0, m_iDisableCount - 1);
    } else {
        ++m_iDisableCount;
    }
    _ShowState();
}

bool SkillButton::isEnable() const {
    if (IsDisabled()) {
        return false;
    }
    const SkillBase* skill = findSkill(m_iSkillId);
    return skill && skill->IsCDOver();
}

void SkillButton::_ShowState() {
    setColor(IsDisabled() ? kDisabledTint : td::WHITE);
}
