/*
 * Holds the one shared set of links, created on first use.
 */
#include "app/trigger/TriggerLinks.h"

TriggerLinks& TriggerLinks::Get() {
    static TriggerLinks links;
    return links;
}
