#include "app/data/ClientLinks.h"

ClientLinks& ClientLinks::Get() {
    static ClientLinks links;
    return links;
}
