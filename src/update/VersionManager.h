#pragma once
// VersionManager: runs the client's start-up once, between the root object's creation and the
// moment the start gate may go on. For now it creates the early managers in the start-up order and
// sets up analytics; the version check and the resource update come with the update work.
#include <cstdint>
#include <string_view>

#include "src/app/ManagerBase.h"

namespace Devozaz {

class VersionManager : public ManagerBase<VersionManager> {
public:
    // Settings key of the device's resource version.
    static constexpr std::string_view VN = "type";
    static constexpr int32_t EVENT_VERSIONOK = -70001;

    void Init() override;
};

} // namespace Devozaz
