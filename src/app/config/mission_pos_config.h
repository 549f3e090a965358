// Positions of the city markers on the home scene's world map, by city (mission) id, with the
// side of the city's name label.
#pragma once

#include <array>

namespace config {

/// Side of a city's name label.
enum class LabelSide { Left = 0, Above = 1, Right = 2, Below = 3 };

struct MissionPos {
    int cityId;
    int x;
    int y;
    LabelSide label = LabelSide::Below;  ///< below when the row gives none
};

inline constexpr std::array<MissionPos, 32> mission_pos_config{{
    {1008, 723, 326, LabelSide::Below}, {1012, 609, 317, LabelSide::Below},
    {1009, 708, 352, LabelSide::Above}, {1027, 830, 388, LabelSide::Above},
    {1013, 934, 350, LabelSide::Below}, {1015, 795, 280, LabelSide::Above},
    {1022, 846, 352, LabelSide::Above}, {1000, 450, 470, LabelSide::Above},
    {1003, 403, 407, LabelSide::Above}, {1029, 501, 340, LabelSide::Above},
    {1010, 419, 371, LabelSide::Below}, {1007, 534, 332, LabelSide::Right},
    {1019, 600, 423, LabelSide::Below}, {1006, 212, 341, LabelSide::Above},
    {1016, 460, 418, LabelSide::Above}, {1002, 265, 305, LabelSide::Above},
    {1025, 188, 334, LabelSide::Below}, {1024, 286, 393, LabelSide::Left},
    {1031, 341, 377, LabelSide::Below}, {1028, 70, 305, LabelSide::Below},
    {1011, 530, 310, LabelSide::Below}, {1023, 506, 173, LabelSide::Below},
    {1001, 564, 254, LabelSide::Below}, {1018, 463, 334, LabelSide::Below},
    {1005, 910, 178, LabelSide::Left},  {1020, 690, 272, LabelSide::Below},
    {1030, 929, 200, LabelSide::Right}, {1004, 265, 284, LabelSide::Below},
    {1021, 341, 224, LabelSide::Above}, {1017, 259, 212, LabelSide::Above},
    {1026, 304, 200, LabelSide::Right}, {1014, 245, 320, LabelSide::Right},
}};

}  // namespace config
