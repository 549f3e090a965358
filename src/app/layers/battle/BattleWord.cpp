/*
 * Turns a word or an amount into a short-lived node over an actor. ShowBattleWord is the entry: it
 * decides whether the text counts as a number, creates the matching node and hands it to
 * AddToActor, which places it beside the actor under the same parent. Entering the tree then
 * starts the animation in onEnter, whose last step takes the node out again, so nobody has to keep
 * a reference to it.
 */
#include "app/layers/battle/BattleWord.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr engine::Color4B kOutline{255, 39, 54, 255};

int drawInt(int lo, int hi) {
    return GameDataManager::GetInstance()->GetCosmeticRandom().nextInt(lo, hi);
}

}  // namespace

std::optional<std::string> BattleWord::PictureOf(const std::string& word) {
    if (word == "miss") {
        return "UI/skill_words/wenzi_shanbi.png";
    }
    if (word == "crit") {
        return "UI/skill_words/wenzi_baoji.png";
    }
    if (word == "block") {
        return "UI/skill_words/wenzi_gedang.png";
    }
    if (word == "ref") {
        return "UI/skill_words/wenzi_fanshe.png";
    }
    return std::nullopt;
}

engine::Ptr<BattleWord> BattleWord::create(const std::string& word) {
    return engine::make<BattleWord>(word, std::nullopt);
}

engine::Ptr<BattleWord> BattleWord::create(double number) {
    return engine::make<BattleWord>(std::string(), number);
}

BattleWord::BattleWord(const std::string& word, std::optional<double> number) {
    // The number decides first: the numeric create passes an empty word, which would otherwise end
    // up as an empty label.
    if (number) {
        m_content = td::CreateBMF("+" + td::NumberToText(*number), kDigitFont);
        m_content->setScale(1.5f);
    } else if (std::optional<std::string> picture = PictureOf(word)) {
        m_content = engine::Sprite::create(*picture);
    } else {
        m_content = td::CreateLabel(word, td::WHITE, 18, kOutline, 1);
    }
    m_content->setAnchorPoint({0.5f, 0.5f});
    addChild(m_content);
}

void BattleWord::onEnter() {
    engine::Node::onEnter();
    m_content->setRotation(float(drawInt(-19, 20)));
    // ScaleTo takes absolute scales, so the starting scale is read first: digits built at 1.5 go
    // to 1.8 and then 1.2, a picture at 1 to 1.2 and 0.8.
    const float sx = m_content->getScaleX();
    const float sy = m_content->getScaleY();
    // The steps add up to 0.1 + 0.05 + 0.3 = 0.45 s. kLifeTime states the same sum but is not read
    // here, so change both together.
    m_content->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, sx * 1.2f, sy * 1.2f),
        engine::ScaleTo::create(0.05f, sx * 0.8f, sy * 0.8f), engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this] { removeFromParent(); })));
}

engine::Vec2 BattleWord::Offset(engine::Size content, engine::Vec2 scale, bool isHome,
                                const std::function<int(int, int)>& random) {
    // With no positive whole width the draw is skipped, because the range 1..W would be empty.
    // Width 80 at scale 0.5 gives W = 40; a draw of 30 becomes 30 - 20 = 10 for a centred actor,
    // but stays 30 for a base.
    const int W = int(content.width * scale.x);
    const float H = content.height * scale.y;
    const float across = W > 0 ? float(random(1, W)) : 0.f;
    if (isHome) {
        return {across, 0.7f * H};
    }
    return {W > 0 ? across - content.width / 2 * scale.x : 0.f, H};
}

bool BattleWord::AddToActor(engine::Node& actor) {
    engine::Node* parent = actor.getParent();
    if (!parent) {
        return false;
    }
    engine::Size size = actor.getContentSize();
    bool isHome = false;
    if (auto* base = dynamic_cast<ActorBase*>(&actor)) {
        size = base->GetContentSize();
        isHome = base->GetType() == td::ActorType::Home;
    }
    const engine::Vec2 offset =
        Offset(size, {actor.getScaleX(), actor.getScaleY()}, isHome, drawInt);
    // The actor's position is in its parent's coordinates, so the sum is right only because the
    // word joins that same parent.
    setPosition(actor.getPosition() + offset);
    parent->addChild(getPtr(), td::toInt(td::InMapZOrder::UI));
    return true;
}

void ShowBattleWord(const std::string& word, td::Damageable& actor) {
    auto* node = dynamic_cast<engine::Node*>(&actor);
    if (!node) {
        return;
    }
    char* end = nullptr;
    const double number = std::strtod(word.c_str(), &end);
    // The whole text must parse: "25" is a number, "25%" stays text. The empty test is needed
    // because strtod stops at the terminator there too, and isfinite keeps words such as "inf" or
    // "nan" as text.
    const bool isNumber = !word.empty() && end && *end == '\0' && std::isfinite(number);
    engine::Ptr<BattleWord> shown = isNumber ? BattleWord::create(number) : BattleWord::create(word);
    shown->AddToActor(*node);
}

void InstallBattleWord() {
    td::GetFormulaLinks().showBattleWord = ShowBattleWord;
}
