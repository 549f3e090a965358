/*
 * Hands out the one shared NetLinks object, made on first use.
 */
#include "app/net/NetLinks.h"

NetLinks& NetLinks::Get() {
    static NetLinks links;
    return links;
}
