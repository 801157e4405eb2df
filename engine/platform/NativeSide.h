#pragma once
// The native side behind NativeBridge. Every call a bridge makes goes through NativeInvoke: it is
// recorded on the bridge and answered either by an installed NativeSide (the desktop's own answers,
// see DesktopNative) or, when none is installed, by the bridge's configured results (tests).
// Answers the native side sends back later are queued on the bridge and handed on the main thread
// to the named object by DeliverNativeAnswers.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NativeBridge.h"

namespace eng {

class NativeSide {
public:
    virtual ~NativeSide() = default;
    // The call's result; none when the call fails (no such class or method). Answers to be sent
    // back later go to bridge.PostAnswer.
    virtual std::optional<std::string> Answer(const NativeCall& call, NativeBridge& bridge) = 0;

    // The installed native side, or null.
    static NativeSide* Current();
    static void SetCurrent(std::unique_ptr<NativeSide> side);
};

// A call of a method on the running activity object of className (isStatic false) or of a static
// method of className. Recorded on NativeBridge::Current().
std::optional<std::string> NativeInvoke(bool isStatic, std::string_view className, std::string_view method,
                                        std::vector<std::string> args = {});

// Hands every queued answer to the components of the object it names (GameObject::Find, then
// SendMessage(method, std::string text)). An answer for an object that does not exist is logged and
// dropped. Returns the number of answers delivered.
size_t DeliverNativeAnswers();

} // namespace eng
