// The local server's hero road: the battle line-up, hero unlocks and star-ups, filling and
// evolving hero skills, gem sockets and a hero card bought in the shop. Each request is checked
// against the account's stored state by the rules the hero dialogs show, applied to it, its
// costs taken, and answered with its state followed by the new item counts and wallet; a
// refusal is Fail and changes nothing. The next login loads every change.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvat {
class GetSkillLibResponse;
class HeroProto;
class SkillProto;
}  // namespace korvat

namespace localserver {

/// The skills a hero brings when it joins: its five skills of the hero table (`basicSkills`,
/// three passive, then two active) enter the library at star 1 under new ids, each in its slot
/// of the hero.
void GiveHeroSkills(korvat::HeroProto& hero, korvat::GetSkillLibResponse& library,
                    const std::vector<int>& basicSkills);
/// The five skills of the hero table's row `hid` (empty for an unknown hero).
std::vector<int> HeroBasicSkills(int hid);

class LocalServer;
class PlayerRoads;
struct GameReply;

class HeroRoads {
public:
    /// Reads the hero, hero-skill and gem tables and adds the message handlers; before the
    /// server starts.
    void install(LocalServer& server, PlayerRoads& players);

    /// A bought hero card of `cardItem` for the account: the hero joins its heroes with its
    /// skills. False (nothing changed) when the item is no hero card or the hero is owned.
    bool GrantHeroCard(PlayerRoads& players, long long account, int cardItem) const;
    /// Whether `item` is a hero card.
    static bool IsHeroCard(int item);

private:
    struct Cost {
        int item = 0;
        int num = 0;
    };
    struct Hero {
        int quality = 1;
        std::vector<std::vector<Cost>> starCost;  ///< index s - 1: rising from star s
        std::vector<Cost> unlock;
        std::vector<int> basicSkills;  ///< three passive slots, then two active slots
    };
    struct Skill {
        int quality = 1;
        std::vector<Cost> starCost;  ///< index s - 1: the books of star s's holes
    };

    /// The holes of a library skill's current star; nothing at its highest star or for a
    /// skill without a star table.
    struct SkillStep {
        korvat::SkillProto* skill = nullptr;
        int book = 0;
        int holes = 0;
        int filled = 0;
    };
    std::optional<SkillStep> stepOf(korvat::SkillProto* skill) const;

    void readTables();
    /// Adds the hero with its skills to the stored heroes and library; false when owned.
    bool addHero(PlayerRoads& players, long long account, int hid) const;

    std::map<int, Hero> m_heroes;
    std::map<int, Skill> m_skills;
    std::map<int, int> m_gemTypes;  ///< gem id to its socket kind (td::WeaponType)
};

}  // namespace localserver
