/*
 * Reads the account's roles from a server reply and finds the one entered last, through an id
 * stored per user name. LoadData fills the list in the reply's order; SortList then brings the
 * last role to the front, so GetLastIndex gives 0 afterwards.
 */
#include "src/login/RoleListManager.h"

#include <algorithm>

#include "src/app/SaveManager.h"
#include "src/net/NetData.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {

RoleListManager& RoleListManager::Instance() {
    static RoleListManager manager;
    return manager;
}

std::string RoleListManager::LastPersonKey() { return "lastPerson" + NetData::username; }

int32_t RoleListManager::LastPerson() { return SaveManager::LoadInt(LastPersonKey()); }

void RoleListManager::LoadData(ReceiveParse& rp) {
    list.clear();
    // A role is at least a name count, level, id, look, look count and country: 13 bytes.
    const int32_t n = rp.CheckCount(rp.getByte(), 13);
    // Roles gather in a local vector and move into the list only after the final read, so a throw
    // part-way leaves the list empty and the country and name as they were.
    std::vector<std::shared_ptr<ShowData>> roles;
    roles.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        std::string name = rp.getString();
        const uint8_t level = rp.getByte();
        const int32_t id = rp.getInt();
        const int32_t rid = rp.getInt();
        const int32_t k = rp.CheckCount(rp.getByte(), 4);
        std::vector<int32_t> looks;
        looks.reserve(static_cast<size_t>(k));
        for (int32_t j = 0; j < k; ++j) looks.push_back(rp.getInt());
        const auto c = static_cast<CountryType>(rp.getByte());
        roles.push_back(std::make_shared<ShowData>(id, rid, level, 0, std::move(name), 0, 0, c, &looks));
    }
    const auto recommended = static_cast<CountryType>(rp.getByte());
    std::string suggested = rp.getString();
    list = std::move(roles);
    country = recommended;
    nickName = std::move(suggested);
}

void RoleListManager::SortList() {
    const int32_t last = LastPerson();
    auto it = std::find_if(list.begin(), list.end(), [last](const auto& r) { return r && r->id == last; });
    // Rotating keeps the other roles in order: ids 5, 7, 9 with 9 entered last become 9, 5, 7.
    if (it != list.end()) std::rotate(list.begin(), it, it + 1);
}

int32_t RoleListManager::GetLastIndex() const {
    const int32_t last = LastPerson();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->id == last) return static_cast<int32_t>(i);
    return 0;
}

} // namespace Devozaz
