#pragma once
// InstanceManager: the object pool. Copies of models, effects and markers are requested by
// template name; a copy handed back is hidden and parked under the holder "InstancePool" instead
// of destroyed, and the next request of the same name takes it again. A copy counts as free when
// its own active flag is off, wherever it is parented. Every scene load forgets the pool (copies
// stay where they are, untracked) and drops pending timed returns.
//
// Copies are made by the template builder of the key's name (eng::Templates); a named template
// is available when the bundle loader holds its model, or when its builder is registered.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/ManagerBase.h"

namespace eng::ui {
class WrapContent;
}

namespace Devozaz {

class InstanceManager : public ManagerBase<InstanceManager> {
public:
    using Node = eng::Ref<eng::GameObject>;

    std::map<std::string, std::vector<Node>> usePool;
    Node Pool;

    void Init() override {}

    Node Create(const std::string& name);
    Node Create(const std::string& name, eng::Vec3 position, eng::Vec3 rotation);
    Node Create(const Node& templateObject);
    Node Create(const Node& templateObject, eng::Vec3 position, eng::Vec3 rotation);
    Node CreateLimit(const std::string& name, eng::Vec3 position, eng::Vec3 rotation, float time);
    void PreCreate(const std::string& name, int count);
    void DeCreate(const Node& copy, float time);
    void RemovePool(const std::string& name);
    void Clear();
    std::vector<Node> GetAllEnable() const;

    // Window lists: the parent holds at least limitCount cells and shows only the first ones.
    void ShowChild(const Node& templateObject, const Node& parent, int limitCount);
    void HideChild(const Node& parent, int limitCount);
    // Shows the model's parts that match the three equipped item template ids.
    void Avatar(const Node& model, int32_t weaponID, int32_t bodyID, int32_t wingID);
    void AvatarShow(const Node& model, const std::string& weaponName, const std::string& clothName,
                    const std::string& wingName);

    // ---- recycling lists of the widget toolkit
    // The parent holds as many cells as the list needs to cover its view, at most limitCount
    // (copies of the template at zero position and unit scale, named by index; surplus cells are
    // destroyed from the front), and the list re-collects them from its start.
    void ShowWrapContentChild(const Node& templateObject, const Node& parent, int limitCount,
                              eng::ui::WrapContent* list);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Node CreateOne(const std::string& name, eng::Vec3 position, eng::Vec3 rotation, const Node* templateObject);
    bool SourceAvailable(const std::string& name, const Node* templateObject) const;
    Node MakeCopy(const std::string& name, const Node* templateObject) const;
    void OnSceneLoaded();
    eng::Routine ReturnLater(Node copy, float time);
    int listener_ = -1;
};

} // namespace Devozaz
