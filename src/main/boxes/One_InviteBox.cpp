/*
 * Two yes/no boxes that answer through a callback taken in Show. Each button ends in Answer, which
 * runs the callback at most once and then hides the box. One_InviteBox looks the inviting friend
 * up in the player's data, and a yes also joins the team stored by Show. One_InviteChatBox carries
 * an editable text, and passes it back with either answer.
 */
#include "src/main/boxes/One_InviteBox.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/campaign/TeamControl.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/BoxParts.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

// The duplicate's name: its language text, or the column as written when it names none.
std::string PassName(int32_t passID) {
    // The column holds either a language id or plain text: a value such as "1200" is looked up as
    // language entry 1200, while one that does not parse as a number is shown as it stands.
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::teamDuplicateTemplate, passID, "name_i18n", false);
    // No value for this passID leaves the label empty.
    if (!v) return {};
    if (std::optional<int32_t> id = eng::ParseInt(*v)) return DevozazTools::GetLanguage(*id);
    return std::string(*v);
}

} // namespace

void One_InviteBox::Show(int32_t friendID, int32_t passID, int32_t team, CallBack cb) {
    teamID = team;
    PlayerData* player = NetData::playerData.get();
    // A player record that is not loaded is treated like an unknown friend: both give a null
    // friendData and take the early return.
    std::shared_ptr<FriendData> friendData = player ? player->GetFriend(friendID) : nullptr;
    if (!friendData) {
        // The host was opened for this box: it must not stay up with none.
        boxes::HostClose();
        // cb is dropped here without being called, so a caller gets no answer for an invitation
        // that could not be shown.
        return;
    }
    boxes::TakeDepth(panel.Get());
    boxes::SetSprite(icon, friendData->icon);
    boxes::SetText(nameLabel, friendData->name);
    boxes::SetText(levelLabel, std::to_string(friendData->level));
    boxes::SetText(powerLabel, std::to_string(friendData->allPower));
    boxes::SetText(passLabel, PassName(passID));
    callBack = std::move(cb);
    gameObject()->SetActive(true);
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void One_InviteBox::Answer(bool value) {
    if (callBack) {
        // Emptying the member before the call keeps a second click, or a click made from within
        // the callback, from answering twice.
        CallBack run = std::move(callBack);
        callBack = nullptr;
        run(value);
    }
    boxes::Hide(*this);
}

void One_InviteBox::ButtonNo() { Answer(false); }

void One_InviteBox::ButtonYes() {
    // The callback has run and the box is hidden before Join is called. The team is the one given
    // to the last Show.
    Answer(true);
    TeamControl::Join(teamID);
}

One_InviteBox* One_InviteBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = boxes::BoxRoot(parent, "One_InviteBox", 560, 320);
    auto* c = box.Add<One_InviteBox>();
    c->panel = eng::Ref<eng::ui::Panel>(box.Get<eng::ui::Panel>());
    eng::ui::Node head = box.Child("Icon");
    // The sprite starts with no name; Show sets the friend's icon on it.
    head.Pos(-190, 80).Sprite("").Size(96, 96);
    c->icon = eng::Ref<eng::ui::Sprite>(head.Get<eng::ui::Sprite>());
    c->nameLabel = boxes::AddLabel(box, "Name", 0, 110, 22);
    c->levelLabel = boxes::AddLabel(box, "Level", 0, 70, 20);
    c->powerLabel = boxes::AddLabel(box, "Power", 0, 30, 20);
    c->passLabel = boxes::AddLabel(box, "Pass", 0, -20, 22, 500, 40);
    boxes::AddButton(box, "ButtonYes", "Yes", -120, -110, eng::ui::Callback(c, &One_InviteBox::ButtonYes));
    boxes::AddButton(box, "ButtonNo", "No", 120, -110, eng::ui::Callback(c, &One_InviteBox::ButtonNo));
    return c;
}

void One_InviteChatBox::Show(ChatManger::ChatType type, const std::string& info, CallBack cb) {
    callBack = std::move(cb);
    boxes::TakeDepth(panel.Get());
    if (input) input->SetValue(info, false);
    // Guild has its own title, and every other chat type shares TextOther.
    boxes::SetText(titleLabel, DevozazTools::GetLanguage(type == ChatManger::ChatType::Guild ? TextGuild : TextOther));
    gameObject()->SetActive(true);
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void One_InviteChatBox::Answer(bool value) {
    if (callBack) {
        CallBack run = std::move(callBack);
        callBack = nullptr;
        // The text is read at the moment of the answer, so the callback gets the player's edits
        // and not the info passed to Show. A box without an input answers with an empty string.
        run(value, input ? input->value() : std::string());
    }
    boxes::Hide(*this);
}

One_InviteChatBox* One_InviteChatBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = boxes::BoxRoot(parent, "One_InviteChatBox", 560, 320);
    auto* c = box.Add<One_InviteChatBox>();
    c->panel = eng::Ref<eng::ui::Panel>(box.Get<eng::ui::Panel>());
    c->titleLabel = boxes::AddLabel(box, "Title", 0, 120, 24);
    eng::ui::Node field = box.Child("Input");
    // The field is built empty, and Show puts the proposed text into it.
    field.Pos(0, 20).Sprite("input").Size(480, 100).Label("", 20).Input("");
    c->input = eng::Ref<eng::ui::InputField>(field.Get<eng::ui::InputField>());
    boxes::AddButton(box, "ButtonYes", "Yes", -120, -110, eng::ui::Callback(c, &One_InviteChatBox::ButtonYes));
    boxes::AddButton(box, "ButtonNo", "No", 120, -110, eng::ui::Callback(c, &One_InviteChatBox::ButtonNo));
    return c;
}

} // namespace Devozaz
