#pragma once
// Names of parameterised test cases, so that each reads as the case it runs: the framework allows
// only letters, digits and underscores, so words are joined in capitals ("one column" ->
// "OneColumn"), a minus reads "Minus" and a decimal point "_" (-0.5 -> "Minus0_5"). Parts are
// joined with "_": CaseName("Screen", 1280, 720) -> "Screen_1280_720".
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace testsupport {

inline std::string CaseWord(std::string_view text) {
    std::string name;
    bool upper = true;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            name += upper ? static_cast<char>(std::toupper(u)) : c;
            upper = false;
        } else if (c == '-') {
            name += "Minus";
            upper = true;
        } else if (c == '.' && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
            name += '_';
        } else {
            upper = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

template <class T>
std::string CaseWord(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return CaseWord(std::string_view(text));
    } else {
        return CaseWord(std::string_view(value));
    }
}

template <class First, class... Rest>
std::string CaseName(const First& first, const Rest&... rest) {
    std::string name = CaseWord(first);
    ((name += "_" + CaseWord(rest)), ...);
    return name;
}

} // namespace testsupport
