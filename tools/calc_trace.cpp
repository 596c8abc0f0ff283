// calc-trace: drives the calculator with key labels and prints its state.
//
// Reads one key label per line from standard input. Prints the state line
// (state_text.h: display text and colour, X to T, the financial registers,
// the entry, decimals, f armed, waiting) for the start, then after every
// key. An empty line starts a fresh calculator. Any other text that is no
// key's label ends the run with status 2.
#include <iostream>
#include <memory>
#include <string>

#include "keys.h"
#include "state_text.h"
#include "text_display.h"

namespace {

using Session = calc::TextCalculator;

void print_state(const Session& session) {
    // Flushed: a driver may read each line as it is written.
    std::cout << calc::state_text(session.calculator, session.display.text, session.display.color) << std::endl;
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
