/*
 * Call and CallStatic both go through Record, which logs the call, looks up its outcome and, on
 * success, queues the answers registered for it. Queued answers stay until TakeAnswers empties the
 * queue. No lock guards this state, so threads sharing a bridge must take turns.
 */
#include "engine/platform/NativeBridge.h"

#include "engine/util/Text.h"

namespace eng {

std::string NativeArgText(int64_t value) { return std::to_string(value); }

std::string NativeArgText(double value) { return FormatFloat(value); }

NativeBridge& NativeBridge::Current() {
    static NativeBridge bridge;
    return bridge;
}

// An entry for the exact class wins over one with an empty class name. A failure set for one class
// therefore overrides a result set for all classes.
template <class M>
auto NativeBridge::Find(M& map, std::string_view className, std::string_view method) -> decltype(map.begin()) {
    auto it = map.find(Key(className, method));
    if (it == map.end())
        it = map.find(Key(std::string(), method));
    return it;
}

std::optional<std::string> NativeBridge::Record(std::string_view className, std::string_view method,
                                                std::vector<std::string> args, bool isStatic) {
    // Logged before the outcome is known, so failed calls are counted too.
    calls.push_back({std::string(className), std::string(method), std::move(args), isStatic});
    // No value means the call failed; an empty text is a success.
    std::optional<std::string> result;
    if (auto it = Find(results, className, method); it != results.end()) {
        if (!it->second.fails)
            result = it->second.value;
    } else if (!unconfiguredFails) {
        result = std::string();
    }
    if (!result)
        return result;
    auto it = answerAfter.find(Key(className, method));
    if (it == answerAfter.end())
        it = answerAfter.find(Key(std::string(), method));
    if (it != answerAfter.end()) {
        // Several answers may share a key, and they are queued in the order they were registered.
        // They are copied, so the next successful call queues them again.
        auto range = answerAfter.equal_range(it->first);
        for (auto a = range.first; a != range.second; ++a)
            answers.push_back(a->second);
    }
    return result;
}

std::optional<std::string> NativeBridge::Call(std::string_view className, std::string_view method,
                                              std::vector<std::string> args) {
    return Record(className, method, std::move(args), false);
}

std::optional<std::string> NativeBridge::CallStatic(std::string_view className, std::string_view method,
                                                    std::vector<std::string> args) {
    return Record(className, method, std::move(args), true);
}

void NativeBridge::SetResult(std::string_view className, std::string_view method, std::string value) {
    results[Key(className, method)] = Outcome{false, std::move(value)};
}

void NativeBridge::SetFailure(std::string_view className, std::string_view method) {
    results[Key(className, method)] = Outcome{true, {}};
}

// Removes just this exact key; an entry for any class still applies afterwards.
void NativeBridge::ClearResult(std::string_view className, std::string_view method) {
    results.erase(Key(className, method));
}

void NativeBridge::AnswerAfter(std::string_view className, std::string_view method, NativeAnswer answer) {
    answerAfter.emplace(Key(className, method), std::move(answer));
}

// Counts by method name alone, across all classes and both static and instance calls.
size_t NativeBridge::CountCalls(std::string_view method) const {
    size_t n = 0;
    for (const NativeCall& c : calls)
        n += c.method == method;
    return n;
}

// The pointer leads into the call log, so it is good only until the next recorded call, ClearCalls
// or Reset.
const NativeCall* NativeBridge::LastCall(std::string_view method) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->method == method)
            return &*it;
    return nullptr;
}

void NativeBridge::Reset() {
    calls.clear();
    results.clear();
    answerAfter.clear();
    answers.clear();
    unconfiguredFails = false;
}

} // namespace eng
