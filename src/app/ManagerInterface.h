#pragma once
// The contract of every manager (a service that lives for the whole run on the root object).
namespace Devozaz {

class ManagerInterface {
public:
    virtual ~ManagerInterface() = default;
    // Called by the start-up road in its order (see VersionManager).
    virtual void Init() = 0;
    // Drops the handlers registered without the save flag and restores the saved ones.
    virtual void ClearEvent() = 0;
};

} // namespace Devozaz
