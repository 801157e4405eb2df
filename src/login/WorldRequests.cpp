#include "src/login/WorldRequests.h"

#include <map>

#include "engine/core/Log.h"
#include "src/data/DataServices.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

NetWorkManager* Net() { return NetWorkManager::existing(); }

// A reply the stand-in awaits and does not read: the handler only removes itself, so the reply
// counts as arrived. One function per reply id, so that each id has a handler of its own.
template <int16_t Reply>
void Arrived(const eng::Objs&) {
    if (NetWorkManager* net = Net()) net->RemoveEvent(Reply, eng::Handler(&Arrived<Reply>));
}

void HeroListArrived(const eng::Objs&);
void BagArrived(const eng::Objs&);
void GuildArrived(const eng::Objs&);

eng::Handler HandlerFor(int16_t reply) {
    switch (reply) {
    case 21000: return eng::Handler(&BagArrived);
    case 20003: return eng::Handler(&HeroListArrived);
    case 24003: return eng::Handler(&GuildArrived);
    case 20103: return eng::Handler(&Arrived<20103>);
    case 20300: return eng::Handler(&Arrived<20300>);
    case 24020: return eng::Handler(&Arrived<24020>);
    case 23200: return eng::Handler(&Arrived<23200>);
    case 22000: return eng::Handler(&Arrived<22000>);
    case 22030: return eng::Handler(&Arrived<22030>);
    case 24500: return eng::Handler(&Arrived<24500>);
    case 24501: return eng::Handler(&Arrived<24501>);
    case 22010: return eng::Handler(&Arrived<22010>);
    case 22400: return eng::Handler(&Arrived<22400>);
    case 20008: return eng::Handler(&Arrived<20008>);
    case 23100: return eng::Handler(&Arrived<23100>);
    case 27200: return eng::Handler(&Arrived<27200>);
    case 26020: return eng::Handler(&Arrived<26020>);
    case 26000: return eng::Handler(&Arrived<26000>);
    case 26010: return eng::Handler(&Arrived<26010>);
    case 26700: return eng::Handler(&Arrived<26700>);
    case 24100: return eng::Handler(&Arrived<24100>);
    case 21001: return eng::Handler(&Arrived<21001>);
    case 24004: return eng::Handler(&Arrived<24004>);
    case 28600: return eng::Handler(&Arrived<28600>);
    default: return {};
    }
}

void SendWith(int16_t request, int16_t reply, const std::function<void(SendPackage&)>& fields) {
    SendPackage p(request);
    if (fields) fields(p);
    p.Send(reply, HandlerFor(reply), true);
}

// The bag's reply: the item manager asks for the details of pending items, then the hero list.
void BagArrived(const eng::Objs&) {
    if (NetWorkManager* net = Net()) net->RemoveEvent(21000, eng::Handler(&BagArrived));
    DataCall::GetItemInfo();
    WorldRequests::Send(10006, 20003);
}

void HeroListArrived(const eng::Objs&) {
    if (NetWorkManager* net = Net()) net->RemoveEvent(20003, eng::Handler(&HeroListArrived));
}

// The guild's reply runs its stored callback: the pending applications when the post may see them.
void GuildArrived(const eng::Objs&) {
    if (NetWorkManager* net = Net()) net->RemoveEvent(24003, eng::Handler(&GuildArrived));
    if (WorldHooks().mayCheckApplications && WorldHooks().mayCheckApplications()) WorldRequests::Send(14009, 24004);
}

} // namespace

WorldRequestHooks& WorldHooks() {
    static WorldRequestHooks hooks;
    return hooks;
}

namespace WorldRequests {

eng::Handler StandIn(int16_t reply) { return HandlerFor(reply); }

void Send(int16_t request, int16_t reply) { SendWith(request, reply, nullptr); }

void GetBagInfo() { Send(11000, 21000); }

void TopArenaAskInfo(int32_t) { Send(18600, 28600); }

void RunStep(const std::function<void()>& hook, const std::function<void()>& standIn) {
    if (hook)
        hook();
    else
        standIn();
}

} // namespace WorldRequests

} // namespace Devozaz
