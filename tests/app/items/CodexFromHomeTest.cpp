// What is tested: the codex reached by touch from the home scene's bottom menu once mission
// 1001 is won, opening on its monster tab with entry 1 selected.
#include "app/UserDataManager.h"
#include "app/data/CityData.h"
#include "app/layers/MainMenuUI/BaseCampModules.h"
#include "app/layers/MainMenuUI/TujianDlg.h"

#include "app/home/HomeFixture.h"

namespace {

class CodexFromHomeTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        RegisterBaseCampModules();
    }
    void TearDown() override {
        for (td::UIModule id : {td::UIModule::BaseCamp, td::UIModule::BaseSkill, td::UIModule::Pokedex}) {
            g_MC().RegisterModule(id, nullptr);
        }
        HomeTest::TearDown();
    }
};

TEST_F(CodexFromHomeTest, TheBottomMenusCodexButtonOpensTheCodex) {
    CityData won;
    won.missionId = 1001;
    won.star[1] = 1;
    UserDataManager::GetInstance()->UpdateCityData(won);
    registerModule(td::UIModule::Activity);
    enter();
    g_MC().CloseTopModule();  // the activity dialog of the first visit
    run(0.5f);

    touchNode(*button("Button_6"));
    run(1.5f);
    TujianDlg* codex = nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* dialog = dynamic_cast<TujianDlg*>(child.get()); dialog && !dialog->IsClosing()) {
            codex = dialog;
        }
    }
    ASSERT_NE(codex, nullptr);
    EXPECT_EQ(codex->GetCurrentTab(), TujianDlg::Monster);
    EXPECT_EQ(codex->GetSelected(), 1);
    EXPECT_EQ(codex->GetPageText(), "1/" + std::to_string(codex->GetPageCount()));
}

}  // namespace
