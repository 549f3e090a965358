// The soldier tests' fixture: the hero fixture (a running scene, the request layer over a fake
// HTTP client, the shipped tables, the forced tutorial over, a joined player, helpers for items,
// gold, posted messages and answers) with the soldier modules registered, a second soldier
// experience item in the experience table, and helpers for the soldier records and the camps.
#pragma once

#include "app/heroes/HeroFixture.h"
#include "app/info/ItemInfoManager.h"
#include "app/layers/MainMenuUI/SoldierModules.h"
#include "app/layers/MainMenuUI/UnitDlg.h"
#include "app/layers/MainMenuUI/UpgradeDlg.h"
#include "engine/platform/FileUtils.h"

#include "pb/RoleProto.pb.h"
#include "support/TestSupport.h"

#include <vector>

namespace soldiertest {

using td::RequestID;

constexpr int kSoldierExpItem = 20012;     ///< 60 experience each
constexpr int kBigSoldierExpItem = 20103;  ///< 150 each, from the test table

inline korvat::RoleProto roleProto(int roleId, int level, int star = 1, int exp = 0,
                                   int skillLevel = 1) {
    korvat::RoleProto role;
    role.set_role_id(roleId);
    role.set_level(level);
    role.set_exp(exp);
    role.set_star(star);
    role.set_skill_level(skillLevel);
    return role;
}

/// The shipped experience table and one more soldier item, searched before the shipped
/// tables; the item tables are read again once with it.
inline void InstallSoldierTables() {
    static testsupport::TempDir folder;
    static const bool written = [] {
        folder.write("Config/item_exp.csv",
                     "id,quantity,use_type\nint,int,int\n20008,100,1\n20009,80,2\n20012,60,3\n"
                     "20103,150,3\n");
        return true;
    }();
    (void)written;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = folder.path().string();
    const std::vector<std::string> paths = files.getSearchPaths();
    if (paths.empty() || paths.front().rfind(path, 0) != 0) {
        files.addSearchPath(path, true);
    }
    static const bool loaded = [] {
        ItemInfoManager::GetInstance()->Init();
        return true;
    }();
    (void)loaded;
}

class SoldierTest : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        InstallSoldierTables();
        RegisterSoldierModules();
    }
    void TearDown() override {
        for (td::UIModule id : {td::UIModule::Camp, td::UIModule::UpgradeHeroOrSoldier}) {
            g_MC().RegisterModule(id, nullptr);
        }
        HeroTest::TearDown();
    }

    void setSoldiers(const std::vector<korvat::RoleProto>& roles) {
        korvat::GetSoldiersResponse reply;
        for (const auto& role : roles) {
            *reply.add_roleprotos() = role;
        }
        deliver(RequestID::GetSoldiers, reply);
    }

    /// Opens the camps the way the router does and waits out their entry.
    UnitDlg* openCamps(std::optional<std::vector<int>> subIndex = {}) {
        auto* camps = dynamic_cast<UnitDlg*>(g_MC().OpenModule(td::UIModule::Camp, {}, subIndex));
        run(1.5f);
        return camps;
    }
    UpgradeDlg* upgradeDlg() const {
        for (UpgradeDlg* dialog : childrenOf<UpgradeDlg>()) {
            if (!dialog->IsClosing()) {
                return dialog;
            }
        }
        return nullptr;
    }
    static std::size_t arrows(UnitDlg& camps) {
        std::size_t n = 0;
        for (int i = 1; i <= UnitDlg::kSoldiers; ++i) {
            for (const auto& child : camps.GetSoldierButton(i)->getChildren()) {
                n += child->getName() == "weakArrow";
            }
        }
        return n;
    }
    static bool hasArrow(UnitDlg& camps, int index) {
        return camps.GetSoldierButton(index)->getChildByName("weakArrow") != nullptr;
    }
};

}  // namespace soldiertest
