// A judging field: whoever stands in it is buffed once per stay, the caster's side with the
// record's own buffs (`get_buff_id`), everyone else with its second buff group; the lasting
// buffs end as they leave, the timed ones run out by themselves.
#pragma once

#include "app/actor/skill/AreaSkill.h"

#include <optional>

class JusticeTrial : public AreaSkill {
public:
    using AreaSkill::AreaSkill;

    /// The area skill's cast; the caster's side of this cast decides who is a friend.
    bool Execute(std::function<void()> endCallback = {}) override;
    void DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) override;

private:
    std::optional<td::GroupType> m_eGroupType;
};
