/*
 * Sends each native call through the bridge for recording, then lets the installed side, if there
 * is one, decide the result. Answers that come later wait on the bridge until DeliverNativeAnswers
 * passes them to their objects.
 */
#include "engine/platform/NativeSide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
std::unique_ptr<NativeSide>& Installed() {
    static std::unique_ptr<NativeSide> side;
    return side;
}
} // namespace

NativeSide* NativeSide::Current() { return Installed().get(); }

// Destroys the side installed before, so pointers from Current go stale; null uninstalls.
void NativeSide::SetCurrent(std::unique_ptr<NativeSide> side) { Installed() = std::move(side); }

std::optional<std::string> NativeInvoke(bool isStatic, std::string_view className, std::string_view method,
                                        std::vector<std::string> args) {
    NativeBridge& bridge = NativeBridge::Current();
    // Copies args, because the bridge call below moves them away.
    NativeCall call{std::string(className), std::string(method), args, isStatic};
    std::optional<std::string> configured = isStatic ? bridge.CallStatic(className, method, std::move(args))
                                                     : bridge.Call(className, method, std::move(args));
    // The side's answer replaces the configured one, even when it is a failure.
    if (NativeSide* side = NativeSide::Current()) return side->Answer(call, bridge);
    return configured;
}

size_t DeliverNativeAnswers() {
    // Takes the whole queue first, so answers posted during delivery wait for the next call.
    std::vector<NativeAnswer> answers = NativeBridge::Current().TakeAnswers();
    size_t delivered = 0;
    for (const NativeAnswer& a : answers) {
        Ref<GameObject> target = GameObject::Find(a.object);
        if (!target) {
            Log::Warning("native answer " + a.method + " for missing object " + a.object + " dropped");
            continue;
        }
        target->SendMessage(a.method, std::any(a.text));
        ++delivered;
    }
    return delivered;
}

} // namespace eng
