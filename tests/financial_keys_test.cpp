// The financial keys through the keypad: store or solve, and "Error".
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rig.h"
#include "state_text.h"

namespace calc::test {
namespace {

// What keys leave: X, to ten significant digits, and the display text.
struct Shown {
    const char* keys;
    double x;
    const char* display;
};

void expect_shown(const Rig& rig, const Shown& shown) {
    EXPECT_NEAR(rig.calculator.stack[0].value(), shown.x, std::abs(shown.x) * 1e-9) << shown.keys;
    EXPECT_EQ(rig.display.text, shown.display) << shown.keys;
}

// A loan keyed in, then PMT and FV solved.
TEST(FinancialKeys, WalkThrough) {
    const Shown steps[] = {
        {"1 2", 12.0, "12,00"},
        {"n", 12.0, "12,00"},
        {"1", 1.0, "1,00"},
        {"i", 1.0, "1,00"},
        {"1 0 0 0", 1000.0, "1.000,00"},
        {"PV", 1000.0, "1.000,00"},
        {"PMT", -88.84878868, "-88,85"},
        {"PMT", -88.84878868, "-88,85"},
        {"FV", -1126.825030, "-1.126,83"},
    };
    Rig rig;
    for (const auto& step : steps) {
        rig.press(step.keys);
        expect_shown(rig, step);
        if (std::string(step.keys) == "PMT") {
            EXPECT_EQ(rig.y(), "1.0");
            EXPECT_EQ(rig.z(), "12.0");
            EXPECT_EQ(rig.t(), "0.0");
        }
    }
    const FinancialRegisters& fin = rig.calculator.fin;
    EXPECT_EQ(shortest_text(fin.n), "12.0");
    EXPECT_EQ(shortest_text(fin.i), "1.0");
    EXPECT_EQ(shortest_text(fin.pv), "1000.0");
    EXPECT_EQ(shortest_text(fin.pmt), "0.0");  // a solve writes no register
    EXPECT_EQ(shortest_text(fin.fv), "0.0");
}

TEST(FinancialKeys, MoreSolves) {
    const Shown cases[] = {
        {"1 0 n 5 i 1 0 0 0 CHS PV 0 PMT FV", 1628.894627, "1.628,89"},
        {"1 2 n 1 i 0 PV 1 0 0 CHS PMT FV", 1268.250301, "1.268,25"},
        {"3 6 n 2 i 1 0 0 CHS PMT 0 FV PV", 2548.884248, "2.548,88"},
        {"1 0 n 0 i 1 0 0 0 PV 0 FV PMT", -100.0, "-100,00"},
        // At a zero rate the payment repays the future value too: -(PV + FV)/n.
        {"1 0 n 0 i 1 0 0 0 PV 5 0 0 FV PMT", -150.0, "-150,00"},
        {"1 2 n 0 i 2 0 0 CHS PV 5 0 CHS PMT FV", 800.0, "800,00"},
        {"2 4 n 0 i 1 0 0 CHS PMT 5 0 0 CHS FV PV", 2900.0, "2.900,00"},
        {"0 n 1 i 1 0 0 0 PV 1 0 0 CHS PMT FV", -1000.0, "-1.000,00"},
        {"1 2 n 1 0 0 CHS i 1 0 0 0 PV 1 0 0 CHS PMT FV", 100.0, "100,00"},
        {"1 0 0 0 0 0 CHS n 1 i 1 0 0 0 PV 1 0 0 CHS PMT FV", -10000.0, "-10.000,00"},
        // The compound factor is correctly rounded: 1.12^342 to the last bit.
        {"3 4 2 n 1 2 i 1 CHS PV 0 PMT FV", 68008587235931000.0, "68.008.587.235.931.000,00"},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.press(c.keys);
        expect_shown(rig, c);
    }
}

// The whole state but the display text, for checking that a key changed
// none of it.
std::string snapshot(const Rig& rig) { return state_text(rig.calculator, {}, rig.display.color); }

TEST(FinancialKeys, FailedSolveShowsErrorAndChangesNothingElse) {
    const struct {
        const char* setup;
        const char* key;
    } cases[] = {
        {"", "PMT"},  // fresh start: zero rate, n zero
        {"0 n 1 i 1 0 0 0 PV 0 FV 7 ENTER", "PMT"},
        {"1 2 n 1 0 0 CHS i 1 0 0 0 FV 3 ENTER", "PV"},
        {"1 CHS n 1 0 0 CHS i 5 ENTER", "FV"},
        {"1 0 0 0 0 0 n 1 i 5 ENTER f", "PV"},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.press(c.setup);
        const std::string before = snapshot(rig);
        rig.press(c.key);
        EXPECT_EQ(rig.display.text, "Error") << c.setup << " " << c.key;
        EXPECT_EQ(snapshot(rig), before) << c.setup << " " << c.key;
        rig.press(c.key);  // no register changed: it fails again
        EXPECT_EQ(rig.display.text, "Error");
    }
}

TEST(FinancialKeys, StoreOrSolve) {
    const struct {
        std::string keys;
        std::string x, y;
        std::string display;
        FinancialRegisters fin;
    } cases[] = {
        // From a fresh start FV and PV solve to -0; n and i do nothing.
        {"FV", "-0.0", "0.0", "-0,00", {}},
        {"PV", "-0.0", "0.0", "-0,00", {}},
        {"n i", "0.0", "0.0", "0,00", {}},
        // ENTER leaves the keys solving: n stays as it was.
        {"5 ENTER n", "5.0", "5.0", "5,00", {}},
        {"5 ENTER PV", "-0.0", "5.0", "-0,00", {}},
        // A store leaves the flags calling for a solve.
        {"1 2 n PMT", "-0.0", "0.0", "-0,00", {12.0, 0.0, 0.0, 0.0, 0.0}},
        // CHS makes the next key store, even right after a result.
        {"5 ENTER 0 / CHS PV CHS PMT FV", "0", "5.0", "0,00",
         {Number::integer_zero(), 0.0, Number::integer_zero(), Number::integer_zero(), 0.0}},
        {"1 0 n 1 0 0 0 PV FV CHS FV", "1000.0", "10.0", "1.000,00", {10.0, 0.0, 1000.0, 0.0, 1000.0}},
        {"1 0 n 1 0 0 0 PV FV CHS CHS FV", "-1000.0", "10.0", "-1.000,00", {10.0, 0.0, 1000.0, 0.0, -1000.0}},
        // After a solve the next digit lifts the result.
        {"1 0 n 1 0 0 0 PV FV 3", "3.0", "-1000.0", "3,00", {10.0, 0.0, 1000.0, 0.0, 0.0}},
        // After "Error" X still holds its value.
        {"7 ENTER PMT ENTER", "7.0", "7.0", "Error", {}},
        {"7 ENTER PMT 3", "3.0", "7.0", "3,00", {}},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.press(c.keys);
        EXPECT_EQ(rig.x(), c.x) << c.keys;
        EXPECT_EQ(rig.y(), c.y) << c.keys;
        EXPECT_EQ(rig.display.text, c.display) << c.keys;
        for (const FinancialRegister& reg : financial_registers) {
            const Number held = rig.calculator.fin.*reg.held;
            EXPECT_TRUE(held.identical(c.fin.*reg.held)) << c.keys << " " << reg.key << "=" << shortest_text(held);
        }
    }
}

TEST(FinancialKeys, ArmedFPrefixStaysArmed) {
    Rig rig;
    rig.press("1 0 n 1 0 0 0 PV f 0 FV f PMT");
    EXPECT_EQ(shortest_text(rig.calculator.fin.fv), "0.0");  // the 0 set the decimals
    EXPECT_EQ(rig.display.text, "-100");
    EXPECT_EQ(rig.display.color, "#f39c12");
    EXPECT_TRUE(rig.calculator.f_active);
    rig.press("PV");  // a solve again: -(FV + PMT*n)
    EXPECT_EQ(rig.display.text, "-0");
    EXPECT_TRUE(rig.calculator.f_active);
}

}  // namespace
}  // namespace calc::test
