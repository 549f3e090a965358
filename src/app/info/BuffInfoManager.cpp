/*
 * Reads the buff types and the buffs into two maps when the object is built, then serves pointers
 * into them. Callers share these records, and another Init would invalidate the pointers.
 */
#include "app/info/BuffInfoManager.h"

BuffInfoManager::BuffInfoManager() {
    Init();
}

void BuffInfoManager::Init() {
    m_typeInfos.clear();
    m_infos.clear();
    info::ForEachRow("Config/buff_type.csv", [&](const info::Row& row, int id) {
        BuffTypeInfo type;
        type.id = id;
        type.is_good = row.Whole("is_good");
        type.remove_type = td::ParseIdListStr(row.Packed("remove_type"));
        type.reject_type = td::ParseIdListStr(row.Packed("reject_type"));
        // The end hint makes the insert cheap while ids rise through the file. Out-of-order ids
        // still land correctly, and a repeated id replaces the earlier row.
        m_typeInfos.insert_or_assign(m_typeInfos.end(), id, std::move(type));
    });
    info::ForEachRow("Config/buff.csv", [&](const info::Row& row, int id) {
        BuffInfo buff;
        buff.id = id;
        buff.type = row.Whole("type");
        std::string value = row.Text("value");
        // An empty cell skips the parse, so `value` keeps the default of a new BuffInfo.
        if (!value.empty()) {
            buff.value = td::ParseNumberFields(value, "|");
        }
        buff.custom_data = td::ParseIdListStr(row.Packed("custom_data"));
        buff.effect_id = row.Whole("effect_id");
        buff.time = row.Number("time");
        m_infos.insert_or_assign(m_infos.end(), id, std::move(buff));
    });
}

const BuffInfo* BuffInfoManager::GetInfo(int id) const {
    auto it = m_infos.find(id);
    return it == m_infos.end() ? nullptr : &it->second;
}

const BuffTypeInfo* BuffInfoManager::GetTypeInfo(int typeId) const {
    auto it = m_typeInfos.find(typeId);
    return it == m_typeInfos.end() ? nullptr : &it->second;
}
