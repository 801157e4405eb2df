/*
 * Holds the single table of service entries, created on first use.
 */
#include "src/app/Services.h"

namespace Devozaz {

AppServices& Services() {
    static AppServices services;
    return services;
}

} // namespace Devozaz
