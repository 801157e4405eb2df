/*
 * Builds a layout editor scene in code and runs it. BuildScene wires the objects to the component;
 * Start launches Setup, which loads the city map, places way markers, sets ready and then lets
 * LoadNpcs add the character markers. From then on Update flies the camera and edits markers, with
 * Choose as the one selected marker that picking, turning, replacing and deleting share. Markers
 * are children of All and their object names are the data: WayName means a way point, anything
 * else is taken as a character id. WayList and NpcText rebuild the row text from those children,
 * so loading and printing must keep the same format.
 */
#include "src/main/layouttool/MainView.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/GameState.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

// No member of GameState: the registry closes every open window for it.
constexpr GameState kNoGameState = static_cast<GameState>(0);

// Rounds to one decimal, the precision of the printed rows: (12.34, 0, -4.56) becomes
// "12.3,0.0,-4.6". A point that is loaded, printed and pasted back can therefore shift slightly.
std::string Xyz(eng::Vec3 p) {
    const auto one = [](float v) { return eng::FormatFloat(v, eng::FloatStyle::Fixed, 1); };
    return one(p.x) + "," + one(p.y) + "," + one(p.z);
}

// A constant row's text; a missing row counts as an empty one.
std::string RowText(int32_t id) {
    // A missing row gives a warning and an empty string, so callers need just one test for
    // "nothing to load".
    auto value = XmlManager::GetValue(XmlType::constantTemplate, id, "value", false);
    if (!value) {
        eng::Log::Warning("layout tool: constant row " + std::to_string(id) + " is missing; it counts as empty");
        return {};
    }
    return std::string(eng::Trim(*value));
}

// Accepts "x,y,z" with spaces around the numbers. Fewer than three parts or a part that is not a
// number gives no point; parts after the third are ignored.
std::optional<eng::Vec3> ReadPoint(const std::string& text) {
    std::vector<std::string> n = eng::Split(text, ',');
    if (n.size() < 3) return std::nullopt;
    auto x = eng::ParseFloat(eng::Trim(n[0])), y = eng::ParseFloat(eng::Trim(n[1])), z = eng::ParseFloat(eng::Trim(n[2]));
    if (!x || !y || !z) return std::nullopt;
    return eng::Vec3{*x, *y, *z};
}

// An absent value becomes an empty string, which callers treat as "no model" or "no number".
std::string NpcColumn(int32_t id, std::string_view column) {
    auto v = XmlManager::GetValue(XmlType::NPCTemplate, id, column, false);
    return v ? std::string(*v) : std::string();
}

// The column holds the id of a language text, not the name itself; an unreadable id falls back to
// text 0.
std::string NpcName(int32_t id) {
    return DevozazTools::GetLanguage(eng::ParseInt(NpcColumn(id, "name_i18n")).value_or(0));
}

// Does nothing if the sphere, its renderer or its material is missing, so callers need not check
// how the marker is built.
void Colour(eng::GameObject& marker, eng::Color c) {
    if (eng::GameObject* sphere = marker.FindChild("Sphere"))
        if (auto* r = sphere->GetComponent<eng::Renderer>())
            if (eng::Material* m = r->material()) m->SetColor("_Color", c);
}

// Lets Update ignore a click that lands on the interface, so pressing a character button does not
// also pick a marker behind it.
bool PointerOverUi() { return eng::ui::EventSystem::Raycast(eng::Input::mousePosition()) != nullptr; }

} // namespace

// ---- scene

void MainView::RegisterTemplates() {
    // The child names are a contract: Colour looks for "Sphere", SetShadow for "Shadow" and
    // SetName for "Name". The layer on the root, where the collider sits, is what the two raycasts
    // use to tell markers from the city.
    eng::Templates::Register(MarkerTemplate, [](eng::GameObject& root) {
        root.SetLayer(MarkerLayer);
        root.AddComponent<eng::SphereCollider>()->radius = 0.5f;
        eng::Ref<eng::GameObject> sphere = eng::GameObject::Create("Sphere", root.Self());
        sphere->AddComponent<eng::Renderer>()->SetSharedMaterial(std::make_shared<eng::Material>());
        eng::GameObject::Create("Shadow", root.Self());
        eng::Ref<eng::GameObject> name = eng::GameObject::Create("Name", root.Self());
        name->transform().SetLocalPosition({0, 2, 0});
        name->AddComponent<eng::TextMesh>();
        // Way points carry no caption, so the text starts hidden and SetName switches it on for
        // characters.
        name->SetActive(false);
    });
    // The "Text" child is filled by LoadNpcs and read back by CreateNpc as the caption of the
    // marker.
    eng::Templates::Register(ButtonTemplate, [](eng::GameObject& root) {
        eng::ui::Node r(&root);
        r.Sprite("btn").Size(140, 40).Touchable();
        r.Child("Text").Label("", 18);
    });
}

// Creates the camera, the agent, the marker parent and the interface, then hands the references to
// the component. Registering the templates here as well covers a scene built before
// RegisterMainViewScene has run.
void MainView::BuildScene() {
    if (!eng::Templates::Has(MarkerTemplate)) RegisterTemplates();
    // The flying camera is the tool's own object.
    eng::Ref<eng::GameObject> view = eng::GameObject::Create("MainView");
    view->SetTag("MainCamera");
    // The complement of the interface mask: this camera draws the other layers and leaves the
    // interface to its own panel.
    view->AddComponent<eng::Camera>()->cullingMask = ~GameData::LAYERMASK_UI;
    eng::Ref<eng::GameObject> agent = eng::GameObject::Create("Agent");
    agent->AddComponent<eng::CapsuleCollider>()->center = {0, 1, 0};
    auto* nav = agent->AddComponent<eng::NavAgent>();
    // Off until Setup has the city loaded and can put the agent on it.
    nav->SetEnabled(false);
    eng::Ref<eng::GameObject> all = eng::GameObject::Create("All");
    // The preview that follows the pointer while C is held. It is made outside All, so neither
    // printed list contains it.
    eng::Ref<eng::GameObject> prefab = eng::Templates::Instantiate(MarkerTemplate);
    prefab->SetName("Prefab");
    prefab->SetActive(false);

    eng::Ref<eng::GameObject> ui = eng::GameObject::Create("MainSetUI");
    eng::ui::Node root(ui.Get());
    root.Panel(0).Widget(1280, 720);
    root.Child("pos").Pos(0, 330).Label("", 20).Size(600, 30);
    root.Child("Back").Pos(580, 320).Sprite("btn").Size(100, 44).Button().Child("Label").Label("Back", 20);
    root.Child("Ways").Pos(-300, -300).Sprite("input_bg").Size(600, 60).Active(false).With([](eng::ui::Node& n) {
        n.Child("Label").Label("", 14).Size(590, 56);
        n.Input();
    });
    root.Child("Npcs").Pos(300, -300).Sprite("input_bg").Size(600, 60).Active(false).With([](eng::ui::Node& n) {
        n.Child("Label").Label("", 14).Size(590, 56);
        n.Input();
    });
    root.Child("Npc").Pos(500, 0).Widget(260, 560).Active(false).With([](eng::ui::Node& n) {
        n.Child("Rotation").Pos(0, 250).Sprite("bar").Size(240, 20).Slider(0);
        n.Child("NpcList").Pos(0, 200).Grid(140, 44, 1);
    });
    // Covers the whole 1280 by 720 area and takes touches until Setup hides it after the map has
    // loaded.
    root.Child("Load").Sprite("black").Size(1280, 720).Touchable();

    // The component is added while its object is inactive, and the object is switched on after the
    // last reference is set, so start-up code that uses npcRotation or Load finds them filled.
    view->SetActive(false);
    auto* tool = view->AddComponent<MainView>();
    tool->Load = ui->FindChild("Load")->Self();
    tool->Npc = ui->FindChild("Npc")->Self();
    tool->NpcList = ui->FindChild("Npc/NpcList")->Self();
    tool->Agent = eng::Ref<eng::NavAgent>(nav);
    tool->All = all;
    tool->Ways = eng::ComponentAt<eng::ui::InputField>(ui.Get(), "Ways");
    tool->Npcs = eng::ComponentAt<eng::ui::InputField>(ui.Get(), "Npcs");
    tool->pos = eng::ComponentAt<eng::ui::Label>(ui.Get(), "pos");
    tool->Prefab = prefab;
    tool->npcRotation = eng::ComponentAt<eng::ui::Slider>(ui.Get(), "Npc/Rotation");
    view->SetActive(true);
}

void RegisterMainViewScene() {
    MainView::RegisterTemplates();
    eng::Scenes::Register(MainView::SceneName, [](eng::Scene&) { MainView::BuildScene(); });
}

// ---- set-up

void MainView::Awake() {
    if (UIManager* registry = UIManager::existing()) registry->RefreshUI(kNoGameState);
}

// Connects the controls, then starts Setup as a routine because loading the map spans many frames.
void MainView::Start() {
    if (auto back = eng::ComponentAt<eng::ui::Button>(eng::GameObject::Find("MainSetUI").Get(), "Back"))
        back->onClick.Set(eng::ui::Callback(this, &MainView::Back));
    if (npcRotation) npcRotation->onChange.Add(eng::ui::Callback(this, &MainView::OnRotation));
    StartRoutine(Setup(), "Setup");
}

// Runs in a fixed order: map, then agent and camera, then way points, then characters. The map is
// skipped when a "Terrain" object already exists.
eng::Routine MainView::Setup() {
    if (!eng::GameObject::Find("Terrain")) {
        DownloadManager* loader = DownloadManager::instance();
        loader->AddDown(std::string(GameData::MAP_MAINCITY));
        // The flag is shared with the callback, which keeps its own hold on it, so a download that
        // finishes after this routine has ended still writes to live memory.
        auto done = std::make_shared<bool>(false);
        loader->AddFinishEvent(std::function<void()>([done] { *done = true; }));
        while (!*done) co_await eng::NextFrame();
        std::shared_ptr<eng::AsyncOperation> load =
            eng::SceneManager::LoadSceneAsync(std::string(GameData::MAP_MAINCITY), eng::LoadMode::Additive);
        while (load && !load->isDone()) co_await eng::NextFrame();
        co_await eng::NextFrame();
        // The map brings the city's own camera rig: the tool flies its own camera instead.
        if (eng::Ref<eng::GameObject> rig = eng::GameObject::Find("CameraRig")) rig->SetActive(false);
    }
    if (Load) Load->SetActive(false);
    transform().SetEulerAngles({46, 117, 0});
    eng::Vec3 site{};
    if (eng::Ref<eng::GameObject> s = eng::GameObject::Find("Site"))
        site = s->transform().position();
    else
        eng::Log::Warning("layout tool: the city has no Site; the agent starts at the origin");
    if (Agent) {
        // The agent is moved to the site before it is enabled and then warped there, so it starts
        // from the site and not from where BuildScene created it. Without a "Site" object the
        // point is the origin, and the camera starts at (0, 0, 10).
        Agent->transform().SetPosition(site);
        Agent->SetEnabled(true);
        Agent->Warp(site);
    }
    transform().SetPosition(site + eng::Vec3{0, 0, 10});
    LoadWays();
    // Set before the characters load, so flying and way editing work while models download. Until
    // LoadNpcs finishes, NpcText lists just the markers made so far.
    ready = true;
    co_await LoadNpcs();
}

// Reads entries parted by "|": "1,0,2|3,0,4" gives two markers. A malformed entry is logged and
// skipped, and the rest still load.
void MainView::LoadWays() {
    const std::string text = RowText(WayRow);
    if (text.empty()) return;
    for (const std::string& entry : eng::Split(text, '|', true)) {
        if (std::optional<eng::Vec3> p = ReadPoint(entry))
            AddWay(*p);
        else
            eng::Log::Error("layout tool: way point \"" + entry + "\" is not x,y,z");
    }
}

// Used both for loaded points and for clicks in Update. The name given here is what makes WayList
// count the marker and NpcText pass it over.
void MainView::AddWay(eng::Vec3 p) {
    eng::Ref<eng::GameObject> marker = eng::Templates::Instantiate(MarkerTemplate, All);
    if (!marker) return;
    marker->transform().SetPosition(p);
    marker->transform().SetRotation(eng::Quat::Identity());
    marker->SetName(WayName);
    marker->SetActive(true);
    Colour(*marker, nColor);
}

// First fills the button list from the whole character table, then places the characters of the
// row. The buttons come first so that they exist even when the row is empty.
eng::Routine MainView::LoadNpcs() {
    if (const Table* table = XmlManager::GetTable(XmlType::NPCTemplate)) {
        for (const auto& [id, row] : *table) {
            eng::Ref<eng::GameObject> button = eng::Templates::Instantiate(ButtonPrefab, NpcList);
            // The same template serves the whole list, so one failure ends the loop instead of
            // repeating for the remaining rows.
            if (!button) break;
            if (auto text = eng::ComponentAt<eng::ui::Label>(button.Get(), "Text")) text->SetText(NpcName(id));
            button->transform().SetLocalScale(eng::Vec3::One());
            // CreateNpc reads the character id back from this object name, so it must stay a plain
            // number.
            button->SetName(std::to_string(id));
            eng::ui::EventListener::Get(button.Get())->onClick = {this, &MainView::OnNpcButton};
        }
    }
    const std::string text = RowText(NpcRow);
    if (text.empty()) co_return;
    const std::vector<std::string> entries = eng::Split(text, '|', true);
    DownloadManager* loader = DownloadManager::instance();
    // First pass: queue the models, reading just the id in front of "@". An entry without "@" is
    // tried as a whole, and a bad one is left for the second pass to report.
    for (const std::string& entry : entries) {
        std::optional<int32_t> id = eng::ParseInt(eng::Trim(entry.substr(0, entry.find('@'))));
        const std::string prefab = id ? NpcColumn(*id, "prefab") : std::string();
        if (!prefab.empty()) loader->AddDown(prefab);
    }
    auto done = std::make_shared<bool>(false);
    loader->AddFinishEvent(std::function<void()>([done] { *done = true; }));
    while (!*done) co_await eng::NextFrame();
    for (const std::string& entry : entries) {
        std::vector<std::string> fields = eng::Split(entry, '@');
        std::optional<int32_t> id = fields.empty() ? std::nullopt : eng::ParseInt(eng::Trim(fields[0]));
        std::optional<eng::Vec3> p = fields.size() > 1 ? ReadPoint(fields[1]) : std::nullopt;
        std::optional<float> r = fields.size() > 2 ? eng::ParseFloat(eng::Trim(fields[2])) : std::nullopt;
        if (!id || !p || !r) {
            eng::Log::Error("layout tool: character entry \"" + entry + "\" is not id@x,y,z@rotation");
            continue;
        }
        AddNpcMarker(*id, *p, *r);
    }
}

// Builds a complete character marker from a row entry. The id becomes the object name, which
// NpcText prints again; the rotation is in degrees about the vertical axis. Without a model name
// the marker remains a sphere with shadow and caption.
void MainView::AddNpcMarker(int32_t id, eng::Vec3 p, float rotation) {
    eng::Ref<eng::GameObject> marker = eng::Templates::Instantiate(MarkerTemplate, All);
    if (!marker) return;
    marker->transform().SetPosition(p);
    marker->transform().SetRotation(eng::Quat::Identity());
    Colour(*marker, nColor);
    marker->SetName(std::to_string(id));
    marker->SetActive(true);
    SetShadow(*marker, id);
    SetName(*marker, NpcName(id));
    marker->transform().SetEulerAngles({0, rotation, 0});
    const std::string prefab = NpcColumn(id, "prefab");
    if (!prefab.empty()) PlaceModel(*marker, prefab);
}

void MainView::SetShadow(eng::GameObject& marker, int32_t id) {
    // An empty or unreadable radius counts as 0, which scales the shadow to nothing.
    const float radius = eng::ParseFloat(eng::Trim(NpcColumn(id, "radius"))).value_or(0.0f);
    if (eng::GameObject* shadow = marker.FindChild("Shadow"))
        shadow->transform().SetLocalScale(eng::Vec3::One() * (radius * GameData::SHADOW));
}

// Also called when a marker changes its character, so the caption object is added to NameList just
// the first time; later calls replace the text alone. LateUpdate uses that list to turn captions
// to the camera.
void MainView::SetName(eng::GameObject& marker, const std::string& text) {
    eng::GameObject* name = marker.FindChild("Name");
    if (!name) return;
    const bool known = std::any_of(NameList.begin(), NameList.end(), [name](const auto& n) { return n.Get() == name; });
    if (!known) {
        name->SetActive(true);
        NameList.push_back(name->Self());
    }
    if (auto* mesh = name->GetComponent<eng::TextMesh>()) mesh->text = text;
}

// Takes a model that has been downloaded already; if there is none, the marker stays as it is.
void MainView::PlaceModel(eng::GameObject& marker, const std::string& prefab) {
    DownloadManager* loader = DownloadManager::existing();
    eng::Ref<eng::GameObject> model = loader ? loader->GetDownloadedTransform(prefab) : eng::Ref<eng::GameObject>();
    if (!model) return;
    // Parented with a zero offset and zero turn, the model stands exactly on the marker and
    // follows its rotation.
    model->SetParent(marker.Self(), false);
    model->transform().SetLocalPosition({});
    model->transform().SetLocalEulerAngles({});
    // CreateNpc finds the old model by this name when it replaces a character.
    model->SetName("Npc");
    if (auto* a = model->GetComponentInChildren<eng::Animator>(false)) a->SetLayerWeight(1, 1.0f);
}

// ---- controls

void MainView::Back() {
    if (GameControl* gc = GameControl::instance()) gc->BackToLogin();
}

// Takes a share of a full turn, as the slider gives it: 0.25 becomes 90 degrees. The other two
// angles are set to 0.
void MainView::ChangeRotate(float v) {
    if (Choose) Choose->transform().SetLocalEulerAngles({0, 360 * v, 0});
}

void MainView::OnRotation() {
    if (npcRotation) ChangeRotate(npcRotation->value());
}

void MainView::OnNpcButton(eng::GameObject* button) { CreateNpc(button); }

// Keeps the position of the chosen marker and exchanges its identity. A way marker can be
// converted too: once its name is an id, it leaves WayList and appears in NpcText.
void MainView::CreateNpc(eng::GameObject* button) {
    if (!button) return;
    if (!Choose) {
        eng::Log::Info("layout tool: choose a marker before its character");
        return;
    }
    const std::optional<int32_t> id = eng::ParseInt(button->name());
    if (!id) return;
    Choose->SetName(button->name());
    SetShadow(*Choose, *id);
    auto label = eng::ComponentAt<eng::ui::Label>(button, "Text");
    SetName(*Choose, label ? label->text() : std::string());
    if (eng::GameObject* old = Choose->FindChild("Npc")) eng::Object::Destroy(old);
    const std::string prefab = NpcColumn(*id, "prefab");
    if (prefab.empty()) return;
    // The download may end after the user has picked another marker or left the scene. The
    // callback therefore holds references to this tool and to the marker chosen at the click, and
    // tests both before placing the model.
    eng::Ref<MainView> self(this);
    eng::Ref<eng::GameObject> marker = Choose;
    DownloadManager::instance()->AddDown(prefab, [self, marker, prefab](const std::any&) {
        if (!self || !marker) return;
        self->PlaceModel(*marker.Get(), prefab);
        if (self->npcRotation) self->ChangeRotate(self->npcRotation->value());
    });
}

// ---- each frame

void MainView::Update() {
    // The press is tracked before the ready test, so a button held down during loading does not
    // count as a click in the first ready frame.
    const bool mouseDown = eng::Input::GetMouseButton(0);
    const bool clicked = mouseDown && !mouseWasDown;
    mouseWasDown = mouseDown;
    if (!ready) return;

    // Movement is scaled by frame time: a frame of 0.02 seconds moves the camera 0.4 units.
    // Directions are turned by the camera's rotation, so W follows the view, downwards too, and
    // keys held together add up.
    const float step = eng::Time::deltaTime() * CameraSpeed;
    const eng::Quat turn = transform().rotation();
    if (eng::Input::GetKey(eng::KeyCode::W)) transform().SetPosition(transform().position() + turn * eng::Vec3{0, 0, 1} * step);
    if (eng::Input::GetKey(eng::KeyCode::S)) transform().SetPosition(transform().position() + turn * eng::Vec3{0, 0, -1} * step);
    if (eng::Input::GetKey(eng::KeyCode::A)) transform().SetPosition(transform().position() + turn * eng::Vec3{-1, 0, 0} * step);
    if (eng::Input::GetKey(eng::KeyCode::D)) transform().SetPosition(transform().position() + turn * eng::Vec3{1, 0, 0} * step);

    eng::Camera* cam = eng::Camera::main();
    // Holding C is a mode of its own: picking, Escape, X, F1 and F2 are handled in the other
    // branch and do nothing meanwhile.
    if (eng::Input::GetKey(eng::KeyCode::C)) {
        if (Prefab) Prefab->SetActive(true);
        eng::RaycastHit hit;
        // The inverted mask leaves out the marker layer, so the ray passes through the preview and
        // existing markers and lands on what lies behind them.
        if (cam && eng::Physics::Raycast(eng::ScreenPointToRay(*cam, eng::Input::mousePosition()), hit, PickLength,
                                         ~(1 << MarkerLayer)) && Agent) {
            Agent->SetDestination(hit.point);
            // A point without a complete path moves neither the preview nor adds a marker, though
            // the agent has been given it as its destination.
            if (Agent->pathStatus() == eng::NavPathStatus::PathComplete) {
                if (Prefab) Prefab->transform().SetPosition(hit.point);
                if (clicked) AddWay(hit.point);
            }
        }
    } else {
        if (Prefab) Prefab->SetActive(false);
        if (clicked && !PointerOverUi()) Pick();
        if (Choose) {
            // Escape drops the selection and gives the marker its normal colour back; X destroys
            // the marker. Both clear Choose and hide the character panel, which acts on Choose.
            if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) {
                Colour(*Choose, nColor);
                Choose = {};
                if (Npc) Npc->SetActive(false);
            } else if (eng::Input::GetKeyDown(eng::KeyCode::X)) {
                if (Npc) Npc->SetActive(false);
                eng::Object::Destroy(Choose);
                Choose = {};
            }
        }
        if (eng::Input::GetKeyDown(eng::KeyCode::F1))
            ToggleField(Ways, WayList());
        else if (eng::Input::GetKeyDown(eng::KeyCode::F2))
            ToggleField(Npcs, NpcText());
    }
    if (pos) pos->SetText(PositionLine());
}

// Tests the marker layer alone, so terrain and buildings in front of a marker do not block it. A
// miss leaves the selection unchanged.
void MainView::Pick() {
    eng::Camera* cam = eng::Camera::main();
    eng::RaycastHit hit;
    if (!cam || !eng::Physics::Raycast(eng::ScreenPointToRay(*cam, eng::Input::mousePosition()), hit, PickLength,
                                       1 << MarkerLayer))
        return;
    eng::GameObject* marker = hit.gameObject();
    if (!marker) return;
    // The old marker is reset before the new one is coloured; in this order, picking the same
    // marker twice leaves it highlighted.
    if (Choose) Colour(*Choose, nColor);
    Choose = marker->Self();
    // The reverse of ChangeRotate: a marker at 90 degrees sets the slider to 0.25. Choose is
    // assigned first because OnRotation turns whatever Choose holds.
    if (npcRotation) npcRotation->SetValue(marker->transform().localEulerAngles().y / 360.0f, false);
    Colour(*marker, fColor);
    if (Npc) Npc->SetActive(true);
}

// The text is written on opening, so the field shows a snapshot of the list. Later marker changes
// appear after closing and reopening, which also overwrites anything typed into the field.
void MainView::ToggleField(const eng::Ref<eng::ui::InputField>& field, const std::string& text) {
    if (!field) return;
    eng::GameObject* o = field->gameObject();
    const bool show = !o->activeSelf();
    o->SetActive(show);
    if (show) field->SetValue(text, false);
}

// Runs after Update has moved the camera, so captions face its position of this frame.
void MainView::LateUpdate() {
    eng::Camera* cam = eng::Camera::main();
    // Captions of destroyed markers are dropped first, because the loop below uses the entries
    // without testing them.
    std::erase_if(NameList, [](const eng::Ref<eng::GameObject>& n) { return !n; });
    if (!cam) return;
    const eng::Vec3 eye = cam->transform().position();
    for (const eng::Ref<eng::GameObject>& n : NameList) {
        const eng::Vec3 away = n->transform().position() - eye;
        // The direction runs from the eye through the caption. A caption within 0.0001 units of
        // the eye (squared, 1e-8) keeps its rotation, as it gives no usable direction.
        if (away.SqrLength() > 1e-8f) n->transform().SetRotation(eng::Quat::LookRotation(away));
    }
}

// ---- texts

std::string MainView::WayList() const {
    // Walks the children in order, so the points are printed in child order, parted by "|" with
    // none at the end. LoadWays reads the same form.
    std::string out;
    if (!All) return out;
    for (int i = 0; i < All->ChildCount(); ++i) {
        const eng::GameObject* c = All->GetChild(i);
        if (c->name() != WayName) continue;
        if (!out.empty()) out += "|";
        out += Xyz(c->transform().position());
    }
    return out;
}

std::string MainView::NpcText() const {
    std::string out;
    if (!All) return out;
    for (int i = 0; i < All->ChildCount(); ++i) {
        const eng::GameObject* c = All->GetChild(i);
        if (c->name() == WayName) continue;
        if (!out.empty()) out += "|";
        out += std::string(c->name()) + "@" + Xyz(c->transform().position()) + "@" +
               eng::FormatFloat(c->transform().eulerAngles().y, eng::FloatStyle::Fixed, 1);
    }
    return out;
}

// Adds the heading in whole degrees as a fourth number, such as "(1.0,0.0,2.5,90)"; without an
// agent the line is empty.
std::string MainView::PositionLine() const {
    if (!Agent) return {};
    const eng::Transform& t = Agent->transform();
    return "(" + Xyz(t.position()) + "," + eng::FormatFloat(t.eulerAngles().y, eng::FloatStyle::Fixed, 0) + ")";
}

} // namespace Devozaz
