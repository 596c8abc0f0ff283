// The f prefix: f and a digit choose the number of fraction digits.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "display.h"
#include "rig.h"

namespace calc::test {
namespace {

struct Case {
    std::string keys;
    std::string display;
    std::string_view color;
    bool f_active;
    int decimals;
    std::string x;
};

TEST(FPrefix, KeySequences) {
    const Case cases[] = {
        {"", "0,00", default_color, false, 2, "0.0"},
        {"f", "0,00", "#f39c12", true, 2, "0.0"},
        {"1 2 f 4", "12,0000", "white", false, 4, "12.0"},
        {"1 2 f f 4", "12,0000", "white", false, 4, "12.0"},
        {"1 2 f .", "12,00", "#f39c12", true, 2, "12.0"},
        {"1 2 f . 3", "12,000", "white", false, 3, "12.0"},
        // Keys other than digits act as usual while f waits.
        {"1 2 f CHS", "-12,00", "#f39c12", true, 2, "-12.0"},
        {"1 2 f CHS 4", "-12,0000", "white", false, 4, "-12.0"},
        // The digit after f is not keyed; the next one goes on with the number.
        {"1 2 f 4 3", "123,0000", "white", false, 4, "123.0"},
        {"1 2 . f 4", "12,0000", "white", false, 4, "12.0"},
        {"1 2 . f 4 5", "12,5000", "white", false, 4, "12.5"},
        {"1 ENTER 3 / f 0", "0", "white", false, 0, "0.3333333333333333"},
        {"1 ENTER 3 / f 0 f 9", "0,333333333", "white", false, 9, "0.3333333333333333"},
        {"f 0 CHS 4 ENTER", "4", "white", false, 0, "4.0"},
        {"f 2 f", "0,00", "#f39c12", true, 2, "0.0"},
        {"1 0 ENTER 0 / f 5", "0,00000", "white", false, 5, "0"},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.press(c.keys);
        EXPECT_EQ(rig.display.text, c.display) << c.keys;
        EXPECT_EQ(rig.display.color, c.color) << c.keys;
        EXPECT_EQ(rig.calculator.f_active, c.f_active) << c.keys;
        EXPECT_EQ(rig.calculator.decimals, c.decimals) << c.keys;
        EXPECT_EQ(rig.x(), c.x) << c.keys;
    }
}

TEST(FPrefix, DigitAfterFKeepsTheEntryAsItWas) {
    Rig rig;
    rig.press("5 ENTER f 5");
    EXPECT_EQ(rig.display.text, "5,00000");
    EXPECT_TRUE(rig.calculator.waiting_for_new_number);
    EXPECT_EQ(rig.calculator.current_entry, "");
    rig.press("7");  // still begins a new number and lifts 5
    EXPECT_EQ(rig.x(), "7.0");
    EXPECT_EQ(rig.y(), "5.0");
    EXPECT_EQ(rig.z(), "5.0");
}

TEST(FPrefix, ErrorStaysUntilTheDigitShowsX) {
    Rig rig;
    rig.press("1 2 ENTER");
    rig.display.text = "Error";
    rig.press("f");
    EXPECT_EQ(rig.display.text, "Error");
    EXPECT_EQ(rig.display.color, "#f39c12");
    rig.press("3");
    EXPECT_EQ(rig.display.text, "12,000");
    EXPECT_EQ(rig.display.color, "white");
}

TEST(FPrefix, ArmedPrefixSurvivesEnterClxAndArithmetic) {
    Rig armed;
    armed.press("6 ENTER f CLX + ENTER");
    EXPECT_TRUE(armed.calculator.f_active);
    EXPECT_EQ(armed.x(), "6.0");
    EXPECT_EQ(armed.display.text, "6,00");
    EXPECT_EQ(armed.display.color, "#f39c12");
}

}  // namespace
}  // namespace calc::test
