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
    // Calls one handler as DoEvent does: failures reported and tipped, engine errors rethrown.
    void Guarded(int32_t id, const eventHandler& eh, const eng::Objs& objs);
    // Reports the failure being handled (called inside the catch block, out of line so that the
    // call above stays lean) and rethrows it when it is an engine error.
    [[gnu::noinline]] void Failed(int32_t id, const eventHandler& eh);

    HandlerTable eventPool;
    std::unordered_map<int32_t, HandlerList> savedPool;

private:
    // Counts changes to eventPool, so a walk fetches its list again only after a handler changed it.
    uint64_t changes = 0;
};

// The report text of a handler's failure, labelled parts in a fixed order (for the analytics
// service's error report). Call inside a catch block.
std::string HandlerFailureReport(const std::exception_ptr& error, const eng::Handler& eh);

} // namespace Devozaz
