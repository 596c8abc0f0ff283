// The saved state: every state that keys reach reads back to the same
// state, bit for bit, and goes on as the original would; a text that is no
// such state is refused and changes nothing.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "keys.h"
#include "rig.h"
#include "saved_state.h"

namespace calc {
namespace {

struct Rig : test::Rig {
    std::string saved() const { return saved_state(calculator, display.text, display.color); }
    bool restore(std::string_view text) { return restore_state(text, calculator, display); }
};

const std::string zero = "0000000000000000";

TEST(SavedState, AtStartIsTheStartLine) {
    const Rig rig;
    EXPECT_EQ(rig.saved(), "k1\t" + zero + "\t" + zero + "\t" + zero + "\t" + zero + "\tz\t" + zero + "\t" + zero +
                               "\t" + zero + "\t" + zero + "\t\t2\t0\t1\t0,00\tdefault");
}

// Roads cut in two by a save and a restore end as the whole road does:
// a loan half keyed in, whose registers stored so far and the keys after
// the restore give its present value; and states that random keys seldom
// reach.
TEST(SavedState, RoadsGoOnAfterTheRestore) {
    const struct {
        const char* before;
        const char* after;
        const char* shows;
    } roads[] = {
        {"3 6 0 n . 5 i 1 5 0 0 PMT", "0 FV PV", "-250.187,42"},
        // inf - inf: X a NaN with its sign bit set, which CHS twice leaves
        // with the entry text "nan", whose value is a NaN of other bits.
        {"9 9 9 9 9 9 9 9 9 ENTER * ENTER * ENTER * ENTER * ENTER * ENTER * ENTER - CHS CHS", "5 +", "nan"},
    };
    for (const auto& road : roads) {
        Rig before;
        before.press(road.before);
        Rig after;
        ASSERT_TRUE(after.restore(before.saved())) << before.saved();
        EXPECT_EQ(after.saved(), before.saved());
        before.press(road.after);
        after.press(road.after);
        EXPECT_EQ(after.saved(), before.saved()) << road.before;
        EXPECT_EQ(after.display.text, road.shows) << road.before;
    }
}

// What decimal text cannot carry: a NaN's sign and payload, -0.0 beside
// +0.0, the integer zero beside +0.0, subnormals, infinities.
TEST(SavedState, KeepsEveryBit) {
    Rig rig;
    const double quiet_nan_with_payload = std::bit_cast<double>(std::uint64_t{0xfff8'0000'0000'1234});
    const Number held[] = {Number(quiet_nan_with_payload), Number(-0.0), Number::integer_zero(),
                           Number(std::numeric_limits<double>::denorm_min())};
    for (std::size_t k = 0; k < 4; ++k) rig.calculator.stack[k] = held[k];
    rig.calculator.fin.i = Number(-std::numeric_limits<double>::infinity());
    rig.calculator.fin.n = Number(0.0);
    rig.display.text = "nan";
    const std::string saved = rig.saved();
    EXPECT_NE(saved.find("\tfff8000000001234\t8000000000000000\tz\t0000000000000001\t"), std::string::npos) << saved;

    Rig back;
    ASSERT_TRUE(back.restore(saved));
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.calculator.stack[k].value()),
                  std::bit_cast<std::uint64_t>(held[k].value()));
        EXPECT_EQ(back.calculator.stack[k].is_integer_zero(), held[k].is_integer_zero());
    }
    EXPECT_FALSE(back.calculator.fin.n.is_integer_zero());
    EXPECT_EQ(back.saved(), saved);
}

// Random keys, as a person (or a cat) might press them. After every key
// the state is saved and restored into a calculator of its own, which then
// takes the next key beside the original: a field that the text missed
// shows sooner or later as a difference.
TEST(SavedState, EveryStateThatKeysReachReadsBackAndGoesOnTheSame) {
    std::vector<std::string_view> pool;
    for (const EngineKey& key : engine_keys) {
        const bool digit = key.label.size() == 1 && key.label[0] >= '0' && key.label[0] <= '9';
        pool.insert(pool.end(), digit ? 6 : key.label == "." ? 3 : 2, key.label);
    }
    std::mt19937_64 random(20261216);
    Rig start;
    const std::string at_start = start.saved();
    Rig original;
    for (int k = 0; k < 200'000; ++k) {
        if (k % 5'000 == 0) {  // now and then from the start again
            ASSERT_TRUE(original.restore(at_start));
        }
        const std::string saved = original.saved();
        Rig copy;
        ASSERT_TRUE(copy.restore(saved)) << saved;
        ASSERT_EQ(copy.saved(), saved);
        const std::string_view key = pool[random() % pool.size()];
        press_key(original.calculator, key);
        press_key(copy.calculator, key);
        ASSERT_EQ(copy.saved(), original.saved()) << "after " << key << " from " << saved;
    }
}

// Each a start state with one field spoilt, or a text of another kind.
TEST(SavedState, RefusesWhatIsNoStateAndChangesNothing) {
    Rig source;
    source.press("1 2 . 5");
    const std::string good = source.saved();  // X 12.5, entry "12.5", waiting 0
    const auto with_field = [&](std::size_t index, std::string_view value) {
        std::string text = good;
        std::size_t start = 0;
        for (std::size_t k = 0; k < index; ++k) start = text.find('\t', start) + 1;
        const std::size_t end = std::min(text.find('\t', start), text.size());
        return text.replace(start, end - start, value);
    };
    const std::string refused[] = {
        "",
        "garbage",
        good + "\t",                               // a field too many
        good.substr(0, good.rfind('\t')),          // a field too few
        with_field(0, "k2"),                       // another version
        with_field(1, "4029"),                     // X too short
        with_field(3, "0"),                        // Z too short, though it reads as +0.0
        with_field(7, "40c388"),                   // PV cut short
        with_field(1, "402900000000000G"),         // not hexadecimal
        with_field(2, "3FF0000000000000"),         // written in lower case only
        with_field(2, "Z"),                        // the integer zero is "z"
        with_field(10, "12.5x"),                   // no key writes an x
        with_field(10, "1.2.5"),                   // two points
        with_field(10, "13"),                      // an entry that X does not hold
        with_field(10, ""),                        // a number being keyed with no entry
        with_field(11, "10"),                      // decimals past 9
        with_field(11, "-1"),
        with_field(11, "25"),                      // one digit only
        with_field(11, "2x"),
        with_field(12, "2"),                       // a flag is 0 or 1
        with_field(12, "1"),                       // f armed, yet not in the f colour
        with_field(13, "yes"),
        with_field(14, "13,00"),                   // the display shows no X
        with_field(15, "red"),
        with_field(15, "#f39c12"),                 // the f colour with f not armed
    };
    for (const std::string& text : refused) {
        Rig rig;
        const std::string before = rig.saved();
        EXPECT_FALSE(rig.restore(text)) << text;
        EXPECT_EQ(rig.saved(), before) << text;
    }
    Rig rig;
    EXPECT_TRUE(rig.restore(good));
    EXPECT_TRUE(rig.restore(with_field(2, "3ff0000000000000")));
    EXPECT_TRUE(rig.restore(with_field(14, "Error")));
}

}  // namespace
}  // namespace calc
