// The machinery behind every enumeration of the constant table: each family is written once as a
// list of (member, value) pairs, which gives the scoped enum, the list of its members with their
// names, and a compile-time check that no two members share a value.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace td {

/// One member of a family: its value and its name as written in the table.
template <typename E>
struct EnumMember {
    E value;
    std::string_view name;
};

/// Specialised for every family by TD_ENUM / TD_ENUM_TRAITS: `members` lists all of them.
template <typename E>
struct EnumTraits;

/// The number a member stands for (the one that travels in tables and messages).
template <typename E>
constexpr std::underlying_type_t<E> toInt(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

template <typename E, std::size_t N>
constexpr bool valuesDistinct(const std::array<EnumMember<E>, N>& members) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (members[i].value == members[j].value) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace td

#define TD_ENUM_MEMBER_(name, value) name = value,
#define TD_ENUM_ENTRY_(name, value) ::td::EnumMember<E>{E::name, #name},

/// The member list and distinctness check of a family whose enum is written by hand (for aliases).
#define TD_ENUM_TRAITS(Enum, LIST)                                 \
    template <>                                                    \
    struct EnumTraits<Enum> {                                      \
        using E = Enum;                                            \
        static constexpr std::array members{LIST(TD_ENUM_ENTRY_)}; \
    };                                                             \
    static_assert(::td::valuesDistinct(EnumTraits<Enum>::members), \
                  #Enum " has two members with the same value")

/// A scoped enum with explicit values, its member list and the distinctness check.
#define TD_ENUM(Enum, Underlying, LIST)                     \
    enum class Enum : Underlying { LIST(TD_ENUM_MEMBER_) }; \
    TD_ENUM_TRAITS(Enum, LIST)
