#pragma once
// Boiling: the wine-boiling window of the hero seats; a stand-in until it is built.
namespace Devozaz {

class Boiling {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
