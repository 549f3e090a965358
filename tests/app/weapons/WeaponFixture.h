// The equipment tests' fixture: the hero fixture (a running scene, the request layer over a fake
// HTTP client, the shipped tables, the forced tutorial over, a joined player) with the weapon
// modules registered, and helpers that give the player weapons the way the weapon load does and
// open the equipment dialog the way its openers do.
#pragma once

#include "app/heroes/HeroFixture.h"
#include "app/layers/MainMenuUI/WeaponDlg.h"
#include "app/layers/MainMenuUI/WeaponModules.h"
#include "app/utils/LayoutUtils.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"

#include "pb/AchievementProto.pb.h"
#include "pb/WeaponProto.pb.h"

#include <cstdint>
#include <vector>

namespace weapontest {

using td::RequestID;

/// One piece as the server sends it.
struct Piece {
    std::int64_t id = 0;
    int weaponId = 0;
    int level = 1;
    int exp = 0;
    int star = 1;
    std::int64_t hero = 0;
};

class WeaponTest : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        RegisterWeaponModules();
        setFeedGuideDone(true);  // the feeding guide's tests open it again
    }
    void TearDown() override {
        for (td::UIModule id : {td::UIModule::WeaponUpgrade, td::UIModule::WeaponDecompose}) {
            g_MC().RegisterModule(id, nullptr);
        }
        dialog.reset();
        HeroTest::TearDown();
    }

    void setWeapons(const std::vector<Piece>& pieces) {
        korvat::GetWeaponsResponse reply;
        for (const Piece& piece : pieces) {
            korvat::WeaponProto* proto = reply.add_weaponproto();
            proto->set_id(piece.id);
            proto->set_weaponid(piece.weaponId);
            proto->set_level(piece.level);
            proto->set_exp(piece.exp);
            proto->set_star(piece.star);
            proto->set_hero_id(piece.hero);
        }
        deliver(RequestID::GetWeapons_req, reply);
    }
    /// Achievement 200 reached (the feeding guide's end) or not.
    void setFeedGuideDone(bool done) {
        korvat::AchieventmentResponse reply;
        korvat::AchieventmentProto* entry = reply.add_achieventmentproto();
        entry->set_id(200);
        entry->set_receive(done ? 1 : 0);
        deliver(RequestID::Achieventment, reply);
    }
    /// Hero 1 (hid 1000, career 1) wearing `attack` and `defence` (0: empty).
    void setHero(std::int64_t attack, std::int64_t defence = 0, int level = 30) {
        korvat::HeroProto hero = herotest::heroProto(1, 1000, level);
        hero.set_attacksite(attack);
        hero.set_defsite(defence);
        setHeroes({hero});
    }

    static engine::Value slotData(std::int64_t weaponId, td::WeaponType type = td::WeaponType::Weapon) {
        engine::Value data = engine::Value::table();
        data.set("heroId", 1);
        data.set("type", td::toInt(type));
        data.set("weaponId", weaponId);
        return data;
    }
    static engine::Value pieceData(std::int64_t weaponId, bool infoOnly = false) {
        engine::Value data = engine::Value::table();
        data.set("weaponId", weaponId);
        if (infoOnly) {
            data.set("infoOnly", true);
        }
        return data;
    }
    /// Opens the dialog through the router and waits out its opening.
    WeaponDlg* open(const engine::Value& data, float seconds = 1.6f) {
        auto* opened = dynamic_cast<WeaponDlg*>(g_MC().OpenModule(td::UIModule::WeaponUpgrade, data));
        if (opened) {
            dialog = std::static_pointer_cast<WeaponDlg>(opened->getPtr());
        }
        run(seconds);
        return opened;
    }
    engine::ui::Button* button(const char* name) const { return dialog->GetButton(name); }
    /// Shown, enabled.
    std::pair<bool, bool> stateOf(const char* name) const {
        engine::ui::Button* b = button(name);
        return {b && td::IsVisible(b), b && b->isEnabled()};
    }
    void tap(const char* name, float seconds = 0.3f) {
        engine::ui::Button* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        touchNode(*b);
        run(seconds);
    }
    /// A tap on the cell of list row `row` (from 1), column 1 to 3.
    void tapCell(int row, int column) {
        engine::ui::Widget* item = dialog->GetList()->getItem(static_cast<std::size_t>(row - 1));
        ASSERT_NE(item, nullptr);
        engine::Node* cell = item->getChildByTag(WeaponDlg::kContentTag)->getChildByTag(column);
        ASSERT_NE(cell, nullptr);
        touch(cell->convertToWorldSpace({cell->getContentSize().width / 2, cell->getContentSize().height / 2}));
        run(0.1f);
    }
    /// The layout node of the dialog is on the screen and shown.
    bool visible(const char* name) const {
        return td::IsVisible(td::FindNode(dialog->GetUIRoot(), name));
    }
    std::string textOf(const std::string& name) const { return HeroTest::textOf(*dialog, name); }
    std::vector<std::string> propTexts() const;

    engine::Ptr<WeaponDlg> dialog;
};

/// The shown text of a label, or of a rich text whose arrows read "^up" and "^down".
inline std::string ShownText(engine::Node* node) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        return label->getString();
    }
    std::string shown;
    if (auto* rich = dynamic_cast<engine::ui::RichText*>(node)) {
        for (const auto& element : rich->getElements()) {
            if (element.kind == engine::ui::RichElement::Kind::Image) {
                shown += element.file.find("shangsheng") != std::string::npos ? "^up" : "^down";
            } else {
                shown += element.text;
            }
        }
    }
    return shown;
}

inline std::vector<std::string> WeaponTest::propTexts() const {
    std::vector<std::string> texts;
    for (const auto& [name, value] : dialog->GetProLabels()) {
        texts.push_back(ShownText(name.get()) + ShownText(value.get()));
    }
    return texts;
}

}  // namespace weapontest
