#pragma once
// One_Chat: one line of the chat window (and of the private chat): a player's text or voice line
// with the head, or a system announcement. A voice line's listen button plays the voice from the
// store's cache, or fetches it first (15003, its own reply 25002).
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/data/FeatureRecords.h"

namespace Devozaz {

class One_Head;

class One_Chat : public eng::Component {
public:
    static constexpr int16_t CM_YY_GET = 15003;
    static constexpr int16_t SM_YY_GET = 25002;

    eng::Ref<One_Head> oneHead;
    eng::Ref<eng::ui::Label> channelLabel;
    eng::Ref<eng::GameObject> rootSay;
    eng::Ref<eng::ui::Label> sayLabel;
    eng::Ref<eng::GameObject> rootYY;
    eng::Ref<eng::ui::Label> yyTime;
    eng::Ref<eng::ui::Sprite> redSprite;
    eng::Ref<eng::GameObject> rootNormal, rootSystem;
    eng::Ref<eng::ui::Label> systemChannel, systemLabel;
    std::shared_ptr<ChatData> chatData;

    void Init(std::shared_ptr<ChatData> data);
    void Refresh();
    void ButtonListen();
    void ButtonHead();
    void Net25002_CallBack(const eng::Objs& objs);
};

} // namespace Devozaz
