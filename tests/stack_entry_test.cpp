// Number entry, the stack, ENTER, CHS, CLX and the arithmetic keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rig.h"

namespace calc::test {
namespace {

// The state after one key. A null display means the key left it untouched.
struct Step {
    const char* key;
    const char* x;
    const char* y;
    const char* z;
    const char* t;
    const char* entry;
    bool waiting;
    const char* display;
};

void run_steps(const std::vector<Step>& steps) {
    Rig rig;
    for (const Step& step : steps) {
        const std::string before = rig.display.text;
        rig.press(step.key);
        SCOPED_TRACE(std::string("after ") + step.key);
        EXPECT_EQ(rig.x(), step.x);
        EXPECT_EQ(rig.y(), step.y);
        EXPECT_EQ(rig.z(), step.z);
        EXPECT_EQ(rig.t(), step.t);
        EXPECT_EQ(rig.calculator.current_entry, step.entry);
        EXPECT_EQ(rig.calculator.waiting_for_new_number, step.waiting);
        EXPECT_EQ(rig.display.text, step.display ? step.display : before);
    }
}

TEST(StackEntry, ChainedArithmeticLiftsTheResult) {
    run_steps({
        {"5", "5.0", "0.0", "0.0", "0.0", "5", false, "5,00"},
        {"ENTER", "5.0", "5.0", "0.0", "0.0", "", true, nullptr},
        {"3", "3.0", "5.0", "5.0", "0.0", "3", false, "3,00"},
        {"+", "8.0", "5.0", "0.0", "0.0", "", true, "8,00"},
        {"2", "2.0", "8.0", "5.0", "0.0", "2", false, "2,00"},
        {"*", "16.0", "5.0", "0.0", "0.0", "", true, "16,00"},
    });
}

TEST(StackEntry, DigitAfterClxLiftsItsZero) {
    run_steps({
        {"5", "5.0", "0.0", "0.0", "0.0", "5", false, "5,00"},
        {"ENTER", "5.0", "5.0", "0.0", "0.0", "", true, nullptr},
        {"3", "3.0", "5.0", "5.0", "0.0", "3", false, "3,00"},
        {"CLX", "0.0", "5.0", "5.0", "0.0", "", true, "0,00"},
        {"4", "4.0", "0.0", "5.0", "5.0", "4", false, "4,00"},
        {"+", "4.0", "5.0", "5.0", "5.0", "", true, "4,00"},
    });
}

TEST(StackEntry, ChsInEntryModeGoesOnFromTheShortestText) {
    run_steps({
        {"1", "1.0", "0.0", "0.0", "0.0", "1", false, "1,00"},
        {"2", "12.0", "0.0", "0.0", "0.0", "12", false, "12,00"},
        {"CHS", "-12.0", "0.0", "0.0", "0.0", "-12.0", false, "-12,00"},
        {"5", "-12.05", "0.0", "0.0", "0.0", "-12.05", false, "-12,05"},
        {"CHS", "12.05", "0.0", "0.0", "0.0", "12.05", false, "12,05"},
        {".", "12.05", "0.0", "0.0", "0.0", "12.05", false, nullptr},
    });
}

TEST(StackEntry, NumberBegunWithThePoint) {
    run_steps({
        {"7", "7.0", "0.0", "0.0", "0.0", "7", false, "7,00"},
        {"ENTER", "7.0", "7.0", "0.0", "0.0", "", true, nullptr},
        {".", "7.0", "7.0", "7.0", "0.0", ".", false, nullptr},
        {"5", "0.5", "7.0", "7.0", "0.0", ".5", false, "0,50"},
        {"+", "7.5", "7.0", "0.0", "0.0", "", true, "7,50"},
    });
}

TEST(StackEntry, DivisionByZeroGivesTheIntegerZero) {
    run_steps({
        {"5", "5.0", "0.0", "0.0", "0.0", "5", false, "5,00"},
        {"ENTER", "5.0", "5.0", "0.0", "0.0", "", true, nullptr},
        {"0", "0.0", "5.0", "5.0", "0.0", "0", false, "0,00"},
        {"/", "0", "5.0", "0.0", "0.0", "", true, "0,00"},
        {"CHS", "0", "5.0", "0.0", "0.0", "0", true, "0,00"},
        {"CLX", "0.0", "5.0", "0.0", "0.0", "", true, "0,00"},
        {"CHS", "-0.0", "5.0", "0.0", "0.0", "-0.0", true, "-0,00"},
    });
}

// Key sequences from a fresh start, and what they leave.
struct Sequence {
    std::string keys;
    std::string x, y, z, t;
    std::string entry;
    std::string display;  // empty: not checked (a number of 163 digits)
};

TEST(StackEntry, KeySequences) {
    const std::string ones_308 = "1 " + repeat("0", 308);
    const Sequence cases[] = {
        {"1 . 5 . 2", "1.52", "0.0", "0.0", "0.0", "1.52", "1,52"},
        {"0 0 7", "7.0", "0.0", "0.0", "0.0", "007", "7,00"},
        {"1 2 .", "12.0", "0.0", "0.0", "0.0", "12.", "12,00"},
        {"5 ENTER ENTER 3", "3.0", "5.0", "5.0", "5.0", "3", "3,00"},
        {"0 CHS", "-0.0", "0.0", "0.0", "0.0", "-0.0", "-0,00"},
        {"0 CHS 5", "-0.05", "0.0", "0.0", "0.0", "-0.05", "-0,05"},
        {"1 " + repeat("0", 16) + "CHS 2", "-1e+162", "0.0", "0.0", "0.0", "-1e+162", ""},
        // A point behind the exponent: the text is no number until CHS.
        {"1 " + repeat("0", 16) + "CHS 2 . 3", "-1e+162", "0.0", "0.0", "0.0", "-1e+162.3", ""},
        {"1 " + repeat("0", 16) + "CHS 2 . 3 CHS", "1e+162", "0.0", "0.0", "0.0", "1e+162", ""},
        {"0 . 0 0 0 0 1 CHS 2", "-1e-52", "0.0", "0.0", "0.0", "-1e-052", "-0,00"},
        {"0 . 0 0 0 0 1 CHS 2 0", "-0.0", "0.0", "0.0", "0.0", "-1e-0520", "-0,00"},
        {"5 ENTER 0 CHS /", "0", "5.0", "0.0", "0.0", "", "0,00"},
        {"5 ENTER 3 + CHS", "-8.0", "5.0", "0.0", "0.0", "-8.0", "-8,00"},
        {"5 ENTER 3 + CHS 1", "1.0", "-8.0", "5.0", "0.0", "1", "1,00"},
        {ones_308 + "0", "inf", "0.0", "0.0", "0.0", "1" + std::string(309, '0'), "inf"},
        {ones_308 + "ENTER 1 0 *", "inf", "1e+308", "0.0", "0.0", "", "inf"},
        {ones_308 + "ENTER 1 0 * ENTER -", "nan", "1e+308", "0.0", "0.0", "", "nan"},
        {"0 ENTER " + ones_308 + "0 *", "nan", "0.0", "0.0", "0.0", "", "nan"},
        {"0 ENTER " + ones_308 + "0 * CHS", "nan", "0.0", "0.0", "0.0", "nan", "nan"},
        {"1 . 2 3 4", "1.234", "0.0", "0.0", "0.0", "1.234", "1,23"},
        // Past the double range as typed: an exponent grown by a digit, and
        // plain numbers of hundreds of digits, big and small.
        {"1 " + repeat("0", 40) + "CHS 0", "-inf", "0.0", "0.0", "0.0", "-1e+400", "-inf"},
        {repeat("9", 310), "inf", "0.0", "0.0", "0.0", std::string(310, '9'), "inf"},
        {"0 . " + repeat("0", 323) + "1 2", "0.0", "0.0", "0.0", "0.0", "0." + std::string(323, '0') + "12", "0,00"},
    };
    for (const Sequence& c : cases) {
        Rig rig;
        rig.press(c.keys);
        const std::string shown = c.keys.size() > 60 ? c.keys.substr(0, 60) + "..." : c.keys;
        EXPECT_EQ(rig.x(), c.x) << shown;
        EXPECT_EQ(rig.y(), c.y) << shown;
        EXPECT_EQ(rig.z(), c.z) << shown;
        EXPECT_EQ(rig.t(), c.t) << shown;
        EXPECT_EQ(rig.calculator.current_entry, c.entry) << shown;
        if (!c.display.empty()) {
            EXPECT_EQ(rig.display.text, c.display) << shown;
        }
    }
}

TEST(StackEntry, ArithmeticTakesYAsTheLeftOperandAndDropsTheStack) {
    const struct {
        const char* op;
        const char* x;
    } cases[] = {{"+", "3.0"}, {"-", "1.0"}, {"*", "2.0"}, {"/", "2.0"}};
    for (const auto& c : cases) {
        Rig rig;
        rig.calculator.stack = {Number(1.0), Number(2.0), Number(3.0), Number(4.0)};
        rig.press(c.op);
        EXPECT_EQ(rig.x(), c.x) << c.op;
        EXPECT_EQ(rig.y(), "3.0") << c.op;
        EXPECT_EQ(rig.z(), "4.0") << c.op;
        EXPECT_EQ(rig.t(), "4.0") << c.op;
    }
}

TEST(StackEntry, AnyDividendOverZeroIsTheIntegerZero) {
    for (const char* dividend : {"inf", "nan", "-5.0", "0"}) {
        Rig rig;
        rig.calculator.stack[1] = *parse_entry_text(dividend);
        rig.calculator.stack[0] = -0.0;
        rig.press("/");
        EXPECT_TRUE(rig.calculator.stack[0].is_integer_zero()) << dividend;
    }
    Rig nan_divisor;
    nan_divisor.calculator.stack[1] = 5.0;
    nan_divisor.calculator.stack[0] = *parse_entry_text("nan");
    nan_divisor.press("/");
    EXPECT_EQ(nan_divisor.x(), "nan");
}

TEST(StackEntry, EnterLeavesTheDisplayAlone) {
    Rig rig;
    rig.display.text = "Error";
    rig.press("ENTER");
    EXPECT_EQ(rig.display.text, "Error");
}

TEST(StackEntry, UnexpectedLabelsChangeNothing) {
    Rig rig;
    rig.press("1 2 ENTER 3");
    Calculator& c = rig.calculator;
    for (const char* label : {"", "12", "a", "%", "x", "enter", "ENTER ", "Ç"}) {
        c.press_num(label);
        c.press_op(label);
        c.press_fin(label);
    }
    EXPECT_EQ(rig.x(), "3.0");
    EXPECT_EQ(rig.y(), "12.0");
    EXPECT_EQ(rig.z(), "12.0");
    EXPECT_EQ(c.current_entry, "3");
    EXPECT_FALSE(c.waiting_for_new_number);
    EXPECT_EQ(rig.display.text, "3,00");
}

}  // namespace
}  // namespace calc::test
