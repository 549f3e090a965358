/*
 * Builds a winding ladder of rank buttons from the honour table and shows the details of the
 * selected rank beside it. InitUI loads the layout, creates a button with its link lines for each
 * table record, and ends by selecting the rank the reputation reaches. Later taps go through the
 * panel's touch routing to IsHonorClicked and from there to SetHonorItemSelect, which moves the
 * highlight and has RefreshInfoArea rebuild the info lines. Ladder positions count from 1 and tie
 * together the buttons, the table lookups and the current selection. InitUI has to run before the
 * dialog enters the screen, because onEnter hands the panel it found to the touch routing.
 */
#include "app/layers/worldmap/HonorDlg.h"

#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiResources.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <algorithm>

namespace {

constexpr engine::Size kRankSize{60, 52.5f};

std::string png(const std::string& file) {
    return file + std::string(td::PNG_Suffix);
}

}  // namespace

engine::Ptr<HonorDlg> HonorDlg::create() {
    return engine::make<HonorDlg>();
}

HonorDlg::HonorDlg() : BaseDlg(kMaskAlpha) {
    setName("HonorDlg");
}

// Position 6 stands at (530, 150) and position 7 directly below it at (530, 40), so the link
// between two rows is a plain vertical line. Position 12 ends the second row at x 30.
engine::Vec2 HonorDlg::LadderPosition(int position) {
    const int row = (position - 1) / kPerRow;
    const int column = (position - 1) % kPerRow;
    // Even rows run left to right, odd rows come back right to left.
    const int x = row % 2 == 0 ? column : kPerRow - 1 - column;
    return {kFirstX + kStepX * static_cast<float>(x), kTopY - kRowGap * static_cast<float>(row)};
}

// The result is a bit mask: 1 for the line to the right, 2 for the line above. Position 1 gives 1,
// position 6 gives 0, position 7 gives 2 and position 13 gives 3.
int HonorDlg::LineStyle(int position) {
    const int row = (position - 1) / kPerRow;
    const int column = (position - 1) % kPerRow;
    const bool above = row > 0 && column == 0;
    // The line to the right joins the next rank on an even row and the previous one on an odd
    // row, so the last rank of an even row and the first of an odd row have none.
    const bool right = row % 2 == 0 ? column != kPerRow - 1 : column != 0;
    return (right ? 1 : 0) | (above ? 2 : 0);
}

void HonorDlg::InitUI(std::optional<double> reputation) {
    m_shenwang = reputation.value_or(0);
    LoadUI("HonorDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_panel = td::FindNode(m_uiRoot.get(), "Panel_bg");
    m_infoBg = td::FindNode(m_uiRoot.get(), "Image_info_bg");
    SetTitle(g_LM().getBy("a00037"));
    engine::Node* panel = m_panel ? m_panel : m_uiRoot.get();

    auto ladder = engine::Node::create();
    ladder->setName("Node_ladder");
    panel->addChild(ladder, 1);
    // Set before the loop, since CreateHonorItem adds the link lines to m_ladder.
    m_ladder = ladder.get();

    m_ranks.clear();
    m_HonorBtns.clear();
    int position = 0;
    // The running count serves as the button's position, and a tap passes it to GetHonorInfo as
    // the rank's key. The table's keys therefore have to run 1, 2, 3 in iteration order for a
    // button to show its own rank.
    for (const auto& [id, info] : WardenInfoManager::GetInstance()->GetAllHonorInfo()) {
        ++position;
        // A rank without a requirement counts as needing 0.
        HonorRank rank{info, m_shenwang >= info.honor_need.value_or(0), LineStyle(position)};
        auto button = CreateHonorItem(rank, position);
        ladder->addChild(button);
        m_HonorBtns.push_back(button.get());
        m_ranks.push_back(std::move(rank));
    }
    // More rows than the two of the panel: the ladder shrinks so that every rank stays on it.
    const int rows = (position + kPerRow - 1) / kPerRow;
    if (rows > 2) {
        // With 13 ranks there are 3 rows, so the scale is 2/3. The ladder then moves up by 202.5 /
        // 3 = 67.5, which keeps the height 202.5 fixed and draws the lower rows up towards it.
        const float scale = 2.f / static_cast<float>(rows);
        ladder->setScale(scale);
        ladder->setPosition(0, (kTopY + kRankSize.height) * (1 - scale));
    }
    SetHonorItemSelect();
}

engine::Ptr<engine::ui::Button> HonorDlg::CreateHonorItem(const HonorRank& rank, int position) {
    auto button = engine::ui::Button::create(rank.hasFull ? kFrameReached : kFrameOpen);
    button->setContentSize(kRankSize);
    button->setTag(position);
    button->setName("Button_honor" + std::to_string(position));
    button->setPosition(LadderPosition(position));

    auto selected = engine::ui::ImageView::create(kFrameSelected);
    // SetHonorItemSelect finds the highlight by this name.
    selected->setName("Selected");
    selected->setContentSize(kRankSize);
    selected->setVisible(false);
    td::AddRelaPos(button.get(), selected, 2);

    auto emblem = engine::Sprite::create(png(rank.info.image));
    emblem->setScale(kEmblemScale);
    td::AddRelaPos(button.get(), emblem, 1);

    td::LabelParams params;
    params.str = rank.info.military_rank;
    params.size = 16;
    // Wider than the emblem, so that a name of a few words wraps between words.
    params.dimen = engine::Size{kNameWidth, 50};
    params.align = engine::TextHAlignment::Center;
    params.valign = engine::TextVAlignment::Top;
    auto name = td::CreateLabel2(params);
    name->setAnchorPoint({0.5f, 1.f});
    // The name hangs from its top edge just below the button. Its 50 high box and the offset of 2
    // fit into the 57.5 left free between two rows.
    name->setPosition(kRankSize.width / 2, -2);
    button->addChild(name, 1);

    // The link lines lie on the ladder under every rank, so that no line crosses a name.
    const std::string line = rank.hasFull ? kLineReached : kLineOpen;
    const engine::Vec2 at = LadderPosition(position);
    if (rank.showLineStyle & 1) {
        auto right = engine::Sprite::create(line);
        right->setAnchorPoint({0.f, 0.5f});
        right->setPosition(at.x + kRankSize.width / 2, at.y);  // the rank stands by its centre
        // Stretches the image over the gap of 40 between neighbouring ranks: an image 20 wide gets
        // the scale 2. The lower bound of 1 avoids a division by zero for an image without width.
        right->setScale((kStepX - kRankSize.width) / std::max(1.f, right->getContentSize().width),
                        1.f);
        m_ladder->addChild(right, -1);
    }
    if (rank.showLineStyle & 2) {
        auto above = engine::Sprite::create(line);
        above->setAnchorPoint({0.f, 0.5f});
        // Anchored at its left end and turned upright, the line runs from this rank's top edge to
        // the row above.
        above->setRotation(-90);
        above->setPosition(at.x, at.y + kRankSize.height / 2);
        above->setScale((kRowGap - kRankSize.height) / std::max(1.f, above->getContentSize().width),
                        1.f);
        m_ladder->addChild(above, -1);
    }
    // The dialog's own touch routing hands the touches to the rank buttons.
    button->setTouchEnabled(false);
    td::BtnAddTouch(button.get(),
                    [this, position](engine::ui::Widget*) { SetHonorItemSelect(position); });
    return button;
}

void HonorDlg::SetHonorItemSelect(std::optional<int> position) {
    WardenInfoManager* table = WardenInfoManager::GetInstance();
    const HonorInfo* rank = nullptr;
    if (!position) {
        rank = table->GetHonorInfoByRepu(m_shenwang);
        position = rank ? rank->level.value_or(rank->id) : 1;
    } else {
        rank = table->GetHonorInfo(*position);
    }
    // Without a record nothing changes: the former highlight and info lines stay.
    if (!rank) {
        return;
    }
    // Turns a position into its highlight frame, or null outside the ladder. The initial index -1
    // gives null, so the first selection has nothing to hide.
    auto frameOf = [this](int at) -> engine::Node* {
        if (at < 1 || static_cast<std::size_t>(at) > m_HonorBtns.size()) {
            return nullptr;
        }
        return m_HonorBtns[static_cast<std::size_t>(at - 1)]->getChildByName("Selected");
    };
    // Hiding comes before showing, so choosing the same rank again leaves its frame visible.
    if (engine::Node* old = frameOf(m_curHonorIndex)) {
        old->setVisible(false);
    }
    m_curHonorIndex = *position;
    if (engine::Node* now = frameOf(m_curHonorIndex)) {
        now->setVisible(true);
    }
    RefreshInfoArea(*rank);
}

// Removes just the nodes RefreshInfoArea added, leaving the background's other children in place.
void HonorDlg::ClearTmpNode() {
    for (const auto& node : m_tmpNodes) {
        node->removeFromParent();
    }
    m_tmpNodes.clear();
}

void HonorDlg::RefreshInfoArea(const HonorInfo& selected) {
    ClearTmpNode();
    if (!m_infoBg) {
        return;
    }
    // The record shown is the one the table finds for the selected rank's requirement; the
    // selected record itself is the fallback.
    const HonorInfo* rank =
        WardenInfoManager::GetInstance()->GetHonorInfoByRepu(selected.honor_need.value_or(0));
    if (!rank) {
        rank = &selected;
    }
    const engine::Size size = m_infoBg->getContentSize();
    const float left = 30;
    // For a height of 250 the gap is 60: the emblem and name stand at 205, the three lines at 145,
    // 85 and 25.
    const float lineGap = (size.height - 40) / 3.5f;
    float y = size.height - 45;

    auto emblem = engine::Sprite::create(png(rank->image));
    emblem->setScale(kInfoEmblemScale);
    emblem->setPosition(left + 20, y);
    m_infoBg->addChild(emblem, 1);
    m_tmpNodes.push_back(emblem);
    auto name = td::CreateLabel(rank->military_rank, td::WHITE, 20);
    name->setAnchorPoint({0.f, 0.5f});
    name->setName("Text_rankName");
    name->setPosition(left + 50, y);
    m_infoBg->addChild(name, 1);
    m_tmpNodes.push_back(name);

    const std::pair<const char*, std::string> lines[] = {
        {"it00003", td::NumberToText(rank->honor_need.value_or(0))},
        {"a00141", td::NumberToText(rank->limit.value_or(0))},
        {"a00144", td::NumberToText(rank->atk_increase.value_or(0))},
    };
    int index = 0;
    for (const auto& [key, value] : lines) {
        y -= lineGap;
        auto label = td::CreateLabel(g_LM().getBy(key) + ":" + value, td::WHITE, 20);
        label->setAnchorPoint({0.f, 0.5f});
        label->setName("Text_info" + std::to_string(++index));
        label->setPosition(left, y);
        m_infoBg->addChild(label, 1);
        m_tmpNodes.push_back(label);
    }
}

engine::ui::Button* HonorDlg::IsHonorClicked(engine::Vec2 world) const {
    for (engine::ui::Button* button : m_HonorBtns) {
        if (td::IsWorldPointInNode(*button, world)) {
            return button;
        }
    }
    return nullptr;
}


void HonorDlg::onEnter() {
    BaseDlg::onEnter();
    AddEvents();
}

void HonorDlg::AddEvents() {
    // The buttons are looked up at each touch, so the routing follows the current content of
    // m_HonorBtns.
    FeedPanelButtons(m_panel, [this](engine::Vec2 world) { return IsHonorClicked(world); });
}
