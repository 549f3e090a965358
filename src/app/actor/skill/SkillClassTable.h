// Which class a skill id gets, one table per kind of skill record: normal attacks, the unit
// skills of soldiers, monsters and bosses, passive skills (and the buff passives) and hero map
// skills. Every id the game knows has its row from the start; a row whose class is not built
// names it and has no maker, and its ids get the table's default class (one log line per id).
//
// Adding a class: write its file pair (a constructor (owner, id, SkillInfo) passed on to
// SkillBase), include its header in SkillClassTable.cpp and put MakeSkill<TheClass> in its row.
#pragma once

#include "app/info/InfoTypes.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class ActorBase;
class SkillBase;

using SkillMaker = std::shared_ptr<SkillBase> (*)(ActorBase* owner, int id,
                                                  const SkillInfo& record);

template <class T>
std::shared_ptr<SkillBase> MakeSkill(ActorBase* owner, int id, const SkillInfo& record) {
    return std::make_shared<T>(owner, id, record);
}

/// One row: the ids, the class's name and its maker (null while the class is not built).
struct SkillClassRow {
    std::vector<int> ids;
    std::string_view name;
    SkillMaker make = nullptr;
};

/// The tables, by the kind of record they serve.
enum class SkillTable { Normal, Soldier, Passive, BuffPassive, Hero };

/// The table's rows, in any order (no id is in two rows of a table), and the default row that
/// takes every other id.
std::span<const SkillClassRow> GetSkillClassRows(SkillTable table);
const SkillClassRow& GetDefaultSkillClass(SkillTable table);
/// The row that decides the class of `id` in `table`.
const SkillClassRow& FindSkillClass(SkillTable table, int id);
/// The skill object of the class the table gives `id`. A class not built yet is replaced by the
/// table's default class, or by SkillBase when that is not built either.
std::shared_ptr<SkillBase> MakeSkillOfClass(SkillTable table, ActorBase* owner, int id,
                                            const SkillInfo& record);
