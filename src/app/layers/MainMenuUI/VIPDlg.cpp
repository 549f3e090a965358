/*
 * Fills the VIP dialog once, while it is being built: the constructor takes the level and the
 * total bought, then InitUI loads the layout and RefreshUI, which reads both, writes the texts,
 * the bar, the recharge line and the scrolled list. PrivilegesOf turns a level's row into plain
 * strings and touches no widget, so RefreshUI alone deals with colours, wrapping and positions.
 */
#include "app/layers/MainMenuUI/VIPDlg.h"

#include "app/UserDataManager.h"
#include "app/layers/MainMenuUI/TopupDlg.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/utils/UIUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace {

using engine::ui::LayoutLoader;

// Cuts the fraction off and takes a missing value as 0: 2.9 gives "2" and an empty one "0".
std::string whole(const std::optional<double>& value) {
    return std::to_string(static_cast<long long>(value.value_or(0)));
}

/// The award's name, or its id where no table has it.
std::string awardName(int id) {
    return td::GetAwardName(id).value_or(std::to_string(id));
}

}  // namespace

std::vector<VIPDlg::Privilege> VIPDlg::PrivilegesOf(const VipInfo& vip) {
    // The spans are joined without a gap, so the blanks inside these strings keep the words apart.
    // A count the row lacks still gives its line, with 0.
    std::vector<Privilege> lines = {
        {"Exchange battery for ", whole(vip.vit_numbers), " times per day"},
        {"Exchange gold for ", whole(vip.gold_numbers), " times per day"},
        // The item's name and its count are two words.
        {"Receive " + awardName(vip.sweep.itemId.value_or(0)) + " ",
         "x" + std::to_string(vip.sweep.num.value_or(0)), " per day"},
        {"Challenge dungeons for ", whole(vip.dungeon), " times per day"},
        {"Buy ", whole(vip.dungeon_numbers), " dungeon tickets per day"},
        {"Increase ", whole(vip.gold_speed) + "%", " gold production rate"},
        {"Get ", whole(vip.store_refresh), " times to refresh good list for free per day"},
        {"Buy ", whole(vip.mission_purchase), " mission tickets per day"},
        {"Get ", whole(vip.sign_in), " times to sign in the day you missed per month"},
    };
    if (vip.batch_sweep == 1) {
        // The whole sentence sits in the first span; the empty middle and last keep the three-part
        // shape RefreshUI works with.
        lines.push_back({"Unlock raiding mission", "", ""});
    }
    return lines;
}

engine::Ptr<VIPDlg> VIPDlg::create(const engine::Value& data) {
    return engine::make<VIPDlg>(data);
}

VIPDlg::VIPDlg(const engine::Value& data) : BaseDlg(200, false) {
    m_uiId = td::UIModule::VIP;
    setName("VIPDlg");
    // Both branches end in a temporary Value, which this const reference keeps alive to the end of
    // the constructor. Data that is no table, or a level that is no number, gives level 0.
    const engine::Value& level = data.isTable() ? data.get("level") : engine::Value();
    m_level = level.isNumber() ? static_cast<int>(level.asInt()) : 0;
    m_totalCharge = UserDataManager::GetInstance()->GetTotalCharge();
    InitUI();
}

void VIPDlg::InitUI() {
    LoadUI("VIPDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    RefreshUI();
}

// Adds the recharge line and the privilege lines as new children and takes none away, so it is
// meant to run once per loaded layout.
void VIPDlg::RefreshUI() {
    auto text = [this](const char* name, const std::string& value) {
        if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
            label->setString(value);
        }
    };
    // A level without a row counts as a demand of 0: the texts are still written, but the function
    // returns before the list and m_lines stays 0.
    const VipInfo* vip = CommonInfoManager::GetInstance()->GetVipInfo(m_level);
    const int demand = vip ? static_cast<int>(vip->diamond_demand.value_or(0)) : 0;
    text("Text_vip", "VIP " + std::to_string(m_level));
    char progress[48];
    std::snprintf(progress, sizeof progress, "%d/%d", m_totalCharge, demand);
    text("Text_progress", progress);
    text("Text_31_1", g_LM().getBy("a00375"));
    if (engine::Node* bar = LayoutLoader::find(*m_uiRoot, "spr_progress")) {
        bar->setScaleX(TopupDlg::ProgressOf(m_totalCharge, demand).second);
    }
    if (auto* charge = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_charge")) {
        td::BtnSetTitle(charge, g_LM().getBy("a00227"));
        td::BtnAddTouch(charge, [](engine::ui::Widget*) {});  // leads nowhere yet
    }
    // With 120 bought of 300 the line asks for x180 more; once the demand is met it is left out.
    if (m_totalCharge < demand) {
        std::vector<td::RichItem> spans(4);
        spans[0].str = "Recharge ";
        spans[0].size = 18;
        spans[1].type = 2;
        spans[1].file = std::string(td::DIAMOND_ICON);
        spans[1].scale = 0.6f;
        spans[2].str = "x" + std::to_string(demand - m_totalCharge) + " to be ";
        spans[2].size = 18;
        spans[3].str = "VIP " + std::to_string(m_level);
        spans[3].color = td::YELLOW;
        spans[3].size = 18;
        auto line = td::RichText(spans, engine::Size{190, 70});
        line->setName("Text_recharge");
        engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_recharge");
        if (engine::Node* holder = place ? place : LayoutLoader::find(*m_uiRoot, "Image_bg")) {
            holder->addChild(line, 2);
        }
    }
    auto* scroll = LayoutLoader::find<engine::ui::ScrollView>(*m_uiRoot, "ScrollView");
    if (!scroll || !vip) {
        return;
    }
    // Lines are built and measured first, since the inner height must be known before the top one
    // can be placed.
    std::vector<engine::Ptr<engine::ui::RichText>> lines;
    float height = 0;
    for (const Privilege& privilege : PrivilegesOf(*vip)) {
        std::vector<td::RichItem> spans(3);
        spans[0].str = privilege.first;
        spans[0].color = td::BLUE;
        spans[1].str = privilege.middle;
        spans[2].str = privilege.last;
        spans[2].color = td::BLUE;
        for (td::RichItem& span : spans) {
            span.size = 20;
        }
        auto line = td::RichText(spans);
        line->setWrapWidth(kInnerWidth);  // a long line goes on below, inside the view
        line->setName("Line_privilege");
        height += line->getContentSize().height + kLineGap;
        lines.push_back(line);
    }
    m_lines = lines.size();
    const float inner = std::max(height, kMinInnerHeight);
    scroll->setInnerContainerSize({kInnerWidth, inner});
    float y = inner;
    for (const auto& line : lines) {
        line->setAnchorPoint({0, 1});
        line->setPosition(0, y);
        scroll->getInnerContainer()->addChild(line);
        y -= line->getContentSize().height + kLineGap;
    }
}

void VIPDlg::onEnter() {
    BaseDlg::onEnter();
    AddEvents();
}

void VIPDlg::AddEvents() {
    CloseOnOutsideTouch(LayoutLoader::find(*m_uiRoot, "Image_bg"), 0.1f);
}

void VIPDlg::onExit() {
    BaseDlg::onExit();
}
