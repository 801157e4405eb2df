#pragma once
// The engine's process-wide state back to where a fresh process starts, with in-memory stores in
// place of the user's settings and credentials. The world is not touched: the test driver owns it.
namespace testsupport {

void ResetEngine();

} // namespace testsupport
