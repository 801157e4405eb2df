#pragma once
// A fresh player record made the logged-in one (NetData::playerData), for fixtures that only hand
// it on: out of line, so that their headers need not carry the record's.
#include <memory>

#include "src/data/Fwd.h"

namespace testsupport {

std::shared_ptr<Devozaz::PlayerData> NewPlayer();

} // namespace testsupport
