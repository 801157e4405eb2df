#pragma once
// SkillView: the developer's skill preview, in the scene "SkillView" that the login window's
// developer row loads. It stages a battle site in a stage's map scene, six copies of a hero's model
// on our side and six of a monster's on the other, and plays the picked skill's cast through the
// battle's cast component with the fifth fighter of either side as caster. The picks (map, hero,
// monster, skill) come from button lists built from the tables and are kept in the settings store.
//
// Its editor shows the current skill's presentation field by field, composes the action string
// from the controls into outString (what a play uses) and reads an edited string back; both ways
// go through ActionCodec, the one reader and writer of that text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "engine/ui/Label.h"
#include "src/battle/Fwd.h"
#include "src/config/XmlType.h"

namespace Devozaz {

class SkillFlow;

class SkillView : public eng::Component {
public:
    using Node = eng::Ref<eng::GameObject>;
    using Text = eng::ui::Label;
    using InputRef = eng::Ref<eng::ui::InputField>;
    using TextRef = eng::Ref<eng::ui::Label>;

    static constexpr const char* SceneName = "SkillView";
    static constexpr const char* ButtonTemplate = "SkillViewButton";
    static constexpr const char* SpecialTemplate = "SkillViewSpecial";
    static constexpr const char* CameraTemplate = "SkillViewCamera";
    static constexpr const char* LifeTemplate = "SkillViewLife";
    static constexpr const char* LostEffectFile = "lostEffect.txt";
    static constexpr int32_t EnemyPage = 100;
    static constexpr int32_t DefaultMap = 10101, DefaultHero = 101, DefaultEnemy = 290001, DefaultSkill = 10001;

    // The acts the editor offers.
    enum class ActType : uint8_t { none = 0, attack = 2, skill = 3, bigskill = 4, show = 7 };
    // The enumerations the editor names, each with its member names in value order.
    enum class EnumKind { Act, ActType, SkillMoveType, SkillShowType, CameraType, CameraBack };

    // ---- scene layout
    Node site;
    std::vector<Node> allSite;
    Node canvas, canvasSlider, wait;
    std::string buttonPrefab = ButtonTemplate;
    std::string specialPrefab = SpecialTemplate, cameraPrefab = CameraTemplate;
    Node heroContent, skillContent, sceneContent, enemyContent;
    eng::Ref<eng::ui::Button> resetXml;

    // ---- state
    int32_t nowMap = 0, nowHero = 0, nowEnemy = 0, nowSkill = 0;
    std::shared_ptr<SkillData> nowSkillData;
    Node map;
    std::vector<Node> hero, enemy;
    std::string siteIndex = "S1";
    static inline bool loadMap = false;

    // ---- editor (every control is set by the layout)
    InputRef r_ef;
    TextRef r_af, r_m;
    InputRef r_md, r_mt;
    eng::Ref<eng::ui::Toggle> r_ma;
    InputRef r_t, r_eb;
    TextRef r_ab;
    InputRef f_c, f_d, f_ef, f_tf, f_e, f_t;
    InputRef e_e, e_t;
    eng::Ref<eng::ui::Toggle> e_c;
    TextRef e_b;
    Node s_c, c_c;
    InputRef a_r, a_rd, a_f, a_fd, a_e, a_ed;
    TextRef t1, t2, t3;
    InputRef outString;

    std::vector<std::string> saveDownLoadEffect;
    bool isHero = false;
    std::shared_ptr<FighterData> mfd;
    std::string life = LifeTemplate;
    bool showLife = false;
    int32_t index = 0;

    // ---- the scene's operations
    void Back();
    void Reset();
    void ChangeSite(const std::string& n);
    void ShowAllSkill();
    void ShowNowSkill();
    void ShowEnemy(Text* text);
    void ShowLife(bool b);
    void Play(bool b);
    void ChangeSpeed(float s);
    void CheckSkillEffect();
    void RootActive();

    void LoadMap(const std::string& ids, bool reload);
    void LoadHero(const std::string& ids, bool reload);
    void LoadEnemy(const std::string& ids, bool reload);
    void LoadSkill(const std::string& ids);

    void Init();
    void OnTables(const eng::Objs&);
    void CreateMap();
    void PlayStart();
    // tf: the template of the loaded model; empty when the bundle brought none.
    void CreateHero(const std::string& tf);
    void CreateEnemy(const std::string& tf);
    void PlayEnd();

    // ---- the editor's operations
    void ShowOut();
    void StringToAct();
    void ChangeAct(Text* tx);
    void ChangeMove();
    void ChangeSpecial(Text* tx);
    void ChangeCameraType(Text* tx);
    void ChangeBack(Text* tx);
    void ChangeCamera(Text* tx);
    void AddSpecial();
    void AddCamera();
    void DelParent(eng::GameObject* tf);
    void SkillUIRefresh();

    // The name after name among the kind's members, the first after the last, the second for a
    // name that is no member's.
    static std::string GetNextEnum(EnumKind kind, std::string_view name);
    static const std::vector<std::pair<std::string, int32_t>>& Members(EnumKind kind);

    // The name of a list button: the table's number, "|" and the row id.
    static std::string ButtonName(XmlType type, int32_t id);

    // Builds the scene's objects and the component; registers the scene and its templates.
    static void BuildScene();
    static void RegisterTemplates();

    // Button handlers of the layout (the button that was clicked names what to do).
    void OnListButton();
    void OnRowDelete();
    void OnRowSpecial();
    void OnRowCameraType();
    void OnRowCamera();
    void OnActF() { ChangeAct(r_af.Get()); }
    void OnActB() { ChangeAct(r_ab.Get()); }
    void OnBack() { ChangeBack(e_b.Get()); }
    void OnPlayHero() { Play(true); }
    void OnPlayEnemy() { Play(false); }
    void OnSpeed1() { ChangeSpeed(1); }
    void OnSpeed2() { ChangeSpeed(2); }
    void OnLifeOn() { ShowLife(true); }
    void OnLifeOff() { ShowLife(false); }
    void OnEnemyPage();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Routine WaitPlay(eng::Ref<SkillFlow> flow);
    // A new editor row (camera or special) under its list, its buttons bound.
    Node NewRow(bool camera);
    void CreateButton(XmlType type, const Node& content);
    void Colour(XmlType type, int32_t oldId, int32_t newId);
    void RemoveModels(std::vector<Node>& models, const char* side);
    void PlaceModels(const std::string& tf, bool heroSide);
    int32_t PickOf(XmlType type, std::string_view key, int32_t fallback) const;
    void StartCheck();
    std::shared_ptr<SkillData> NewSkill(bool big, const std::string& action) const;
    // Whether the editor's text names a member of kind, and its number.
    static std::optional<int32_t> NumberOf(EnumKind kind, std::string_view name);
    static std::string NameOf(EnumKind kind, int32_t value);
    bool finishWait = false; // CreateMap or PlayStart registered with the loader
    bool initListening = false;
};

// Registers the scene "SkillView" and its templates.
void RegisterSkillViewScene();

} // namespace Devozaz
