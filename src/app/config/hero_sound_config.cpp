/*
 * Finds a hero's voices by dividing the hero id by 100 and looking the result up in a constant
 * table, so hero 1234 uses row 12.
 */
#include "app/config/hero_sound_config.h"

#include <map>

namespace {
const std::map<int, HeroSoundConfig> kHeroSoundConfig{
    {10, {{1000, 1001, 1002, 1003}, {1004, 1005}, {1006}}},
    {11, {{1007, 1008, 1009, 1010}, {1012, 1020}, {1013}}},
    {12, {{1014, 1015, 1016}, {1017, 1018}, {1019}}},
    {13, {{1021, 1022, 1023}, {1024, 1025}, {1026}}},
    {14, {{1027, 1028, 1029, 1030}, {1031, 1032}, {1033}}},
    {15, {{1034, 1035, 1036, 1037}, {1038, 1039}, {1040}}},
    {16, {{1041, 1042, 1043, 1044}, {1045}, {1046}}},
    {17, {{1047, 1048, 1049, 1050}, {1051, 1052}, {1053}}},
    {18, {{1054, 1055, 1056}, {1057, 1058}, {1059}}},
};
}  // namespace

const HeroSoundConfig* GetHeroSoundConfig(int heroId) {
    // Integer division rounds toward zero, so without this test ids -99 to -1 would share key 0
    // with 0 to 99.
    if (heroId < 0) {
        return nullptr;
    }
    auto it = kHeroSoundConfig.find(heroId / 100);
    return it == kHeroSoundConfig.end() ? nullptr : &it->second;
}
