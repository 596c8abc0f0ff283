// power-tables: writes engine/power/tables.inc, the constants of the
// engine's own power (engine/power/tables.h), worked out with MPFR at 600
// bits and rounded once. With --check FILE it prints nothing and fails
// unless FILE holds exactly what it would write. What each table holds,
// to how many bits and how it is made, it writes beside the table.
//
//   power-tables > engine/power/tables.inc
//   power-tables --check engine/power/tables.inc
// <cstdint> first: mpfr.h declares mpfr_get_uj only where it is known.
#include <cstdint>

#include <mpfr.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr mpfr_prec_t working_precision = 600;

// An MPFR number that clears itself.
class Real {
public:
    Real() { mpfr_init2(value_, working_precision); }
    ~Real() { mpfr_clear(value_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

std::string hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// value as hi + lo: hi the double nearest to it, lo the double nearest to
// what is left.
std::string double_double(mpfr_ptr value) {
    Real rest;
    const double hi = mpfr_get_d(value, MPFR_RNDN);
    mpfr_sub_d(rest.get(), value, hi, MPFR_RNDN);  // exact at 600 bits
    const double lo = mpfr_get_d(rest.get(), MPFR_RNDN);
    char text[80];
    std::snprintf(text, sizeof text, "{%a, %a}", hi, lo);
    return text;
}

// value (0 <= value < 2) times 2^255, rounded to the nearest integer, as
// four limbs, least significant first.
std::string wide(mpfr_ptr value) {
    Real scaled;
    mpfr_mul_2ui(scaled.get(), value, 255, MPFR_RNDN);
    mpfr_rint(scaled.get(), scaled.get(), MPFR_RNDN);
    std::array<std::uint64_t, 4> limbs{};
    Real part;
    for (std::uint64_t& limb : limbs) {
        // The low 64 bits: scaled mod 2^64, then scaled /= 2^64.
        mpfr_div_2ui(part.get(), scaled.get(), 64, MPFR_RNDN);
        mpfr_floor(part.get(), part.get());
        mpfr_mul_2ui(part.get(), part.get(), 64, MPFR_RNDN);
        mpfr_sub(part.get(), scaled.get(), part.get(), MPFR_RNDN);
        limb = mpfr_get_uj(part.get(), MPFR_RNDN);
        mpfr_div_2ui(scaled.get(), scaled.get(), 64, MPFR_RNDN);
        mpfr_floor(scaled.get(), scaled.get());
    }
    char text[128];
    std::snprintf(text, sizeof text, "{0x%016llxu, 0x%016llxu, 0x%016llxu, 0x%016llxu}",
                  static_cast<unsigned long long>(limbs[0]), static_cast<unsigned long long>(limbs[1]),
                  static_cast<unsigned long long>(limbs[2]), static_cast<unsigned long long>(limbs[3]));
    return text;
}

std::string tables() {
    std::ostringstream out;
    out << "// Written by tools/power_tables.cpp (power-tables > engine/power/tables.inc);\n"
           "// not to be edited by hand. Included by tables.h. Every value is worked out\n"
           "// by MPFR at 600 bits and rounded once, to nearest.\n\n";

    Real value;
    Real reciprocal;
    out << "// log_reciprocal[i], i = 0..512: r = 1/(1 + i/512) rounded to 26 bits\n"
           "// (within 2^-26 relative), so that m r is exact in two doubles for any\n"
           "// double m in [1, 2); on the row of m (log_row), |m r - 1| < 2^-9.99.\n"
           "inline constexpr double log_reciprocal[513] = {\n";
    std::ostringstream log_255;
    for (int i = 0; i <= 512; ++i) {
        // 1/(1 + i/512) = 512/(512 + i), rounded to 26 bits.
        mpfr_set_ui(value.get(), 512, MPFR_RNDN);
        mpfr_div_ui(value.get(), value.get(), 512 + i, MPFR_RNDN);
        mpfr_prec_round(value.get(), 26, MPFR_RNDN);
        const double r = mpfr_get_d(value.get(), MPFR_RNDN);  // exact
        mpfr_set_prec(reciprocal.get(), working_precision);
        mpfr_set_d(reciprocal.get(), r, MPFR_RNDN);
        mpfr_set_prec(value.get(), working_precision);
        // -log2(r)
        mpfr_log2(value.get(), reciprocal.get(), MPFR_RNDN);
        mpfr_neg(value.get(), value.get(), MPFR_RNDN);
        if (mpfr_zero_p(value.get())) mpfr_set_zero(value.get(), 1);  // +0, not -0
        out << "    " << hex(r) << ",\n";
        log_255 << "    " << wide(value.get()) << ",\n";
    }
    out << "};\n\n";
    out << "// log_wide[i]: log2(1/r) for the r of log_reciprocal[i], to 255 bits after\n"
           "// the point, within 2^-256: for the accurate step, and the fast step's\n"
           "// double-doubles are made from them.\n"
           "inline constexpr WideConstant log_wide[513] = {\n"
        << log_255.str() << "};\n\n";

    std::ostringstream fine;
    std::ostringstream coarse_255;
    for (int j = 0; j < 64; ++j) {
        mpfr_set_ui(value.get(), j, MPFR_RNDN);
        mpfr_div_2ui(value.get(), value.get(), 6, MPFR_RNDN);
        mpfr_exp2(value.get(), value.get(), MPFR_RNDN);
        coarse_255 << "    " << wide(value.get()) << ",\n";
        mpfr_set_ui(value.get(), j, MPFR_RNDN);
        mpfr_div_2ui(value.get(), value.get(), 12, MPFR_RNDN);
        mpfr_exp2(value.get(), value.get(), MPFR_RNDN);
        fine << "    " << double_double(value.get()) << ",\n";
    }
    out << "// exp2_fine[j], j = 0..63: 2^(j/4096) as the nearest double-double (hi the\n"
           "// double nearest to it, lo the one nearest to the rest), within 2^-106\n"
           "// relative. For the fast step.\n"
           "inline constexpr DoubleDouble exp2_fine[64] = {\n"
        << fine.str() << "};\n\n";
    out << "// exp2_wide[j], j = 0..63: 2^(j/64) to 255 bits after the point, within\n"
           "// 2^-256: for the accurate step, and the fast step's double-doubles are\n"
           "// made from them.\n"
           "inline constexpr WideConstant exp2_wide[64] = {\n"
        << coarse_255.str() << "};\n\n";

    out << "// ln 2, 1/ln 2 and 1/3 as nearest double-doubles (2^-106 relative) for the\n"
           "// fast step; ln 2 and 1/ln 2 to 255 bits after the point (2^-256) for the\n"
           "// accurate one.\n";
    mpfr_const_log2(value.get(), MPFR_RNDN);
    out << "inline constexpr DoubleDouble ln2 = " << double_double(value.get()) << ";\n";
    out << "inline constexpr WideConstant ln2_wide = " << wide(value.get()) << ";\n";
    mpfr_ui_div(value.get(), 1, value.get(), MPFR_RNDN);
    out << "inline constexpr DoubleDouble inverse_ln2 = " << double_double(value.get()) << ";\n";
    out << "inline constexpr WideConstant inverse_ln2_wide = " << wide(value.get()) << ";\n";
    mpfr_set_ui(value.get(), 1, MPFR_RNDN);
    mpfr_div_ui(value.get(), value.get(), 3, MPFR_RNDN);
    out << "inline constexpr DoubleDouble one_third = " << double_double(value.get()) << ";\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string text = tables();
    if (argc == 1) {
        std::cout << text;
        return 0;
    }
    if (argc == 3 && std::string_view(argv[1]) == "--check") {
        std::ifstream file(argv[2], std::ios::binary);
        std::ostringstream held;
        held << file.rdbuf();
        if (!file || held.str() != text) {
            std::cerr << "power-tables: " << argv[2]
                      << " is not what power-tables writes; write it again with power-tables > " << argv[2]
                      << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "usage: power-tables [--check FILE]\n";
    return 2;
}
