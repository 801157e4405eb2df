#pragma once
// A line diff for failure messages: the changed lines of two texts ("- " expected, "+ " actual)
// with a little unchanged context around each change, so a long text's one moved line shows.
#include <string>

namespace testsupport {

// Empty when the texts are equal.
std::string LineDiff(const std::string& expected, const std::string& actual, size_t context = 2);

} // namespace testsupport
