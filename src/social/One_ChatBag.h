#pragma once
// One_ChatBag: one hero or item of the share bag. Its click prepares the share link and puts the
// placeholder into the input line of the chat window.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/data/Fwd.h"

namespace Devozaz {

class One_Head;
class One_Item;
class One_Star;

class One_ChatBag : public eng::Component {
public:
    eng::Ref<One_Item> oneItem;
    eng::Ref<One_Head> oneHead;
    eng::Ref<One_Star> oneStar;
    std::shared_ptr<HeroData> data;
    std::shared_ptr<ItemData> item;

    void Init(std::shared_ptr<HeroData> hero);
    void Init(std::shared_ptr<ItemData> piece);
    void OnClick();
    void OnMessage(std::string_view name, const std::any& arg) override;
};

} // namespace Devozaz
