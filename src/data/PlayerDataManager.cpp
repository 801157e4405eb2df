/*
 * Connects server messages to the managers that keep their contents. Each InitNetWork registers
 * handlers by message id, and has to run before those messages can reach them. Most handlers only
 * pass the message to a Read method through WithReceive, which takes the fields in body order and
 * stores them in the manager. The error message goes further, clearing the pending requests and
 * showing its text, while the quest message has no body read and just asks for fresh quest data.
 */
#include "src/data/PlayerDataManager.h"

#include "engine/core/Log.h"
#include "engine/util/Text.h"
#include "src/app/Debuger.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/data/DataTools.h"
#include "src/data/HolderNetwork.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

using holder::Register;
using holder::WithReceive;

// Least number of bytes one string takes in a body, given to CheckCount as the minimum size of an
// entry.
constexpr int32_t StringMinBytes = 2;

} // namespace

// ---- PlayerDataManager

void PlayerDataManager::InitNetWork() {
    // Each id appears twice, here and in the handler's WithReceive call, and the two must stay the
    // same.
    Register(SM_CLIENT_SAVE_VALUE_INIT, this, &PlayerDataManager::ClientValueInit_bak);
    Register(SM_CLIENT_SAVE_VALUE_CHANGE, this, &PlayerDataManager::ClientValueChange_bak);
    Register(SM_ERR_MSG, this, &PlayerDataManager::SmErrMsg);
    Register(SM_PLAYER_MORE_INFO, this, &PlayerDataManager::SmPlayerMoreInfo);
}

// Only sends the pair and leaves clientSaveInfo alone; the local copy changes when
// ReadClientValueInit or ReadClientValueChange handles a message.
void PlayerDataManager::ChangeClientValue(const std::string& key, int32_t value) {
    SendPackage pkg(CM_CLIENT_VALUE_SAVE);
    pkg.addString(key);
    pkg.addInt(value);
    pkg.Send();
}

void PlayerDataManager::SmErrMsg(const eng::Objs&) {
    WithReceive(SM_ERR_MSG, [this](ReceiveParse& rp) { ReadErrMsg(rp); });
}
void PlayerDataManager::SmPlayerMoreInfo(const eng::Objs&) {
    WithReceive(SM_PLAYER_MORE_INFO, [this](ReceiveParse& rp) { ReadPlayerMoreInfo(rp); });
}
void PlayerDataManager::ClientValueInit_bak(const eng::Objs&) {
    WithReceive(SM_CLIENT_SAVE_VALUE_INIT, [this](ReceiveParse& rp) { ReadClientValueInit(rp); });
}
void PlayerDataManager::ClientValueChange_bak(const eng::Objs&) {
    WithReceive(SM_CLIENT_SAVE_VALUE_CHANGE, [this](ReceiveParse& rp) { ReadClientValueChange(rp); });
}

std::string PlayerDataManager::ErrorText(int16_t t, const std::vector<std::string>& args) {
    // Error texts are stored under the negated code, so error 15 is looked up as -15.
    std::string text = DataTools::GetLanguage(-static_cast<int32_t>(t));
    // With no arguments, or more than eight, the text is returned with its placeholders unfilled.
    if (args.empty() || args.size() > 8)
        return text;
    std::vector<eng::FormatArg> fill(args.begin(), args.end());
    if (std::optional<std::string> done = eng::TryFormat(text, fill))
        return *done;
    // A text that does not fit its arguments is logged and shown raw, so the player still sees a
    // message.
    Debuger::LogError("error text " + std::to_string(t) + " cannot take its " + std::to_string(args.size()) +
                      " arguments: " + text);
    return text;
}

// Reads the code, a count byte and that many strings, and builds the whole text before touching
// the network pool or the screen.
void PlayerDataManager::ReadErrMsg(ReceiveParse& rp) {
    int16_t t = rp.getShort();
    int32_t n = rp.CheckCount(rp.getByte(), StringMinBytes);
    std::vector<std::string> args;
    args.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        args.push_back(rp.getString());
    std::string text = ErrorText(t, args);
    // The error answers whatever was awaited: the pool empties and the waiting indicator closes,
    // but the completion handler stored with the pool belongs to a success and does not run.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->ClearAllPool(false);
    DataTools::ShowHead(text, false);
    Debuger::Log("msg = " + text);
}

void PlayerDataManager::ReadPlayerMoreInfo(ReceiveParse& rp) {
    int32_t a = rp.getInt();
    int32_t b = rp.getInt();
    int32_t c = rp.getInt();
    int32_t d = rp.getInt();
    // Assigned only after all four reads, so the fields change together.
    luckyBoxZhaoHuanLingNum = a;
    luckyBoxRmbNum = b;
    luckyBoxZhaoHuanLingTen = c;
    luckyBoxRmbTen = d;
    Debuger::Log("luckyBox " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                 std::to_string(d));
}

void PlayerDataManager::ReadClientValueInit(ReceiveParse& rp) {
    // An entry is a string plus a four-byte int, so at least 6 bytes.
    int32_t n = rp.CheckCount(rp.getInt(), StringMinBytes + 4);
    // Filled separately and then moved over clientSaveInfo, so the message replaces the whole set
    // and keys it does not contain disappear.
    OrderedMap<std::string, int32_t> values;
    values.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // The key is read in its own statement because C++ does not fix the order in which
        // arguments are evaluated; two reads inside one call could swap key and value.
        std::string key = rp.getString();
        values.Set(key, rp.getInt());
    }
    clientSaveInfo = std::move(values);
}

// Updates a single key and keeps the others, unlike ReadClientValueInit.
void PlayerDataManager::ReadClientValueChange(ReceiveParse& rp) {
    std::string key = rp.getString();
    int32_t value = rp.getInt();
    clientSaveInfo.Set(key, value);
}

// ---- ServerDataManager

void ServerDataManager::InitNetWork() {
    Register(SM_SERVER_TABLE_VERSION, this, &ServerDataManager::InitServerTableVersion);
}

void ServerDataManager::InitServerTableVersion(const eng::Objs&) {
    WithReceive(SM_SERVER_TABLE_VERSION, [this](ReceiveParse& rp) { ReadServerTableVersion(rp); });
}

void ServerDataManager::ReadServerTableVersion(ReceiveParse& rp) {
    uint8_t flag = rp.getByte();
    std::string versionId = rp.getString();
    // Only a flag of exactly 1 asks for a table update. The version id is stored whatever the flag
    // says.
    isNeedUpdateTable = flag == 1;
    tableVersionId = std::move(versionId);
}

// ---- HeroDataManager

void QuestDataManager::InitNetWork() { Register(SM_QUEST_NEED_REFRESH, this, &QuestDataManager::QuestNeedRefresh); }

// The message serves purely as a signal, so nothing is read from it.
void QuestDataManager::QuestNeedRefresh(const eng::Objs&) { GameUIQuestion::GetInfo(false); }

void HeroDataManager::InitNetWork() { Register(SM_HERO_LV_UP_DATA, this, &HeroDataManager::SmHeroLvUp); }

void HeroDataManager::SmHeroLvUp(const eng::Objs&) {
    WithReceive(SM_HERO_LV_UP_DATA, [this](ReceiveParse& rp) { ReadHeroLvUp(rp); });
}

// Fills a local message and copies it over the member in one go, so only the latest level-up is
// kept.
void HeroDataManager::ReadHeroLvUp(ReceiveParse& rp) {
    HeroLvUpBackMsg m;
    m.heroId = rp.getInt();
    m.heroLv = rp.getInt();
    m.itemId = rp.getInt();
    m.itemNum = rp.getInt();
    m.heroExp = rp.getInt();
    mHeroLvUpBackMsg = m;
}

// ---- ItemDataManager

void ItemDataManager::InitNetWork() {
    Register(SM_GEM_ALL_COMBINE_SUCCESS, this, &ItemDataManager::InitSmGemAllCombineSuccess);
}

void ItemDataManager::InitSmGemAllCombineSuccess(const eng::Objs&) {
    WithReceive(SM_GEM_ALL_COMBINE_SUCCESS, [this](ReceiveParse& rp) { ReadGemAllCombineSuccess(rp); });
}

void ItemDataManager::ReadGemAllCombineSuccess(ReceiveParse& rp) {
    // Replaces the previous count; successive messages do not add up.
    tCombineNum = rp.getInt();
    Debuger::Log("tCombineNum = " + std::to_string(tCombineNum));
}

// ---- PlatDataManager

PlatDataManager& PlatDataManager::Instance() {
    // Built on the first call and shared by all later ones; C++ guarantees that this
    // initialisation happens once, even with several threads.
    static PlatDataManager instance;
    return instance;
}

} // namespace Devozaz
