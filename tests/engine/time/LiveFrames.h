#pragma once
// Counts live coroutine frames: a routine under test keeps a FrameTracker in its frame, so a frame
// that is never freed (or freed twice) shows in liveFrames.
namespace eng::test {

inline int liveFrames = 0;

struct FrameTracker {
    FrameTracker() { ++liveFrames; }
    ~FrameTracker() { --liveFrames; }
    FrameTracker(const FrameTracker&) = delete;
};

} // namespace eng::test
