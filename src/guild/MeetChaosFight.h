#pragma once
// MeetChaosFight ("MeetChaosFightPanel"): the frame of the guild chaos fight, two sides of heroes
// with a countdown and a log. It lays out two columns of twelve hero cells and twelve log lines,
// counts down, and sets the chaos-fight line-up; what fills the cells, names, log and timer is
// the server's, and nothing sends it yet. It shows only once its background has loaded.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/StaticWindow.h"

namespace eng::ui {
class Label;
class ScrollView;
class Texture;
} // namespace eng::ui

namespace Devozaz {

class HeroData;
class One_Head;

class MeetChaosHero : public eng::Component {
public:
    eng::Ref<One_Head> head;
    std::shared_ptr<HeroData> heroData;
    void Init(std::shared_ptr<HeroData> data);
};

class MeetChaosFight : public StaticWindow<MeetChaosFight> {
public:
    static constexpr const char* TemplateName = "MeetChaosFightPanel";
    static constexpr const char* BACK = "Icon_b39";
    static constexpr const char* HeroTemplate = "MeetChaosHero";
    static constexpr const char* InfoTemplate = "MeetChaosInfo";
    static constexpr int32_t ColumnCells = 12;
    static constexpr int32_t InfoLines = 12;

    eng::Ref<eng::ui::Texture> back;
    eng::Ref<eng::ui::ScrollView> heroScroll, infoScroll;
    eng::Ref<eng::ui::Label> leftNameLabel, rightNameLabel, timeLabel;
    eng::Ref<eng::GameObject> leftGrid, rightGrid, infoGrid, infoPrefab, addBtn;
    eng::Ref<MeetChaosHero> heroPrefab;
    std::vector<eng::Ref<MeetChaosHero>> leftPrefabList, rightPrefabList;
    std::vector<eng::Ref<eng::ui::Label>> infoPrefabList;
    int32_t time = 0;

    static void ButtonOpen();
    void SetBack(const std::any& obj);
    void ButtonClose();
    void InitHero();
    void InitInfo();
    void InfoScrollDelay();
    void ClickAddBtn();
    void FightChange_CallBack(const std::vector<int32_t>& newList);
    eng::Routine TimeDown();
    void ClickInfo(eng::GameObject* line);
    void ClickAllInfo() {}
    void ClickMyInfo() {}
    void ClearData();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override { StaticWindow::Awake(); }
    void Start() override { ButtonClose(); }
};

} // namespace Devozaz
