/*
 * Fixed lists of catalogue indexes, with two helpers to read them. WeaponPack turns a pack number
 * into a view of its list, and Contains tells whether an index is in such a view. The lists live
 * as long as the program, so a returned span never dangles. They overlap: 29 and 93 are both in
 * kPremium and kAxes, so membership in one set says nothing about another.
 */
#pragma once
// The weapon sets the game names by catalogue index, in the order a grant walks them.
#include <algorithm>
#include <array>
#include <span>

namespace thunk::shop_sets {

inline constexpr int kFirstDateKnife = 3;
// The order counts here: these run from 65 down to 60. No list behind WeaponPack holds any of
// them.
inline constexpr std::array kDailyPrizePack{65, 64, 63, 62, 61, 60};
inline constexpr std::array kAchievementPack{102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113};
inline constexpr std::array kPremium{6, 17, 22, 25, 29, 36, 37, 41, 42, 44, 47, 56, 59, 72, 93};
inline constexpr std::array kAxes{10, 26, 27, 29, 50, 65, 66, 93, 115};

// The coin bank's weapon packs 1 to 16; pack 13 is every weapon but the onboarding gift
// (GetAllWeapons), so it has no list here and WeaponPack(13) is empty.
inline constexpr std::array kWeaponPack1{5, 12, 1, 4, 24, 8};
inline constexpr std::array kWeaponPack2{19, 21, 23, 13, 16, 20, 14, 22, 18, 15, 17};
inline constexpr std::array kWeaponPack3{26, 29, 10, 27};
inline constexpr std::array kWeaponPack4{32, 9, 6, 30, 2};
inline constexpr std::array kWeaponPack5{33, 34, 28, 31, 11, 7, 35};
inline constexpr std::array kWeaponPack6{25, 36, 37, 38};
inline constexpr std::array kWeaponPack7{39, 40, 41, 42};
inline constexpr std::array kWeaponPack8{43, 44, 45, 46, 47};
inline constexpr std::array kWeaponPack9{51, 52, 53, 54, 55, 56, 57, 58, 59};
inline constexpr std::array kWeaponPack10{78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89};
inline constexpr std::array kWeaponPack11{66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77};
inline constexpr std::array kWeaponPack12{90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101};
inline constexpr std::array kWeaponPack14{48, 49, 50, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124};
// Packs may share weapons: these six are also the first six of pack 11, and pack 16 draws on packs
// 7, 11 and 12.
inline constexpr std::array kWeaponPack15{66, 67, 68, 69, 70, 71};
inline constexpr std::array kWeaponPack16{39, 40, 72, 75, 76, 97};
// A new pack needs both its array and a case here. A number without a case, such as 0 or 17, gives
// an empty span, so a loop over the result simply does nothing.
inline std::span<const int> WeaponPack(int pack) {
  switch (pack) {
    case 1: return kWeaponPack1;
    case 2: return kWeaponPack2;
    case 3: return kWeaponPack3;
    case 4: return kWeaponPack4;
    case 5: return kWeaponPack5;
    case 6: return kWeaponPack6;
    case 7: return kWeaponPack7;
    case 8: return kWeaponPack8;
    case 9: return kWeaponPack9;
    case 10: return kWeaponPack10;
    case 11: return kWeaponPack11;
    case 12: return kWeaponPack12;
    case 14: return kWeaponPack14;
    case 15: return kWeaponPack15;
    case 16: return kWeaponPack16;
    default: return {};
  }
}

// A linear search, so the lists need not be sorted.
inline bool Contains(std::span<const int> set, int index) { return std::ranges::find(set, index) != set.end(); }

}  // namespace thunk::shop_sets
