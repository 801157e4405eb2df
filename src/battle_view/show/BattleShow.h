#pragma once
// BattleShow: the scripted opening battle of a new role. Nothing is simulated: the fighters, the
// skills and their damage, the talk, the guides, the fades and the boss's entrance are read from
// the "BattleShow" table and played one step after another. The battle engine adds it to its own
// object when it prepares a battle of that kind and asks it for every next flow.
//
// A step the table gets wrong (an unknown kind, fields missing, a fighter that is not there) is
// logged and counts as done, so the opening always reaches its end and the role its city.
#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/time/Routine.h"
#include "src/battle/Fwd.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

class BattleShow : public eng::Component {
public:
    // The table's rows before the script, and where the script starts.
    static constexpr int32_t RowLevel = 1, RowMine = 2, RowEnemy = 3, RowTalk = 4, RowEffect = 5, RowPlot = 6;
    static constexpr int32_t RowFirstStep = 100;

    std::string levelName;
    std::string mySite;
    std::string youSite;
    std::string talk;
    std::map<int32_t, std::shared_ptr<SkillData>> skills;
    std::string EFFECT_CHANGE;
    int32_t EVENT_TASKTALK = -20017;
    std::vector<std::string> flow;
    std::vector<std::string> levelNameArray;
    int32_t index = 0;

    // Runs the next step, or ends the battle when none is left. The argument is not read.
    void NextStep(const eng::Objs& obj = {});

    void Skill(const std::vector<std::string>& temp);
    void Guide(const std::vector<std::string>& temp);
    eng::Routine Talk(std::vector<std::string> temp);
    eng::Routine Black(std::vector<std::string> temp);
    eng::Routine Change(std::vector<std::string> temp);
    eng::Routine PlotTalk(int32_t plotId);

    void InitHero();
    void InitEnemy();
    void InitSkill();
    void InitMap();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // Reads the rows; a missing row before the script is logged and read as empty.
    void ReadRows();
    // The fighter of a fid field, or null (logged, naming the step) when it is not a number or
    // nobody has that fid.
    std::shared_ptr<FighterData> FighterOf(std::string_view field, std::string_view step) const;
    // A step that cannot run: logged, and the script goes on.
    void Skip(std::string_view step, std::string_view why);
    eng::Handler GuideEnded();

    std::string running; // the step being run, for the log
};

} // namespace Devozaz
