/*
 * Gives the record's buffs on start and keeps hold of them to end them on stop.
 */
#include "app/actor/skill/passive/BuffPassive.h"

#include "app/actor/Actor.h"

void BuffPassive::Active() {
    m_buffs.Add(GetUnit(), m_pData.get_buff_id);
}

void BuffPassive::Inactive() {
    m_buffs.EndAll();
}
