#pragma once
// GuideManager: the tutorial's index of guides by what triggers them, the trigger reports that
// features make, and which guides the player has finished on this device. The overlay
// (GuidePanel) plays a started guide.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Handler.h"
#include "src/app/ManagerBase.h"

namespace eng {
class GameObject;
}

namespace Devozaz {

class GuideManager : public ManagerBase<GuideManager> {
public:
    // The trigger kinds, by their codes in the table.
    enum class GuideType : int32_t {
        Level = 1,
        Mission = 2,
        Speciel = 3,
        Battle = 4,
        BattleFinish = 5,
        BattleHardFinish = 6,
        PrepareBattle = 7,
    };

    // Raised on the manager when a guide ends or a reported guide has no row.
    static constexpr int32_t EVENT_FINISH = -40001;

    // A guide is showing (set and cleared by the overlay).
    static inline bool isGuide = false;

    // Builds the index at the first table load of the run.
    void Init() override;
    void LoadXml(const eng::Objs& ob);

    // A trigger report: a matching guide starts in the overlay (newGuide: even when finished
    // before), or the finish event is raised, or nothing happens. Reaches the live manager.
    static void GuideCheck(GuideType type, int32_t value, bool newGuide);
    // The guide id for a report (0 when none) and whether it is not yet finished.
    bool isNewGuided(GuideType type, int32_t value, int32_t& id) const;
    // Stores the latest reported guide as finished for the current player.
    void SaveGuide() const;
    // The object's path below the interface camera ("Root/Panel/Btn").
    static std::string GetUIPath(const eng::GameObject& object);

    // The guide id of the latest report that passed the index lookup.
    int32_t nowGuideID = 0;
    // Type -> trigger value -> guide id; for Speciel guide id -> trigger value.
    std::unordered_map<int32_t, std::unordered_map<int32_t, int32_t>> allGuide;
    bool indexed = false;

private:
    void Check(GuideType type, int32_t value, bool newGuide);
    static std::string GuideKey(int32_t guideId);
};

} // namespace Devozaz
