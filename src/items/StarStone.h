#pragma once
// StarStone: the star-stone window of the main hero; a stand-in until star stones are built, but
// for the inlay and removal request its constellation slots send.
#include <cstdint>
#include <memory>

namespace Devozaz {

class HeroData;
class ItemData;

class StarStone {
public:
    static constexpr int16_t CM_STAR_STONE = 11100; // [i32 hero][u8 index + 1][u8 mosaic][i32 gem, when mosaic]
    static constexpr int16_t SM_ITEM_INFO = 21001;

    static void ButtonOpen();
    // Selects the hero whose constellation the window shows.
    static void SelectHero(const std::shared_ptr<HeroData>& hero);
    // Inlays gem into slot starIndex of hero's constellation (mosaic) or takes the slot's gem out.
    static void SendStar(const std::shared_ptr<HeroData>& hero, int32_t starIndex, bool mosaic, const std::shared_ptr<ItemData>& gem);
};

} // namespace Devozaz
