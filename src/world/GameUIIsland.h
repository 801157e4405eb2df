#pragma once
// GameUIIsland ("IslandPanel"): the sea map of the city war over the picture "Icon_b35". Every
// city of the war stands as an icon at its table position, coloured by its owner; the war's
// ranking slides in from the side; during the war the fire, each city's score, the player's head
// on the city he holds a field in, and the battle-record log with its two-line ticker. A city's
// icon enters it (the city panel). Everything is read from the city-war holder.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class One_Island;

class GameUIIsland : public StaticWindow<GameUIIsland> {
public:
    static constexpr const char* TemplateName = "IslandPanel";
    static constexpr const char* BACK = "Icon_b35";

    eng::Ref<eng::ui::Texture> back;
    eng::Ref<eng::GameObject> one0, one1, one2;
    eng::Ref<eng::GameObject> parent;
    std::map<int32_t, eng::Ref<One_Island>> cityDic; // built once, by cityTemplate id
    eng::Ref<eng::GameObject> infoPrefab;
    eng::Ref<eng::ui::Grid> infoGrid;
    eng::Ref<eng::GameObject> infoObj;
    std::vector<eng::Ref<eng::ui::Label>> infoObjList;
    bool infoBtnOut = false;
    eng::Ref<eng::GameObject> fireEffect;
    eng::Ref<eng::GameObject> myHead, myHeadBlack;
    eng::Ref<eng::ui::Sprite> myHeadSprite;
    eng::Ref<eng::ui::Label> chatLabel;
    int32_t maxChatH = 436;
    eng::Vec2 topPos{-359, 100};
    eng::Ref<eng::GameObject> chatObj;
    std::string chatString;
    int32_t chatId = 0; // the newest record shown; never reset
    eng::Ref<eng::ui::Label> oneChatLabel;
    eng::Ref<eng::GameObject> chatBtn;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::ui::ScrollBar> scrollBar;

    static void ButtonOpen();
    static bool IsShow();
    void ButtonClose();
    void ButtonExit();
    void ClearData();
    void InitCity();
    void Init() { InitCity(); }
    void InfoTween();
    void ClickInfoBtn();
    void ShowChat();
    void CloseChat();
    void OpenWhy();
    void ButtonGuildIsland();
    void ButtonShip();
    void ButtonMyIsland();
    bool HasReward() const;
    // The icon of a city, or null.
    One_Island* Icon(int32_t cityId) const;

    static constexpr int16_t CM_ISLAND_TEAMS = 14042;
    static constexpr int16_t SM_ISLAND_TEAMS = 24042;

    void Net29030_CallBack(const eng::Objs& objs);
    // The player's teams on the islands (the answer to 14042, whoever sent it).
    void Net24042_CallBack(const eng::Objs& objs);
    void AddNewChat(const eng::Objs& objs);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void SetBack();
    void SetUserInfo();
    void InitChat();
    void SetOneChat();
    void ResetChatPos();
    void SendCityScore();
    void ResetMyHead();
    // The player's island teams, and with them the islands his guild holds.
    void AskIslandTeams();
    static eng::Routine AskIslands(eng::Ref<GameUIIsland> self, std::vector<int32_t> ids);
};

} // namespace Devozaz
