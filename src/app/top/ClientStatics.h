#pragma once
// Every client-wide static back to the value it has when the process starts: each folder's own
// reset, in a fixed order, then the top's. A folder's reset sits beside its statics and names
// each of them; a static added to a folder is added to its reset. Handles to world objects
// (eng::Ref) are left to the world: they read null once it is reset.
namespace Devozaz {

void ResetClientStatics();

} // namespace Devozaz
