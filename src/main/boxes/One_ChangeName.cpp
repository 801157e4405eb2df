/*
 * Carries a rename from the typed text to the server's answer and on into the client's data.
 * ButtonOK keeps the name it sends and raises a waiting flag; SendBack or SendRefused lowers it
 * again. Nothing in the player's data changes before acceptance, so a refusal needs no undoing.
 * Show must supply the rename item, since its id goes into the request.
 */
#include "src/main/boxes/One_ChangeName.h"

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/items/GameUIBag.h"
#include "src/main/boxes/BoxParts.h"
#include "src/main/city/InputControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/sdk/SDKManager.h"
#include "src/social/MailPanel.h"

namespace Devozaz {

void One_ChangeName::Show(std::shared_ptr<ItemData> data) {
    itemData = std::move(data);
    // The depth is taken while the box is still hidden, then the box is activated and animated.
    boxes::TakeDepth(panel.Get());
    gameObject()->SetActive(true);
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void One_ChangeName::ButtonOK() {
    const std::string typed = input ? input->value() : std::string();
    // While a request is unanswered, further clicks do nothing, so one rename is not sent twice.
    if (typed.empty() || waiting) return;
    const std::string name = DevozazTools::CharLimit(typed, NameUnits);
    // The limited name is written back, so the player sees exactly what is sent.
    if (input) input->SetValue(name, false);
    // Nothing is left of it once the removed characters are gone: there is no name to send.
    if (name.empty()) return;
    if (!itemData) {
        eng::Log::Error("rename box without a rename item");
        return;
    }
    // Kept apart from the input, because the player may go on typing before the reply arrives.
    sentName = name;
    waiting = true;
    SendPackage p(ItemDataManager::CM_ITEM_CHANGE_NAME);
    p.addInt(itemData->id);
    p.addString(name);
    p.Send(ItemDataManager::SM_ITEM_CHANGE_NAME, eng::Handler(this, &One_ChangeName::SendBack),
           eng::Handler(this, &One_ChangeName::SendRefused), true);
}

void One_ChangeName::SendRefused(const eng::Objs&) { waiting = false; }

void One_ChangeName::SendBack(const eng::Objs&) {
    // The handler comes off before any check, so each early return below leaves it removed too.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(ItemDataManager::SM_ITEM_CHANGE_NAME, eng::Handler(this, &One_ChangeName::SendBack));
    if (!waiting) {
        eng::Log::Warning("rename accepted with no rename waiting; nothing changed");
        return;
    }
    waiting = false;
    // Hidden before the player is looked up, so an accepted rename closes the box even when there
    // is no player to update.
    boxes::Hide(*this);
    PlayerData* player = NetData::playerData.get();
    if (!player) {
        eng::Log::Error("rename accepted without a player");
        return;
    }
    player->name = sentName;
    // The player's name is stored plain, while the hero's carries its quality colour in front and
    // "[-]" behind to end that colour.
    if (std::shared_ptr<HeroData> hero = player->GetHero(player->rid()))
        hero->name = DevozazTools::GetQualityColor(hero->quality) + sentName + "[-]";
    else
        eng::Log::Warning("no leading hero " + std::to_string(player->rid()) + " to rename");
    if (SDKManager* sdk = SDKManager::existing()) sdk->ChangeNickName(sentName);
    if (InputControl::instance) InputControl::instance->ShowName();
    // The item is spent only here, after acceptance, so a refused name costs nothing.
    if (itemData) {
        player->UseItem(*itemData, 1);
        DevozazTools::DeleteItemNumByItemBase(itemData, 1);
    }
    GameUIBag::RefreshUI({});
    MailPanel::GetMail(true);
}

// Closing leaves the waiting flag and the sent name alone, so a request already out is still
// pending.
void One_ChangeName::CloseBtn() { boxes::Hide(*this); }

One_ChangeName* One_ChangeName::Build(eng::ui::Node parent) {
    eng::ui::Node box = boxes::BoxRoot(parent, "ChangeName", 560, 320);
    auto* c = box.Add<One_ChangeName>();
    c->panel = eng::Ref<eng::ui::Panel>(box.Get<eng::ui::Panel>());
    eng::ui::Node field = box.Child("Input");
    field.Pos(0, 30).Sprite("input").Size(400, 56).Label("", 24).Input("");
    // Input and label are two components of the same node.
    c->input = eng::Ref<eng::ui::InputField>(field.Get<eng::ui::InputField>());
    c->label = eng::Ref<eng::ui::Label>(field.Get<eng::ui::Label>());
    boxes::AddButton(box, "ButtonOK", "OK", -120, -110, eng::ui::Callback(c, &One_ChangeName::ButtonOK));
    boxes::AddButton(box, "ButtonClose", "Close", 120, -110, eng::ui::Callback(c, &One_ChangeName::CloseBtn));
    return c;
}

} // namespace Devozaz
