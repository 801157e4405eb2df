/*
 * Drives one player's figure through the city. Start finds the player by the object's name and
 * requests the model; MakeModel attaches it, shares it with the player's ShowData, raises the name
 * plate and starts the walk timer. From then on ChangePosition picks a target and schedules itself
 * again, while Update turns the remaining distance into animation speed. Disabling cancels the
 * timer and enabling starts a new one.
 */
#include "src/main/city/PlayerAI.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Navigation.h"
#include "engine/util/Text.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/InstanceManager.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/data/ShowData.h"
#include "src/main/city/MainCity.h"
#include "src/main/city/PlayerManager.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

// The placed characters of the city (the root also keeps hidden spare placeholders).
std::vector<eng::GameObject*> CityCharacters() {
    std::vector<eng::GameObject*> out;
    // Walks are picked from this list afresh each time, so a character that is shown or hidden
    // later is taken into account at the next walk.
    if (eng::GameObject* root = Main::Npc.Get())
        for (int i = 0; i < root->ChildCount(); ++i)
            if (eng::GameObject* c = root->GetChild(i); c->activeSelf()) out.push_back(c);
    return out;
}

std::string TitleIcon(int32_t title) {
    if (title == 0) return {};
    auto icon = XmlManager::GetValue(XmlType::titleTemplate, title, "icon", true);
    return icon ? std::string(*icon) : std::string();
}

} // namespace

void PlayerAI::OnEnable() {
    // Start fills info, so an enable before it does nothing here and the first walk is left to
    // MakeModel. Later enables restart the timer that OnDisable cancelled.
    if (!info) return;
    Schedule(eng::Random::Range(0.0f, 4.0f));
    if (ani) {
        if (ani->layerCount() > 1) ani->SetLayerWeight(1, 1.0f);
        ani->SetFloat("speed", 0);
    }
}

void PlayerAI::OnDisable() { CancelInvoke(); }

void PlayerAI::Start() {
    // PlayerManager::BuildPlayers writes the player's id into the object's name; any other name
    // ends in the error below, with no model and no walks.
    const std::optional<int32_t> id = eng::ParseInt(gameObject()->name());
    info = id ? PlayerManager::GetPlayerInfo(*id) : nullptr;
    agent = eng::Ref<eng::NavAgent>(GetComponent<eng::NavAgent>());
    if (!info) {
        eng::Log::Error("walker " + std::string(gameObject()->name()) + " has no listed player");
        return;
    }
    const std::string name = info->prefab;
    eng::Ref<PlayerAI> self(this);
    DownloadManager::instance()->AddDown(name, [self, name](const std::any&) {
        if (!self) {
            eng::Log::Error("the walker of " + name + " was gone before its model came");
            return;
        }
        self->MakeModel(name);
    });
    if (agent) agent->SetEnabled(true);
}

void PlayerAI::MakeModel(const std::string& name) {
    InstanceManager* pool = InstanceManager::instance();
    eng::Ref<eng::GameObject> copy =
        pool->Create(name, transform().position(), transform().eulerAngles());
    // Without a model the walker stays where it was placed: no plate, no walks.
    if (!copy) return;
    copy->SetParent(gameObject()->Self(), true);
    mod = copy;
    // The entry receives the new model before Avatar is called on it.
    info->mod = copy;
    info->Avatar();
    eng::Animator* a = copy->GetComponent<eng::Animator>();
    if (!a) a = copy->GetComponentInChildren<eng::Animator>(false);
    ani = eng::Ref<eng::Animator>(a);
    info->ani = ani;
    if (a && a->layerCount() > 1) a->SetLayerWeight(1, 1.0f);

    if (eng::GameObject* plate = gameObject()->FindChild("Name")) {
        // The plate moves to the model's "life" child; a model without one leaves it where the
        // template has it.
        if (eng::GameObject* life = DevozazToolsUi::GetChild(copy.Get(), "life"))
            plate->transform().SetPosition(life->transform().position());
        plate->SetActive(true);
        if (UIManager* ui = UIManager::instance())
            ui->DoEvent(UIManager::MessageInfo::ShowName,
                        {plate->Self(), info->name, int32_t{2}, TitleIcon(info->title)});
    }
    // A missing or unreadable row leaves the agent at the speed it already has.
    if (agent)
        if (auto speed = XmlManager::GetValue(XmlType::constantTemplate, PlayerManager::SpeedRow, "value", true))
            if (auto v = eng::ParseFloat(eng::Trim(*speed))) agent->speed = *v;
    if (a) a->SetFloat("speed", 0);
    Schedule(eng::Random::Range(4.0f, 16.0f));
}

void PlayerAI::Schedule(float delay) {
    Invoke("ChangePosition", [this] { ChangePosition(); }, delay);
}

void PlayerAI::Update() {
    if (!mod || !ani || !agent) return;
    ani->SetFloat("speed", (agent->remainingDistance() - agent->stoppingDistance) * SpeedFactor);
}

void PlayerAI::ChangePosition() {
    PlayerManager* manager = PlayerManager::instance();
    const std::vector<eng::GameObject*> characters = CityCharacters();
    const bool ways = !PlayerManager::wayPoint().empty();
    // With no way points the walkers only visit characters; with neither they stay put.
    const bool toCharacter = !characters.empty() && (eng::Random::Value() < FINDNPC || !ways);
    if (agent && toCharacter) {
        // The integer Range leaves out its upper bound, so the size itself is not drawn and the
        // index stays valid; toCharacter has already ruled out an empty list.
        eng::GameObject* npc = characters[static_cast<size_t>(eng::Random::Range(0, static_cast<int32_t>(characters.size())))];
        const eng::GameObject* shadow = npc->FindChild("Shadow");
        // CreateNpc scales the shadow with the character's radius, so walkers halt further from
        // wide characters. Without a shadow the distance is 0 + 1 = 1.
        agent->stoppingDistance = (shadow ? shadow->transform().localScale().x : 0.0f) / GameData::SHADOW + 1.0f;
        agent->SetDestination(npc->transform().position());
    } else if (agent && ways && manager) {
        agent->stoppingDistance = 0;
        agent->SetDestination(manager->GetRandowWay());
    }
    // Runs even when no target was found, so the walker tries again later instead of stopping for
    // good.
    Schedule(eng::Random::Range(20.0f, WAITTIME));
}

} // namespace Devozaz
