// The game's own test store, shown where no phone store exists (the desktop build): a box that
// names the product and its price and says that no money is charged; and beside it the stand-in
// of a rewarded video advert. While the game server is
// the local server its "Buy" answers the order's stand-in receipt; elsewhere the box says that
// purchases are not available in this build. "Cancel" and that box answer an empty receipt.
#pragma once

#include "app/utils/PlatformBridge.h"

#include <functional>
#include <string>

/// Whether the test store may sell: the game server is a loopback address.
bool TestStoreCanSell();
/// The stand-in receipt of an order.
std::string TestStoreReceipt(const std::string& orderId);
/// Shows the box for the purchase; the record's callback gets the receipt once it is answered.
void ShowTestStore(const PayRecord& record);
/// The stand-in of a rewarded video advert where no advert network exists: a box that says no
/// video advert plays in this build. Its confirm counts as the advert watched (`watched` runs);
/// its cancel as broken off (nothing runs).
void ShowVideoAdStandIn(const std::string& page, std::function<void()> watched);
