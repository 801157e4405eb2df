#pragma once
// Every window event raised on the window registry while the log listens, in order: what the
// open windows would have been told.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Handler.h"
#include "src/app/EventDispatcher.h"
#include "src/app/UIManager.h"

namespace Devozaz::test {

class WindowEventLog {
public:
    struct Event {
        int32_t id;
        eng::Objs objs;
    };

    // Listens to every window event of the registry (with the save flag, so that a reset of the
    // registry's handlers keeps the log listening). The log must outlive the registry.
    void Listen(UIManager& ui) { ListenAll(ui, std::make_integer_sequence<int32_t, kCount>{}); }

    size_t Count(UIManager::MessageInfo id) const {
        size_t n = 0;
        for (const Event& e : events) n += e.id == static_cast<int32_t>(id) ? 1 : 0;
        return n;
    }

    std::vector<Event> events;

private:
    static constexpr int32_t kFirst = static_cast<int32_t>(UIManager::MessageInfo::FriendRed);
    static constexpr int32_t kCount = static_cast<int32_t>(UIManager::MessageInfo::BoilingStateChanged) - kFirst + 1;

    template <int32_t Id>
    void On(const eng::Objs& objs) {
        events.push_back({Id, objs});
    }
    template <int32_t... I>
    void ListenAll(UIManager& ui, std::integer_sequence<int32_t, I...>) {
        EventDispatcher& d = ui;
        (d.AddEvent(kFirst + I, eng::Handler(this, &WindowEventLog::On<kFirst + I>), true), ...);
    }
};

} // namespace Devozaz::test
