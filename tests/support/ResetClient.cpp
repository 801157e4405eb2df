#include "tests/support/ResetClient.h"

#include "src/app/top/ClientStatics.h"
#include "src/battle/ShowRandom.h"
#include "tests/support/engine/ResetEngine.h"

namespace testsupport {

void ResetClient() {
    ResetEngine();
    Devozaz::ResetClientStatics();
    // Settings of the tests, not start values: the look of a battle draws from a seed of their own.
    Devozaz::ShowRandom::Seed(1);
}

} // namespace testsupport
