// The buffs an area skill has given to the actors inside its area, by actor tag: given once per
// stay to each living buffable actor that comes in, ended when it leaves or the area is
// cleared. An entry stays while its actor stays, also when its buffs have ended by their time.
#pragma once

#include "app/actor/skill/SkillSteps.h"

#include <map>
#include <vector>

class ActorBase;

class AreaBuffs {
public:
    /// One report of the area: leavers lose their buffs, newcomers get `ids`.
    void Report(const std::vector<ActorBase*>& actors, const td::IdList& ids);
    /// Ends the buffs of every actor that is not in `actors`.
    void ClearLeavers(const std::vector<ActorBase*>& actors);
    /// Ends every buff given and forgets them all.
    void Clear();
    /// The tags that hold an entry, in tag order.
    std::vector<int> GetTags() const;

private:
    std::map<int, skillsteps::HeldBuffs> m_vTerrainBuffs;
};
