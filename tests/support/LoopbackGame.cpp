/*
 * Builds the acknowledgement as an SM_RIGHT frame with an empty body.
 */
#include "tests/support/LoopbackGame.h"

#include "src/net/NetData.h"

namespace testsupport {

LoopbackGame::Frame LoopbackGame::Ack() { return {Devozaz::NetData::SM_RIGHT, {}}; }

} // namespace testsupport
