/*
 * Replays a recorded battle from the command line. The record's bytes are wrapped as a server
 * reply, so that the battle code can take them as a message body, and the battle is then played
 * with a trace attached. Bad arguments return 2 before any battle world is started, a run that
 * EndBattleWorld reports as failed returns 1, and a finished replay prints its outcome and returns
 * 0.
 */
#include "src/devtools/BattleTool.h"

#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/BattleTrace.h"
#include "src/net/ReceiveParse.h"

#include "engine/core/GameObject.h"

namespace Devozaz {
namespace battletool {
namespace {

// The record's bytes as the body of the reply that carries it.
std::shared_ptr<ReceiveParse> AsReply(const std::string& body, BattleType kind) {
    // The frame's length field has two bytes, so 65535 is the largest body it can state.
    if (body.size() > 0xFFFF)
        throw BadInput("record: " + std::to_string(body.size()) + " bytes, more than one reply carries");
    const auto n = static_cast<uint16_t>(body.size());
    const uint16_t id = kind == BattleType::Multiplayer ? 22053 : 22104;
    // Length and message number go in with the high byte first, followed by four zero bytes; the
    // length counts the body alone. A 300-byte body under 22104 starts 01 2C 56 58.
    std::vector<uint8_t> frame = {static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n), static_cast<uint8_t>(id >> 8),
                                  static_cast<uint8_t>(id), 0, 0, 0, 0};
    frame.insert(frame.end(), body.begin(), body.end());
    return ReceiveParse::FromFrame(frame);
}

} // namespace

std::string_view RecordKindName(BattleType t) { return BattleRecord::KindName(t); }

} // namespace battletool

using namespace battletool;

int BattleReplayCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    std::string tables, recordFile, kindName, level, drawsFile, traceFile;
    // Starts at 1, so args[0] is not read as an option. Each option takes the next argument as its
    // value, and a repeated option keeps the last one.
    for (size_t i = 1; i < args.size(); ++i) {
        std::string* to = args[i] == "--tables"   ? &tables
                          : args[i] == "--record" ? &recordFile
                          : args[i] == "--kind"   ? &kindName
                          : args[i] == "--level"  ? &level
                          : args[i] == "--draws"  ? &drawsFile
                          : args[i] == "--trace"  ? &traceFile
                                                  : nullptr;
        // Catches both an unknown option and a known one that ends the line without a value.
        if (!to || i + 1 >= args.size()) {
            err << "battle replay: unexpected " << args[i] << "\n";
            return 2;
        }
        *to = args[++i];
    }
    if (tables.empty() || recordFile.empty() || kindName.empty() || traceFile.empty()) {
        err << "battle replay: --tables, --record, --kind and --trace are needed\n";
        return 2;
    }
    // An unknown name is folded into None, so the one check below refuses it.
    const BattleType kind = BattleRecord::KindFromName(kindName).value_or(BattleType::None);
    if (kind == BattleType::None) {
        err << "battle replay: \"" << kindName << "\" is not a record kind or Multiplayer\n";
        return 2;
    }
    int32_t levelId = 0;
    if (!level.empty()) {
        size_t used = 0;
        try {
            levelId = std::stoi(level, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stoi stops at the first character that is not part of the number: "12x" leaves used at 2
        // against a size of 3 and is refused. Text without a number, or a number out of range,
        // throws and sets used to 0.
        if (used == 0 || used != level.size()) {
            err << "battle replay: --level needs a row id\n";
            return 2;
        }
    }
    if (kind == BattleType::Multiplayer && level.empty()) {
        err << "battle replay: Multiplayer needs --level (a teamDuplicateTemplate row)\n";
        return 2;
    }

    // The root, trace, error text and draw count live outside the try block because the closing
    // step needs the first three even after a failure.
    eng::Ref<eng::GameObject> root;
    BattleTrace trace;
    std::string error;
    size_t drawCount = 0;
    try {
        BattleManager* bm = &StartBattleWorld(tables, root);
        BattleManager::battleData = std::make_shared<BattleData>();
        BattleData& bd = *BattleManager::battleData;
        bd.battleType = kind;
        bd.levelID = levelId;
        bd.saveReceive = AsReply(ReadText(recordFile), kind);
        BattleTrace::Attach(&trace);
        drawCount = UseDraws(drawsFile);
        // The inner try puts the record file's name in front of errors from preparing the battle;
        // other errors reach the outer catch with their own text.
        try {
            if (kind == BattleType::Multiplayer)
                bm->PrepareMultiplayer();
            else
                bm->PrepareArena();
        } catch (const std::exception& e) {
            throw BadInput(recordFile + ": " + e.what());
        }
        // Play hands back its error as text, while the other steps throw; both ways end in the
        // same variable.
        error = Play(*bm, trace, drawCount);
        if (bd.record)
            bd.win = bd.record->win; // every replay ends as a loss; the outcome is the record's
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Called after failures too, with whatever the trace holds by then and the error text.
    if (EndBattleWorld("battle replay", traceFile, trace, error, root, err) != 0)
        return 1;
    const BattleData& bd = *BattleManager::battleData;
    out << "battle replay: " << (bd.win ? "won" : "lost") << " after " << bd.nowTurn << " turn(s) of "
        << (bd.record ? bd.record->battleFlow.size() : 0) << "\n";
    return 0;
}

} // namespace Devozaz
