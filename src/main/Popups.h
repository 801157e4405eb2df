#pragma once
// The popups of the main screen and the common kit that the start gate makes with the other
// windows: the stamina and energy purchase, the level-up and unlock popups, the reward panel and
// its reveal, the first-recharge panel and the chapter auto-fight window.
namespace Devozaz {

void RegisterPopupTemplates();

} // namespace Devozaz
