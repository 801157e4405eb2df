#pragma once
// GameUIBattleTalk: the window of a battle's task talk, a dialogue between a non-player speaker
// and the player's hero shown line by line while the battle waits. It opens on the battle's
// EVENT_TASKTALK with an npcTalkTemplate row; closing it (after the last line, or skipped) lets
// the battle go on.
#include "src/app/UIBase.h"

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Devozaz {

// One line of a dialogue: the speaker's name and model (none for the player's hero) and the line.
struct SayData {
    std::optional<std::string> roleName;
    std::optional<std::string> sprite;
    std::string say;
};

class GameUIBattleTalk : public UIBase<GameUIBattleTalk> {
public:
    using Node = eng::Ref<eng::GameObject>;
    static constexpr const char* TemplateName = "BattleTalkPanel";

    int32_t id = 0;
    Node npcMod, myMod;
    Node rootNpcSay, rootMySay;
    Node rootButtonJump;
    Node npcIcon;
    eng::Ref<eng::ui::Label> npcName, npcSay;
    Node myIcon;
    eng::Ref<eng::ui::Label> myName, mySay;
    int32_t index = -1;
    std::vector<SayData> list;
    std::string modelName;

    void ButtonOpen() override;
    void ButtonNext();
    void ButtonJump();
    void ButtonClose() override;
    void ClearData() override {}
    // Builds the dialogue of row id and shows its first line.
    void Init();
    // A requested model has arrived (nothing when it could not be had).
    void DownHandler(const std::string& name, const std::any& obj);
    // EVENT_TASKTALK: the row id to show.
    void OnTaskTalk(const eng::Objs& args);

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RequestModel(const std::string& name);
};

// Registers the window's template.
void RegisterBattleTalkTemplate();

} // namespace Devozaz
