/*
 * Fills one hero's offer at construction and carries a purchase from the button tap to the reveal
 * that ends in closing the dialog. FillDialog settles the source, store entry, price, currency and
 * funds, and CanBuy and DoCallback judge only those stored values. DoCallback sends the request
 * through m_guard, and the success handler registered in onEnter starts ShowHeroAnim. m_bRevealing
 * and the guard's busy state together keep a second tap or an outside touch from interfering while
 * a purchase or its animation is under way.
 */
#include "app/layers/MainMenuUI/HeroBuyDlg.h"

#include "app/UserDataManager.h"
#include "app/config/hero_profile.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/widgets/RoundProgressBar.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include "pb/MallProto.pb.h"

namespace {

using engine::ui::LayoutLoader;

// Given in m_uiRoot's own space; ShowHeroAnim converts it before moving the hero frame there.
constexpr engine::Vec2 kDesignCentre{568, 320};

}  // namespace

engine::Ptr<HeroBuyDlg> HeroBuyDlg::create(int heroId) {
    return engine::make<HeroBuyDlg>(heroId);
}

HeroBuyDlg::HeroBuyDlg(int heroId) : m_heroId(heroId) {
    setName("HeroBuyDlg");
    LoadUI("HeroBuyDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_buy = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_buy_3");
    // m_buy has to be looked up before this call, because FillDialog sets the button's title and
    // enabled state through it.
    FillDialog();
    td::BtnAddTouch(m_buy, [this](engine::ui::Widget*) { DoCallback(); });
}

// DoCallback shows the same text as an alert when the source is not the store, so the strings for
// 1 and 2 serve both as a title and as a message.
std::string HeroBuyDlg::GetSourceText(int source) {
    switch (source) {
        case 1:
            return g_LM().getBy("he00005");
        case 2:
            return g_LM().getBy("he00002");
        default:
            return g_LM().getBy("a00115");
    }
}

// Hero table and profile table are read independently, so a hero missing from one still shows what
// the other holds. A price appears only when both rows exist.
void HeroBuyDlg::FillDialog() {
    auto text = [this](const char* name, const std::string& value) {
        if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
            label->setString(value);
        }
    };
    const std::optional<HeroInfo> hero = ActorInfoManager::GetInstance()->GetHeroInfo(m_heroId);
    if (!hero) {
        engine::log::warn("hero offer: hero {} is not in the hero table", m_heroId);
    }
    const config::HeroProfile* profile = config::GetHeroProfile(m_heroId);
    if (hero) {
        if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_figure")) {
            m_figure = native::SkeletonUnit::create(hero->image);
            if (m_figure) {
                m_figure->PlayAni("stand", true);
                place->addChild(m_figure);
            }
        }
        if (engine::Node* rate = LayoutLoader::find(*m_uiRoot, "Node_rate")) {
            if (auto badge =
                    td::CreateRatingIcon(static_cast<td::Rating>(hero->rate.value_or(0)))) {
                rate->addChild(badge);
            }
        }
        if (engine::Node* career = LayoutLoader::find(*m_uiRoot, "Node_career")) {
            if (auto badge = td::CreateCareerIcon(hero->career)) {
                career->addChild(badge);
            }
        }
        text("Text_name", hero->name);
    }
    // Without a profile m_source stays kSourceStore and m_anim stays "stand", so the button reads
    // as a store offer but no entry is looked up for it.
    if (profile) {
        m_source = profile->source;
        m_anim = std::string(profile->anim);
        text("Text_desc", g_LM().getBy(profile->desc));
        // The bar nodes count from 1 and the array from 0. A property of 7 fills its bar to 70
        // percent.
        for (std::size_t i = 0; i < profile->property.size(); ++i) {
            const std::string name = "Node_bar" + std::to_string(i + 1);
            if (engine::Node* place = LayoutLoader::find(*m_uiRoot, name)) {
                auto bar = RoundProgressBar::create(kBar);
                bar->SetPercent(profile->property[i] * 10);
                place->addChild(bar);
            }
        }
    }
    if (m_buy) {
        td::BtnSetTitle(m_buy, GetSourceText(m_source));
    }
    engine::Node* priceText = LayoutLoader::find(*m_uiRoot, "Text_price");
    auto* priceIcon = LayoutLoader::find<engine::ui::ImageView>(*m_uiRoot, "Image_price");
    // A hero whose source is a reward keeps m_entryId empty even if the mall lists an item for it,
    // which is what keeps CanBuy false for it.
    const MallItemInfo* entry = hero && profile && m_source == kSourceStore
                                    ? CommonInfoManager::GetInstance()->GetHeroMallItem(m_heroId)
                                    : nullptr;
    if (entry) {
        m_entryId = entry->id;
        m_price = static_cast<int>(entry->price.value_or(0));
        m_currency = entry->consume_type == static_cast<int>(BuyType::GOLD) ? BuyType::GOLD
                                                                            : BuyType::DIAMOND;
        UserDataManager* player = UserDataManager::GetInstance();
        // The funds come from the purse that m_currency names, so m_funds and m_price can be
        // compared directly.
        m_funds = m_currency == BuyType::GOLD ? player->GetGold() : player->GetDiamond();
        text("Text_price", std::to_string(m_price));
        if (priceIcon) {
            priceIcon->loadTexture(
                std::string(m_currency == BuyType::GOLD ? td::GOLD_ICON : td::DIAMOND_ICON));
        }
    } else {
        // Not sold in the store (a reward, or a hero without an offer): no price to show.
        for (engine::Node* hidden : {priceText, static_cast<engine::Node*>(priceIcon)}) {
            if (hidden) {
                hidden->setVisible(false);
            }
        }
    }
    // Has to come last, since CanBuy reads the entry, price and funds settled above.
    td::EnableButton(m_buy, CanBuy());
}

// Funds equal to the price are enough: 300 against a price of 300 passes, 299 does not.
bool HeroBuyDlg::CanBuy() const {
    return m_entryId.has_value() && m_funds >= m_price;
}

void HeroBuyDlg::onEnter() {
    BaseDlg::onEnter();
    // The reply's content is not read. The two requests ask the server for the heroes and the
    // skills again instead of adding the new hero locally.
    m_guard.Listen(
        td::RequestID::MallBuy,
        [this](const google::protobuf::Message&, const engine::Value&) {
            ShowHeroAnim();
            UserDataManager::GetInstance()->SendGetHeroRequest();
            UserDataManager::GetInstance()->SendGetSkillsRequest();
        },
        [] { td::alert(g_LM().getBy("a00323"), true); });
    // The predicate holds the dialog open while a purchase is unanswered or the reveal runs,
    // because the callbacks of both work on this dialog's nodes.
    CloseOnOutsideTouch(LayoutLoader::find(*m_uiRoot, "Image_hero"), 0.1f,
                        [this] { return m_bRevealing || m_guard.IsBusy(); });
}

void HeroBuyDlg::onExit() {
    // The handlers registered in onEnter capture this, so they are dropped before the base class
    // handles the exit.
    m_guard.StopListening();
    BaseDlg::onExit();
}

void HeroBuyDlg::DoCallback() {
    if (m_bRevealing || m_guard.IsBusy()) {
        return;
    }
    // The source is tested before the entry because a reward hero has no entry either. In the
    // other order it would get the "he00004" message instead of the way to obtain it.
    if (m_source != kSourceStore) {
        td::alert(GetSourceText(m_source), true);
        return;
    }
    if (!m_entryId) {
        td::alert(g_LM().getBy("he00004"), true);
        return;
    }
    if (m_funds < m_price) {
        td::alertErrorMsg(td::toInt(m_currency == BuyType::GOLD
                                        ? td::ErrorCode::GOLD_NOT_ENOUGH
                                        : td::ErrorCode::DIAMOND_NOT_ENOUGH));
        return;
    }
    auto request = std::make_shared<korvat::MallBuyRequest>();
    request->set_id(*m_entryId);
    request->set_num(1);
    m_guard.Send(td::RequestID::MallBuy, request);
}

// Runs after a confirmed purchase. The content shrinks away in 0.2 s, then the hero frame shrinks,
// moves to the centre and grows again by 0.8 s. The figure fades in at 1.05 s and the dialog
// closes one second later.
void HeroBuyDlg::ShowHeroAnim() {
    m_bRevealing = true;
    engine::Node* content = LayoutLoader::find(*m_uiRoot, "Panel_content");
    engine::Node* heroFrame = LayoutLoader::find(*m_uiRoot, "Image_hero");
    engine::Node* profile = LayoutLoader::find(*m_uiRoot, "Image_profile");
    // The purchase has already gone through at this point, so a layout without these nodes skips
    // the animation and simply closes.
    if (!content || !heroFrame) {
        m_bRevealing = false;
        close();
        return;
    }
    // Hides the figure so that the frame arrives empty at the centre; the FadeIn at the end brings
    // it back.
    if (m_figure) {
        m_figure->setOpacity(0);
    }
    content->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0),
                                                engine::CallFunc::create([heroFrame, profile] {
                                                    // Frame and profile are set to 0 here so that they
                                                    // stay unseen when the frame's own sequence puts the
                                                    // content back to scale 1.
                                                    heroFrame->setScale(0);
                                                    if (profile) {
                                                        profile->setScale(0);
                                                    }
                                                })));
    // MoveTo works in the coordinates of the frame's parent, so the design centre goes from the
    // root's space to world space and then into the parent's.
    const engine::Vec2 centre =
        heroFrame->getParent()->convertToNodeSpace(m_uiRoot->convertToWorldSpace(kDesignCentre));
    engine::Node* self = this;
    heroFrame->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f),
        engine::CallFunc::create([content] { content->setScale(1); }),
        engine::ScaleTo::create(0.2f, 0), engine::MoveTo::create(0.2f, centre),
        engine::ScaleTo::create(0.2f, 1),
        engine::CallFunc::create([heroFrame] { td::CreateUIEffect(heroFrame, kRevealEffect); }),
        engine::DelayTime::create(0.25f), engine::CallFunc::create([this, self] {
            if (m_figure) {
                m_figure->runAction(engine::FadeIn::create(0.2f));
                // If m_anim cannot be played, "stand" is looped straight away, so the figure does
                // not stay still.
                if (m_figure->PlayAni(m_anim, false)) {
                    m_figure->PlayAni("stand", true, true);
                } else {
                    m_figure->PlayAni("stand", true);
                }
            }
            m_bRevealing = false;
            // The flag is already cleared here, so an outside touch may close the dialog before
            // this second is over.
            self->scheduleOnce([this] { close(); }, 1.f, "revealClose");
        })));
}
