#pragma once
// The arena's record window: a row per recent battle (won or lost, the rank change, the other
// player), each shared to the world chat as a link or replayed from the server's record.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/arena/PvpArenaData.h"

namespace Devozaz {

class PeopleItem;

class PvpWarRecordItem : public eng::Component {
public:
    eng::Ref<eng::ui::Sprite> succeed, arrow, icon;
    eng::Ref<eng::ui::Label> arrowLabel, nameLabel, timeLabel, fightLabel;
    eng::Ref<PeopleItem> Head;
    std::shared_ptr<PvpWarRecordItemVO> data;

    void setValue(const std::shared_ptr<PvpWarRecordItemVO>& _data);
    void onFengXiangHandle();
    void ButtonPvPShareWorld_CallBack(bool value, const std::string& inputStr);
    void onHuiFangHandle();

};

class PvpWarRecordWindow : public eng::Component {
public:
    eng::Ref<eng::ui::ScrollView> scrollView;
    eng::Ref<eng::GameObject> grid, p_ui;
    eng::Ref<PvpWarRecordItem> item;

    void openAndSet(const std::vector<std::shared_ptr<PvpWarRecordItemVO>>& list);
    void onCloseHandle();

};

} // namespace Devozaz
