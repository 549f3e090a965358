// Registers the supply hub, the shops, top-up, VIP, first charge, the card draw, the gold and
// stamina exchange and the soldier gift pack with the module router.
#pragma once

void RegisterShopModules();
