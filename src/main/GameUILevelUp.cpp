/*
 * Drives one showing of the level-up popup from opening to dismissal. ButtonOpen shows the window
 * and calls Init, which writes the old and new columns through Fill, asks the loader for the
 * avatar, slides the attribute block in, starts the delayed reveal of the close button and reports
 * the level. The avatar arrives later through a callback ending in ModelReady. Each way of closing
 * passes through ButtonClose, which stops the reveal, toggles the camera back and empties the
 * avatar holder. Build lays out the window and fills the references the other methods use.
 */
#include "src/main/GameUILevelUp.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Renderer.h"
#include "engine/res/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "src/app/AudioManager.h"
#include "src/app/GameData.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

void Set(const eng::Ref<eng::ui::Label>& l, const std::string& s) {
    if (l) l->SetText(s);
}

// Hero slots at a level: how many of the levels of constant row 52 it has reached.
int32_t Slots(int32_t level) {
    int32_t n = 0;
    // The order of the list does not matter: with 1, 5 and 10 in the row, level 7 would count 2
    // slots.
    for (int32_t at : TableRead::ConstantList(52)) n += at <= level ? 1 : 0;
    return n;
}

// Cuts toward zero instead of rounding, so 12.9 reads "12".
std::string Whole(float v) { return std::to_string(static_cast<int64_t>(std::trunc(v))); }

// Recurses through the whole tree, because a model's renderers may sit on any child; an object
// without a renderer or material still gets the layer.
void ToUiLayer(eng::GameObject* o) {
    o->SetLayer(GameData::LAYER_UI);
    if (auto* r = o->GetComponent<eng::Renderer>(); r && r->material()) r->material()->renderQueue = GameUILevelUp::AvatarQueue;
    for (int i = 0; i < o->ChildCount(); ++i) ToUiLayer(o->GetChild(i));
}

} // namespace

void GameUILevelUp::Awake() { StaticWindow::Awake(); }

// Takes the ordinary closing path, so the window begins hidden with no reveal pending and no
// avatar in its holder.
void GameUILevelUp::Start() { ButtonClose(); }

bool GameUILevelUp::IsShowing() {
    GameUILevelUp* w = instance();
    return w && w->IsShow();
}

void GameUILevelUp::ButtonOpen() {
    GameUILevelUp* w = instance();
    // A level gained while the popup shows (or with no popup) is still reported; the popup keeps
    // the step it opened with.
    if (!w || w->IsShow()) {
        if (!w) eng::Log::Warning("no level-up popup: the level is reported without it");
        Report();
        return;
    }
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::HeroAdvance);
    w->RootShow(true);
    w->CameraToggle(false);
    w->Init();
    // Closes only after Init has run, so the level is still reported during auto fight and the
    // reveal routine Init started is stopped again.
    if (AutoFightMan::isAutoFight) w->Close();
}

void GameUILevelUp::Close() {
    // ButtonClose leaves the effect alone, so it is hidden here first.
    if (avataEffect) avataEffect->SetActive(false);
    ButtonClose();
}

void GameUILevelUp::ButtonClose() {
    // A reveal still waiting would otherwise switch buttonAny on after the popup has closed.
    StopRoutine("ShowButton");
    RootShow(false);
    CameraToggle(true);
    DestroyModels();
}

void GameUILevelUp::Init() {
    PlayerData* p = NetData::playerData.get();
    const int32_t level = p ? p->level : 1;
    // The old level is always taken as one below the current one, not remembered: a jump from 7 to
    // 10 shows 9 and 10. Without player data the columns show 0 and 1.
    Fill(level - 1, false);
    Fill(level, true);
    // The hero slot row appears only when this step adds a slot; Fill writes its numbers either
    // way.
    if (rootHeroNum) rootHeroNum->SetActive(Slots(level - 1) < Slots(level));
    // ModelReady only adds a model and never removes one, so the holder is emptied before the next
    // is requested.
    DestroyModels();
    // The player's model, named as the settings panel names it: by the main hero once the hero
    // list has come (the bundle the resource server holds), else by the role's own look.
    std::string prefab = p && p->heroData ? p->heroData->prefab : std::string();
    if (prefab.empty() && p) prefab = p->prefab;
    if (!prefab.empty()) {
        if (DownloadManager* loader = DownloadManager::instance()) {
            // The load may finish after the window is gone, so the callback holds a handle and
            // checks it, and keeps its own copy of the name.
            eng::Ref<GameUILevelUp> self(this);
            loader->AddDown(prefab, [self, prefab](const std::any&) {
                if (GameUILevelUp* w = self.Get()) w->ModelReady(prefab);
            });
        }
    }
    if (attWidget) {
        // Starts 1280 units to the left, the full width of the layout, and slides to the local
        // origin while the alpha rises from 0 to 1 over the same 0.4 s.
        attWidget->transform().SetLocalPosition(eng::Vec3{-1280, 0, 0});
        eng::Tween::MoveTo(attWidget.Get(), eng::Vec3{}, 0.4f).Local();
        if (auto* widget = attWidget->GetComponent<eng::ui::Widget>()) widget->SetAlpha(0);
        // The tween keeps its own handle to the block, so a step that comes after its destruction
        // does nothing.
        eng::Ref<eng::GameObject> att = attWidget;
        eng::Tween::ValueTo(attWidget.Get(), 0.0f, 1.0f, 0.4f, [att](float a) {
            if (att)
                if (auto* widget = att->GetComponent<eng::ui::Widget>()) widget->SetAlpha(a);
        });
    }
    if (buttonAny) buttonAny->SetActive(false);
    // A routine left from an earlier opening would reveal the button too soon, so it is stopped
    // before the new wait begins.
    StopRoutine("ShowButton");
    StartRoutine(ShowButtonLater(eng::Ref<GameUILevelUp>(this)), "ShowButton");
    Report();
}

// The two reports are independent: absent player data skips only the analytics call, an absent SDK
// adapter only the other.
void GameUILevelUp::Report() {
    if (NetData::playerData) eng::Analytics::SetLevel(NetData::playerData->level);
    if (SDKManagerAdapter* sdk = SDKManagerAdapter::Current()) sdk->SendPlayer(2);
}

// Writes one column, the right for the new level and the left for the old. The hero's star and
// wake level are the current ones in both, so the attributes differ only by the level passed in.
void GameUILevelUp::Fill(int32_t level, bool right) {
    Set(right ? rightLv : leftLv, std::to_string(level));
    std::optional<std::string_view> phy = XmlManager::GetValue(XmlType::playerExpTemplate, level, "maxPhy");
    // A level without a row or without this field shows "-" instead of stopping the fill.
    Set(right ? rightPhy : leftPhy, phy ? std::string(*phy) : std::string("-"));
    Set(right ? rightFightNum : leftFightNum, std::to_string(Slots(level)));
    PlayerData* p = NetData::playerData.get();
    const HeroData* hero = p ? p->heroData.get() : nullptr;
    const eng::Ref<eng::ui::Label>* labels[] = {right ? &rightLife : &leftLife, right ? &rightAttr : &leftAttr,
                                                right ? &rightDef : &leftDef, right ? &rightMDef : &leftMDef};
    const AttributeType kinds[] = {AttributeType::hp, AttributeType::attack, AttributeType::phyDefense,
                                   AttributeType::magicDefense};
    // Overwrites all four attribute labels, so numbers from an earlier opening do not remain when
    // there is no hero.
    if (!hero) {
        for (auto* l : labels) Set(*l, "-");
        return;
    }
    // The star is passed one lower than the hero holds it: a hero with star 3 is looked up with 2.
    AttrDic attrs = ValueToolAttr::GetHeroAttributeBasic(hero->rid, level, hero->star - 1, hero->wakeLv);
    // labels and kinds are matched by index, so a new attribute must take the same place in both
    // arrays and the bound of 4 must grow.
    for (size_t i = 0; i < 4; ++i) Set(*labels[i], Whole(ValueToolAttr::GetAttrValue(&attrs, kinds[i])));
}

void GameUILevelUp::DestroyModels() {
    if (!avataPostion) return;
    // The loop ends only when the child count drops, which is why each model is destroyed
    // immediately and not at a later time. Its name is read before that, because RemoveRef needs
    // it.
    while (avataPostion->ChildCount() > 0) {
        eng::GameObject* model = avataPostion->GetChild(0);
        if (DownloadManager* loader = DownloadManager::existing()) loader->RemoveRef(model->name());
        eng::Object::DestroyImmediate(model->Self());
    }
}

void GameUILevelUp::ModelReady(const std::string& name) {
    // A failed load costs only the avatar; the columns and the close button work without it.
    if (!avataPostion || !eng::Templates::Has(name)) {
        eng::Log::Warning("the level-up popup's avatar " + name + " did not load: shown without it");
        return;
    }
    eng::Ref<eng::GameObject> model = eng::Templates::Instantiate(name, avataPostion);
    if (!model) return;
    // DestroyModels hands this name back to the loader, so it must stay exactly the name that was
    // requested.
    model->SetName(name);
    avataPostion->transform().SetLocalEulerAngles(eng::Vec3{});
    avataPostion->transform().SetLocalPosition(eng::Vec3{0, -250, 0});
    model->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
    model->transform().SetLocalPosition(eng::Vec3{});
    ToUiLayer(model.Get());
    if (avataEffect) {
        // Switching off first makes the second call a real activation even if the effect was
        // already active.
        avataEffect->SetActive(false);
        avataEffect->SetActive(true);
    }
}

// Takes a handle because the window may be destroyed during the wait; after it, both the window
// and the button are checked again.
eng::Routine GameUILevelUp::ShowButtonLater(eng::Ref<GameUILevelUp> self) {
    co_await eng::WaitRealtime(ButtonDelay);
    if (GameUILevelUp* w = self.Get())
        if (w->buttonAny) w->buttonAny->SetActive(true);
}

// ---- layout

void GameUILevelUp::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // The root stays inactive until the last line of Build, so the component is activated with its
    // references already set.
    r.Active(false);
    r.Panel(60).Widget(1280, 720);
    auto* w = r.Add<GameUILevelUp>();
    r.Child("Back").Sprite("levelup_back").Size(1280, 720).Touchable();
    r.Child("Title").Pos(0, 290).Label("Level up!", 40).Size(500, 56).Outline();
    Node avatar = r.Child("Avatar");
    avatar.Pos(-330, 0);
    w->avataPostion = avatar.Child("Model").ref();
    w->avataEffect = avatar.Child("Effect").Active(false).ref();
    Node att = r.Child("Att");
    att.Pos(180, 0).Widget(700, 500);
    w->attWidget = att.ref();
    auto label = [](Node n) { return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>()); };
    struct Row {
        const char* name;
        const char* title;
        eng::Ref<eng::ui::Label>* left;
        eng::Ref<eng::ui::Label>* right;
    };
    // Each entry ties a row's name and title to the two label fields it fills. The rows step down
    // by 56 from y = 180, so the seventh lands at -156.
    const Row rows[] = {{"Lv", "Level", &w->leftLv, &w->rightLv},           {"Phy", "Max stamina", &w->leftPhy, &w->rightPhy},
                        {"HeroNum", "Heroes", &w->leftFightNum, &w->rightFightNum}, {"Life", "Life", &w->leftLife, &w->rightLife},
                        {"Attr", "Attack", &w->leftAttr, &w->rightAttr},     {"Def", "Defence", &w->leftDef, &w->rightDef},
                        {"MDef", "Magic defence", &w->leftMDef, &w->rightMDef}};
    float y = 180;
    for (const Row& row : rows) {
        Node line = att.Child(row.name);
        line.Pos(0, y);
        line.Child("Title").Pos(-220, 0).Label(row.title, 22).Size(200, 32).Outline();
        *row.left = label(line.Child("Left").Pos(0, 0).Label("", 22).Size(140, 32).Outline());
        line.Child("Arrow").Pos(90, 0).Label(">", 22).Outline();
        *row.right = label(line.Child("Right").Pos(180, 0).Label("", 24).Size(140, 32).Color(eng::Color{0.6f, 1.0f, 0.6f, 1.0f}));
        // Only this row is kept as an object, since Init shows or hides it whole.
        if (std::string(row.name) == "HeroNum") w->rootHeroNum = line.ref();
        y -= 56;
    }
    Node any = r.Child("ButtonAny");
    // Covers the full layout, so a tap anywhere closes the popup, but begins inactive until
    // ShowButtonLater switches it on.
    any.Widget(1280, 720, 10).Touchable().Button(eng::ui::Callback(w, &GameUILevelUp::Close)).Active(false);
    any.Child("Label").Pos(0, -300).Label("Tap to continue", 20).Size(400, 30).Outline();
    w->buttonAny = any.ref();
    r.Active(true);
}

void GameUILevelUp::RegisterTemplate() {
    // The check makes repeated registration harmless.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUILevelUp::Build);
}

} // namespace Devozaz
