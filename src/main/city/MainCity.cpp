/*
 * Builds the main city and its characters from table data. RegisterMainCity stores the builders of
 * two scenes; the one for "Main" gives the controller its placeholder root before waking it. Awake
 * sets the game state and publishes that root through a static reference, then Start fills the
 * placeholders, opens the function windows and reports the entry. CreateNpc pairs list entries
 * with placeholders by index, and CreateNpcMod puts a model with an idle loop under the ordinary
 * characters.
 */
#include "src/main/city/MainCity.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/util/Text.h"
#include "src/main/city/CityScene.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/arena/BossPanel.h"
#include "src/config/XmlManager.h"
#include "src/data/UserDataManager.h"
#include "src/main/FunctionPanel.h"
#include "src/main/city/GameUIName.h"
#include "src/main/city/NpcAI.h"
#include "src/main/layouttool/MainView.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

constexpr float Shadow = 2.5f;

float Number(std::string_view text, float fallback) {
    std::optional<float> v = eng::ParseFloat(eng::Trim(text));
    return v ? *v : fallback;
}

} // namespace

void Main::Awake() {
    // PlayerManager::StartCrowd waits frame by frame for this value and BuildPlayers returns
    // without it, so the crowd stays away while the state is anything else.
    GameData::gameState = GameState::Main;
    if (UIManager* ui = UIManager::instance()) ui->RefreshUI(GameState::Main);
    // Must be set before Start: CreateNpc reads this static reference and not npcRoot, and with an
    // empty one it places no one.
    Npc = npcRoot;
    if (GameControl* gc = GameControl::instance()) gc->SetPlayer();
}

void Main::Start() {
    eng::Analytics::Event("entryGame");
    CreateNpc();
    FunctionPanel::ShowHideFunction();
    // A function opened outside the city (a quest claimed during a new role's opening battle) is
    // announced once the city is up.
    FunctionPanel::ButtonOpen();
    SendPackage::SendMsg(EntryText);
}

void Main::CreateNpc() {
    eng::GameObject* root = Npc.Get();
    std::optional<std::string_view> value = XmlManager::GetValue(XmlType::constantTemplate, 38, "value", true);
    if (root && value && !value->empty()) {
        std::vector<std::string> entries = eng::Split(*value, '|', true);
        for (size_t i = 0; i < entries.size(); ++i) {
            // With 48 placeholders and 50 entries the loop stops at i = 48: the first 48
            // characters keep their places and the last two are left out.
            if (static_cast<int>(i) >= root->ChildCount()) {
                eng::Log::Error("the city lists " + std::to_string(entries.size()) + " characters for " +
                                std::to_string(root->ChildCount()) + " placeholders");
                break;
            }
            eng::GameObject* p = root->GetChild(static_cast<int>(i));
            std::vector<std::string> fields = eng::Split(entries[i], '@');
            std::optional<int32_t> parsedId = fields.empty() ? std::nullopt : eng::ParseInt(eng::Trim(fields[0]));
            if (!parsedId || fields.size() < 3) {
                eng::Log::Error("city character entry \"" + entries[i] + "\" is not id@x,y,z@rotation");
                continue;
            }
            const int32_t id = *parsedId;
            std::vector<std::string> xyz = eng::Split(fields[1], ',');
            eng::Vec3 at{xyz.size() > 0 ? Number(xyz[0], 0) : 0, xyz.size() > 1 ? Number(xyz[1], 0) : 0,
                         xyz.size() > 2 ? Number(xyz[2], 0) : 0};
            const float rotY = Number(fields[2], 0);
            std::optional<Row> row = XmlManager::GetRow(XmlType::NPCTemplate, id, true);
            // The range is half open: NPC_BOSS itself is no gate, which lets it reach its own
            // branch below.
            const bool gate = id >= GameData::NPC_GATE && id < GameData::NPC_BOSS;

            p->transform().SetPosition(at + eng::Vec3{0, 0.05f, 0});
            p->SetActive(true);
            p->transform().SetLocalEulerAngles(eng::Vec3{0, rotY, 0});
            // A radius of 0.4 gives a shadow scale of 0.4 * 2.5 = 1; without a row both are 0.
            // PlayerAI derives its stopping distance from that scale, so a change here also moves
            // where walkers halt.
            const float radius = row ? Number(row->Get("radius").value_or("0"), 0) : 0.0f;
            auto* capsule = p->GetComponent<eng::CapsuleCollider>();
            if (capsule) capsule->radius = radius;
            eng::GameObject* shadow = p->FindChild("Shadow");
            if (shadow) shadow->transform().SetLocalScale(eng::Vec3::One() * (radius * Shadow));
            // Named before the boss branch leaves the loop, so the hidden boss carries its id as
            // well.
            p->SetName(std::to_string(id));
            if (shadow) shadow->SetActive(!gate);
            if (capsule) capsule->isTrigger = gate;
            const float h = fields.size() > 3 ? Number(fields[3], NameHeight) : NameHeight;
            eng::Ref<eng::GameObject> anchor = eng::GameObject::Create("name", p->Self());
            anchor->transform().SetLocalPosition(eng::Vec3{0, h, 0});

            if (gate) {
                p->SetLayer(2);
            } else if (id == GameData::NPC_BOSS) {
                // The boss gets no model or plate here, and walkers pass it over while it is
                // hidden, since PlayerAI collects active children only.
                p->SetActive(false);
                continue;
            } else {
                if (capsule) {
                    capsule->height = h;
                    // Half the height puts the capsule's foot at the placeholder's origin: h = 2.4
                    // centres it at 1.2.
                    capsule->center = eng::Vec3{0, h / 2, 0};
                }
                CreateNpcMod(p, row ? std::string(row->Get("prefab").value_or("")) : std::string());
            }

            std::string text;
            const std::vector<Celebrith>& celebrities = UserDataManager::Instance().mCelebrithDataManager->mCelebrithList;
            // The statue bears the first celebrity's name and server. With no celebrity it takes
            // the name of its own row, like the other characters.
            if (id == GameData::NPC_DIAOXIANG && !celebrities.empty())
                text = DevozazTools::GetLanguage(-41580, {celebrities.front().name, std::to_string(celebrities.front().serverId)});
            else
                text = DevozazTools::GetLanguage(row ? eng::ParseInt(row->Get("name_i18n").value_or("0")).value_or(0) : 0);
            const std::string icon = row ? std::string(row->Get("icon").value_or("")) : std::string();
            // std::any gives a value back only under its exact type, hence the explicit int32_t:
            // the order and types of these four must match what ShowName reads.
            if (UIManager* ui = UIManager::instance())
                ui->DoEvent(UIManager::MessageInfo::ShowName,
                            {std::any(anchor), std::any(text), std::any(int32_t{1}), std::any(icon)});
        }
    }
    BossPanel::BossCheckInit();
}

void Main::CreateNpcMod(eng::GameObject* tf, const std::string& modelName) {
    // A character without a usable model still keeps its place, collider and name plate.
    if (!tf || modelName.empty() || !eng::Templates::Has(modelName)) return;
    eng::Ref<eng::GameObject> model = eng::Templates::Instantiate(modelName, tf->Self());
    if (!model) return;
    auto* ai = tf->GetComponent<NpcAI>();
    if (!ai) ai = tf->AddComponent<NpcAI>();
    ai->Init(model.Get());
    model->transform().SetLocalPosition(eng::Vec3{});
    model->transform().SetLocalEulerAngles(eng::Vec3{});
    // The second layer (when the model has one) plays at full weight.
    if (auto* animator = model->GetComponentInChildren<eng::Animator>(false)) animator->SetLayerWeight(1, 1.0f);
}

void RegisterMainCity() {
    CityScene::RegisterTapMarker();
    CityScene::RegisterCrowdTemplates();
    GameUIName::RegisterTemplates();
    RegisterMainViewScene();
    eng::Scenes::Register(std::string(GameData::MAP_MAINCITY), [](eng::Scene&) {
        eng::Ref<eng::GameObject> city = eng::GameObject::Create(std::string(GameData::MAP_MAINCITY));
        CityScene::BuildCrowd();
        CityScene::BuildCityMap(city);
        // The hall-of-fame leader's statue; the main screen puts the model under its parent.
        eng::Ref<eng::GameObject> statue = eng::GameObject::Create("DiaoXiang", city);
        eng::GameObject::Create("AvataParent", eng::GameObject::Create("Root", statue));
    });
    eng::Scenes::Register(Main::SceneName, [](eng::Scene&) {
        eng::Ref<eng::GameObject> o = eng::GameObject::Create("Main");
        eng::Ref<eng::GameObject> root = CityScene::BuildNpcRoot(o, Main::Placeholders);
        // Fields before waking.
        o->SetActive(false);
        auto* main = o->AddComponent<Main>();
        // Awake copies this field into Npc as soon as the object turns active; assigned later, Npc
        // would stay empty and the city would have no characters.
        main->npcRoot = root;
        o->SetActive(true);
    });
}

} // namespace Devozaz
