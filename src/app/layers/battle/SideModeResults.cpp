/*
 * Builds the result screens of four side modes on one base dialog. Each constructor reads or
 * receives its figures and lays out the content at once; the base hides "BgNode" while there is an
 * entry effect to wait for. On first entry the base either becomes ready immediately or plays the
 * effect, then calls the virtual OnEntryDone. The guild boss result overrides that step to hold
 * back readiness until its number has rolled.
 */
#include "app/layers/battle/SideModeResults.h"

#include "app/GameDataManager.h"
#include "app/UserDataManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/widgets/RollNumberLabel.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

const engine::Color4B kOutline{0, 0, 0, 255};

/// A line of three parts: the text's head, the value in yellow, the text's tail (the text cut
/// at its "#").
engine::Ptr<engine::ui::RichText> headValueTail(const std::string& text, int value) {
    // A text without "#" yields one part; the tail is then empty and the value ends the line.
    const std::vector<std::string> parts = td::SplitText(text, "#");
    std::vector<td::RichItem> items(3);
    items[0].str = parts[0];
    items[0].size = 18;
    items[1].str = std::to_string(value);
    items[1].color = td::YELLOW;
    items[1].size = 20;
    items[2].str = parts.size() > 1 ? parts[1] : "";
    items[2].size = 18;
    return td::RichText(items);
}

/// An award icon with its count at its upper left (the count unscaled, on `parent`).
engine::Node* placeIcon(engine::Node* parent, int itemId, int count, engine::Vec2 at, float scale,
                        bool showSource, float countSize) {
    auto icon = TouchIcon::create(itemId, true, showSource);
    icon->setPosition(at);
    icon->setScale(scale);
    parent->addChild(icon, 1);
    const engine::Size size = icon->getContentSize();
    auto label = td::CreateLabel(std::to_string(count), td::WHITE, countSize, kOutline, 2);
    label->setAnchorPoint({0, 1});
    // The label is a sibling of the icon, so the icon's scale has to be worked into its place by
    // hand. An icon 100 wide at scale 0.8 puts the label 40 left of its centre.
    label->setPosition({at.x - size.width * scale / 2, at.y + size.height * scale / 2});
    parent->addChild(label, 2);
    return icon.get();
}

}  // namespace

// ---- the frame ------------------------------------------------------------------------------

SideModeResultDlg::SideModeResultDlg(const std::string& layout, std::optional<std::string> effect,
                                     int sound, td::UIModule leaveTo)
    : ResultDlg(leaveTo), m_effect(std::move(effect)), m_sound(sound) {
    setName(layout);
    LoadUI(layout);
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bgNode = td::FindNode(m_uiRoot.get(), "BgNode");
    // Hidden only when an effect will play, since it is the end of that effect that shows the node
    // again. Without an effect nothing would.
    if (m_bgNode && m_effect) {
        m_bgNode->setVisible(false);
    }
}

void SideModeResultDlg::onEnter() {
    ResultDlg::onEnter();
    // Entering again must not replay the sound or the effect.
    if (m_bEntered) {
        return;
    }
    m_bEntered = true;
    if (!m_effect) {
        PlayResultSound(m_sound);
        SetReady();
        return;
    }
    // Z-order -1 draws the effect behind siblings at 0 or above. The callback goes through the
    // virtual OnEntryDone, so a subclass can delay readiness.
    PlayEntry(m_sound, *m_effect, m_bgNode, -1, [this] { OnEntryDone(); });
}

void SideModeResultDlg::OnEntryDone() {
    RevealReady(m_bgNode);
}

// ---- endless ----------------------------------------------------------------------------------

engine::Ptr<EndlessFightOverDlg> EndlessFightOverDlg::create() {
    return engine::make<EndlessFightOverDlg>();
}

int EndlessFightOverDlg::WavesReached() {
    const GameDataManager* battle = GameDataManager::GetInstance();
    // In cycle 3 with 20 waves per cycle and current wave 7 this is 2 x 20 + 7 = 47. A cycle of 0
    // would make the first term negative, hence the lower bound below.
    const int waves = (battle->GetMonsterWave() - 1) * battle->GetMaxMonsterCount() +
                      battle->GetCurMonsterCount();
    return std::max(0, waves);
}

std::string EndlessFightOverDlg::RecordDate(const std::string& pattern, std::int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&t, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y/%m/%d", &local);
    const std::vector<std::string> parts = td::SplitText(date, "/");
    std::vector<std::string> numbers;
    for (const std::string& part : parts) {
        // The round trip through a number drops leading zeros, so "03" becomes "3". The pattern
        // receives year, month and day in that order.
        numbers.push_back(std::to_string(std::atoi(part.c_str())));
    }
    return td::FormatText(pattern, numbers);
}

// Passes no effect, so the dialog is ready on its first entry and the layout is never hidden.
EndlessFightOverDlg::EndlessFightOverDlg()
    : SideModeResultDlg("EndlessFightOverDlg", std::nullopt, kWinSound, td::UIModule::Endless) {
    const GameDataManager* battle = GameDataManager::GetInstance();
    m_waves = WavesReached();
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    if (!bg) {
        return;
    }
    SetTitle(g_LM().getBy("rd00002"));
    const engine::Size size = bg->getContentSize();
    if (engine::Node* pedestal = td::FindNode(bg, "dizuo1")) {
        // Finds the middle of the pedestal's lower edge: the position less the part of the scaled
        // height below the anchor. With height 60, anchor 0.5 and scale 1 that is 30 down. It goes
        // through world space because the pedestal need not be a direct child of the background.
        const engine::Vec2 bottom = pedestal->getParent()->convertToWorldSpace(
            {pedestal->getPositionX(),
             pedestal->getPositionY() -
                 pedestal->getContentSize().height * pedestal->getAnchorPoint().y *
                     pedestal->getScaleY()});
        // One award per five full waves: 47 waves show 9, and 4 waves show 0.
        auto count = td::CreateLabel(std::to_string(m_waves / 5), td::WHITE, 16, kOutline, 1);
        count->setName("Text_awardCount");
        count->setAnchorPoint({0.5f, 1});
        count->setPosition(bg->convertToNodeSpace(bottom) - engine::Vec2{0, 12});
        bg->addChild(count, 2);
    }
    auto first = headValueTail(g_LM().getBy("a00215"), m_waves);
    first->setName("Line_waves");
    first->setAnchorPoint({0, 0.5f});
    first->setPosition({40, size.height * 0.62f});
    bg->addChild(first, 2);

    const int best = battle->GetEndlessMaxWave();
    const std::int64_t now = UserDataManager::GetInstance()->GetServerTime();
    // A run that beats the stored best becomes the record, dated with the server's present time:
    // best 30 and 47 waves give 47. An equal run keeps the old record and its date. With both at 0
    // there is no record.
    if ((best == 0 && m_waves > 0) || (best > 0 && best < m_waves)) {
        m_record = std::pair{m_waves, now};
    } else if (best > 0) {
        m_record = std::pair{best, battle->GetEndlessMaxWaveTime()};
    }
    // A record whose time is 0 gets no line, as there is no date to show, but GetRecord still
    // returns it.
    if (m_record && m_record->second != 0) {
        auto second = headValueTail(RecordDate(g_LM().getBy("a00216"), m_record->second),
                                    m_record->first);
        second->setName("Line_record");
        second->setAnchorPoint({0, 0.5f});
        second->setPosition({40, size.height * 0.47f});
        bg->addChild(second, 2);
    }
    auto third = td::CreateBMF(g_LM().getBy("a00281"), "Fonts/BlackWhite18.fnt");
    third->setName("Line_hint");
    third->setAnchorPoint({0, 0.5f});
    third->setPosition({40, size.height * 0.3f});
    bg->addChild(third, 2);
}

// ---- collect ----------------------------------------------------------------------------------

engine::Ptr<CollectOverDlg> CollectOverDlg::create() {
    return engine::make<CollectOverDlg>();
}

CollectOverDlg::CollectOverDlg()
    : SideModeResultDlg("CollectOverDlg", std::string(kVersusWinEffect), kWinSound,
                        td::UIModule::Collect) {
    if (!m_bgNode) {
        return;
    }
    auto caption = td::CreateLabel(g_LM().getBy("a00315"), td::WHITE, 20, kOutline, 1);
    caption->setName("Text_caption");
    caption->setPosition({0, 80});
    m_bgNode->addChild(caption, 1);
    const std::optional<CollectData>& data = GameDataManager::GetInstance()->GetCollectData();
    // Without collect data the dialog keeps its caption and shows no icons.
    if (!data) {
        return;
    }
    const float n = static_cast<float>(data->items.size());
    int k = 0;
    for (const auto& [itemId, item] : data->items) {
        // Centres the row on x = 0 with 100 between icons: three items stand at -100, 0 and 100,
        // two at -50 and 50.
        const float x = -(n - 1) / 2 * 100 + static_cast<float>(k) * 100;
        placeIcon(m_bgNode, itemId, static_cast<int>(item.num), {x, 0}, 0.8f, true, 20);
        ++k;
    }
}

// ---- bombardment ------------------------------------------------------------------------------

engine::Ptr<BombFightOverDlg> BombFightOverDlg::create(const std::map<int, int>& awards) {
    return engine::make<BombFightOverDlg>(awards);
}

BombFightOverDlg::BombFightOverDlg(const std::map<int, int>& awards)
    : SideModeResultDlg("PVPFightOverDlg", std::string(kVersusWinEffect), kVersusSound,
                        td::UIModule::Bombard),
      m_awards(awards) {
    if (!m_bgNode) {
        return;
    }
    auto caption = td::CreateLabel(g_LM().getBy("a00315"), td::WHITE, 24, kOutline, 1);
    caption->setName("Text_caption");
    caption->setPosition({0, 80});
    m_bgNode->addChild(caption, 1);
    // Half the caption plus a margin of 10, so a caption 100 wide puts the lights at -60 and 60.
    const float half = caption->getContentSize().width / 2 + 10;
    for (int side : {-1, 1}) {
        auto light = engine::Sprite::create("UI/common/lanse_guangxian.png");
        light->setAnchorPoint({1, 0.5f});
        // The anchor is the image's right edge. Unflipped, the left light extends outwards from
        // it; the flip makes the right one extend the other way, so neither covers the caption.
        light->setScaleX(side < 0 ? 1.f : -1.f);
        light->setPosition({static_cast<float>(side) * half, 80});
        m_bgNode->addChild(light, 1);
    }
    // Filtered before the layout, so an unknown id leaves no hole in the row and does not count
    // towards its centring. The ids stay in ascending order, as the map gives them.
    std::vector<std::pair<int, int>> known;
    for (const auto& [itemId, count] : m_awards) {
        if (IsKnownItem(itemId)) {
            known.emplace_back(itemId, count);
        } else {
            engine::log::warn("bombardment result: item {} is not in the tables", itemId);
        }
    }
    if (known.empty()) {
        return;
    }
    // A temporary icon is made only to measure the width. The first item's width sets the spacing
    // of the whole row: 100 wide gives a gap of 0.6 x 100 + 10 = 70.
    const float width = TouchIcon::create(known.front().first, true, false)->getContentSize().width;
    const float gap = 0.6f * width + 10;
    const float n = static_cast<float>(known.size());
    for (std::size_t k = 0; k < known.size(); ++k) {
        const float x = -(n - 1) / 2 * gap + static_cast<float>(k) * gap;
        engine::Node* icon =
            placeIcon(m_bgNode, known[k].first, known[k].second, {x, 0}, 0.6f, false, 26);
        // Set to 0 only after placeIcon has used 0.6 to place the count. The count is a sibling,
        // so it is visible from the start while the icon grows. Each icon waits 0.2 seconds longer
        // than the one before: the third starts at 0.4 and is full size at 0.8.
        icon->setScale(0);
        icon->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(k) * kIconGap),
            engine::ScaleTo::create(0.4f, 0.6f)));
    }
}

// ---- guild boss -------------------------------------------------------------------------------

engine::Ptr<GuildBossFightOverDlg> GuildBossFightOverDlg::create(bool isWin, double harm) {
    return engine::make<GuildBossFightOverDlg>(isWin, harm);
}

// The damage is raised to at least 0 first and then rounded down: 1234.9 becomes 1234, and a
// negative value or anything below 1 becomes 0, which skips the rolling number later.
GuildBossFightOverDlg::GuildBossFightOverDlg(bool, double harm)
    : SideModeResultDlg("PVPFightOverDlg", std::string(kEffect), kVersusSound,
                        td::UIModule::PVP),
      m_harm(static_cast<int>(std::floor(std::max(0.0, harm)))) {
    if (!m_bgNode) {
        return;
    }
    auto caption = td::CreateLabel(g_LM().getBy("rd00003"), td::WHITE, 24);
    caption->setName("Text_caption");
    // The caption ends at x = 0 and the number added later starts at x = 10, so both can vary in
    // length without overlapping.
    caption->setAnchorPoint({1, 0.5f});
    caption->setPosition({0, 0});
    m_bgNode->addChild(caption, 1);
}

// Shows the node itself instead of calling RevealReady, because that would make the dialog ready
// before the number has finished.
void GuildBossFightOverDlg::OnEntryDone() {
    if (m_bgNode) {
        m_bgNode->setVisible(true);
    }
    // With no damage to roll or no node to hold the number, readiness is granted here; m_number
    // then stays null.
    if (m_harm == 0 || !m_bgNode) {
        SetReady();
        return;
    }
    RollNumberParams params;
    params.num = 0;
    params.bmpFont = "Fonts/power.fnt";
    // On this path the roll's callback is what makes the dialog ready; until it runs, taps do
    // nothing.
    params.cb = [this] { SetReady(); };
    m_number = RollNumberLabel::create(params);
    m_number->setAnchorPoint({0, 0.5f});
    m_number->setPosition({10, 0});
    m_bgNode->addChild(m_number, 1);
    // Called last, once the callback is set and the label is in the tree, to roll from 0 to the
    // damage.
    m_number->SetNumber(m_harm);
}
