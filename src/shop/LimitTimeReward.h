#pragma once
// LimitTimeReward: the limited-time events window; a stand-in until the operating events are built.
namespace Devozaz {

class LimitTimeReward {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
