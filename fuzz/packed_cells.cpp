// Feeds arbitrary bytes to every packed-cell reader of the data tables; none may crash, hang or
// overflow.
#include "app/utils/PackedCell.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Every reader gets the same whole input, so one corpus entry exercises all the cell formats at
// once. Results are dropped: only a crash, a hang or a sanitizer report fails a run, not a wrong
// value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A view, not a copy: the bytes have no terminating NUL, so a reader must stop at the view's
    // size, and an empty input gives an empty cell.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)td::ParserItemStr(text);
    (void)td::ParseItemList(text);
    (void)td::ParseValueRatioStr(text);
    (void)td::ParseIdListStr(text);
    (void)td::ParseStarCostStr(text);
    (void)td::ParseHighlightText(text);
    (void)td::ParseBuffGroupStr(text);
    (void)td::ParseSkillLevelPropertyStr(text);
    (void)td::ParseSkillVariableStr(text);
    (void)td::ParseRoleUnlockStr(text);
    (void)td::ParseStarPropertyStr(text);
    (void)td::ParsePointStr(text);
    (void)td::ParseStarLevelStr(text);
    (void)td::ParseRangeStr(text);
    (void)td::ParseItemSourceStr(text);
    (void)td::ParseAwardList(text);
    return 0;
}
