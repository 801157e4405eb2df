#pragma once
// MainHeroShop: the hero shop; a stand-in until the stores are built.
namespace Devozaz {

class MainHeroShop {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
