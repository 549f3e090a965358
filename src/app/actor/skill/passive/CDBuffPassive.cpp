/*
 * Fills in the work of each cool-down by giving the unit its record's buffs.
 */
#include "app/actor/skill/passive/CDBuffPassive.h"

#include "app/actor/Actor.h"

void CDBuffPassive::OnWork() {
    AddBuffs(GetUnit(), m_pData.get_buff_id);
}
