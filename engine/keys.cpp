#include "keys.h"

namespace calc {

bool press_key(Calculator& calculator, std::string_view label) {
    if (label == donation_label) return true;
    for (const EngineKey& key : engine_keys) {
        if (key.label == label) {
            (calculator.*key.handler)(label);
            return true;
        }
    }
    return false;
}

}  // namespace calc
