/*
 * Keeps a plain pointer to the installed model without owning it.
 */
#include "app/data/AccountModel.h"

namespace {
AccountModel* g_model = nullptr;
}

AccountModel* GetAccountModel() {
    return g_model;
}

void SetAccountModel(AccountModel* model) {
    g_model = model;
}
