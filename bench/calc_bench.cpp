// calc-bench: what one key press costs the engine.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <limits>
#include <string>

#include "display_text.h"
#include "keys.h"
#include "mpfr_power.h"
#include "power.h"
#include "state_text.h"
#include "text_display.h"

namespace {

// A digit typed into a short number, with its display update: the common key.
void typical_digit_key(benchmark::State& state) {
    calc::TextCalculator session;
    calc::Calculator& calculator = session.calculator;
    for (auto _ : state) {
        calculator.press_enter("ENTER");
        calculator.press_num("1");
        calculator.press_num("2");
        calculator.press_num("3");
        calculator.press_num("4");
        benchmark::DoNotOptimize(session.display.text);
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.counters["ns_per_digit"] = benchmark::Counter(
        static_cast<double>(state.iterations() * 4), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(typical_digit_key);

// The display text of one number at a number of fraction digits.
void display_text_of(benchmark::State& state, double value, int digits) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        std::string text = calc::display_text(value, digits);
        benchmark::DoNotOptimize(text);
    }
}

// The longest display text: the most negative finite double at 9 digits.
void longest_display_text(benchmark::State& state) {
    display_text_of(state, -std::numeric_limits<double>::max(), 9);
}
BENCHMARK(longest_display_text);

// A payment of full digits at 2 fraction digits: the display text of most keys.
void typical_display_text(benchmark::State& state) { display_text_of(state, -1498.8763894583937, 2); }
BENCHMARK(typical_display_text);

// The state line that calc-trace prints after each key, with a loan's
// registers and a stack of numbers that need all 17 digits.
void full_state_line(benchmark::State& state) {
    calc::TextCalculator session;
    for (const char* key : {"3", "6", "0", "n", ".", "5", "i", "2", "5", "0", "0", "0", "0", "PV", "0", "FV",
                            "PMT", "CHS", "CHS", "PMT", "ENTER", "3", "/", "ENTER", "7", "/", "ENTER", "1", "1",
                            "/", "CHS"}) {
        calc::press_key(session.calculator, key);
    }
    for (auto _ : state) {
        std::string line = calc::state_text(session.calculator, session.display.text, session.display.color);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(full_state_line);

// One digit appended to an entry text of 10,000 characters. Cutting the
// entry back after each key costs next to nothing: no reallocation.
void digit_on_long_entry(benchmark::State& state) {
    calc::TextCalculator session;
    calc::Calculator& calculator = session.calculator;
    calculator.press_num("1");
    calculator.press_num(".");
    calculator.current_entry.append(9'998, '3');
    calculator.current_entry.reserve(10'001);
    for (auto _ : state) {
        calculator.press_num("7");
        calculator.current_entry.resize(10'000);
        benchmark::DoNotOptimize(session.display.text);
    }
}
BENCHMARK(digit_on_long_entry);

// The PMT key solving a 30-year monthly loan at 0,5 %, with its display
// update: the power (correctly rounded) and the formula's eight operations.
void pmt_solve(benchmark::State& state) {
    calc::TextCalculator session;
    for (const char* key : {"3", "6", "0", "n", ".", "5", "i", "2", "5", "0", "0", "0", "0", "PV",
                            "0", "FV"}) {
        calc::press_key(session.calculator, key);
    }
    for (auto _ : state) {
        session.calculator.press_fin("PMT");
        benchmark::DoNotOptimize(session.display.text);
    }
    const std::string& shown = session.display.text;
    if (shown != "-1.498,88") state.SkipWithError(("PMT shows " + shown).c_str());
}
BENCHMARK(pmt_solve);

// The compound factor's power alone, one per iteration, over 64 loans'
// growths and n (0,5 % to 29,5 %, 12 to 453 periods): the engine's
// power(), and MPFR's, the reference it is tested against.
struct LoanPower {
    double growth;
    double n;
};

std::array<LoanPower, 64> loan_powers() {
    std::array<LoanPower, 64> powers{};
    for (std::size_t k = 0; k < powers.size(); ++k) {
        const double rate = 0.5 + 0.46 * static_cast<double>(k);
        powers[k] = {1.0 + rate / 100.0, static_cast<double>(12 + 7 * k)};
    }
    return powers;
}

template <double (*power)(double, double)>
void loan_power(benchmark::State& state) {
    const std::array<LoanPower, 64> powers = loan_powers();
    std::size_t k = 0;
    for (auto _ : state) {
        const LoanPower& p = powers[k];
        double q = power(p.growth, p.n);
        benchmark::DoNotOptimize(q);
        k = (k + 1) % powers.size();
    }
}

void compound_power(benchmark::State& state) { loan_power<calc::power>(state); }
BENCHMARK(compound_power);

void compound_power_mpfr(benchmark::State& state) { loan_power<calc::mpfr_power>(state); }
BENCHMARK(compound_power_mpfr);

}  // namespace

BENCHMARK_MAIN();
