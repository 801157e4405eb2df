#pragma once
// The platform's native side (the Android activity and its SDK modules, the iOS bridge). This
// build has none: the stand-in records every call (class, method, arguments as text), answers from
// configured results and queues the answers the native side sends back later by calling a named
// method of a named object with one text.
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

struct NativeCall {
    std::string className;
    std::string method;
    std::vector<std::string> args;
    bool isStatic = false;
};

// The native side calling back: object name, method name, one text.
struct NativeAnswer {
    std::string object;
    std::string method;
    std::string text;

    bool operator==(const NativeAnswer&) const = default;
};

// Arguments as the native side would print them: decimal integers, "true"/"false", shortest floats.
std::string NativeArgText(int64_t value);
std::string NativeArgText(double value);
template <class T>
std::string NativeArg(T value) {
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_integral_v<T>)
        return NativeArgText(static_cast<int64_t>(value));
    else if constexpr (std::is_floating_point_v<T>)
        return NativeArgText(static_cast<double>(value));
    else
        return std::string(value);
}

class NativeBridge {
public:
    static NativeBridge& Current();

    // A call of a method on the running activity object of className. The answer is the
    // configured result, none when the call fails.
    std::optional<std::string> Call(std::string_view className, std::string_view method,
                                    std::vector<std::string> args = {});
    // A call of a static method of className.
    std::optional<std::string> CallStatic(std::string_view className, std::string_view method,
                                          std::vector<std::string> args = {});

    // Results, by class and method; an empty class name matches any class. A call without a
    // configured result succeeds with an empty text unless SetUnconfiguredFails(true).
    void SetResult(std::string_view className, std::string_view method, std::string value);
    void SetFailure(std::string_view className, std::string_view method);
    void ClearResult(std::string_view className, std::string_view method);
    void SetUnconfiguredFails(bool fails) { unconfiguredFails = fails; }

    // Each successful call of this method queues the answer, as the native side would send it.
    void AnswerAfter(std::string_view className, std::string_view method, NativeAnswer answer);
    // The native side answering of its own accord.
    void PostAnswer(NativeAnswer answer) { answers.push_back(std::move(answer)); }
    // The queued answers in order, for the engine to deliver on the main thread; the queue empties.
    std::vector<NativeAnswer> TakeAnswers() { return std::exchange(answers, {}); }

    const std::vector<NativeCall>& Calls() const { return calls; }
    size_t CountCalls(std::string_view method) const;
    // The last call of method, or null.
    const NativeCall* LastCall(std::string_view method) const;
    void ClearCalls() { calls.clear(); }

    // No calls, no results, no answers (tests).
    void Reset();

private:
    struct Outcome {
        bool fails = false;
        std::string value;
    };
    using Key = std::pair<std::string, std::string>;

    std::optional<std::string> Record(std::string_view className, std::string_view method,
                                      std::vector<std::string> args, bool isStatic);
    template <class M>
    static auto Find(M& map, std::string_view className, std::string_view method) -> decltype(map.begin());

    std::vector<NativeCall> calls;
    std::map<Key, Outcome> results;
    std::multimap<Key, NativeAnswer> answerAfter;
    std::vector<NativeAnswer> answers;
    bool unconfiguredFails = false;
};

} // namespace eng
