#pragma once
// RoleListManager: the account's roles on the chosen server as the last role-list reply 20001
// gave them, with the country the server recommends for a new role and the name it suggests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/data/ShowData.h"
#include "src/net/HeroEnums.h"

namespace Devozaz {

class ReceiveParse;

class RoleListManager {
public:
    static RoleListManager& Instance();

    std::vector<std::shared_ptr<ShowData>> list;
    CountryType country = CountryType::Shu;
    std::string nickName;

    // Replaces the list, country and name from a 20001 body. Counts are checked against the
    // body before anything is read; a bad body throws FrameReadError and leaves the list empty.
    void LoadData(ReceiveParse& rp);
    // Moves the "lastPerson" + user name role to the front; its index (0 when it is not there).
    void SortList();
    int32_t GetLastIndex() const;
    // The stored id of the role entered last under the current user name; 0 when none.
    static int32_t LastPerson();
    static std::string LastPersonKey();
};

} // namespace Devozaz
