/*
 * Checks a list rebuilt from an enum's registered values: its length follows the largest value,
 * whatever the registration order, and a refused enum leaves it untouched.
 */
#include <gtest/gtest.h>

#include "engine/reflect/Registry.h"
#include "game/Enums.h"

namespace {

enum class Sparse : std::int32_t { A = 0, B = 1, F = 5 };
enum class Small : std::uint8_t { X = 0, Y = 2 };

TEST(Enums, RecreateListHasOneEmptyElementPerValueUpToTheLargest) {
    Engine::Registry registry;
    registry.Enum<Sparse>({{"F", Sparse::F}, {"A", Sparse::A}, {"B", Sparse::B}});
    std::vector<std::string> list{"old"};
    TheGame::Enums::RecreateList<Sparse>(list);
    // F = 5 is the largest value, so indices 0 to 5 give six empty strings, and "old" is gone.
    EXPECT_EQ(list, std::vector<std::string>(6));
}

TEST(Enums, RecreateListRefusesOtherUnderlyingTypesAndKeepsTheList) {
    Engine::Registry registry;
    registry.Enum<Small>({{"X", Small::X}, {"Y", Small::Y}});
    std::vector<int> list{1, 2};
    EXPECT_THROW(TheGame::Enums::RecreateList<Small>(list), Varrow::InvalidCastException);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

}  // namespace
