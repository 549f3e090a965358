// The buff definitions ("Config/buff.csv") and the per-type buff rules ("Config/buff_type.csv")
// that the battle's buff system builds its buffs from.
#pragma once

#include "app/info/InfoManager.h"
#include "app/info/InfoTypes.h"

#include <map>

class BuffInfoManager : public InfoManager<BuffInfoManager> {
public:
    /// Reads "Config/buff_type.csv", then "Config/buff.csv".
    void Init();

    /// The shared record of a buff id; null when absent.
    const BuffInfo* GetInfo(int id) const;
    /// The shared rules of a buff type; null when absent.
    const BuffTypeInfo* GetTypeInfo(int typeId) const;

private:
    friend class GameControlSingleton<BuffInfoManager, td::GameControlType::ExitGame>;
    BuffInfoManager();  ///< reads the tables; only GetInstance builds one

    std::map<int, BuffTypeInfo> m_typeInfos;
    std::map<int, BuffInfo> m_infos;
};
