#include "app/layers/MainMenuUI/RankModules.h"

#include "app/ModuleControl.h"
#include "app/layers/MainMenuUI/ArenaDlg.h"
#include "app/layers/MainMenuUI/RankDlg.h"

namespace {

template <typename Dialog>
ModuleControl::ModuleFactory without() {
    return [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
        return Dialog::create();
    };
}

}  // namespace

void RegisterRankModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::Rank, without<RankDlg>());
    router.RegisterModule(td::UIModule::PVP, without<ArenaDlg>());
}
