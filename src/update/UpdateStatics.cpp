#include "src/update/UpdateStatics.h"

#include "src/update/BundleFetch.h"
#include "src/update/CustomBundle.h"
#include "src/update/DownloadData.h"
#include "src/update/ServerConfig.h"

namespace Devozaz {

// The bundle-fetch factory stays: only a test sets it, and its stand-in holds it for its lifetime,
// from before the test's fixture is set up until after it is torn down.
void ResetUpdateStatics() {
    SetCachedQuery({});
    CustomBundle::UnloadAll(false);
    CustomBundle::CACHEMAX = 10;
    DownloadData::UpdateServer = DEVOZAZ_UPDATE_SERVER;
    DownloadData::DownServer = DEVOZAZ_DOWN_SERVER;
    DownloadData::nowPlatform = DownloadData::PlatformType::Android;
    DownloadData::isLocal = false;
    ServerConfig::directoryBase.clear();
}

} // namespace Devozaz
