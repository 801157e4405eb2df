#pragma once
// The statics of the player's records and the data holders back to the values they have when the
// process starts. The client's one reset (src/app/top/ClientStatics.h) calls it with every other
// folder's.
namespace Devozaz {

void ResetDataStatics();

} // namespace Devozaz
