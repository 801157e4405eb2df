#pragma once
// The items' statics back to the values they have when the process starts. The client's one reset
// (src/app/top/ClientStatics.h) calls it with every other folder's.
namespace Devozaz {

void ResetItemsStatics();

} // namespace Devozaz
