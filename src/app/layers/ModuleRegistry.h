// Where every dialog module of the game tells the router how it is built. Each area of the
// menus keeps its own registration function beside its dialogs and adds one call here, so the
// router (and through it the guide and the red points) sees every opening.
#pragma once

#include "app/ModuleControl.h"

/// Registers the dialog factory of every module that has a dialog; run once at start-up and
/// again by fixtures that want the real dialogs (a later registration of an id replaces the
/// earlier one).
void RegisterGameModules();

/// The factories of the dialogs that take what the opening gives as it comes: the dialog's
/// `create` with nothing, with the data, with the index list, or with both.
namespace modules {

template <typename Dialog>
ModuleControl::ModuleFactory Plain() {
    return [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
        return Dialog::create();
    };
}

template <typename Dialog>
ModuleControl::ModuleFactory FromData() {
    return [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
        return Dialog::create(data);
    };
}

template <typename Dialog>
ModuleControl::ModuleFactory FromSubIndex() {
    return [](const engine::Value&, const std::vector<int>& subIndex) -> engine::Ptr<BaseDlg> {
        return Dialog::create(subIndex);
    };
}

template <typename Dialog>
ModuleControl::ModuleFactory FromDataAndSubIndex() {
    return [](const engine::Value& data, const std::vector<int>& subIndex) -> engine::Ptr<BaseDlg> {
        return Dialog::create(data, subIndex);
    };
}

}  // namespace modules
