#pragma once
// Rebirth: the hero rebirth window; a stand-in until rebirth is built.
namespace Devozaz {

class Rebirth {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
