#pragma once
// Every client-wide static of the game back to its start value, after the engine's (see
// ResetEngine). Fixtures call it before they set a test up and after it ran, so a test never sees
// what an earlier one left in the process.
namespace testsupport {

void ResetClient();

} // namespace testsupport
