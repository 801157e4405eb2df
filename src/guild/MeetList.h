#pragma once
// The guild list page (MeetList) with its rows (MeetListItem), and the founding dialog
// (CreateMeet): the sub-panels of the guild window that a player without a guild sees.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/guild/GameUIGrp_Meet.h"

namespace Devozaz {

class One_Head;
class One_Star;
struct MeetItemData;

// One guild of the list.
class MeetListItem : public eng::Component {
public:
    eng::Ref<eng::ui::Label> NameLabel, LevelLabel, PeopleLabel;
    eng::Ref<eng::GameObject> gonghui_shengqing; // the applied mark
    eng::Ref<eng::GameObject> select;
    std::shared_ptr<MeetItemData> data;

    void SetValue(std::shared_ptr<MeetItemData> value);
    // Highlights the rows of this guild and shows its details.
    void onClickHandle();
    void ClickItem() { onClickHandle(); }
    void onAddClick();
    void IsSelect(bool on);
    void SetApply(bool on);
};

class MeetList : public eng::Component {
public:
    static constexpr const char* RowTemplate = "MeetListItem";

    eng::Ref<eng::ui::Label> moneyLabel;
    eng::Ref<eng::ui::ScrollBar> scrollBar;
    eng::Ref<One_Star> Star;
    eng::Ref<One_Head> Head;
    eng::Ref<eng::ui::Label> NameLabel, LevelLabel, DescLabel;
    eng::Ref<eng::ui::InputField> Input;
    eng::Ref<eng::ui::ScrollView> scrollView;
    eng::Ref<eng::GameObject> grid;
    eng::Ref<eng::GameObject> find, create, Apply, XBtn;
    eng::Ref<eng::GameObject> meetItem; // the row template, kept hidden

    void Open();
    // Hides the page and destroys every row.
    void Close();
    // The close button.
    void close();
    void UpdateData(std::shared_ptr<MeetItemData> data);
    // Refills the rows of guilds already shown, adds the others after them.
    void AddToList(const GameUIGrp_Meet::GuildMap& list);
    // The rows become the list's guilds.
    void UpdateAllList(const GameUIGrp_Meet::GuildMap& list);
    void SelectDefault();
    void UpdateMeetItem(const MeetItemData& itemData);
    void SetApplyEnabled(bool on);
    void ShowMoney(const eng::Objs& objs = {});

    void OnFind();
    void OnCreate();
    void OnXBtn();
    void ApplyMeet();
    void OnDragFinished();
    // The search's answer: the guilds found, none shows the tip.
    void OnSearch(const eng::Objs& objs);

    static void Build(eng::ui::Node& page, GameUIGrp_Meet* window);

    // The rows shown, the hidden template left out.
    std::vector<MeetListItem*> Rows() const;

private:
    MeetListItem* AddRow(std::shared_ptr<MeetItemData> data);
    void ClearDetail();
    void Reposition(bool reset);
};

class CreateMeet : public eng::Component {
public:
    eng::Ref<eng::ui::Label> money;
    eng::Ref<eng::ui::InputField> input;
    eng::Ref<eng::GameObject> OK, Canel, p_ui;
    int32_t curMoney = 0;

    void Show(int32_t moneyValue);
    void onEditCreateHandle(bool ok);
    void onCloseHandle();

    static void Build(eng::ui::Node& dialog, GameUIGrp_Meet* window);
};

} // namespace Devozaz
