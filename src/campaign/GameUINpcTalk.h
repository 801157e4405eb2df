#pragma once
// GameUINpcTalk: what happens when the avatar reaches a character of the main city. Three
// characters open their feature (world boss, worship, campaign); every other opens this dialogue
// window: the character's greeting, or the dialogue of the main-line quest tied to the character,
// line by line with the speakers' models, which at its end hands the quest in or reports the talk.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/app/UIBase.h"

namespace eng {
class GameObject;
namespace ui {
class Label;
}
} // namespace eng

namespace Devozaz {

class QuestionData;

// One dialogue line.
struct SayData {
    std::optional<std::string> roleName; // none for "{SELF}"
    std::optional<std::string> sprite;   // none for the player's own lines
    std::string say;
};

class GameUINpcTalk : public UIBase<GameUINpcTalk> {
public:
    static constexpr std::string_view TemplateName = "NpcTalkPanel";
    static constexpr int32_t NpcWorldBoss = 3000;
    static constexpr int32_t NpcWorship = 2010;
    static constexpr int32_t NpcCampaign = 2006;
    // Seconds of real time after a close during which an opening is ignored.
    static constexpr double ReopenGap = 0.5;

    int32_t focusNPCID = 0;
    std::shared_ptr<QuestionData> focus;
    std::vector<SayData> list;
    int32_t index = -1;
    std::string prefabName;
    std::vector<std::string> DownPic;
    eng::Ref<eng::GameObject> npcMod, myMod;
    double saveTime = -1000.0;

    eng::Ref<eng::GameObject> rootNpcSay, rootMySay, npcIcon, myIcon, rootButtonJump, rootButtonFun;
    eng::Ref<eng::ui::Label> npcName, npcSay, myName, mySay;

    void CallBack_FindWayOver(const eng::Objs& objs);
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    void ButtonNext();
    void ButtonJump();
    void CheckNpc();
    void Init();
    void CallBack_DownNpc(const std::any& obj);
    void CallBack_DownMy(const std::any& obj);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Campaign(bool flag, const eng::Objs* target);
    void Greeting();
    void LoadModel(const std::string& name, bool npc);
    void DownHandler(const std::any& obj, eng::GameObject* anchor, bool npc);
    void SetMainShown(bool on);
};

} // namespace Devozaz
