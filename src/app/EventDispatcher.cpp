#include "src/app/EventDispatcher.h"

#include <algorithm>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/core/Errors.h"
#include "engine/platform/Analytics.h"
#include "src/app/Debuger.h"
#include "src/app/DevozazTools.h"

namespace Devozaz {
namespace {

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// Type name and message of the exception behind error; for anything that is no std::exception the
// type the runtime reports and an empty message.
struct FailureParts {
    std::string type;
    std::string message;
    std::string inner;
};

FailureParts Describe(const std::exception_ptr& error) {
    FailureParts parts;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        parts.type = Demangle(typeid(e).name());
        parts.message = e.what();
        if (auto* nested = dynamic_cast<const std::nested_exception*>(&e); nested && nested->nested_ptr()) {
            FailureParts in = Describe(nested->nested_ptr());
            parts.inner = in.type + ": " + in.message;
        }
    } catch (...) {
        const std::type_info* t = abi::__cxa_current_exception_type();
        parts.type = t ? Demangle(t->name()) : "unknown";
    }
    return parts;
}

bool IsEngineError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const eng::EngineError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The report from what a walk read of the handler before calling it (the call may free it).
std::string FailureReport(const std::exception_ptr& error, bool freeFunction, const std::type_info& type) {
    FailureParts p = Describe(error);
    std::string full = p.message.empty() ? p.type : p.type + ": " + p.message;
    std::string site = freeFunction ? "free function" : Demangle(type.name()) + " handler";
    std::string report;
    // No stack trace travels with a C++ exception; the label stays so the report keeps its shape.
    report += "StackTrace--->\n";
    report += "Message--->" + p.message + "\n";
    report += "Source--->Devozaz\n";
    report += "TargetSite--->" + site + "\n";
    report += "InnerException--->" + p.inner + "\n";
    report += "type--->" + p.type + "\n";
    report += "toString--->" + full + "\n";
    return report;
}

} // namespace

// Reports the failure being handled (called inside the catch block) and rethrows it when it is an
// engine error.
void EventDispatcher::ReportFailure(int32_t id, bool freeFunction, const std::type_info& type) {
    std::exception_ptr error = std::current_exception();
    FailureParts p = Describe(error);
    eng::Analytics::ReportError(std::to_string(id), FailureReport(error, freeFunction, type));
    eng::Analytics::Upload();
    Debuger::LogError(p.message.empty() ? p.type : p.type + ": " + p.message);
    if (IsEngineError(error)) throw;
    DevozazTools::ShowHead(EventDispatcher::FailureTip, false);
}

std::string HandlerFailureReport(const std::exception_ptr& error, const eng::Handler& eh) {
    return FailureReport(error, eh.IsFreeFunction(), eh.TargetType());
}

void EventDispatcher::AddEvent(int32_t id, const eventHandler& eh, bool save) {
    ++changes;
    HandlerList& live = eventPool[id];
    if (std::find(live.begin(), live.end(), eh) == live.end()) live.push_back(eh);
    if (save) {
        HandlerList& saved = savedPool[id];
        if (std::find(saved.begin(), saved.end(), eh) == saved.end()) saved.push_back(eh);
    }
}

void EventDispatcher::RemoveEvent(int32_t id, const eventHandler& eh) {
    HandlerList* list = eventPool.Find(id);
    if (!list) return;
    auto pos = std::find(list->begin(), list->end(), eh);
    if (pos == list->end()) return;
    ++changes;
    list->erase(pos);
    if (list->empty()) eventPool.Erase(id);
}

void EventDispatcher::RemoveEvent(int32_t id) {
    ++changes;
    eventPool.Erase(id);
}

void EventDispatcher::ClearEvent() {
    ++changes;
    eventPool.Clear();
    for (const auto& [id, saved] : savedPool) eventPool[id] = saved;
}

const EventDispatcher::HandlerList* EventDispatcher::Handlers(int32_t id) const { return eventPool.Find(id); }

const EventDispatcher::HandlerList* EventDispatcher::SavedHandlers(int32_t id) const {
    auto it = savedPool.find(id);
    return it == savedPool.end() ? nullptr : &it->second;
}

void EventDispatcher::DoEvent(int32_t id, const eng::Objs& objs) { DoEventInline(id, objs); }

bool EventDispatcher::DropDead(int32_t id, HandlerList& list, size_t i, size_t& count) {
    ++changes;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    --count;
    if (!list.empty())
        return true;
    eventPool.Erase(id);
    return false;
}

bool EventDispatcher::Refetch(int32_t id, HandlerList*& list, size_t& i, size_t& count) {
    // The handler added or removed entries (or the whole id): when the list's length changed the
    // walk looks at the same position again, otherwise it moves on.
    list = eventPool.Find(id);
    if (!list)
        return false;
    if (list->size() != count)
        count = list->size();
    else
        ++i;
    return true;
}

void EventDispatcher::Guarded(int32_t id, const eventHandler& eh, const eng::Objs& objs) {
    try {
        eh(objs);
    } catch (...) {
        Failed(id, eh);
    }
}

void EventDispatcher::Failed(int32_t id, const eventHandler& eh) {
    ReportFailure(id, eh.IsFreeFunction(), eh.TargetType());
}

} // namespace Devozaz
