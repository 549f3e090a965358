/*
 * Answers item compose and break-down questions from two constant tables; break-down asks
 * SkillInfoManager first, because skill books share two rows instead of having their own.
 */
#include "app/config/compose_config.h"

#include "app/info/SkillInfoManager.h"

#include <map>

namespace config {

namespace {

// Keyed by the item used up: 10 units of 20107 go into 20108.
const std::map<int, ComposeRule> compose_config{
    {20107, {20108, 10}},
    {20108, {20109, 5}},
    {20109, {20110, 5}},
};

// Rows 1 and 2 stand for skill books; the others are keyed by the item broken down.
const std::map<int, BreakRule> break_config{
    {1, {20007, {8, 12}}},      {2, {20007, {18, 24}}},     {20108, {20107, {3, 8}}},
    {20109, {20107, {10, 20}}}, {20110, {20107, {30, 80}}},
};

}  // namespace

std::optional<ComposeRule> GetComposeConfig(int id) {
    auto it = compose_config.find(id);
    return it == compose_config.end() ? std::nullopt : std::optional<ComposeRule>(it->second);
}

std::optional<BreakRule> GetBreakConfig(int id) {
    // The rows 1 and 2 both exist, so at() does not throw here.
    if (const ItemSkillInfo* book = SkillInfoManager::GetInstance()->GetItemSkillInfo(id)) {
        return break_config.at(book->type == 0 ? 2 : 1);
    }
    auto it = break_config.find(id);
    // The lower bound keeps the book rows private: a plain id of 1 or 2 is found in the map but
    // still gets nothing.
    if (it == break_config.end() || id < 20000) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace config
