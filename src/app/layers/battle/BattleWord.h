// A short word over an actor for 0.45 s: a gained amount ("+25" in the golden digits), a word
// picture ("miss", "crit", "block", "ref") or any other text (a skill's name, "Reborn"). It is
// added to the actor's parent (the battle map) above the units, tilted, pops and removes itself.
#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <optional>
#include <string>

namespace td {
class Damageable;
}

class BattleWord : public engine::Node {
public:
    static constexpr const char* kDigitFont = "Fonts/shuzi_yellow.fnt";
    /// Seconds from entry to removal.
    static constexpr float kLifeTime = 0.45f;

    /// The picture of a word kind, or nothing for a kind without one.
    static std::optional<std::string> PictureOf(const std::string& word);

    static engine::Ptr<BattleWord> create(const std::string& word);
    /// A number word: "+" and the number in the golden digits.
    static engine::Ptr<BattleWord> create(double number);
    BattleWord(const std::string& word, std::optional<double> number);

    void onEnter() override;

    /// Places the word over the actor and adds it to the actor's parent; false (nothing added)
    /// when the actor stands on nothing.
    bool AddToActor(engine::Node& actor);
    /// The offset from the actor's position: a random point across its width, at its top (a
    /// base: from its origin, at 70 % of its height). `draw(lo, hi)` draws a whole number.
    static engine::Vec2 Offset(engine::Size content, engine::Vec2 scale, bool isHome,
                               const std::function<int(int, int)>& draw);

    engine::Node* GetContent() const { return m_content.get(); }

private:
    engine::Ptr<engine::Node> m_content;
};

/// The floating word the shared formulas and the actors show (FormulaLinks::showBattleWord): a
/// text that is a number is shown as a gained amount.
void ShowBattleWord(const std::string& word, td::Damageable& actor);
/// Makes ShowBattleWord the formulas' link.
void InstallBattleWord();
