#include "keys.h"

#include <array>

namespace calc {
namespace {

using Handler = void (Calculator::*)(std::string_view);

struct Key {
    std::string_view label;
    Handler handler;
};

constexpr std::array keys{
    Key{"0", &Calculator::press_num},     Key{"1", &Calculator::press_num},
    Key{"2", &Calculator::press_num},     Key{"3", &Calculator::press_num},
    Key{"4", &Calculator::press_num},     Key{"5", &Calculator::press_num},
    Key{"6", &Calculator::press_num},     Key{"7", &Calculator::press_num},
    Key{"8", &Calculator::press_num},     Key{"9", &Calculator::press_num},
    Key{".", &Calculator::press_num},     Key{"+", &Calculator::press_op},
    Key{"-", &Calculator::press_op},      Key{"*", &Calculator::press_op},
    Key{"/", &Calculator::press_op},      Key{"n", &Calculator::press_fin},
    Key{"i", &Calculator::press_fin},     Key{"PV", &Calculator::press_fin},
    Key{"PMT", &Calculator::press_fin},   Key{"FV", &Calculator::press_fin},
    Key{"CHS", &Calculator::press_chs},   Key{"f", &Calculator::press_f},
    Key{"CLX", &Calculator::press_clx},   Key{"ENTER", &Calculator::press_enter},
};

}  // namespace

bool press_key(Calculator& calculator, std::string_view label) {
    if (label == donation_label) return true;
    for (const Key& key : keys) {
        if (key.label == label) {
            (calculator.*key.handler)(label);
            return true;
        }
    }
    return false;
}

}  // namespace calc
