// calc-trace: drives the calculator with key labels and prints its state.
//
// Reads one key label per line from standard input. Prints one line for the
// start state, then one after every key: 15 fields separated by TAB
//   display text, display colour, X, Y, Z, T, n, i, PV, PMT, FV,
//   entry text, decimals, f armed (0/1), waiting for a new number (0/1)
// with every number in its shortest text. An empty line starts a fresh
// calculator. Any other text that is no key's label ends the run with
// status 2.
#include <iostream>
#include <memory>
#include <string>

#include "calculator.h"
#include "entry_text.h"
#include "keys.h"
#include "text_display.h"

namespace {

struct Session {
    calc::TextDisplay display;
    calc::Calculator calculator{display};
};

void print_state(const Session& session) {
    const calc::Calculator& c = session.calculator;
    const calc::FinancialRegisters& fin = c.fin;
    std::string line = session.display.text + '\t' + session.display.color;
    for (const calc::Number& number : c.stack) line += '\t' + calc::shortest_text(number);
    for (const calc::Number& number : {fin.n, fin.i, fin.pv, fin.pmt, fin.fv}) {
        line += '\t' + calc::shortest_text(number);
    }
    line += '\t' + c.current_entry;
    line += '\t' + std::to_string(c.decimals);
    line += c.f_active ? "\t1" : "\t0";
    line += c.waiting_for_new_number ? "\t1" : "\t0";
    std::cout << line << std::endl;  // flushed: a driver may read as it writes
}

}  // namespace

int main() {
    auto session = std::make_unique<Session>();
    print_state(*session);
    std::string label;
    while (std::getline(std::cin, label)) {
        if (label.empty()) {
            session = std::make_unique<Session>();
        } else if (!calc::press_key(session->calculator, label)) {
            std::cerr << "calc-trace: not a key: \"" << label << "\"\n";
            return 2;
        }
        print_state(*session);
    }
    return 0;
}
