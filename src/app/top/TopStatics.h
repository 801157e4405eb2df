#pragma once
// The top's own statics (the managers made so far) back to their values at process start; the
// client's one reset (ClientStatics.h) calls it after every folder's.
namespace Devozaz {

void ResetTopStatics();

} // namespace Devozaz
