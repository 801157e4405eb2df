#pragma once
// EquipItem: a list cell of one equipment piece (name with its strengthen level, score, icon and
// frame, base and washed attributes) whose button hands the piece in for the current guild task.
#include <any>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/GridItem.h"

namespace Devozaz {

class ItemData;

class EquipItem : public GridItem {
public:
    eng::Ref<eng::ui::Label> fightNum, nameLabel, baseAttrLabel, upAttrLabel;
    eng::Ref<eng::ui::Sprite> icon, quailty;
    eng::Ref<eng::GameObject> Base, Add;
    std::shared_ptr<ItemData> item;

    void Fill(const std::any& obj) override;
    void OnUpdateHandle();

protected:
    void Awake() override;
};

} // namespace Devozaz
