/*
 * Fills a before-and-after view of one hero's star-up, works out the price of the step and carries
 * out the dialog's own part of the request and its success. The hero is held only by unique id and
 * looked up in UserDataManager on each use, so the methods that read the record first handle its
 * absence. The price shown and the price tested both come from stepCost, which keeps
 * RefreshNeedItems and CheckCanEvo in agreement.
 */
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
    // Entry 0 is the price of going from star 1 to 2, hence the shift by one: with four entries,
    // star 4 reads costs[3], while stars 0 and 5 give an empty list.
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
        // Centres the row under the portrait at a pitch of 22: for width 100 and three stars, x is
        // 28, 50 and 72.
        star->setPosition(width / 2 + (static_cast<float>(i) - (count - 1) / 2.f) * 22, -14);
        portrait->addChild(star, 1);
    }
}

}  // namespace

engine::Ptr<HeroEvoDlg> HeroEvoDlg::create(std::int64_t heroId) {
    return engine::make<HeroEvoDlg>(heroId);
}

HeroEvoDlg::HeroEvoDlg(std::int64_t heroId)
    : StarUpDlgBase("HeroEvoDlg", "HeroEvoDlg", "st00002", td::RequestID::EvoHero_req),
      m_heroId(heroId) {
    // Done here because the base constructor can reach neither m_heroId nor this class's
    // RefreshNeedItems override.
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
    // Without a quality the current star counts as the highest, so both sides show the same stars.
    // Star 3 of quality 5 gives next 4; star 5 of quality 5 stays at 5.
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
    CostRowStyle style;
    style.place = [](std::size_t index, std::size_t count, const engine::Size& box) {
        // A single cost sits in the middle; several start at 0.2 of the width and go on to 0.52
        // and 0.84, which leaves room for three.
        const float x = count == 1 ? 0.5f : 0.2f + static_cast<float>(index) * 0.32f;
        return engine::Vec2{box.width * x, box.height / 2};
    };
    ShowCosts(stepCost(*hero), style);
    td::ShowStarUpLevel(*m_uiRoot, hero->star, hero->level);
}

bool HeroEvoDlg::SendEvo() {
    auto request = std::make_shared<korvat::EvoHeroRequest>();
    request->set_id(m_heroId);
    return m_guard.Send(td::RequestID::EvoHero_req, request);
}

void HeroEvoDlg::EvoSuccess() {
    m_bAnimating = true;  // before the player model hears of it
    UserDataManager::GetInstance()->UpdateHeroLevelOrStar(m_heroId, std::nullopt);
    PlayGain([this] {
        // Looked up again once the effect has ended, as the record belongs to the player model; if
        // it has gone by then, no popup opens.
        if (const HeroData* hero = Hero()) {
            td::popView(CommonEvoDlg::create({*hero, std::string(td::HERO_EVO)}), false);
        }
    });
}
