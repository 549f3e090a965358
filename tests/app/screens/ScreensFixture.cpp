#include "ScreensFixture.h"

#include "app/GuideManager.h"
#include "app/UserDataManager.h"
#include "app/config/guide_config.h"
#include "app/layers/NameDlg.h"
#include "app/utils/LayoutUtils.h"
#include "app/widgets/EditBox.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/MainMenuScene.h"
#include "engine/core/Director.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/FrameCapture.h"
#include "support/GuideSupport.h"
#include "support/TestSupport.h"

#include "TouchInjector.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace screentest {

void ScreensTest::SetUp() {
    std::string error;
    ASSERT_TRUE(session.Open(error)) << error;
    engine::installDrawingServices();
    folder = testsupport::binaryDir() / "screen-check";
    std::filesystem::create_directories(folder);
    // Past the forced tutorial, every module open: the base level and the missions the open
    // table asks for.
    UserDataManager* model = UserDataManager::GetInstance();
    testsupport::SetForcedTutorialOver(true);
    // No guide group runs over the screens (the guide's own screens are checked with it): the
    // table keeps only the last forced group, which is over.
    config::GuideTable over;
    if (std::optional<config::GuideGroup> last =
            config::GetGuideConfig(GuideManager::LastForceGuide)) {
        over[GuideManager::LastForceGuide] = *last;
    }
    config::SetGuideConfig(over);
    model->SetBaseCampLevel(std::max(model->GetBaseCampLevel(), 20));
    for (int mission : {1000, 1001, 1002, 1003}) {
        if (!model->GetCityData(mission)) {
            CityData city;
            city.missionId = mission;
            city.star = {{1, 1}, {2, 1}, {3, 1}};
            model->UpdateCityData(city);
        }
    }
}

void ScreensTest::TearDown() {
    if (sheet.size() > 0) {
        EXPECT_TRUE(sheet.Save(folder / "contact-sheet.png"));
    }
    session.Close();
    config::SetGuideConfig(std::nullopt);
}

void ScreensTest::run(float seconds) {
    engine::Director* director = engine::Director::getInstance();
    const auto frames = [director](float time) {
        for (int i = 0; i < std::max(1, static_cast<int>(time * 60.f + 0.5f)); ++i) {
            director->mainLoop(1.f / 60);
        }
    };
    frames(seconds);
    if (TDHttpRequest::getInstance()->GetQueueSize() > 0) {
        // An answer the screen waits for comes in wall time; what it brings then plays in.
        session.WaitFor([] { return TDHttpRequest::getInstance()->GetQueueSize() == 0; });
        frames(0.6f);
    }
}

void ScreensTest::enterHome() {
    auto home = MainMenuScene::create();
    engine::Director::getInstance()->replaceScene(home);
    run(1.5f);
}

void ScreensTest::answerGreetings(bool checkEach) {
    for (int greeting = 1; greeting <= 6 && !dialogs().empty(); ++greeting) {
        BaseDlg* front = dialogs().back();
        if (checkEach) {
            check("greeting-" + std::to_string(greeting), *front);
        }
        if (dynamic_cast<NameDlg*>(front)) {
            auto* box = dynamic_cast<EditBox*>(td::FindNode(front, "EditBox_name"));
            engine::Node* ok = td::FindNode(front, "Button_1");
            ASSERT_TRUE(box && ok);
            box->setText("Tess");
            runner::TouchInjector().Tap(runner::TouchInjector::CentreOf(*ok));
        } else if (engine::Node* claim = td::FindNode(front, "Button_get_3");
                   claim && td::IsVisible(claim)) {
            runner::TouchInjector().Tap(runner::TouchInjector::CentreOf(*claim));
            run(1);
            closeDialogs();  // the reward shown, the sign-in itself
        } else {
            front->close();
        }
        run(1);
    }
    ASSERT_TRUE(dialogs().empty()) << "a greeting does not close";
}

std::vector<BaseDlg*> ScreensTest::dialogs() const {
    std::vector<BaseDlg*> found;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return found;
    }
    scene->sortAllChildren();
    for (const auto& child : scene->getChildren()) {
        if (auto* dialog = dynamic_cast<BaseDlg*>(child.get()); dialog && !dialog->IsClosing()) {
            found.push_back(dialog);
        }
    }
    return found;
}

void ScreensTest::closeDialogs() {
    for (int round = 0; round < 8; ++round) {
        std::vector<BaseDlg*> open = dialogs();
        if (open.empty()) {
            break;
        }
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            (*it)->close();
        }
        run(0.6f);
    }
}

void ScreensTest::check(const std::string& name, engine::Node& front,
                        const testsupport::ScreenCheckAllowance& allowance) {
    // What a screen means to show so: the hint to tap outside a dialog, on the dimmed screen
    // round it; the power-up banner's number, which flies over the screen; the camps' passing
    // hint, a finger that points at a soldier to unlock over whatever lies beside it.
    testsupport::ScreenCheckAllowance allowed = allowance;
    allowed.faults.push_back(std::string("/") + BaseDlg::kCloseTipName + " \"");
    allowed.faults.push_back("no panel: PowerUp/");
    allowed.faults.push_back("/weakArrow");
    const std::vector<std::string> faults = testsupport::FindScreenFaults(front, allowed);
    for (const std::string& fault : faults) {
        ADD_FAILURE() << name << ": " << fault;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    engine::Image picture = engine::renderNodeToImage(*director->getRunningScene(),
                                                      int(frame.width), int(frame.height));
    // A screen at fault (or every screen, on request) gets its own picture and, beside it, what
    // the faults name, node by node.
    if (!faults.empty() || std::getenv("TD_SCREEN_PICTURES")) {
        picture.savePng((folder / (name + ".png")).string());
        std::ofstream(folder / (name + ".txt")) << testsupport::DescribeTree(front);
    }
    sheet.Add(name, picture);
}

}  // namespace screentest
