// Soldier to the item that friends can be asked to donate for it: soldiers camp x 100 + i
// (camps 1 to 6, i 2 to 6, camp first) get the items 21001 to 21030 in turn.
#pragma once

#include <array>

namespace config {

struct DonationItem {
    int soldierId;
    int itemId;
};

inline constexpr std::array<DonationItem, 30> donationItem = [] {
    std::array<DonationItem, 30> rows{};
    int item = 21001;
    std::size_t n = 0;
    for (int camp = 1; camp <= 6; ++camp) {
        for (int i = 2; i <= 6; ++i) {
            rows[n++] = {camp * 100 + i, item++};
        }
    }
    return rows;
}();

}  // namespace config
