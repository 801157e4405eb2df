#pragma once
// EventDispatcher: integer event ids mapped to ordered lists of handlers. Negative ids are client
// events, positive ids server message ids. Every manager is one.
//
// Handlers registered with the save flag survive ClearEvent (that is how the network manager's
// handlers live through a disconnect). Dispatch tolerates handlers that add or remove handlers,
// themselves included, while they run; see DoEvent.
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Handler.h"
#include "src/app/HandlerTable.h"

namespace Devozaz {

class EventDispatcher {
public:
    using eventHandler = eng::Handler;
    using HandlerList = std::vector<eventHandler>;

    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Appends eh to the live list of id unless an equal handler is there; with save, also to the
    // saved list of id unless already there (the two checks are independent).
    void AddEvent(int32_t id, const eventHandler& eh, bool save = false);
    // Removes the first handler equal to eh from the live list; an emptied list drops the id.
    // The saved list is never touched.
    void RemoveEvent(int32_t id, const eventHandler& eh);
    // Removes the whole live list of id.
    void RemoveEvent(int32_t id);
    // Calls the live handlers of id with objs, in order. A handler whose target object is gone is
    // dropped. After each call the list is fetched again: when its length changed the walk looks
    // at the same position again, otherwise it moves on. A failing handler is reported and shown
    // as a floating tip, and the walk goes on; engine errors (null or destroyed references and
    // other EngineError) are reported and then reach the caller.
    void DoEvent(int32_t id, const eng::Objs& objs = {});
    // Drops every live handler, then restores a copy of every saved list.
    void ClearEvent();

    // Inspection (tests, tools).
    bool HasEvent(int32_t id) const { return eventPool.Contains(id); }
    const HandlerList* Handlers(int32_t id) const;
    const HandlerList* SavedHandlers(int32_t id) const;
    size_t EventCount() const { return eventPool.Size(); }

    // Language text of the floating tip shown for a failed handler.
    static constexpr int32_t FailureTip = -41461;

protected:
    // DoEvent inline, for a dispatcher that raises an event for every received message.
    [[gnu::always_inline]] inline void DoEventInline(int32_t id, const eng::Objs& objs);
    // Calls one handler as DoEvent does: failures reported and tipped, engine errors rethrown.
    void Guarded(int32_t id, const eventHandler& eh, const eng::Objs& objs);
    // Reports the failure being handled (called inside the catch block, out of line so that the
    // call above stays lean) and rethrows it when it is an engine error.
    [[gnu::noinline]] void Failed(int32_t id, const eventHandler& eh);
    // As Failed, from what a walk read of the handler before calling it (the call may free it).
    [[gnu::noinline]] static void ReportFailure(int32_t id, bool freeFunction, const std::type_info& type);

    HandlerTable eventPool;
    std::unordered_map<int32_t, HandlerList> savedPool;

private:
    // The walk's rare steps, out of line: the handler at i is dead and dropped, or a handler
    // changed the table and the list of id is fetched anew. False when id has no list left.
    [[gnu::noinline]] bool DropDead(int32_t id, HandlerList& list, size_t i, size_t& count);
    [[gnu::noinline]] bool Refetch(int32_t id, HandlerList*& list, size_t& i, size_t& count);

    // Counts changes to eventPool, so a walk fetches its list again only after a handler changed it.
    uint64_t changes = 0;
};

void EventDispatcher::DoEventInline(int32_t id, const eng::Objs& objs) {
    HandlerList* list = eventPool.Find(id);
    if (!list)
        return;
    // count is the list's length at the top of every step: only a handler's change moves either,
    // and both ways below keep them together.
    size_t count = list->size();
    size_t i = 0;
    while (i < count) {
        const eventHandler& eh = (*list)[i];
        if (!eh.IsLive()) [[unlikely]] {
            if (!DropDead(id, *list, i, count))
                return;
            continue;
        }
        const uint64_t before = changes;
        // The call may move or free eh (a handler that adds or removes handlers); a failure is
        // reported with what was read of it before the call.
        const bool freeFunction = eh.IsFreeFunction();
        const std::type_info& type = eh.TargetType();
        try {
            eh.CallLive(objs);
        } catch (...) {
            ReportFailure(id, freeFunction, type);
        }
        if (changes == before) [[likely]] {
            ++i;
            continue;
        }
        if (!Refetch(id, list, i, count))
            return;
    }
}

// The report text of a handler's failure, labelled parts in a fixed order (for the analytics
// service's error report). Call inside a catch block.
std::string HandlerFailureReport(const std::exception_ptr& error, const eng::Handler& eh);

} // namespace Devozaz
