#pragma once
// StarStone: the star-stone window of the main hero; a stand-in until star stones are built.

namespace Devozaz {

class StarStone {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
