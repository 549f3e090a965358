/*
 * Builds the tip card and ends its guide step. The constructor does all the building: it loads an
 * empty layer, clears its content panel, lets the step's style pick one builder, and only then
 * adds title and skeletons, because both go onto nodes the builder has made. Each builder path
 * leaves a card in m_card and a wired button in m_confirm, so a step with a bad style or layout
 * can still be confirmed. These and m_panel are plain pointers into the node tree, which keeps the
 * nodes alive. The pause is taken on entering; the confirm reports with the step's ticket,
 * releases it and schedules the close.
 */
#include "app/layers/GuideTipsDlg.h"

#include "app/info/ActorInfoManager.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/UIUtils.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include <algorithm>

namespace {

// Space between the card's left or right edge and the row of pictures in InitUIOther.
constexpr float kCardMargin = 25;
constexpr float kPictureGap = 12;
constexpr float kCardHeight = 470;
// Distance between the centres of neighbouring soldier cards, not between their edges.
constexpr float kSoldierCardGap = 360;

// Cuts the text at each '#' and drops the marks. The result has at least one piece: "" gives one
// empty piece, "a#b" gives "a" and "b", "a#" gives "a" and "". On the last piece `hash` is npos,
// so the count is huge and substr stops at the end of the text.
std::vector<std::string> splitAtHash(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t hash = text.find('#', start);
        pieces.push_back(text.substr(start, hash - start));
        if (hash == std::string::npos) {
            return pieces;
        }
        start = hash + 1;
    }
}

}  // namespace

engine::Ptr<GuideTipsDlg> GuideTipsDlg::create(const config::GuideStep& step,
                                               GuideManager::StepTicket ticket) {
    return engine::make<GuideTipsDlg>(step, ticket);
}

// The order matters: InitNext needs the cleared panel, and SetTitle and AddSkeletons need the
// nodes InitNext creates.
GuideTipsDlg::GuideTipsDlg(const config::GuideStep& step, GuideManager::StepTicket ticket)
    : BaseDlg(200, false), m_guideInfo(step), m_ticket(ticket) {
    InitEmptyPanel();
    InitNext();
    if (m_guideInfo.title) {
        SetTitle(*m_guideInfo.title);
    }
    const int style = m_guideInfo.style.value_or(0);
    // Skeletons belong to the three styles with a builder of their own. A style 4 step whose
    // layout failed also gets them, on the small fallback card, since InitConfirmOnly sets m_card
    // too.
    if (m_card && (style == 1 || style == 3 || style == 4)) {
        AddSkeletons(m_card);
    }
}

void GuideTipsDlg::InitEmptyPanel() {
    LoadUI("EmptyLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_panel = engine::ui::LayoutLoader::find(*m_uiRoot, "Panel_content");
    // Without a Panel_content the loaded root itself becomes the panel, and the clearing below
    // then empties the whole root.
    if (!m_panel) {
        m_panel = m_uiRoot.get();
    }
    m_panel->removeAllChildren();
}

void GuideTipsDlg::InitNext() {
    // A step without a style counts as 0 and so takes the default branch.
    switch (m_guideInfo.style.value_or(0)) {
        case 1:
            InitUISoldier();
            break;
        case 3:
            InitUIOther();
            break;
        case 4:
            InitUIWithLayout();
            break;
        default:
            InitConfirmOnly();  // a card no builder knows still ends, so the scene resumes
            break;
    }
}

void GuideTipsDlg::onEnter() {
    BaseDlg::onEnter();
    // Taken here and not in the constructor, so a card that is built but never shown does not
    // pause the scene.
    m_pause.Take();
}

void GuideTipsDlg::onExit() {
    BaseDlg::onExit();
}

void GuideTipsDlg::BtnClicked() {
    // The report comes before the release: if it leads straight to another step that pauses, that
    // pause is already held when this one is given back, and the scene does not run in between.
    GuideManager::GetInstance()->UpdateGuide(m_ticket);
    m_pause.Release();
    scheduleOnce([this] { close(); }, 0.1f, "close");
}

// Shared by the buttons made in AddConfirm and by a layout's own Button_yes, so both get the same
// caption and the same behaviour.
void GuideTipsDlg::WireConfirm(engine::ui::Button* button) {
    m_confirm = button;
    td::BtnSetTitle(button, g_LM().getBy("a00009"));
    button->addClickEventListener([this](engine::ui::Widget* sender) {
        // Switched off before the report, so a second tap in the time until the close cannot
        // report the step again.
        sender->setEnabled(false);
        BtnClicked();
    });
}

// `position` is in the parent's coordinates. The parent holds the button after addChild, so the
// returned plain pointer stays good while the button remains there. Order 5 puts it above the card
// parts, which use 1 to 3.
engine::ui::Button* GuideTipsDlg::AddConfirm(engine::Node* parent, engine::Vec2 position) {
    engine::Ptr<engine::ui::Button> button = td::CreateBtn(td::BtnType::BlueShort);
    button->setPosition(position);
    parent->addChild(button, 5);
    WireConfirm(button.get());
    return button.get();
}

void GuideTipsDlg::SetTitle(const std::string& titleKey) {
    // The plate is found by name, which is why the builders call their strip or title background
    // Image_title. A style 4 layout has to bring a node of that name; otherwise the title is left
    // out.
    engine::Node* plate = findChildRecursive("Image_title");
    if (!plate) {
        return;
    }
    auto title = td::CreateBMF(g_LM().getBy(titleKey), kTitleFont);
    title->setAnchorPoint({0.5f, 0.5f});
    td::AddRelaPos(plate, title, 1);
}

// Positions are relative to `onto`, so in style 1 they count from the title strip and not from the
// panel. A skeleton that fails to load is logged and skipped, and the others still appear.
void GuideTipsDlg::AddSkeletons(engine::Node* onto) {
    for (const config::GuideSkeleton& skeleton : m_guideInfo.skeletons) {
        engine::Ptr<native::SkeletonUnit> unit = native::SkeletonUnit::create(skeleton.file);
        if (!unit) {
            engine::log::warn("guide tip: the skeleton {} cannot be loaded", skeleton.file);
            continue;
        }
        unit->setPosition(skeleton.pos);
        if (skeleton.scale) {
            unit->setScale(*skeleton.scale);
        }
        unit->PlayAni(skeleton.ani, true);
        onto->addChild(unit, 3);
    }
}

// Puts one card per id in `image` side by side around the panel's centre. With a panel 1000 wide
// and two ids the centres are 500 - 180 = 320 and 320 + 360 = 680.
void GuideTipsDlg::InitUISoldier() {
    const engine::Size panel = m_panel->getContentSize();
    auto strip = engine::Sprite::create("UI/tips/biaotidiwen.png");
    strip->setName("Image_title");
    strip->setPosition(panel.width / 2, panel.height * 0.85f);
    m_panel->addChild(strip, 1);
    m_card = strip.get();

    const float n = float(m_guideInfo.image.size());
    for (std::size_t i = 0; i < m_guideInfo.image.size(); ++i) {
        const std::string& id = m_guideInfo.image[i];
        engine::Ptr<engine::ui::Widget> card = engine::ui::LayoutLoader::load("SoldierTip");
        if (!card) {
            // The slot stays empty, because `n` and `i` still count this id and the other cards
            // keep their places.
            continue;  // the loader has said why
        }
        card->setAnchorPoint({0.5f, 0.5f});
        card->setPosition(
            panel.width / 2 - (n - 1) * kSoldierCardGap / 2 + float(i) * kSoldierCardGap,
            panel.height / 2);
        m_panel->addChild(card, 1);
        if (auto* tip = engine::ui::LayoutLoader::find<engine::ui::ImageView>(*card, "Image_tip")) {
            tip->loadTexture("UI/tips/soldier_" + id + ".png");
        }
        engine::Node* bg = engine::ui::LayoutLoader::find(*card, "Image_bg");
        // The id serves twice: as text in the picture's file name and as a number for the
        // soldier's data. If it is no whole number or has no data, the card keeps its picture but
        // gets no name or description.
        std::optional<int> roleId = td::WholeNumber(td::ParseNumber(id));
        std::optional<SoldierInfo> info =
            roleId ? ActorInfoManager::GetInstance()->GetSoldierInfo(*roleId) : std::nullopt;
        if (!bg || !info) {
            continue;
        }
        std::vector<td::RichItem> line(1);
        line[0].str = info->name;
        line[0].color = td::YELLOW;
        line[0].size = 20;
        if (engine::Ptr<engine::Sprite> badge = td::CreateCareerIcon(info->career)) {
            badge->setScale(0.5f);
            td::RichItem icon;
            // An item of type 3 carries a node instead of text, which lets the badge sit in the
            // same line as the name.
            icon.type = 3;
            icon.node = badge;
            line.push_back(icon);
        }
        auto title = td::RichText(line);
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(25, 165);
        bg->addChild(title, 1);
        // Each piece hangs from its top left corner and the next starts where it ends. Pieces 20
        // and 40 high start at 145 and 125, and a third would start at 85. A highlighted piece
        // therefore gets lines of its own.
        float top = 145;
        for (const td::HighlightPiece& piece : td::ParseHighlightText(info->desc)) {
            auto label = td::CreateLabel(piece.text, piece.highlight ? td::YELLOW : td::WHITE, 16,
                                         {}, 1, engine::Size{240, 0});
            label->setAnchorPoint({0, 1});
            label->setPosition(25, top);
            bg->addChild(label, 1);
            top -= label->getContentSize().height;
        }
    }
    // The button goes on the panel, since m_card is only the title strip here. It is added even
    // when no soldier card could be loaded.
    AddConfirm(m_panel, {panel.width / 2, panel.height / 2 - 205});
}

void GuideTipsDlg::InitUIOther() {
    const engine::Size panel = m_panel->getContentSize();
    std::vector<engine::Ptr<engine::Sprite>> pictures;
    float widths = 0;
    for (const std::string& path : m_guideInfo.image) {
        pictures.push_back(engine::Sprite::create(path + ".png"));
        widths += pictures.back()->getContentSize().width;
    }
    const float n = float(pictures.size());
    // The card is as wide as its pictures, the gaps between them and both margins. Two pictures
    // 200 wide give 50 + 12 + 400 = 462.
    const float width = 2 * kCardMargin + std::max(0.f, n - 1) * kPictureGap + widths;
    auto card = engine::Scale9Sprite::create("UI/tips/dikuang.png", {25, 50, 60, 18});
    card->setContentSize({width, kCardHeight});
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(panel.width / 2, panel.height / 2);
    m_panel->addChild(card, 1);
    m_card = card.get();

    // Half the average picture width, with a guard against dividing by zero when there are no
    // pictures. For two pictures 200 wide it is 100, so the centres below are 25 + 100 = 125 and
    // 25 + 300 + 12 = 337.
    const float half = n > 0 ? widths / (2 * n) : 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const float x = kCardMargin + float(2 * i + 1) * half + float(i) * kPictureGap;
        const engine::Size size = pictures[i]->getContentSize();
        auto frame = engine::Scale9Sprite::create("UI/tips/bantoumingkuang.png");
        // Six units larger than the picture and centred on it, which leaves a rim of 3 on each
        // side.
        frame->setContentSize({size.width + 6, size.height + 6});
        frame->setPosition(x, 75 + size.height / 2);
        card->addChild(frame, 1);
        pictures[i]->setAnchorPoint({0.5f, 0});
        pictures[i]->setPosition(x, 75);
        card->addChild(pictures[i], 2);
    }

    auto titleBg = engine::Scale9Sprite::create("UI/tips/biaotidi.png", {35, 0, 10, 38});
    titleBg->setContentSize({280, 38});
    titleBg->setName("Image_title");
    // An anchor above the plate's own top lowers it: 0.1 of 38 puts its top edge 3.8 below the
    // card's.
    titleBg->setAnchorPoint({0.5f, 1.1f});
    titleBg->setPosition(width / 2, kCardHeight);
    card->addChild(titleBg, 3);

    // Only the first content key is used. Without one the text is empty, which still gives one
    // piece and so the plain label.
    const std::vector<std::string> pieces = splitAtHash(
        m_guideInfo.content.empty() ? std::string() : g_LM().getBy(m_guideInfo.content.front()));
    const float wrap = width - 70;
    if (pieces.size() == 1) {
        auto text =
            td::CreateLabel(pieces.front(), td::LIGHT_GREEN, 18, {}, 1, engine::Size{wrap, 0});
        text->setAnchorPoint({0, 1});
        text->setPosition(35, 420);
        card->addChild(text, 2);
    } else {
        // Pieces go in pairs, a yellow caption and its green text. "A#b#C#d" gives two rows, at
        // 470 - 45 = 425 and at 390. A last piece without a partner is not shown. The row step is
        // fixed at 35, whatever the height of the text.
        for (std::size_t k = 0; k + 1 < pieces.size(); k += 2) {
            std::vector<td::RichItem> line(2);
            line[0].type = 3;
            line[0].node = td::CreateLabel(pieces[k], td::YELLOW, 18, td::OL_BROWN, 2);
            line[1].str = pieces[k + 1];
            line[1].color = td::LIGHT_GREEN;
            line[1].size = 18;
            auto rich = td::RichText(line);
            rich->setWrapWidth(wrap);
            rich->setAnchorPoint({0, 1});
            rich->setPosition(35, kCardHeight - 45 - 35 * float(k / 2));
            card->addChild(rich, 2);
        }
    }
    AddConfirm(card.get(), {width / 2, 45});
}

// Each early return goes through InitConfirmOnly first, so the step keeps a button that ends it.
void GuideTipsDlg::InitUIWithLayout() {
    const engine::Size panel = m_panel->getContentSize();
    if (!m_guideInfo.layout || m_guideInfo.layout->empty()) {
        td::alertDebug("tip 配置错误：id=" +
                       (m_guideInfo.id ? std::to_string(*m_guideInfo.id) : std::string()));
        InitConfirmOnly();
        return;
    }
    engine::Ptr<engine::ui::Widget> layout = engine::ui::LayoutLoader::load(*m_guideInfo.layout);
    if (!layout) {
        InitConfirmOnly();  // the loader has said why
        return;
    }
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(panel.width / 2, panel.height / 2);
    m_panel->addChild(layout, 1);
    m_card = layout.get();
    for (std::size_t i = 0; i < m_guideInfo.content.size(); ++i) {
        // Layout texts count from 1: the first content key fills Text_1. A missing text node costs
        // only that line.
        const std::string name = "Text_" + std::to_string(i + 1);
        const std::string text = g_LM().getBy(m_guideInfo.content[i]);
        if (auto* node = engine::ui::LayoutLoader::find<engine::ui::Text>(*layout, name)) {
            node->setString(text);
        } else {
            engine::log::warn("guide tip: layout {} has no {}", *m_guideInfo.layout, name);
        }
    }
    if (auto* yes = engine::ui::LayoutLoader::find<engine::ui::Button>(*layout, "Button_yes")) {
        WireConfirm(yes);
    } else {
        engine::log::warn("guide tip: layout {} has no Button_yes", *m_guideInfo.layout);
        // A layout without its own button gets one on the panel, as otherwise nothing could end
        // the step and release the pause.
        AddConfirm(m_panel, {panel.width / 2, panel.height / 2 - 205});
    }
}

// Positions of the children are in the card's own 360 by 200 space, so x 180 is its middle and y
// 200 its top edge. The plate carries the name SetTitle looks for.
void GuideTipsDlg::InitConfirmOnly() {
    const engine::Size panel = m_panel->getContentSize();
    auto card = engine::Scale9Sprite::create("UI/tips/dikuang.png", {25, 50, 60, 18});
    card->setContentSize({360, 200});
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(panel.width / 2, panel.height / 2);
    m_panel->addChild(card, 1);
    m_card = card.get();
    auto titleBg = engine::Scale9Sprite::create("UI/tips/biaotidi.png", {35, 0, 10, 38});
    titleBg->setContentSize({280, 38});
    titleBg->setName("Image_title");
    titleBg->setAnchorPoint({0.5f, 1.1f});
    titleBg->setPosition(180, 200);
    card->addChild(titleBg, 3);
    AddConfirm(card.get(), {180, 60});
}
