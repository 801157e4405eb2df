#pragma once
// MainAlchemy: the alchemy window; a stand-in until alchemy is built.
namespace Devozaz {

class MainAlchemy {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
