#pragma once
// The windows of recharge and the mall that the start gate makes with the other windows.
namespace Devozaz {

void RegisterShopTemplates();

} // namespace Devozaz
