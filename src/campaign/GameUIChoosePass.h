#pragma once
// The campaign's state from the server and the queries over the chapter lists. The window itself
// is not built yet; these members serve every campaign feature and the enter-world sequence.
#include <cstdint>
#include <memory>

#include "engine/core/Handler.h"

namespace Devozaz {

struct PassData;
class ReceiveParse;

class GameUIChoosePass {
public:
    // Asks for the stage states (12000) and every field's state (12030 with 0), with the waiting
    // indicator; registers the daily reset of runs on the day tick once.
    static void GetInfo();
    static void Net22000_CallBack(const eng::Objs& objs);
    static void Net22030_CallBack(const eng::Objs& objs);
    // The records of one 22030 (also the field window's single-field reply).
    static void ReadFields(ReceiveParse& rp);

    // Stars earned over every normal and elite chapter.
    static int32_t GetAllStarNum();
    // The last open stage in chapter and map order, or none.
    static std::shared_ptr<PassData> GetLastPassData();
    static std::shared_ptr<PassData> GetLastHeroPassData();

    // The window, while it is a stand-in: opening it on a chapter (0: the remembered one), or on a
    // stage of a chapter at a difficulty; closing it; whether it shows the elite chapters.
    static void ButtonOpen(int32_t chapterID);
    static void ButtonOpen(int32_t chapterID, int32_t passID, int32_t difficult);
    // Opens where the current main quest points.
    static void ButtonOpenByQuestion();
    static void ButtonClose();
    static bool isJYPass();

    // The day tick: every stage's runs of the day start again.
    static void Hour_CallBack(const eng::Objs& args);
};

} // namespace Devozaz
