/*
 * Sets up the result dialogs of arena and guild battles, both on the same layout. Their
 * constructors load it and hide BgNode; the arena one also picks a hint after a loss and hangs its
 * text lines under BgNode, so they stay hidden with it. The first onEnter then plays the win or
 * loss effect, with a callback that passes BgNode to RevealReady. The hint's button leads to OnGo,
 * which leaves for the module of the row picked in the constructor.
 */
#include "app/layers/battle/PVPResults.h"

#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kRankFont = "Fonts/Yellow_outlight.fnt";
constexpr float kLineGap = 50;
constexpr float kLossDrop = 80;

td::RichItem textItem(const std::string& text, engine::Color3B color = td::WHITE) {
    td::RichItem item;
    item.str = text;
    item.color = color;
    item.size = 20;
    return item;
}

// Type 3 marks an item that carries a ready node. BuildLines uses type 2 for an image file, and
// textItem keeps the default type.
td::RichItem nodeItem(engine::Ptr<engine::Node> node) {
    td::RichItem item;
    item.type = 3;
    item.node = std::move(node);
    return item;
}

/// Loads the layout shared by the arena, bombardment and guild results, fitted, with BgNode
/// hidden until the entry effect's first part has played.
engine::Node* loadShared(BaseDlg& dlg) {
    // Needs LoadUI to have run. Returns null when the layout has no BgNode, and BuildLines then
    // adds nothing.
    engine::Node* bg = td::FindNode(dlg.GetUIRoot(), "BgNode");
    if (bg) {
        bg->setVisible(false);
    }
    return bg;
}

}  // namespace

// The constructor draws its row from 0 to 3, so a change in the number of rows must be made there
// too.
const PVPFightOverDlg::FailHint PVPFightOverDlg::kFailConfig[4] = {
    {"a00297", "sodier.png", td::UIModule::Camp},
    {"a00299", "sodier_skill.png", td::UIModule::Camp},
    {"a00298", "hero.png", td::UIModule::Hero},
    {"a00314", "base.png", td::UIModule::BaseCamp},
};

engine::Ptr<PVPFightOverDlg> PVPFightOverDlg::create(const PVPFightOverInfo& info) {
    return engine::make<PVPFightOverDlg>(info);
}

PVPFightOverDlg::PVPFightOverDlg(const PVPFightOverInfo& info)
    : ResultDlg(td::UIModule::PVP), m_info(info) {
    setName("PVPFightOverDlg");
    LoadUI("PVPFightOverDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bgNode = loadShared(*this);
    if (!m_info.isWin) {
        // The row is stored because OnGo must lead to the module of the very hint on show.
        m_hintRow = td::RandomInt(0, 3);
        ShowFailHint(kFailConfig[m_hintRow], [this] { OnGo(); });
    }
    BuildLines();
}

void PVPFightOverDlg::BuildLines() {
    if (!m_bgNode) {
        return;
    }
    // After a win the lines sit at y = 40, -10 and -60; after a loss at -40, -90 and -140.
    const float top = 40 - (m_info.isWin ? 0 : kLossDrop);
    const float left = -160;
    std::vector<td::RichItem> best{textItem(g_LM().getBy("a00275")),
                                   nodeItem(td::CreateBMF(std::to_string(m_info.maxRank), kRankFont, 0.6f))};
    std::vector<td::RichItem> current{
        textItem(g_LM().getBy("a00274")),
        nodeItem(td::CreateBMF(std::to_string(m_info.curRank), kRankFont, 0.6f))};
    // A smaller rank number is better. With maxRank 120 and curRank 95 the line gains "(", the
    // arrow and "25)"; with equal ranks it gains nothing.
    if (m_info.curRank < m_info.maxRank) {
        current.push_back(textItem("(", td::YELLOW));
        td::RichItem arrow;
        arrow.type = 2;
        arrow.file = "UI/common/shangsheng_jiantou.png";
        current.push_back(arrow);
        current.push_back(textItem(std::to_string(m_info.maxRank - m_info.curRank) + ")", td::YELLOW));
    }
    // Scaling leaves the icon's content size as it was, so the line would reserve the full size.
    // The holder has the drawn size instead: a 100 x 100 icon gets a 50 x 50 holder and sits at
    // 25, 25.
    auto currency = td::CreateItemIcon(td::ItemID_Check, false);
    currency->setScale(0.5f);
    auto holder = engine::Node::create();
    const engine::Size half{currency->getContentSize().width * 0.5f,
                            currency->getContentSize().height * 0.5f};
    holder->setContentSize(half);
    currency->setPosition({half.width / 2, half.height / 2});
    holder->addChild(currency);
    std::vector<td::RichItem> award{textItem(g_LM().getBy("a00315") + ":"), nodeItem(holder),
                                    textItem("x" + std::to_string(m_info.ticket))};
    // Both arrays share one order, and the pointers refer to locals that live until the loop is
    // done.
    std::vector<td::RichItem>* lines[] = {&best, &current, &award};
    const char* names[] = {"Line_best", "Line_current", "Line_award"};
    for (int i = 0; i < 3; ++i) {
        auto line = td::RichText(*lines[i]);
        line->setName(names[i]);
        line->setAnchorPoint({0, 0.5f});
        line->setPosition({left, top - kLineGap * static_cast<float>(i)});
        m_bgNode->addChild(line, 1);
    }
}

void PVPFightOverDlg::onEnter() {
    ResultDlg::onEnter();
    // The effect plays on the first entry alone, even if the dialog is taken off and added again.
    if (m_bEntered) {
        return;
    }
    m_bEntered = true;
    PlayEntry(kVersusSound, m_info.isWin ? kVersusWinEffect : kVersusLoseEffect, m_bgNode, -1,
              [this] { RevealReady(m_bgNode); });
}

void PVPFightOverDlg::OnGo() {
    // After a win m_hintRow is -1, which must not reach the array index below.
    if (m_bLeft || m_hintRow < 0) {
        return;
    }
    if (auto* go = dynamic_cast<engine::ui::Button*>(td::FindNode(m_uiRoot.get(), "Button_go"))) {
        go->setEnabled(false);
    }
    Leave(kFailConfig[m_hintRow].module);
}

// ---- guild war ------------------------------------------------------------------------------

engine::Ptr<PVPGuildFightOverDlg> PVPGuildFightOverDlg::create(bool isWin) {
    return engine::make<PVPGuildFightOverDlg>(isWin);
}

// The result matters here just for the choice of effect; this dialog has no hint and no text
// lines.
PVPGuildFightOverDlg::PVPGuildFightOverDlg(bool isWin)
    : ResultDlg(td::UIModule::PVP), m_bWin(isWin) {
    setName("PVPGuildFightOverDlg");
    LoadUI("PVPFightOverDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bgNode = loadShared(*this);
}

void PVPGuildFightOverDlg::onEnter() {
    ResultDlg::onEnter();
    if (m_bEntered) {
        return;
    }
    m_bEntered = true;
    PlayEntry(kVersusSound, m_bWin ? kVersusWinEffect : kVersusLoseEffect, m_bgNode, -1,
              [this] { RevealReady(m_bgNode); });
}
