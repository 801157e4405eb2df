// The skill preview's layout: the site rig, the four pick lists and the tool buttons on one canvas,
// the presentation editor on the other, and the templates of a list button, the editor's two
// kinds of row and a life bar.
#include "src/battle_view/skillview/SkillView.h"

#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/battle/Battle.h"

namespace Devozaz {
namespace {

using UiNode = eng::ui::Node;

// Text size of the fields, name buttons, tools and row controls; the captions above the cells use
// 12 so that name and value stay distinct.
constexpr int kFont = 14;
// The cell width doubles as the editor's column pitch: a default box of 108 leaves a gap of 8 to
// the next column.
constexpr int kCellW = 116, kCellH = 44;

// A caption over an input box; the box is the object named name.
UiNode Field(UiNode& parent, const std::string& name, const std::string& caption, float x, float y, int w = 108) {
    // The wrapper must be called name + "Cell" and the box name, because BuildScene later finds
    // the box by the path "Canvas/" + name + "Cell/" + name. Renaming either level leaves the
    // matching reference of the component empty.
    UiNode cell = parent.Child(name + "Cell").Pos(x, y);
    cell.Child("Caption").Pos(0, 12).Label(caption, 12).Size(w, 16);
    UiNode box = cell.Child(name).Pos(0, -8).Sprite("input_bg").Size(w, 22);
    box.Child("Label").Label("", kFont).Size(w - 6, 20);
    box.Input();
    return box;
}
// A caption over a button whose child "Text" names the value.
UiNode NameButton(UiNode& parent, const std::string& name, const std::string& caption, float x, float y,
                eng::ui::Callback click, int w = 108) {
    // Same cell shape as Field, so one path rule serves both. The value sits one level deeper, in
    // the button's child "Text", and it is that label, not the button, that the component keeps.
    UiNode cell = parent.Child(name + "Cell").Pos(x, y);
    cell.Child("Caption").Pos(0, 12).Label(caption, 12).Size(w, 16);
    UiNode button = cell.Child(name).Pos(0, -8).Sprite("btn").Size(w, 22).Button(std::move(click));
    button.Child("Text").Label("", kFont).Size(w - 6, 20);
    return button;
}
UiNode ToggleCell(UiNode& parent, const std::string& name, const std::string& caption, float x, float y) {
    UiNode cell = parent.Child(name + "Cell").Pos(x, y);
    cell.Child("Caption").Pos(0, 12).Label(caption, 12).Size(108, 16);
    UiNode t = cell.Child(name).Pos(0, -8).Sprite("input_bg").Size(22, 22).Toggle();
    UiNode mark = t.Child("Checkmark").Sprite("btn").Size(14, 14).Color(eng::Color{0.2f, 0.9f, 0.3f, 1});
    // The mark is handed to the toggle as the sprite for its on state, so it has to exist before
    // this line and Toggle() must already have added the component that Get returns.
    t.Get<eng::ui::Toggle>()->activeSprite = eng::Ref<eng::ui::Widget>(mark.Get<eng::ui::Sprite>());
    return t;
}
// Unlike the cells above, a tool has no wrapper: its object is a direct child of parent, so Reset
// is found as "CanvasSlider/Reset".
UiNode Tool(UiNode& parent, const std::string& name, const std::string& text, float x, float y, eng::ui::Callback click,
          int w = 96) {
    UiNode b = parent.Child(name).Pos(x, y).Sprite("btn").Size(w, 28).Button(std::move(click));
    b.Child("Text").Label(text, kFont).Size(w - 6, 24);
    return b;
}
// Also without a wrapper, hence the short paths "Canvas/t1" to "Canvas/t3" in BuildScene. The text
// starts empty.
UiNode TimeLabel(UiNode& parent, const std::string& name, float x, float y) {
    return parent.Child(name).Pos(x, y).Label("", kFont).Size(108, 20);
}

template <class T>
eng::Ref<T> At(eng::GameObject* root, const std::string& path) {
    // A path that leads nowhere gives an empty reference instead of failing, so a misspelt control
    // name shows up only when the control is used.
    eng::GameObject* o = root->FindChild(path);
    return o ? eng::Ref<T>(o->GetComponent<T>()) : eng::Ref<T>();
}

// A row of the special and camera lists: its page label first, then its buttons and fields.
UiNode ListRow(eng::GameObject& root) {
    // Works on the template's own root object instead of adding a child, so whatever the callers
    // add becomes a direct child of the row. The width of 560 is also what the placing of the two
    // tables in BuildScene relies on.
    UiNode r(&root);
    r.Widget(560, 30);
    r.Child("page").Pos(-250, 0).Label("", kFont).Size(50, 22);
    return r;
}

// No callback is given: a template knows no SkillView, so the buttons have to be bound on each row
// made from it. An empty text is for buttons that show a value; Del passes its fixed caption.
void RowButton(UiNode& row, const char* name, float x, int w, const char* text = "") {
    UiNode b = row.Child(name).Pos(x, 0).Sprite("btn").Size(w, 24).Button();
    b.Child("Text").Label(text, kFont).Size(w - 6, 20);
}

void RowInput(UiNode& row, const char* name, float x, int w) {
    UiNode f = row.Child(name).Pos(x, 0).Sprite("input_bg").Size(w, 24);
    f.Child("Label").Label("", kFont).Size(w - 6, 20);
    f.Input();
}

} // namespace

// Registers all four templates together. BuildScene tests only ButtonTemplate to decide whether
// this has run, so a template registered elsewhere would escape that test.
void SkillView::RegisterTemplates() {
    eng::Templates::Register(ButtonTemplate, [](eng::GameObject& root) {
        UiNode r(&root);
        r.Sprite("btn").Size(144, 26).Button();
        r.Child("Text").Label("", 13).Size(138, 26); // two lines of a long name fill the button
    });
    eng::Templates::Register(SpecialTemplate, [](eng::GameObject& root) {
        UiNode r = ListRow(root);
        RowButton(r, "sp", -160, 108);
        for (const auto& [name, x] : {std::pair<const char*, float>{"st", -40}, {"et", 70}}) RowInput(r, name, x, 100);
        RowButton(r, "Del", 200, 60, "Del");
    });
    eng::Templates::Register(CameraTemplate, [](eng::GameObject& root) {
        UiNode r = ListRow(root);
        RowButton(r, "num", -195, 40);
        RowButton(r, "type", -115, 100);
        // Positions count from the row's centre and leave small gaps: st covers -55 to 25, sst 30
        // to 110, est 115 to 195, and Del begins at 210. Widening one input means moving its
        // neighbours.
        for (const auto& [name, x] : {std::pair<const char*, float>{"st", -15}, {"sst", 70}, {"est", 155}}) RowInput(r, name, x, 80);
        RowButton(r, "Del", 240, 60, "Del");
    });
    eng::Templates::Register(LifeTemplate, [](eng::GameObject& root) {
        UiNode r(&root);
        r.Sprite("bar").Size(100, 12).Progress(1);
    });
}

void SkillView::BuildScene() {
    // Covers a build that did not come through RegisterSkillViewScene; after that function the
    // test finds the templates and skips.
    if (!eng::Templates::Has(ButtonTemplate)) RegisterTemplates();
    eng::Ref<eng::GameObject> self = eng::GameObject::Create("SkillView");
    // The object stays inactive until the last line of this function, so the component does not
    // come to life while its references are still unset.
    self->SetActive(false);
    auto* v = self->AddComponent<SkillView>();
    v->site = Battle::BuildRig(self, "Site");
    // There is a single site here, so the list holds the same rig that site refers to.
    v->allSite = {v->site};

    eng::Ref<eng::GameObject> ui = eng::GameObject::Create("SkillViewUI", self);
    UiNode root(ui.Get());
    root.Panel(0).Widget(1280, 720);

    // The lists and the tools.
    UiNode slider = root.Child("CanvasSlider").Active(false);
    // Each title is both the visible caption and part of two object names, as in "TitleMap" and
    // "ListMap". The lookups further down spell those names out, so a changed word must be changed
    // there too.
    const char* titles[] = {"Map", "Hero", "Monster", "Skill"};
    for (int i = 0; i < 4; ++i) {
        // The lists stand at -560, -408, -256 and -104. The pitch of 152 leaves 6 between grid
        // cells of 146, and each cell leaves 2 around the 144 by 26 list button.
        const float x = -560.0f + 152.0f * static_cast<float>(i);
        slider.Child(std::string("Title") + titles[i]).Pos(x, 330).Label(titles[i], 16).Size(140, 22);
        slider.Child(std::string("List") + titles[i]).Pos(x, 300).Grid(146, 28, 1);
    }
    Tool(slider, "Back", "Back", -580, -330, eng::ui::Callback(v, &SkillView::Back));
    // Built with an empty callback; the component gets hold of this button through resetXml
    // instead.
    Tool(slider, "Reset", "Reset", -480, -330, {});
    Tool(slider, "AllSkill", "All skills", -380, -330, eng::ui::Callback(v, &SkillView::ShowAllSkill));
    Tool(slider, "NowSkill", "Own skills", -280, -330, eng::ui::Callback(v, &SkillView::ShowNowSkill));
    Tool(slider, "EnemyPage", "Monsters", -180, -330, eng::ui::Callback(v, &SkillView::OnEnemyPage));
    Tool(slider, "PlayHero", "Play hero", -580, -295, eng::ui::Callback(v, &SkillView::OnPlayHero));
    Tool(slider, "PlayEnemy", "Play monster", -480, -295, eng::ui::Callback(v, &SkillView::OnPlayEnemy));
    Tool(slider, "Speed1", "Speed 1", -380, -295, eng::ui::Callback(v, &SkillView::OnSpeed1));
    Tool(slider, "Speed2", "Speed 2", -280, -295, eng::ui::Callback(v, &SkillView::OnSpeed2));
    Tool(slider, "LifeOn", "Life on", -180, -295, eng::ui::Callback(v, &SkillView::OnLifeOn));
    Tool(slider, "LifeOff", "Life off", -580, -260, eng::ui::Callback(v, &SkillView::OnLifeOff));
    Tool(slider, "Check", "Check", -480, -260, eng::ui::Callback(v, &SkillView::CheckSkillEffect));

    // The editor.
    UiNode c = root.Child("Canvas");
    // Column 0 is at 60 and column 4 at 60 + 4 * 116 = 524, where a box of 108 ends at 578, inside
    // the right half of the 1280 wide panel.
    const float x0 = 60, dx = kCellW;
    auto col = [&](int i) { return x0 + dx * static_cast<float>(i); };
    c.Child("TitleRelease").Pos(col(2), 340).Label("Release", 16).Size(200, 20);
    Field(c, "r_ef", "effect F", col(0), 310);
    NameButton(c, "r_af", "act F", col(1), 310, eng::ui::Callback(v, &SkillView::OnActF));
    NameButton(c, "r_m", "move", col(2), 310, eng::ui::Callback(v, &SkillView::ChangeMove));
    Field(c, "r_md", "move delay", col(3), 310);
    Field(c, "r_mt", "move time", col(4), 310);
    ToggleCell(c, "r_ma", "move act", col(0), 266);
    Field(c, "r_t", "end time", col(1), 266);
    Field(c, "r_eb", "effect B", col(2), 266);
    NameButton(c, "r_ab", "act B", col(3), 266, eng::ui::Callback(v, &SkillView::OnActB));
    // Placed 8 below its row's 266 because a box sits 8 below the centre of its cell; this lines
    // the label up with the boxes beside it. t2 and t3 follow the same rule.
    TimeLabel(c, "t1", col(4), 258);

    c.Child("TitleFunction").Pos(col(2), 226).Label("Function", 16).Size(200, 20);
    Field(c, "f_c", "combo", col(0), 196);
    Field(c, "f_d", "intervals", col(1), 196);
    Field(c, "f_ef", "fly effect", col(2), 196);
    Field(c, "f_tf", "fly time", col(3), 196);
    Field(c, "f_e", "target effect", col(4), 196);
    Field(c, "f_t", "end time", col(0), 152);
    TimeLabel(c, "t2", col(1), 144);

    c.Child("TitleEffect").Pos(col(2), 112).Label("Effect", 16).Size(200, 20);
    Field(c, "e_e", "hit effects", col(0), 82);
    Field(c, "e_t", "end time", col(1), 82);
    ToggleCell(c, "e_c", "wait camera", col(2), 82);
    NameButton(c, "e_b", "background", col(3), 82, eng::ui::Callback(v, &SkillView::OnBack));
    TimeLabel(c, "t3", col(4), 74);

    c.Child("TitleSpecial").Pos(col(1), 42).Label("Special", 16).Size(200, 20);
    Tool(c, "AddSpecial", "Add special", col(3), 42, eng::ui::Callback(v, &SkillView::AddSpecial));
    // Column 2 is at 292, and 280 is half a row's width, so rows laid out rightwards from 12 end
    // at 572, centred under the column. The camera table uses the same offset.
    c.Child("s_c").Pos(col(2) - 280, 14).Table(1);
    c.Child("TitleCamera").Pos(col(1), -62).Label("Camera", 16).Size(200, 20);
    Tool(c, "AddCamera", "Add camera", col(3), -62, eng::ui::Callback(v, &SkillView::AddCamera));
    c.Child("c_c").Pos(col(2) - 280, -90).Table(1);

    c.Child("TitleAudio").Pos(col(2), -178).Label("Audio", 16).Size(200, 20);
    // The audio cells have two widths and so leave the column grid: 190 centred on 100 ends at
    // 195, and 80 centred on 245 starts at 205, which keeps gaps of 10 along the line.
    Field(c, "a_r", "release sound", 100, -208, 190);
    Field(c, "a_rd", "delay", 245, -208, 80);
    Field(c, "a_f", "function sound", 390, -208, 190);
    Field(c, "a_fd", "delay", 535, -208, 80);
    Field(c, "a_e", "effect sound", 100, -252, 190);
    Field(c, "a_ed", "delay", 245, -252, 80);
    // Built by hand because the box is taller and wider than Field makes it, yet it keeps the
    // "Cell" naming so that the in lookup below finds outString like the other inputs.
    UiNode out = c.Child("outStringCell").Pos(col(2), -296);
    out.Child("Caption").Pos(0, 30).Label("action", 12).Size(560, 16);
    UiNode outBox = out.Child("outString").Sprite("input_bg").Size(580, 40);
    outBox.Child("Label").Label("", 12).Size(574, 36);
    outBox.Input();
    Tool(c, "ShowOut", "Compose", col(1), -330, eng::ui::Callback(v, &SkillView::ShowOut));
    Tool(c, "StringToAct", "Read back", col(3), -330, eng::ui::Callback(v, &SkillView::StringToAct));

    // Added after both canvases and as large as the panel, so it can cover them; it is touchable
    // to take the clicks meant for what lies beneath, and starts hidden.
    root.Child("Wait").Sprite("black").Size(1280, 720).Touchable().Active(false);

    eng::GameObject* u = ui.Get();
    v->canvas = c.ref();
    v->canvasSlider = slider.ref();
    // These direct lookups use the found object without a test, unlike At, so the names created
    // above must match exactly.
    v->wait = u->FindChild("Wait")->Self();
    v->sceneContent = u->FindChild("CanvasSlider/ListMap")->Self();
    v->heroContent = u->FindChild("CanvasSlider/ListHero")->Self();
    v->enemyContent = u->FindChild("CanvasSlider/ListMonster")->Self();
    v->skillContent = u->FindChild("CanvasSlider/ListSkill")->Self();
    v->resetXml = At<eng::ui::Button>(u, "CanvasSlider/Reset");
    // For "r_ef" this gives "Canvas/r_efCell/r_ef".
    auto in = [&](const char* name) { return At<eng::ui::InputField>(u, std::string("Canvas/") + name + "Cell/" + name); };
    // For "r_af" this gives "Canvas/r_afCell/r_af/Text", the label that OnActF hands to ChangeAct.
    auto text = [&](const char* name) { return At<eng::ui::Label>(u, std::string("Canvas/") + name + "Cell/" + name + "/Text"); };
    auto toggle = [&](const char* name) { return At<eng::ui::Toggle>(u, std::string("Canvas/") + name + "Cell/" + name); };
    v->r_ef = in("r_ef");
    v->r_af = text("r_af");
    v->r_m = text("r_m");
    v->r_md = in("r_md");
    v->r_mt = in("r_mt");
    v->r_ma = toggle("r_ma");
    v->r_t = in("r_t");
    v->r_eb = in("r_eb");
    v->r_ab = text("r_ab");
    v->f_c = in("f_c");
    v->f_d = in("f_d");
    v->f_ef = in("f_ef");
    v->f_tf = in("f_tf");
    v->f_e = in("f_e");
    v->f_t = in("f_t");
    v->e_e = in("e_e");
    v->e_t = in("e_t");
    v->e_c = toggle("e_c");
    v->e_b = text("e_b");
    v->s_c = u->FindChild("Canvas/s_c")->Self();
    v->c_c = u->FindChild("Canvas/c_c")->Self();
    v->a_r = in("a_r");
    v->a_rd = in("a_rd");
    v->a_f = in("a_f");
    v->a_fd = in("a_fd");
    v->a_e = in("a_e");
    v->a_ed = in("a_ed");
    v->t1 = At<eng::ui::Label>(u, "Canvas/t1");
    v->t2 = At<eng::ui::Label>(u, "Canvas/t2");
    v->t3 = At<eng::ui::Label>(u, "Canvas/t3");
    v->outString = in("outString");
    // Must stay last: everything above fills the references the component works with.
    self->SetActive(true);
}

// ---- row buttons: the clicked button names its row

void SkillView::OnRowDelete() {
    // Passes the clicked button's own object, not the row; the row is its direct parent, as
    // RowButton builds it. With no current button nothing happens.
    if (eng::ui::Button* b = eng::ui::Button::current()) DelParent(b->gameObject());
}
// Rows are copies of a template and no field refers to their labels, so the label is reached from
// the clicked button, whereas OnActF can use a stored reference. A missing button or "Text" child
// makes the click do nothing.
void SkillView::OnRowSpecial() {
    if (eng::ui::Button* b = eng::ui::Button::current())
        if (eng::GameObject* t = b->gameObject()->FindChild("Text")) ChangeSpecial(t->GetComponent<eng::ui::Label>());
}
void SkillView::OnRowCameraType() {
    if (eng::ui::Button* b = eng::ui::Button::current())
        if (eng::GameObject* t = b->gameObject()->FindChild("Text")) ChangeCameraType(t->GetComponent<eng::ui::Label>());
}
void SkillView::OnRowCamera() {
    if (eng::ui::Button* b = eng::ui::Button::current())
        if (eng::GameObject* t = b->gameObject()->FindChild("Text")) ChangeCamera(t->GetComponent<eng::ui::Label>());
}

void RegisterSkillViewScene() {
    SkillView::RegisterTemplates();
    // Only the builder is registered here; the objects are created when the scene system runs it,
    // and the scene argument is not needed.
    eng::Scenes::Register(SkillView::SceneName, [](eng::Scene&) { SkillView::BuildScene(); });
}

} // namespace Devozaz
