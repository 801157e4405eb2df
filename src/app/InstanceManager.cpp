/*
 * Keeps pools of reusable objects by name, fills child lists from templates and shows the matching
 * equipment parts on a model. usePool maps a name to the copies made for it, and a copy's active
 * flag is the only sign that it is in use: Create takes the first hidden copy or builds a new one,
 * and DeCreate hides it again without touching the list. Pool is the parent under which copies
 * rest. A scene load empties the lists and supplies Pool when it is missing.
 */
#include "src/app/InstanceManager.h"

#include <algorithm>

#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/WrapContent.h"
#include "src/config/XmlManager.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// Walks the whole tree, below hidden nodes too. A node whose name contains weapon, body or wing,
// tested in that order, is active only if the name equals the wanted one exactly; other nodes keep
// their state.
void ShowParts(eng::GameObject* o, const std::string& weapon, const std::string& cloth, const std::string& wing) {
    for (int i = 0; i < o->ChildCount(); ++i) {
        eng::GameObject* c = o->GetChild(i);
        const std::string& n = c->name();
        if (n.find("weapon") != std::string::npos) c->SetActive(n == weapon);
        else if (n.find("body") != std::string::npos) c->SetActive(n == cloth);
        else if (n.find("wing") != std::string::npos) c->SetActive(n == wing);
        ShowParts(c, weapon, cloth, wing);
    }
}

} // namespace

void InstanceManager::Awake() {
    eng::Ref<InstanceManager> self(this);
    // The event is shared and can outlive this object, so the listener checks a Ref instead of
    // using this directly; OnDestroy takes it out by the stored id.
    listener_ = eng::SceneManager::sceneLoaded.AddListener([self](const eng::Scene&, eng::LoadMode) {
        if (InstanceManager* m = self.Get()) m->OnSceneLoaded();
    });
}

void InstanceManager::OnDestroy() {
    if (listener_ >= 0) eng::SceneManager::sceneLoaded.RemoveListener(listener_);
}

void InstanceManager::OnSceneLoaded() {
    // Timed returns still waiting are cancelled, as they refer to copies from the lists dropped
    // next.
    StopAllRoutines();
    usePool.clear();
    if (!Pool) Pool = eng::GameObject::Create("InstancePool");
}

bool InstanceManager::SourceAvailable(const std::string& name, const Node* templateObject) const {
    // A template object is judged by its name: a builder must be registered under it, because
    // MakeCopy builds from the name and not from the object's present state.
    if (templateObject) return static_cast<bool>(*templateObject) && eng::Templates::Has((*templateObject)->name());
    // A model the loader holds counts one more user (DownloadManager.GetDownloadedTransform);
    // templates are built in code, so a registered builder serves too.
    if (DownloadManager* loader = DownloadManager::existing())
        if (loader->GetDownloadedTransform(name) || loader->HasDownloadedTemplate(name)) return true;
    return eng::Templates::Has(name);
}

InstanceManager::Node InstanceManager::MakeCopy(const std::string& name, const Node* templateObject) const {
    return eng::Templates::Instantiate(templateObject ? (*templateObject)->name() : name);
}

InstanceManager::Node InstanceManager::CreateOne(const std::string& name, eng::Vec3 position, eng::Vec3 rotation,
                                                 const Node* templateObject) {
    auto& list = usePool[name]; // registered even when nothing can be made
    for (size_t i = 0; i < list.size();) {
        // Copies destroyed elsewhere are dropped here; i stays put because the next entry moves
        // into the gap.
        if (!list[i]) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!list[i]->activeSelf()) {
            Node reused = list[i];
            reused->SetActive(true); // before moving: what wakes up sees the old position
            reused->transform().SetPosition(position);
            reused->transform().SetEulerAngles(rotation);
            return reused;
        }
        ++i;
    }
    if (!SourceAvailable(name, templateObject)) return {};
    Node copy = MakeCopy(name, templateObject);
    if (!copy) return {};
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(eng::Quat::Identity());
    copy->SetActive(true);
    copy->transform().SetEulerAngles(rotation);
    // The number is the list size before the push: in an empty pool the first copy of fx becomes
    // fx_0, the next fx_1.
    copy->SetName(name + "_" + std::to_string(usePool[name].size()));
    usePool[name].push_back(copy);
    if (Pool) copy->SetParent(Pool, true);
    return copy;
}

InstanceManager::Node InstanceManager::Create(const std::string& name) { return CreateOne(name, {}, {}, nullptr); }
InstanceManager::Node InstanceManager::Create(const std::string& name, eng::Vec3 position, eng::Vec3 rotation) {
    return CreateOne(name, position, rotation, nullptr);
}
InstanceManager::Node InstanceManager::Create(const Node& templateObject) {
    if (!templateObject) return {};
    // The template's name is the pool key, so creating by that name and creating by the object
    // share one list.
    return CreateOne(templateObject->name(), {}, {}, &templateObject);
}
InstanceManager::Node InstanceManager::Create(const Node& templateObject, eng::Vec3 position, eng::Vec3 rotation) {
    if (!templateObject) return {};
    return CreateOne(templateObject->name(), position, rotation, &templateObject);
}

InstanceManager::Node InstanceManager::CreateLimit(const std::string& name, eng::Vec3 position, eng::Vec3 rotation,
                                                   float time) {
    Node copy = CreateOne(name, position, rotation, nullptr);
    if (copy) DeCreate(copy, time);
    return copy;
}

// Brings the pool up to count copies, those in use included: with 3 present and a count of 5, two
// are made, numbered 3 and 4.
void InstanceManager::PreCreate(const std::string& name, int count) {
    auto make = [&](size_t index) -> Node {
        if (!SourceAvailable(name, nullptr)) return {};
        Node copy = MakeCopy(name, nullptr);
        if (!copy) return {};
        if (Pool) copy->SetParent(Pool, true);
        copy->SetName(name + "_" + std::to_string(index));
        copy->SetActive(false);
        return copy;
    };
    if (auto it = usePool.find(name); it != usePool.end()) {
        while (static_cast<int>(it->second.size()) < count) {
            Node copy = make(it->second.size());
            if (!copy) return;
            it->second.push_back(copy);
        }
        return;
    }
    std::vector<Node> list;
    for (int i = 0; i < count; ++i) {
        Node copy = make(static_cast<size_t>(i));
        if (!copy) return; // copies made so far stay hidden under the holder, untracked
        list.push_back(copy);
    }
    usePool[name] = std::move(list);
}

void InstanceManager::DeCreate(const Node& copy, float time) {
    if (!copy) return;
    // Time 0 hides the copy within this call; another value waits in a routine, which a scene load
    // cancels.
    if (time == 0.0f) {
        copy->SetActive(false);
        copy->SetParent(Pool, true);
        return;
    }
    StartRoutine(ReturnLater(copy, time));
}

// The copy is taken by value because the routine outlives the caller's reference.
eng::Routine InstanceManager::ReturnLater(Node copy, float time) {
    co_await eng::WaitSeconds(time);
    // The object can be destroyed during the wait, for instance by RemovePool.
    if (!copy) co_return;
    copy->SetActive(false);
    copy->SetParent(Pool, true);
}

void InstanceManager::RemovePool(const std::string& name) {
    auto it = usePool.find(name);
    if (it == usePool.end()) return;
    for (const Node& n : it->second)
        if (n) eng::Object::DestroyImmediate(n.Get());
    it->second.clear();
    usePool.erase(it);
}

// Forgets all pools but destroys only what sits under Pool; a copy moved to another parent lives
// on untracked.
void InstanceManager::Clear() {
    usePool.clear();
    if (!Pool) return;
    for (int i = 0; i < Pool->ChildCount(); ++i) eng::Object::Destroy(Pool->GetChild(i));
}

std::vector<InstanceManager::Node> InstanceManager::GetAllEnable() const {
    std::vector<Node> out;
    for (const auto& [name, list] : usePool)
        for (const Node& n : list)
            if (n && n->activeSelf()) out.push_back(n);
    return out;
}

// Children are added up to limitCount, and surplus ones are hidden, not removed. With 2 children
// and a limit of 4, two cells are added, hidden until the second loop activates the first four.
void InstanceManager::ShowChild(const Node& templateObject, const Node& parent, int limitCount) {
    if (!templateObject || !parent) return;
    for (int missing = limitCount - parent->ChildCount(); missing > 0; --missing) {
        Node cell = eng::Templates::Instantiate(templateObject->name(), parent);
        if (!cell) break;
        cell->transform().SetLocalPosition({});
        cell->transform().SetLocalScale(eng::Vec3::One());
        cell->SetName(std::to_string(parent->ChildCount() - 1));
        cell->SetActive(false);
    }
    for (int i = 0; i < parent->ChildCount(); ++i) {
        eng::GameObject* c = parent->GetChild(i);
        c->transform().SetLocalPosition({});
        c->SetActive(i < limitCount);
    }
}

void InstanceManager::HideChild(const Node& parent, int limitCount) {
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) parent->GetChild(i)->SetActive(i < limitCount);
}

// Each id is searched in the comma-separated equipments of the sets. If set 5 lists "12,34" and
// weaponID is 34, the part shown is weapon5; an id found in no set gives the bare weapon. When
// several sets list the same id, the last row read wins.
void InstanceManager::Avatar(const Node& model, int32_t weaponID, int32_t bodyID, int32_t wingID) {
    int32_t weaponSet = 0, bodySet = 0, wingSet = 0;
    const std::string w = std::to_string(weaponID), b = std::to_string(bodyID), g = std::to_string(wingID);
    if (const Table* table = XmlManager::GetTable(XmlType::equipmentSetTemplate)) {
        for (const auto& [id, row] : *table) {
            std::string_view cell = row.Get("equipments").value_or(std::string_view());
            size_t start = 0;
            // For "12,34" start goes 0, 3, 6 and the loop ends. An empty text yields one empty
            // item, which equals no number.
            while (start <= cell.size()) {
                size_t end = cell.find(',', start);
                if (end == std::string_view::npos) end = cell.size();
                std::string_view item = cell.substr(start, end - start);
                if (item == w) weaponSet = id;
                if (item == b) bodySet = id;
                if (item == g) wingSet = id;
                start = end + 1;
            }
        }
    }
    auto part = [](const char* base, int32_t set) { return set != 0 ? base + std::to_string(set) : std::string(base); };
    AvatarShow(model, part("weapon", weaponSet), part("body", bodySet), part("wing", wingSet));
}

void InstanceManager::AvatarShow(const Node& model, const std::string& weaponName, const std::string& clothName,
                                 const std::string& wingName) {
    if (!model) return;
    ShowParts(model.Get(), weaponName, clothName, wingName);
}

// ---- recycling lists of the widget toolkit

void InstanceManager::ShowWrapContentChild(const Node& templateObject, const Node& parent, int limitCount,
                                           eng::ui::WrapContent* list) {
    // Unlike in ShowChild, surplus children are destroyed, starting from the front: 5 children
    // with a count of 3 lose the first two. A given list caps the count at its own item count.
    if (!templateObject || !parent) return;
    int count = list ? std::min(limitCount, list->GetItemCount()) : limitCount;
    if (parent->ChildCount() < count) {
        for (int i = 0; i < count; ++i) {
            Node cell;
            if (i < parent->ChildCount()) {
                cell = parent->GetChild(i)->Self();
            } else {
                cell = eng::Templates::Instantiate(templateObject->name(), parent);
                if (!cell) break;
                cell->transform().SetLocalPosition({});
                cell->transform().SetLocalScale(eng::Vec3::One());
                cell->SetName(std::to_string(parent->ChildCount() - 1));
            }
            cell->SetActive(true);
        }
    } else {
        if (count == 1 && parent->ChildCount() == 1) parent->GetChild(0)->SetActive(true);
        while (parent->ChildCount() > std::max(count, 0)) eng::Object::DestroyImmediate(parent->GetChild(0));
    }
    // Done last, once the set of cells is final.
    if (list) list->ResetScroll();
}

} // namespace Devozaz
