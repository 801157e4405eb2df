/*
 * Compares two texts line by line: Script turns the split texts into kept, removed and added
 * lines, and LineDiff prints the changes with the context around them.
 */
#include "tests/support/TextDiff.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace testsupport {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Points into the vectors given to Script, which have to outlive the edits.
struct Edit {
    char kind; // ' ', '-', '+'
    const std::string* line;
};

// Longest common subsequence of lines; the dumps compared are a few hundred lines.
std::vector<Edit> Script(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<size_t>> common(n + 1, std::vector<size_t>(m + 1, 0));
    // common[i][j] is the longest match of a from i with b from j, so it is filled from the ends,
    // where the extra row and column hold 0.
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<Edit> out;
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            out.push_back({' ', &a[i++]});
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            // A tie removes first, so X changed to Y prints "- X" before "+ Y".
            out.push_back({'-', &a[i++]});
        } else {
            out.push_back({'+', &b[j++]});
        }
    }
    return out;
}

} // namespace

std::string LineDiff(const std::string& expected, const std::string& actual, size_t context) {
    if (expected == actual) return {};
    const std::vector<std::string> a = Lines(expected), b = Lines(actual);
    const std::vector<Edit> edits = Script(a, b);
    std::vector<bool> shown(edits.size(), false);
    for (size_t k = 0; k < edits.size(); ++k) {
        if (edits[k].kind == ' ') continue;
        // The test keeps the unsigned subtraction from wrapping: change 1 with context 2 starts at
        // 0.
        const size_t from = k >= context ? k - context : 0;
        for (size_t s = from; s < edits.size() && s <= k + context; ++s) shown[s] = true;
    }
    std::string out;
    bool gap = false;
    for (size_t k = 0; k < edits.size(); ++k) {
        if (!shown[k]) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) out += "...\n";
        gap = false;
        out += edits[k].kind;
        out += ' ';
        out += *edits[k].line;
        out += '\n';
    }
    // getline drops line ends, so "a" and "a\n" give the same lines and no edit to show.
    if (out.empty()) out = "(the texts differ only in their line ends)\n";
    return out;
}

} // namespace testsupport
