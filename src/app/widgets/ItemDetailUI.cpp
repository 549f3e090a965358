/*
 * Shows one bag item with its description and a button for each of its use kinds, and carries
 * those uses out through server requests. RefreshUI rebuilds the panel for an item; a button then
 * either opens a sub panel through ShowSubUI or goes straight to DoEvent, which makes the local
 * checks and sends the request. The reply handlers registered in onEnter close the panel, some
 * after an effect, and some then show what was gained. m_item, m_num, m_subKind and
 * m_composeChoice carry the state between these steps, so RefreshUI has to run before a use is
 * chosen.
 */
#include "app/widgets/ItemDetailUI.h"

#include "app/GuideManager.h"
#include "app/InformationManager.h"
#include "app/UserDataManager.h"
#include "app/config/compose_config.h"
#include "app/info/SkillInfoManager.h"
#include "app/layers/BaseDlg.h"
#include "app/net/ReplyState.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"

#include "pb/ItemProto.pb.h"
#include "pb/SkillProto.pb.h"

namespace {

using engine::ui::LayoutLoader;
using td::ItemUseType;

constexpr const char* kSelectionFrame = "UI/scale9/xiaobingxuanzhongkuang.png";
constexpr engine::Color3B kChosenTint{255, 255, 255};
constexpr engine::Color3B kOtherTint{100, 100, 100};

/// The source kinds and their texts.
const char* sourceText(int kind) {
    // Kinds outside 1 to 6 give null, which GetSourceStr takes as "no text for this part".
    switch (kind) {
        case 1:
            return "a00148";
        case 2:
            return "a00153";
        case 3:
            return "a00149";
        case 4:
            return "a00119";
        case 5:
            return "a00150";
        case 6:
            return "a00286";
        default:
            return nullptr;
    }
}

std::string iconFile(const std::string& icon) {
    return icon + std::string(td::PNG_Suffix);
}

/// The item list of a compose or open reply.
std::vector<std::pair<int, int>> itemsOf(const google::protobuf::Message& reply) {
    std::vector<std::pair<int, int>> items;
    // The field is looked up by name through reflection, so one function serves several reply
    // types. A reply without a repeated "itemProto" field gives an empty list, the same result as
    // a reply with no items.
    const auto* field = reply.GetDescriptor()->FindFieldByName("itemProto");
    if (!field || !field->is_repeated()) {
        return items;
    }
    const auto* reflection = reply.GetReflection();
    for (int i = 0; i < reflection->FieldSize(reply, field); ++i) {
        // Reflection hands out plain Message references, so the cast relies on the elements of
        // "itemProto" being korvat::ItemProto in each reply type passed in.
        const auto& entry =
            static_cast<const korvat::ItemProto&>(reflection->GetRepeatedMessage(reply, field, i));
        items.emplace_back(entry.itemid(), entry.num());
    }
    return items;
}

/// An outlined count, anchored at its right in the frame's lower right corner.
void addCount(engine::Node* frame, const std::string& text, engine::Color3B color = td::WHITE) {
    if (!frame) {
        return;
    }
    // The earlier label goes first, because ChooseBook writes a new cost on the same source frame
    // at each choice; otherwise the old and new numbers would be drawn over each other.
    frame->removeChildByName("Text_count");
    auto label = td::CreateLabel(text, color, 20, td::OL_BLACK, 1);
    label->setName("Text_count");
    label->setAnchorPoint({1, 0});
    label->setPosition(frame->getContentSize().width - 6, 4);
    frame->addChild(label, 2);
}

/// An outlined name centred under the frame.
void addName(engine::Node* frame, const std::string& text) {
    if (!frame) {
        return;
    }
    // Unlike addCount this removes no earlier label: ShowSubUI names a frame once, right after
    // loading the sub panel. A second call on the same frame would leave two labels with the same
    // name.
    auto label = td::CreateLabel(text, td::WHITE, 18, td::OL_BLACK, 1);
    label->setName("Text_name");
    label->setAnchorPoint({0.5f, 1});
    label->setPosition(frame->getContentSize().width / 2, -4);
    frame->addChild(label, 2);
}

void setIcon(engine::Node* root, const char* name, const std::string& file) {
    // A null root, or a layout without an image of that name, leaves the picture as it is.
    if (auto* image = root ? LayoutLoader::find<engine::ui::ImageView>(*root, name) : nullptr) {
        image->loadTexture(file);
    }
}

/// The look of a disabled confirm button (it stays tappable; the check refuses).
void greyOut(engine::ui::Button* button, bool grey) {
    if (!button) {
        return;
    }
    if (grey) {
        // The disabled picture stands in for all three states, so a press on the greyed button
        // shows no change while its touches still arrive.
        const std::string file(td::BtnGS.disabled);
        button->loadTextures(file, file, file);
    } else {
        button->loadTextures(std::string(td::BtnGS.normal), std::string(td::BtnGS.pressed),
                             std::string(td::BtnGS.disabled));
    }
}

}  // namespace

// Builds the parts that stay for the panel's lifetime; what depends on the item is added later by
// RefreshUI. If the layout fails to load, an empty widget takes its place, and m_bg falls back to
// the root, so m_root and m_bg are set in either case. m_content and m_icon can remain null and
// are tested at each use. The host may be null, which Close allows for.
engine::Ptr<ItemDetailUI> ItemDetailUI::create(ItemDetailHost* host) {
    auto panel = engine::make<ItemDetailUI>();
    panel->setName("ItemDetailUI");
    panel->m_host = host;
    engine::Ptr<engine::ui::Widget> root = LayoutLoader::load("ItemDetailPanel");
    if (!root) {
        root = engine::ui::Widget::create();
    }
    panel->m_root = root;
    panel->addChild(root, 1);
    panel->m_bg = LayoutLoader::find(*root, "DlgBg");
    if (!panel->m_bg) {
        panel->m_bg = root.get();
    }
    panel->m_content = LayoutLoader::find(*panel->m_bg, "Image_content");
    panel->m_icon = LayoutLoader::find<engine::ui::ImageView>(*panel->m_bg, "Image_icon");
    const engine::Size bg = panel->m_bg->getContentSize();
    panel->m_name = td::CreateBMF("", "Fonts/white22.fnt", 1, true);
    panel->m_name->setAnchorPoint({0, 0.5f});
    panel->m_name->setPosition(140, bg.height - 50);
    panel->m_bg->addChild(panel->m_name, 1);
    auto caption = td::CreateBMF(g_LM().getBy("a00147"), "Fonts/green22.fnt");
    caption->setAnchorPoint({0, 1});
    caption->setPosition(140, bg.height - 80);
    panel->m_bg->addChild(caption, 1);
    // The source text starts at the same point as the caption before it. RefreshUI puts kSpaces
    // blanks in front of the text so that its first line begins to the right of the caption, while
    // wrapped lines run below it.
    panel->m_sourceLabel = td::CreateBMF("", "Fonts/yellow22.fnt");
    panel->m_sourceLabel->setMaxLineWidth(200);
    panel->m_sourceLabel->setAnchorPoint({0, 1});
    panel->m_sourceLabel->setPosition(caption->getPosition());
    panel->m_bg->addChild(panel->m_sourceLabel, 1);
    return panel;
}

// Registers a handler for each request DoEvent can send, and the guide listener. The handlers
// capture this, so they rely on onExit taking them down; that pairing also keeps a panel that
// enters twice from handling a reply twice.
void ItemDetailUI::onEnter() {
    engine::Node::onEnter();
    using Id = td::RequestID;
    listen(Id::UseItem_req, [this](const google::protobuf::Message&) {
        // No table of rank items exists here: a used item only closes the panel.
        Close();
    });
    listen(Id::HeChengSkill1, [this](const google::protobuf::Message& reply) {
        // m_composeChoice counts from 1, so choice 2 needs at least two frames and reads index 1.
        // When the sub panel is already gone the list is empty, and the null result makes
        // afterEffect play on the panel itself.
        engine::Node* chosen = m_targetFrames.size() >= static_cast<std::size_t>(m_composeChoice)
                                   ? m_targetFrames[static_cast<std::size_t>(m_composeChoice - 1)]
                                   : nullptr;
        // The effect's callback can run after this handler has returned, so it gets its own copy
        // of the reply instead of the reference. New() creates the same concrete message type, and
        // a shared_ptr keeps the lambda copyable, as std::function requires.
        auto copy = std::shared_ptr<google::protobuf::Message>(reply.New());
        copy->CopyFrom(reply);
        afterEffect(chosen, "UI_effect/UI_wupinhecheng_01", [this, copy] {
            Close();
            showGain(*copy);
        });
    });
    // Both requests come from the sub panel for Compose and ComposeBook2, which has a single
    // result, so the effect plays on the first target frame instead of a chosen one.
    for (Id id : {Id::HeChengItem_req, Id::HeChengSkill2}) {
        listen(id, [this](const google::protobuf::Message& reply) {
            auto copy = std::shared_ptr<google::protobuf::Message>(reply.New());
            copy->CopyFrom(reply);
            afterEffect(m_targetFrames.empty() ? nullptr : m_targetFrames.front(),
                        "UI_effect/UI_wupinhecheng_01", [this, copy] {
                            Close();
                            showGain(*copy);
                        });
        });
    }
    listen(Id::FenJieItem_req, [this](const google::protobuf::Message&) {
        // The reply's contents are not read here: breaking an item ends with the effect on the
        // source frame and the closing of the panel.
        afterEffect(m_sourceFrame, "UI_effect/UI_fenjie_01", [this] { Close(); });
    });
    listen(Id::OpenBox_req, [this](const google::protobuf::Message& reply) {
        const std::vector<std::pair<int, int>> items = itemsOf(reply);
        // A reply without items leaves the panel open and unchanged.
        if (items.empty()) {
            return;
        }
        Close();
        if (m_item.id != kChestItem) {
            return;
        }
        std::vector<OpenBoxItem> gained;
        // Entries with a count of 0 or less are dropped before the list goes to the box display.
        for (const auto& [id, num] : items) {
            if (num > 0) {
                gained.push_back({id, num});
            }
        }
        InformationManager::GetInstance()->ShowOpenBox(std::move(gained));
    });
    listen(Id::LearnSkill, [this](const google::protobuf::Message& reply) {
        const auto* learnt = dynamic_cast<const korvat::LearnSkillResponse*>(&reply);
        if (!learnt) {
            return;
        }
        // The new skill is stored before Close, so the host's callback and the guide event that
        // follow already find it in the skill library.
        UserDataManager::GetInstance()->UpdateHeroSkillData(learnt->skillproto());
        td::alertDebug("学习成功");
        Close();
        td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::ItemDetail));
        InformationManager::GetInstance()->ShowInfoDlg(
            {td::ShowInfo::Skill, {{learnt->skillproto().skill_id(), 1}}, 0});
    });
    m_guideListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); }, 1);
}

void ItemDetailUI::onExit() {
    // Only this panel's handlers go; other screens may listen to the same replies.
    m_guard.StopListening();
    // The listener's lambda captures this, so it must not outlive the panel's time on the stage.
    // Resetting the pointer lets a later onEnter register a fresh one.
    if (m_guideListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_guideListener);
        m_guideListener.reset();
    }
    engine::Node::onExit();
}

// Adapts a one-argument handler to the guard's two-argument callback; the engine::Value that comes
// with the message is dropped. Registering through m_guard is what lets onExit remove the handlers
// with one call.
void ItemDetailUI::listen(td::RequestID id, Reply onSuccess) {
    m_guard.Listen(id,
                   [onSuccess = std::move(onSuccess)](const google::protobuf::Message& reply,
                                                      const engine::Value&) { onSuccess(reply); });
}

void ItemDetailUI::send(td::RequestID id, std::shared_ptr<const google::protobuf::Message> body) {
    m_guard.Send(id, std::move(body));
}

// Turns a list of source kinds such as "1#3" into their texts joined by a comma: the text of
// a00148, then ",", then that of a00149.
std::string ItemDetailUI::GetSourceStr(const std::string& source) {
    std::string text;
    const std::vector<std::string> parts = td::SplitText(source, "#");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A part that yields no whole number leaves kind empty and adds no text, the same as an
        // unknown kind.
        const std::optional<int> kind = td::WholeNumber(td::ParseNumber(parts[i]));
        if (const char* code = kind ? sourceText(*kind) : nullptr) {
            text += g_LM().getBy(code);
        }
        if (i + 1 < parts.size()) {
            text += ",";
        }
    }
    // Commas are added by position, whether or not a part had a text. "7#8" therefore builds just
    // ",", which counts as no source, like an empty result, and gets the fallback text.
    if (text.empty() || text.find_first_not_of(',') == std::string::npos) {
        return g_LM().getBy("a00151");
    }
    return text;
}

// Tells whether the item is a skill book whose skill the player does not have yet. RefreshUI uses
// it to grey the Learn button and DoEvent to refuse the request, so both follow the same rule. An
// item without a linked skill gives false.
bool ItemDetailUI::IsCanLearn(int itemId) {
    const ItemSkillInfo* book = SkillInfoManager::GetInstance()->GetItemSkillInfo(itemId);
    if (!book) {
        return false;
    }
    // The library is keyed by uid, not by skill id, so finding a skill means scanning the entries.
    for (const auto& [uid, skill] : UserDataManager::GetInstance()->GetSkillLib()) {
        if (skill.skill_id == book->skill_id) {
            return false;
        }
    }
    return true;
}

// Finds a button by the "Button_<kind>" name RefreshUI gave it. m_actionNodes also holds the
// description and the skill icon, hence the match by name and the cast. Gives null when the
// current item has no such use; if a kind is listed twice, the first button is returned.
engine::ui::Button* ItemDetailUI::GetActionButton(td::ItemUseType useKind) const {
    const std::string name = "Button_" + std::to_string(td::toInt(useKind));
    for (const auto& node : m_actionNodes) {
        if (node->getName() == name) {
            return dynamic_cast<engine::ui::Button*>(node.get());
        }
    }
    return nullptr;
}

// Rebuilds the panel for another item or a new count. The sub panel goes first, because its
// frames, cost and confirm button belong to the previous item. DoEvent later checks against the
// m_num and m_item stored here, so after a successful use the count is out of date until this runs
// again.
void ItemDetailUI::RefreshUI(const ItemDetailData& itemData) {
    removeSubPanel();
    m_num = itemData.num;
    m_item = itemData.itemInfo;
    if (m_icon) {
        m_icon->loadTexture(iconFile(m_item.icon));
    }
    m_name->setString(m_item.name);
    m_sourceLabel->setString(std::string(kSpaces, ' ') + GetSourceStr(itemData.source));
    // m_actionNodes lists what the last refresh added: icon, description and buttons. They hang on
    // different parents, so each is removed through its own node; skipping this would stack the
    // new item's texts and buttons on the old ones.
    for (const auto& node : m_actionNodes) {
        node->removeFromParent();
    }
    m_actionNodes.clear();

    engine::Node* area = m_content ? m_content : m_bg;
    const engine::Size size = area->getContentSize();
    const bool book = m_item.bag_type == 2;
    if (book) {
        const ItemSkillInfo* link = SkillInfoManager::GetInstance()->GetItemSkillInfo(m_item.id);
        std::optional<SkillInfo> skill =
            link ? SkillInfoManager::GetInstance()->GetInfo(link->skill_id) : std::nullopt;
        // A book without a linked skill, or whose skill has no info, leaves the description area
        // empty; its buttons are still built.
        if (skill) {
            if (auto icon = td::CreateSkillIcon(skill->id)) {
                icon->setScale(0.6f);
                icon->setPosition(40, size.height - 40);
                area->addChild(icon, 1);
                m_actionNodes.push_back(icon);
            }
            auto desc =
                td::CreateLabel(skill->desc, td::LIGHT_BLUE, 14, {}, 1, engine::Size{260, 0});
            desc->setAnchorPoint({0, 1});
            desc->setPosition(80, size.height - 12);
            area->addChild(desc, 1);
            m_actionNodes.push_back(desc);
        }
    } else {
        auto desc = td::CreateLabel(m_item.desc, td::LIGHT_BLUE, 16, {}, 1, engine::Size{310, 0});
        desc->setAnchorPoint({0, 1});
        desc->setPosition(16, size.height - 12);
        area->addChild(desc, 1);
        m_actionNodes.push_back(desc);
    }

    // Buttons 30 below the description area, at fixed shares of its width.
    std::vector<int> kinds;
    // Empty and zero entries are unused slots, and leaving them out here keeps them from taking up
    // room in the button row.
    for (const std::optional<int>& kind : m_item.use_type) {
        if (kind && *kind != 0) {
            kinds.push_back(*kind);
        }
    }
    const std::size_t count = kinds.size();
    // Without a content area a flat box at height 40 stands in, which puts the buttons at y = 40 -
    // 30 = 10 across the full width of the background.
    const engine::Rect areaBox = m_content ? m_content->getBoundingBox()
                                           : engine::Rect{0, 40, m_bg->getContentSize().width, 0};
    for (std::size_t i = 0; i < count; ++i) {
        // Even spacing by default: one button sits at 1/2, four at 0.2, 0.4, 0.6 and 0.8. Two
        // buttons take 0.33 and 0.67, and three are spread wider than the even 0.25, 0.5 and 0.75.
        float share = static_cast<float>(i + 1) / static_cast<float>(count + 1);
        if (count == 2) {
            share = i == 0 ? 0.33f : 0.67f;
        } else if (count == 3) {
            share = i == 0 ? 0.2f : (i == 1 ? 0.5f : 0.8f);
        }
        const ItemUseType kind = static_cast<ItemUseType>(kinds[i]);
        // This flag decides more than the colour: blue kinds open a sub panel to be confirmed
        // there, the others send their request at the first tap. A new kind that needs a
        // confirmation has to be added here as well as in ShowSubUI.
        const bool blue = kind == ItemUseType::ComposeBook || kind == ItemUseType::Compose ||
                          kind == ItemUseType::ComposeBook2 || kind == ItemUseType::Break;
        auto button = td::CreateBtn(blue ? td::BtnType::BlueShort : td::BtnType::GreenShort);
        button->setName("Button_" + std::to_string(kinds[i]));
        button->setScale(0.8f);
        button->setPosition(areaBox.getMinX() + areaBox.size.width * share, areaBox.getMinY() - 30);
        std::string title;
        switch (kind) {
            case ItemUseType::ComposeBook:
            case ItemUseType::Compose:
            case ItemUseType::ComposeBook2:
                title = "a00004";
                break;
            case ItemUseType::Break:
                title = "a00006";
                break;
            case ItemUseType::Use:
                title = "a00005";
                break;
            case ItemUseType::Open:
                title = m_item.id == kChestItem ? "a00011" : "a00005";
                break;
            case ItemUseType::Learn:
                title = "a00094";
                break;
            default:
                break;
        }
        if (!title.empty()) {
            td::BtnSetTitle(button.get(), g_LM().getBy(title));
        }
        // The grey look does not block the tap; DoEvent repeats the check and answers with
        // LEARN_ALREADY.
        if (kind == ItemUseType::Learn && !IsCanLearn(m_item.id)) {
            greyOut(button.get(), true);
        }
        td::BtnAddTouch(button.get(), [this, kind, blue](engine::ui::Widget*) {
            if (blue) {
                ShowSubUI(kind);
            } else {
                DoEvent(kind);
            }
        });
        m_bg->addChild(button, 2);
        m_actionNodes.push_back(button);
    }
    CheckGuide();
}

// Returns the panel to its plain view, and does no harm when no sub panel is open. The frames, the
// cost label and the confirm button are parts of the sub panel, so their pointers are cleared
// together with it; a reply arriving later then finds null or an empty list.
void ItemDetailUI::removeSubPanel() {
    if (m_subPanel) {
        m_subPanel->removeFromParent();
        m_subPanel.reset();
    }
    m_subKind.reset();
    m_sourceFrame = nullptr;
    m_targetFrames.clear();
    m_costLabel = nullptr;
    m_confirm = nullptr;
    if (m_content) {
        m_content->setVisible(true);
    }
}

// Writes the required amount on the source frame and matches the confirm button to it. With 3
// owned and a cost of 5 the label reads "x5" in red and the button turns grey; with 5 owned it is
// white and green. Needs m_sourceFrame and m_confirm to be set for the current sub panel.
void ItemDetailUI::showCost(int cost) {
    const bool enough = m_num >= cost;
    addCount(m_sourceFrame, "x" + std::to_string(cost), enough ? td::WHITE : td::RED);
    // Fetched again each time, since addCount has just replaced the label and the earlier pointer
    // would refer to a removed node.
    m_costLabel = m_sourceFrame
                      ? dynamic_cast<engine::Label*>(m_sourceFrame->getChildByName("Text_count"))
                      : nullptr;
    greyOut(m_confirm, !enough);
}

// Opens the confirmation view for a use kind in place of the description. Compose and ComposeBook2
// share one layout and one branch below, and differ only in the request DoEvent sends on
// confirming.
void ItemDetailUI::ShowSubUI(td::ItemUseType useKind) {
    const char* layout = useKind == ItemUseType::ComposeBook ? "ItemSubCompose2"
                         : useKind == ItemUseType::Break     ? "ItemSubBreak"
                                                             : "ItemSubCompose1";
    // Must come before the content is hidden, because removing a sub panel makes the content
    // visible again.
    removeSubPanel();
    if (m_content) {
        m_content->setVisible(false);
    }
    engine::Ptr<engine::ui::Widget> sub = LayoutLoader::load(layout);
    if (!sub) {
        sub = engine::ui::Widget::create();
    }
    m_subPanel = sub;
    // Set before the branches below, as ChooseBook ignores calls unless this is ComposeBook.
    m_subKind = useKind;
    if (m_content) {
        sub->setPosition(m_content->getBoundingBox().origin);
    }
    m_bg->addChild(sub, 3);
    m_sourceFrame = LayoutLoader::find(*sub, "kuang_1");
    // The order of the names fixes the meaning of a choice: with both frames present, kuang_2 is
    // choice 1 and kuang_3 is choice 2. A layout with a single target simply yields one entry.
    for (const char* name : {"kuang_2", "kuang_3"}) {
        if (engine::Node* frame = LayoutLoader::find(*sub, name)) {
            m_targetFrames.push_back(frame);
        }
    }
    setIcon(sub.get(), "Image_icon_from", iconFile(m_item.icon));
    // Found before any cost is shown, because showCost greys this button or restores it.
    m_confirm = LayoutLoader::find<engine::ui::Button>(*sub, "Button_yes_3");
    if (m_confirm) {
        td::BtnSetTitle(m_confirm, g_LM().getBy("a00009"));
        td::BtnAddTouch(m_confirm, [this, useKind](engine::ui::Widget*) { DoEvent(useKind); });
    }
    if (auto* no = LayoutLoader::find<engine::ui::Button>(*sub, "Button_no")) {
        td::BtnSetTitle(no, g_LM().getBy("a00116"));
        // Without a kind DoEvent falls through to its cancel branch.
        td::BtnAddTouch(no, [this](engine::ui::Widget*) { DoEvent(); });
    }

    if (useKind == ItemUseType::ComposeBook) {
        const char* names[] = {"a00071", "a00072"};
        for (std::size_t i = 0; i < m_targetFrames.size() && i < 2; ++i) {
            engine::Node* frame = m_targetFrames[i];
            addCount(frame, "x1");
            addName(frame, g_LM().getBy(names[i]));
            auto selection = engine::Scale9Sprite::create(kSelectionFrame);
            selection->setName("Image_selected");
            selection->setContentSize({100, 100});
            selection->setAnchorPoint({0.5f, 0.5f});
            td::AddRelaPos(frame, selection, 1);
            if (auto* widget = dynamic_cast<engine::ui::Widget*>(frame)) {
                const int choice = static_cast<int>(i + 1);
                widget->setTouchEnabled(true);
                widget->addClickEventListener(
                    [this, choice](engine::ui::Widget*) { ChooseBook(choice); });
            }
        }
        m_composeChoice = 1;
        // Runs after the loop, because ChooseBook finds the counts, names and selection frames by
        // their node names and hides those of the frame that is not chosen.
        ChooseBook(1);
    } else if (useKind == ItemUseType::Break) {
        // Without a break rule the target keeps the picture of the layout and gets neither name
        // nor count.
        if (std::optional<config::BreakRule> rule = config::GetBreakConfig(m_item.id)) {
            engine::Node* target = m_targetFrames.empty() ? nullptr : m_targetFrames.front();
            if (auto file = td::GetItemIcon(rule->itemId)) {
                setIcon(sub.get(), "Image_icon_to", *file);
            }
            const ItemInfo* gained = ItemInfoManager::GetInstance()->GetItemInfo(rule->itemId);
            addName(target, gained ? gained->name : std::string());
            // The yield is a range: a minimum of 2 and a maximum of 4 read "2~4".
            addCount(target, std::to_string(rule->num.min) + "~" + std::to_string(rule->num.max));
        }
        addCount(m_sourceFrame, "x1");
    } else {
        std::optional<config::ComposeRule> rule = config::GetComposeConfig(m_item.id);
        engine::Node* target = m_targetFrames.empty() ? nullptr : m_targetFrames.front();
        if (rule) {
            if (auto file = td::GetItemIcon(rule->itemId)) {
                setIcon(sub.get(), "Image_icon_to", *file);
            }
            const ItemInfo* made = ItemInfoManager::GetInstance()->GetItemInfo(rule->itemId);
            addName(target, made ? made->name : std::string());
            addCount(target, "x1");
            showCost(rule->num);
        } else {
            // Nothing in the compose table makes anything of this item: it cannot be composed.
            greyOut(m_confirm, true);
        }
    }
}

// Marks one of the two books as the result and shows its price. Choices count from 1, and the
// stored value is later used as an index into kFragmentCost, as the frame index for the effect and
// as the type in the request.
void ItemDetailUI::ChooseBook(int choice) {
    // Rejecting values outside 1 to 2 keeps the later choice - 1 within the indexes 0 and 1.
    if (m_subKind != ItemUseType::ComposeBook || choice < 1 || choice > 2) {
        return;
    }
    m_composeChoice = choice;
    for (std::size_t i = 0; i < m_targetFrames.size() && i < 2; ++i) {
        engine::Node* frame = m_targetFrames[i];
        const bool chosen = static_cast<int>(i + 1) == choice;
        for (const char* part : {"Text_count", "Text_name", "Image_selected"}) {
            if (engine::Node* node = frame->getChildByName(part)) {
                node->setVisible(chosen);
            }
        }
        frame->setColor(chosen ? kChosenTint : kOtherTint);
    }
    showCost(kFragmentCost[choice - 1]);
}

// Carries out a use, or cancels the sub panel when no kind is given. Checks that can be made
// locally are answered with an error message and send nothing; otherwise one request goes out and
// the handlers from onEnter finish the work.
void ItemDetailUI::DoEvent(std::optional<td::ItemUseType> useKind) {
    // While the guard is busy, further taps are dropped, so a double tap does not send the same
    // use twice. This comes before the switch, so cancelling has to wait as well.
    if (m_guard.IsBusy()) {
        return;
    }
    const int id = m_item.id;
    auto refuse = [](td::ErrorCode code) { td::alertErrorMsg(td::toInt(code)); };
    // An absent kind is mapped to Sell, which has no case of its own and so reaches the default
    // branch that closes the sub panel.
    switch (useKind.value_or(ItemUseType::Sell)) {
        case ItemUseType::Use: {
            auto body = std::make_shared<korvat::UseItemRequest>();
            body->set_itemid(id);
            send(td::RequestID::UseItem_req, body);
            return;
        }
        case ItemUseType::Open: {
            auto body = std::make_shared<korvat::OpenBoxRequest>();
            body->set_itemid(id);
            send(td::RequestID::OpenBox_req, body);
            return;
        }
        case ItemUseType::Learn: {
            if (!IsCanLearn(id)) {
                refuse(td::ErrorCode::LEARN_ALREADY);
                return;
            }
            auto body = std::make_shared<korvat::LearnSkillRequest>();
            body->set_item_id(id);
            send(td::RequestID::LearnSkill, body);
            return;
        }
        case ItemUseType::ComposeBook: {
            // The confirm button stays tappable when grey, so the amount is checked again here,
            // for the book chosen last.
            if (m_num < kFragmentCost[m_composeChoice - 1]) {
                refuse(td::ErrorCode::MATERIAL_NOT_ENOUGH);
                return;
            }
            auto body = std::make_shared<korvat::HeChengSkill1Request>();
            body->set_itemid(id);
            body->set_type(m_composeChoice);
            send(td::RequestID::HeChengSkill1, body);
            return;
        }
        case ItemUseType::Compose:
        case ItemUseType::ComposeBook2: {
            std::optional<config::ComposeRule> rule = config::GetComposeConfig(id);
            // An item without a compose rule gets the same refusal as one with too few pieces;
            // testing the rule first also guards the access to its amount.
            if (!rule || m_num < rule->num) {
                refuse(td::ErrorCode::MATERIAL_NOT_ENOUGH);
                return;
            }
            // useKind holds a value here, because an absent one went to the default branch.
            if (*useKind == ItemUseType::ComposeBook2) {
                auto body = std::make_shared<korvat::HeChengSkill2Request>();
                body->set_item_id(id);
                send(td::RequestID::HeChengSkill2, body);
                return;
            }
            auto body = std::make_shared<korvat::HeChengItemRequest>();
            body->set_itemid(id);
            // The type follows from the item id: 20107 sends 3, 20108 sends 4 and any other item
            // sends 5.
            body->set_type(id == 20107 ? 3 : id == 20108 ? 4 : 5);
            send(td::RequestID::HeChengItem_req, body);
            return;
        }
        case ItemUseType::Break: {
            auto body = std::make_shared<korvat::FenJieItemRequest>();
            body->set_itemid(id);
            send(td::RequestID::FenJieItem_req, body);
            return;
        }
        default:
            removeSubPanel();  // cancel, and the kinds without a request
            return;
    }
}

// Plays an effect on the frame, or on the panel itself when the frame is null, and hands over the
// follow-up step as the effect's callback.
void ItemDetailUI::afterEffect(engine::Node* frame, const char* effect,
                               std::function<void()> then) {
    td::UIEffectOptions once;
    // The follow-up captures this, so the callback holds a weak pointer and skips the step if the
    // panel has been destroyed in the meantime. A strong pointer would keep the panel alive for as
    // long as the effect holds its callback.
    engine::WeakPtr<engine::Node> weak = getPtr();
    once.cb = [weak, then] {
        if (weak.lock()) {
            then();
        }
    };
    td::CreateUIEffect(frame ? frame : this, effect, once);
}

// Shows the first item with a positive count and stops there. With counts 0, 2 and 5 the dialog
// shows the second entry; with no positive count no dialog appears.
void ItemDetailUI::showGain(const google::protobuf::Message& reply) {
    for (const auto& [id, num] : itemsOf(reply)) {
        if (num > 0) {
            InformationManager::GetInstance()->ShowInfoDlg({td::ShowInfo::Item, {{id, num}}, 0});
            return;
        }
    }
}

// Hides the panel and tells the host, but does not remove the node: the reply handlers stay
// registered until onExit. RefreshUI does not make the panel visible again, so whoever reuses it
// has to do that.
void ItemDetailUI::Close() {
    setVisible(false);
    if (m_host) {
        m_host->OnInitItemSuccess();
    }
}

// Runs at the end of RefreshUI, when the buttons a guide step may point at exist, and again
// whenever CHECK_GUIDE is dispatched while the panel is entered.
void ItemDetailUI::CheckGuide() {
    GuideManager::H_GuideUI(td::UIModule::ItemDetail, m_root.get());
}
