// The action classes by the name a table entry gives in `className`, each with the fields it
// reads from its entry.
#pragma once

#include "app/trigger/TriggerBase.h"
#include "app/trigger/TriggerSchema.h"

#include <memory>
#include <string_view>

using TriggerFactory = std::shared_ptr<TriggerBase> (*)(const TriggerInfo& info);

struct TriggerClass {
    const char* className;
    TriggerFactory create;  ///< with the entry's id, load type, loop, logic and the entry
    FieldList fields;
};

/// The class of that name, or null.
const TriggerClass* FindTriggerClass(std::string_view className);
