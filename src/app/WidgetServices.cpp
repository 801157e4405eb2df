/*
 * Keeps the one shared service table, created empty at the first call.
 */
#include "src/app/WidgetServices.h"

namespace Devozaz {

WidgetServices& WidgetHooks() {
    static WidgetServices s;
    return s;
}

} // namespace Devozaz
