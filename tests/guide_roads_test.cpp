// The roads of the user's guide and the manual pages, read from the
// documents themselves and clicked on the engine: a document that says a
// road shows what the calculator does not show fails here.
//
// A road is a row of a guide table whose first cell is `keys` and whose
// second is `display`, or a line of a manual page's example block,
// "keys \(-> display" (the keys may stand alone on the line before). Each
// starts from a fresh calculator; one that begins with "…" goes on from the
// road on the line before it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "keys.h"
#include "text_display.h"

namespace {

struct Road {
    int line = 0;
    bool continues = false;
    std::string keys;
    std::string display;
};

// The roads of a document, and what in it could not be read as one.
struct Reading {
    std::vector<Road> roads;
    std::vector<std::string> unreadable;
};

const std::string ellipsis = "\u2026";

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Takes a leading "…" off the keys, and says whether there was one.
Road road(int line, const std::string& keys, const std::string& display) {
    Road found{line, starts_with(keys, ellipsis), trimmed(keys), trimmed(display)};
    if (found.continues) found.keys = trimmed(found.keys.substr(ellipsis.size()));
    return found;
}

// The text between the first pair of backticks, or nothing.
std::string backticked(const std::string& cell) {
    const auto open = cell.find('`');
    const auto close = open == std::string::npos ? open : cell.find('`', open + 1);
    return close == std::string::npos ? std::string() : cell.substr(open + 1, close - open - 1);
}

// Guide tables: | `keys` | `display` | ...
Reading read_guide(const std::string& path) {
    Reading reading;
    const auto lines = lines_of(path);
    bool row_before = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> cells;
        std::stringstream row(lines[i]);
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(trimmed(cell));
        const bool is_road = starts_with(lines[i], "|") && cells.size() > 2 && starts_with(cells[1], "`");
        if (is_road) {
            Road found = road(static_cast<int>(i + 1), backticked(cells[1]), backticked(cells[2]));
            if (found.keys.empty() || found.display.empty() || (found.continues && !row_before)) {
                reading.unreadable.push_back(path + ":" + std::to_string(i + 1) + ": " + lines[i]);
            } else {
                reading.roads.push_back(found);
            }
        }
        row_before = is_road;
    }
    return reading;
}

// A manual page's line with the roff escapes that examples use written out.
// Whatever other escape is left makes the line unreadable.
std::string unescaped(std::string line) {
    const std::pair<std::string, std::string> escapes[] = {
        {"\\(->", "\u2192"}, {"\\[u2026]", ellipsis}, {"\\-", "-"}, {"\\&", ""}, {"\\ ", " "}};
    for (const auto& [escape, text] : escapes) {
        for (auto at = line.find(escape); at != std::string::npos; at = line.find(escape, at + text.size())) {
            line.replace(at, escape.size(), text);
        }
    }
    return line;
}

// Manual page example blocks (.EX to .EE): "keys → display", or "keys"
// then "→ display" on the next line.
Reading read_manual(const std::string& path) {
    Reading reading;
    const auto lines = lines_of(path);
    const std::string arrow = "\u2192";
    bool in_example = false;
    bool road_in_block = false;
    std::string pending;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string where = path + ":" + std::to_string(i + 1) + ": " + lines[i];
        if (lines[i] == ".EX" || lines[i] == ".EE") {
            if (!pending.empty()) reading.unreadable.push_back(where);
            in_example = lines[i] == ".EX";
            road_in_block = false;
            pending.clear();
            continue;
        }
        if (!in_example) continue;
        const std::string line = unescaped(lines[i]);
        const auto at = line.find(arrow);
        const std::string keys = trimmed(at == std::string::npos ? line : line.substr(0, at));
        if (line.find('\\') != std::string::npos || (at == std::string::npos && !pending.empty())) {
            reading.unreadable.push_back(where);
        } else if (at == std::string::npos) {
            pending = keys;
        } else {
            Road found = road(static_cast<int>(i + 1), keys.empty() ? pending : keys, line.substr(at + arrow.size()));
            if (found.keys.empty() || found.display.empty() || (found.continues && !road_in_block) ||
                (!keys.empty() && !pending.empty())) {
                reading.unreadable.push_back(where);
            } else {
                reading.roads.push_back(found);
                road_in_block = true;
            }
            pending.clear();
        }
    }
    return reading;
}

struct Document {
    std::string name;
    std::string path;
    Reading (*read)(const std::string&);
};

// Names the document in a failure, not its bytes.
void PrintTo(const Document& document, std::ostream* out) { *out << document.path; }

class DocumentRoads : public ::testing::TestWithParam<Document> {};

TEST_P(DocumentRoads, EachRoadShowsWhatTheDocumentSays) {
    const Document& document = GetParam();
    const Reading reading = document.read(document.path);
    for (const std::string& line : reading.unreadable) ADD_FAILURE() << "not readable as a road: " << line;
    ASSERT_FALSE(reading.roads.empty()) << "no road found in " << document.path;

    auto session = std::make_unique<calc::TextCalculator>();
    for (const Road& road : reading.roads) {
        if (!road.continues) session = std::make_unique<calc::TextCalculator>();
        std::istringstream keys(road.keys);
        for (std::string label; keys >> label;) {
            EXPECT_TRUE(calc::press_key(session->calculator, label))
                << document.path << ":" << road.line << ": \"" << label << "\" is no key";
        }
        EXPECT_EQ(session->display.text, road.display)
            << document.path << ":" << road.line << ": " << (road.continues ? "… " : "") << road.keys;
    }
}

const Document documents[] = {{"Guide", GUIDE_PATH, read_guide},
                               {"ManualPage", MANUAL_EN_PATH, read_manual},
                               {"ManualPagePtBr", MANUAL_PT_BR_PATH, read_manual}};

INSTANTIATE_TEST_SUITE_P(Documents, DocumentRoads, ::testing::ValuesIn(documents),
                         [](const auto& info) { return info.param.name; });

}  // namespace
