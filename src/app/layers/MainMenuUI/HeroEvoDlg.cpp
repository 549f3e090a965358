#include "app/layers/MainMenuUI/HeroEvoDlg.h"

#include "app/UserDataManager.h"
#include "app/layers/CommonEvoDlg.h"
#include "app/layers/MainMenuUI/StarKit.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/CostRow.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include "pb/HeroProto.pb.h"

#include <algorithm>

namespace {

using engine::ui::LayoutLoader;

constexpr const char* kStar = "UI/icon/xingxing_icon.png";

/// The costs of rising from the hero's star, or none.
std::vector<td::ItemEntry> stepCost(const HeroData& hero) {
    const auto& costs = hero.heroInfo.star_cost;
    const std::size_t step = static_cast<std::size_t>(hero.star);
    return step >= 1 && step <= costs.size() ? costs[step - 1] : std::vector<td::ItemEntry>{};
}

void addStars(engine::Node* portrait, int count) {
    if (!portrait) {
        return;
    }
    const float width = portrait->getContentSize().width;
    for (int i = 0; i < count; ++i) {
        auto star = engine::Sprite::create(kStar);
        star->setScale(0.6f);
        star->setPosition(width / 2 + (static_cast<float>(i) - (count - 1) / 2.f) * 22, -14);
        portrait->addChild(star, 1);
    }
}

}  // namespace

engine::Ptr<HeroEvoDlg> HeroEvoDlg::create(std::int64_t heroId) {
    return engine::make<HeroEvoDlg>(heroId);
}

HeroEvoDlg::HeroEvoDlg(std::int64_t heroId) : BaseDlg(220), m_heroId(heroId) {
    setName("HeroEvoDlg");
    LoadUI("HeroEvoDlg");
    SetTitle(g_LM().getBy("st00002"));
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_costPanel = LayoutLoader::find(*m_uiRoot, "Panel_cost");
    InitInfo();
    InitBtn();
    RefreshNeedItems();
}

const HeroData* HeroEvoDlg::Hero() const {
    return UserDataManager::GetInstance()->GetHeroData(m_heroId);
}

void HeroEvoDlg::InitInfo() {
    const HeroData* hero = Hero();
    if (!hero) {
        return;
    }
    const int quality = hero->quality.value_or(hero->star);
    const int next = std::min(hero->star + 1, quality);
    const std::string head = hero->heroInfo.head + std::string(td::PNG_Suffix);
    for (const char* name : {"Image_head1", "Image_head2", "Image_head3"}) {
        if (auto* image = LayoutLoader::find<engine::ui::ImageView>(*m_uiRoot, name)) {
            image->loadTexture(head);
        }
    }
    addStars(LayoutLoader::find(*m_uiRoot, "Image_head1"), hero->star);
    addStars(LayoutLoader::find(*m_uiRoot, "Image_head2"), next);
    const std::pair<const char*, int> caps[] = {{"Text_cap1", hero->star * 10},
                                                {"Text_cap2", next * 10}};
    for (const auto& [name, cap] : caps) {
        if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
            label->setString(td::FormatText(g_LM().getBy("he00003"), {std::to_string(cap)}));
        }
    }
}

void HeroEvoDlg::InitBtn() {
    m_button = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_evo");
    if (m_button) {
        m_bTitleBright = CheckCanEvo().first;
        td::DressStarUpButton(*m_button, m_bTitleBright, [this] { OnBtnClicked(); });
    }
}

void HeroEvoDlg::onEnter() {
    BaseDlg::onEnter();
    m_guard.Listen(td::RequestID::EvoHero_req, [this](const google::protobuf::Message&,
                                                      const engine::Value&) { EvoSuccess(); });
    CloseOnOutsideTouch(m_costPanel, 0.1f, [this] { return m_bAnimating || m_guard.IsBusy(); });
}

void HeroEvoDlg::onExit() {
    m_guard.StopListening();
    BaseDlg::onExit();
}

void HeroEvoDlg::OnWealthChanged() {
    BaseDlg::OnWealthChanged();
    RefreshNeedItems();
}

void HeroEvoDlg::OnItemUpdate() {
    BaseDlg::OnItemUpdate();
    RefreshNeedItems();
}

std::pair<bool, td::ErrorCode> HeroEvoDlg::CheckCanEvo() const {
    const HeroData* hero = Hero();
    if (!hero) {
        return {false, td::ErrorCode::LEVEL_MAX};
    }
    return td::CheckStarUp(hero->star, hero->quality, hero->level, stepCost(*hero));
}

void HeroEvoDlg::RefreshNeedItems() {
    const HeroData* hero = Hero();
    if (!hero) {
        return;
    }
    const std::vector<td::ItemEntry> costs = stepCost(*hero);
    if (m_costPanel && !costs.empty()) {
        if (m_costRow) {
            m_costRow->removeFromParent();
        }
        CostRowStyle style;
        style.place = [](std::size_t index, std::size_t count, const engine::Size& box) {
            const float x = count == 1 ? 0.5f : 0.2f + static_cast<float>(index) * 0.32f;
            return engine::Vec2{box.width * x, box.height / 2};
        };
        m_costRow = CostRow::create(m_costPanel->getContentSize(), costs, style);
        m_costPanel->addChild(m_costRow, 1);
    }
    td::ShowStarUpLevel(*m_uiRoot, hero->star, hero->level);
}

void HeroEvoDlg::OnBtnClicked() {
    if (m_bAnimating || m_guard.IsBusy()) {
        return;
    }
    const auto [can, code] = CheckCanEvo();
    if (!can) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    auto request = std::make_shared<korvat::EvoHeroRequest>();
    request->set_id(m_heroId);
    if (m_guard.Send(td::RequestID::EvoHero_req, request) && m_button) {
        m_button->setEnabled(false);
    }
}

void HeroEvoDlg::EvoSuccess() {
    m_bAnimating = true;
    UserDataManager::GetInstance()->UpdateHeroLevelOrStar(m_heroId, std::nullopt);
    engine::Node* right = LayoutLoader::find(*m_uiRoot, "Image_head2");
    td::UIEffectOptions once;
    once.cb = [this] {
        m_bAnimating = false;
        if (const HeroData* hero = Hero()) {
            td::popView(CommonEvoDlg::create({*hero, std::string(td::HERO_EVO)}), false);
        }
        close();
    };
    td::CreateUIEffect(right ? right : m_uiRoot.get(), kGainEffect, once);
}
