// What each key does, in a few Portuguese words, for screen readers. The
// key's accessible name stays its label.
#pragma once

#include <QString>

#include <string_view>

// Empty for a text that is no key's label.
QString key_description(std::string_view label);
