/*
 * Reads the text of a wave plan into records by splitting it one separator at a time, from plan to
 * wave to tips and sub-waves, then groups and paths. PlanReader does the work below the plan
 * level: each of its methods fills an out parameter and returns false on failure, and every caller
 * passes that straight up. The first fault therefore ends the reading, and ParseMonsterPlan
 * returns it with no waves. The other two functions work on finished results: one collects monster
 * ids, the other words an error.
 */
#include "app/scenes/MonsterPlan.h"

#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

/// The reader stops at the first fault and keeps it.
class PlanReader {
public:
    std::optional<MonsterPlanError> error;

    // Returns false in every case, so a caller can record the fault and leave in one statement. A
    // reason already stored is kept, since the first one names the real place of the fault.
    bool fail(std::string_view token, std::string reason) {
        if (!error) {
            error = MonsterPlanError{std::string(token), std::move(reason)};
        }
        return false;
    }

    std::optional<double> number(std::string_view token, const char* what) {
        std::optional<double> value = td::ParseNumber(token);
        if (!value) {
            fail(token, std::string(what) + " is not a number");
        }
        return value;
    }

    std::optional<int> whole(std::string_view token, const char* what) {
        std::optional<int> value = td::WholeNumber(td::ParseNumber(token));
        if (!value) {
            fail(token, std::string(what) + " is not a whole number");
        }
        return value;
    }

    // Example: "^#3|2#4#101|5@102|1" gives waitTime -1, pathID 3, pathIndex 2, dir 4 and two
    // monsters, 101 five times and 102 once. On failure `out` may be partly filled, so the caller
    // must drop it.
    bool tip(const std::string& text, TroopTipInfo& out) {
        std::vector<std::string> fields = td::SplitText(text, "#");
        if (fields.size() < 4) {
            return fail(text, "a troop tip needs a wait, a path, a direction and its monsters");
        }
        if (fields[0] == "^") {
            out.waitTime = -1;
        } else if (auto wait = number(fields[0], "the tip's wait")) {
            out.waitTime = *wait;
        } else {
            return false;
        }
        std::vector<std::string> place = td::SplitText(fields[1], "|");
        if (place.size() != 2) {
            return fail(fields[1], "a tip's place is a path id and a point index joined by \"|\"");
        }
        auto path = whole(place[0], "the tip's path id");
        // Each value is read only if the one before it succeeded, so an empty `dir` stands for a
        // failure of any of the three, and the stored error names the first.
        auto point = path ? whole(place[1], "the tip's point index") : std::nullopt;
        auto dir = point ? whole(fields[2], "the tip's direction") : std::nullopt;
        if (!dir) {
            return false;
        }
        out.pathID = *path;
        out.pathIndex = *point;
        out.dir = *dir;
        for (const std::string& entry : td::SplitText(fields[3], "@")) {
            std::vector<std::string> idCount = td::SplitText(entry, "|");
            if (idCount.size() != 2) {
                return fail(entry, "a tip's monster is an id and a count joined by \"|\"");
            }
            auto id = whole(idCount[0], "the tip's monster id");
            auto num = id ? whole(idCount[1], "the tip's monster count") : std::nullopt;
            if (!num) {
                return false;
            }
            out.monstInfo.push_back({*id, *num});
        }
        return true;
    }

    // Example: "101#6|1#f2|f2" gives id 101, num 6 and three paths: 1 forwards and 2 backwards
    // twice. Duplicates are kept on purpose, because they weight the draw.
    bool group(const std::string& text, MonsterGroup& out) {
        std::vector<std::string> lists = td::SplitText(text, "|");
        std::vector<std::string> idCount = td::SplitText(lists[0], "#");
        if (idCount.size() < 2) {
            return fail(text, "the group has no count");
        }
        // The id is the first field and the count the last; fields between them are skipped
        // without a check, so "101#9#6" gives a count of 6.
        auto id = whole(idCount.front(), "the group's monster id");
        auto num = id ? whole(idCount.back(), "the group's count") : std::nullopt;
        if (!num) {
            return false;
        }
        out.id = *id;
        out.num = *num;
        if (lists.size() < 2) {
            return fail(text, "the group names no path");
        }
        for (std::size_t i = 1; i < lists.size(); ++i) {
            for (const std::string& token : td::SplitText(lists[i], "#")) {
                const bool inverted = token.find('f') != std::string::npos;
                std::string_view idText = token;
                if (inverted) {
                    idText.remove_prefix(1);
                }
                std::optional<int> pathId = td::WholeNumber(td::ParseNumber(idText));
                // The test for an empty text refuses a bare "f" whatever the number parser makes
                // of it. An empty token would tell the reader of the error nothing, so the whole
                // group is named instead.
                if (idText.empty() || !pathId) {
                    return fail(token.empty() ? text : token, "a path entry without a path id");
                }
                out.paths.push_back({*pathId, inverted});
            }
        }
        return true;
    }

    bool subWave(const std::string& text, SubWave& out) {
        std::vector<std::string> parts = td::SplitText(text, "%");
        // "%" with nothing after it counts as no wait: `nextWait` stays unset, which differs from
        // a wait of 0.
        if (parts.size() > 1 && !parts[1].empty()) {
            out.nextWait = number(parts[1], "the wait after the sub-wave");
            if (!out.nextWait) {
                return false;
            }
        }
        for (const std::string& groupText : td::SplitText(parts[0], "@")) {
            MonsterGroup entry;
            if (!group(groupText, entry)) {
                return false;
            }
            out.subMonstInfos.push_back(std::move(entry));
        }
        return true;
    }

    // Example: "5#1|1#0#101|3&101#3|1%2:102#1|1$30" splits at "$" into the reward 30 and the rest,
    // then at "&" into one tip and a body of two sub-waves, the first with a wait of 2 seconds.
    // The reward has to come off first, or it would stay attached to the last path id.
    bool wave(const std::string& text, MonsterPlan& out) {
        std::vector<std::string> rewardParts = td::SplitText(text, "$");
        if (rewardParts.size() > 1 && !rewardParts[1].empty()) {
            out.reward = number(rewardParts[1], "the wave's reward");
            if (!out.reward) {
                return false;
            }
        }
        std::vector<std::string> parts = td::SplitText(rewardParts[0], "&");
        if (parts.size() < 2) {
            return fail(text, "the wave has no monsters after \"&\"");
        }
        for (const std::string& tipText : td::SplitText(parts[0], "*")) {
            TroopTipInfo entry;
            if (!tip(tipText, entry)) {
                return false;
            }
            out.tipInfo.push_back(std::move(entry));
        }
        for (const std::string& subText : td::SplitText(parts[1], ":")) {
            SubWave entry;
            if (!subWave(subText, entry)) {
                return false;
            }
            out.monstInfos.push_back(std::move(entry));
        }
        return true;
    }
};

}  // namespace

ParsedMonsterPlan ParseMonsterPlan(std::string_view text) {
    ParsedMonsterPlan result;
    if (text == "0" || text.empty()) {
        return result;
    }
    PlanReader reader;
    for (const std::string& waveText : td::SplitText(text, ";")) {
        // Whatever follows the first empty wave is neither read nor checked, so a ";" at the end
        // of the plan does no harm.
        if (waveText.empty()) {
            break;
        }
        MonsterPlan wave;
        if (!reader.wave(waveText, wave)) {
            // Waves read before the fault are dropped too, which keeps the rule that a result with
            // an error has no waves.
            result.waves.clear();
            result.error = reader.error;
            return result;
        }
        result.waves.push_back(std::move(wave));
    }
    return result;
}

std::vector<int> PlanMonsterIds(const std::vector<MonsterPlan>& waves) {
    std::vector<int> ids;
    std::set<int> seen;
    for (const MonsterPlan& wave : waves) {
        for (const SubWave& sub : wave.monstInfos) {
            for (const MonsterGroup& group : sub.subMonstInfos) {
                // The set only answers whether an id is new; the vector keeps the order. Groups
                // with ids 5, 3, 5 give 5, 3. Ids named only in troop tips are not collected.
                if (seen.insert(group.id).second) {
                    ids.push_back(group.id);
                }
            }
        }
    }
    return ids;
}

std::string DescribePlanError(int missionId, const MonsterPlanError& error) {
    return "The wave plan of mission " + std::to_string(missionId) + " is misconfigured at \"" +
           error.token + "\": " + error.reason + ".";
}
