/*
 * Parses one-value property lists and checks the int that asInt() makes of each, including values
 * that no int can hold.
 */
#include "system/PropertyList.h"

#include <gtest/gtest.h>

#include <climits>

using namespace engine;

TEST(PropertyListTest, WholeNumbersAreHeldInsideTheRangeOfInt) {
    // Fractions are cut toward zero, so -3.7 gives -3; 1e300 stops at INT_MAX, and words give 0.
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"<integer>42</integer>", 42},
        {"<real>-3.7</real>", -3},
        {"<real>1e300</real>", INT_MAX},
        {"<real>-1e300</real>", INT_MIN},
        {"<real>nan</real>", 0},
        {"<string>words</string>", 0},
        {"<true/>", 1},
    };
    for (const auto& c : cases) {
        std::optional<PropertyList> list =
            PropertyList::parse(std::string("<plist>") + c.value + "</plist>", "test.plist");
        ASSERT_TRUE(list.has_value()) << c.value;
        EXPECT_EQ(list->asInt(), c.expected) << c.value;
    }
}
