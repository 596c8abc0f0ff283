#include "state_text.h"

#include "entry_text.h"
#include "solver.h"

namespace calc {

void append_fields(std::string& line, const Calculator& calculator, std::string (*number_text)(Number)) {
    for (const Number& number : calculator.stack) (line += '\t') += number_text(number);
    for (const FinancialRegister& reg : financial_registers) (line += '\t') += number_text(calculator.fin.*(reg.held));
    (line += '\t') += calculator.current_entry;
    (line += '\t') += std::to_string(calculator.decimals);
    line += calculator.f_active ? "\t1" : "\t0";
    line += calculator.waiting_for_new_number ? "\t1" : "\t0";
}

std::string state_text(const Calculator& calculator, std::string_view display_text,
                       std::string_view display_color) {
    std::string line(display_text);
    (line += '\t') += display_color;
    append_fields(line, calculator, shortest_text);
    return line;
}

bool same_state(const Calculator& a, const Calculator& b) {
    return state_text(a, {}, {}) == state_text(b, {}, {});
}

}  // namespace calc
