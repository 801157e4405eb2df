#include "src/config/XmlManager.h"

#include "engine/backend/Headless.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "src/app/Debuger.h"
#include "src/app/DevozazTools.h"
#include "src/config/Config.h"
#include "src/config/TableLoadPass.h"
#include "src/config/TableParse.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/WorkBeside.h"
#include "src/data/HeroData.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIEquipMake_Runes.h"
#include "src/net/NetData.h"
#include "src/update/DownloadData.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace Devozaz {

// ---- the store ---------------------------------------------------------------------------

TableStore& XmlManager::xmlData() {
    static TableStore store;
    return store;
}

TableParseResult XmlManager::ParseXmlInPlace(XmlType type, std::span<char> text) {
    TableParse parse(type);
    parse.Parse(text);
    parse.AddRows(SIZE_MAX);
    return parse.Finish();
}

TableParseResult XmlManager::ParseXml(XmlType type, std::string_view text) {
    std::vector<char> copy(text.begin(), text.end());
    return ParseXmlInPlace(type, copy);
}

const Table* XmlManager::GetTable(XmlType type) { return xmlData().Get(type); }

std::optional<Row> XmlManager::GetRow(XmlType type, int32_t id, bool isLogError) {
    const Table* table = GetTable(type);
    std::optional<Row> row = table ? table->Get(id) : std::nullopt;
    if (!row && isLogError) {
        eng::Log::Error("类型:" + std::string(XmlTypeName(type)) + ",key:" + std::to_string(id) + " is null");
    }
    return row;
}

std::optional<std::string_view> XmlManager::GetValue(XmlType type, int32_t id, std::string_view column,
                                                     bool isLogError) {
    const Table* table = GetTable(type);
    std::optional<Row> row = table ? table->Get(id) : std::nullopt;
    std::optional<std::string_view> value = row ? row->Get(column) : std::nullopt;
    if (!value && isLogError) {
        eng::Log::Warning("no find Value:" + std::string(XmlTypeName(type)) + "," + std::to_string(id) + "," +
                          std::string(column));
    }
    return value;
}

std::string XmlManager::GetLanguageTableName() {
    return std::string(LanguageTableName(Config::Instance().language()));
}

// ---- the load ----------------------------------------------------------------------------

namespace {

// The version id comes from the server and becomes part of a path on the resource server:
// everything but unreserved URL characters is escaped, so it can name one file and nothing else.
std::string EscapeId(std::string_view id) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : id) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

std::filesystem::path XmlManager::ArchivePath() { return eng::Paths::DataDir() / ArchiveFileName; }

void XmlManager::Init() {
    loadFinish = false;
    MaxCount = kXmlTypeCount;
    // A second press while a load runs starts over instead of running two loads at once.
    StopRoutine("CheckTable");
    StopRoutine("DownLoadXml");
    StartRoutine(CheckTable(), "CheckTable");
}

eng::RoutineOf<bool> XmlManager::Download(std::string id) {
    std::string url = DownloadData::DownServer + std::string(DownloadData::XMLFloder) + EscapeId(id) + ".zip";
    std::unique_ptr<XmlDownload> request =
        downloadFactory ? downloadFactory(url) : StartHttpXmlDownload(url);
    if (!request) {
        Debuger::LogError("没有找到版本更新文件！ no request url: " + url);
        co_return false;
    }
    for (;;) {
        request->Poll();
        if (request->IsDone()) {
            break;
        }
        if (loadScreen) {
            loadScreen->SetPrograss(static_cast<float>(request->BytesReceived()) / 1024.0f,
                                    static_cast<float>(request->BytesExpected()) / 1024.0f);
        }
        co_await eng::NextFrame();
    }
    if (!request->Succeeded()) {
        Debuger::LogError("没有找到版本更新文件！ " + request->Error() + " url: " + url);
        co_return false;
    }
    std::string body = request->TakeBody();
    request.reset();
    // From here on the stored version no longer names the file on disk: were the load cut off
    // before it completes, the next start must fetch again instead of taking this file for the
    // old version.
    eng::Settings::Current().DeleteKey(TableVersionKey);
    // The synced write (temporary name, synced, renamed) runs beside the frames, which go on
    // meanwhile; the load reads the file only once it is whole and on disk.
    WorkBeside<std::string> writing([path = ArchivePath(), body = std::move(body)] {
        std::string error;
        if (eng::Files::WriteAtomic(path, body, &error))
            return std::string();
        return error.empty() ? std::string("cannot write") : error;
    });
    while (!writing.Ready()) {
        co_await eng::NextFrame();
    }
    const std::string error = writing.Get();
    if (!error.empty()) {
        eng::Log::Error("cannot store the table archive: " + error);
        co_return false;
    }
    co_return true;
}

eng::Routine XmlManager::CheckTable() {
    if (loadScreen) {
        loadScreen->SetBar(0);
        loadScreen->HideVersion();
        loadScreen->SetState(5);
    }
    std::string id = NetData::table_version_id;
    if (eng::Settings::Current().GetString(TableVersionKey) == id && eng::Files::IsFile(ArchivePath())) {
        Debuger::Log("版本为最新版本，无需更新");
    } else {
        for (int attempt = 1;; ++attempt) {
            bool ok = co_await Download(id);
            if (ok) {
                break;
            }
            if (attempt >= MaxAttempts) {
                eng::Log::Error("table archive " + id + " could not be fetched in " + std::to_string(attempt) +
                                " attempts");
                ShowFailure(DownloadFailedText);
                co_return;
            }
            co_await eng::WaitRealtime(RetryDelay);
        }
        isLoaded = false;
        // The old tables go before the new ones come in; only the language table stays.
        xmlData().DropAllExcept(XmlType::language);
    }
    nowCount = 0;
    if (loadScreen) {
        loadScreen->SetState(6);
    }
    if (isLoaded) {
        Finished(true, id);
        co_return;
    }
    loadingVersion = id;
    StartRoutine(DownLoadXml(), "DownLoadXml");
}

eng::Routine XmlManager::DownLoadXml() {
    if (loadScreen) {
        loadScreen->SetAbout(DevozazTools::GetLanguage(-40700));
        loadScreen->SetLabel(std::to_string(nowProportion) + "%");
        loadScreen->SetBar(static_cast<float>(nowProportion) / 100.0f);
        loadScreen->SetBar(0);
    }
    std::string id = loadingVersion;
    TableLoadPass pass(GetLanguageTableName());
    {
        std::string error;
        std::optional<std::vector<uint8_t>> file = eng::Files::ReadAll(ArchivePath(), &error);
        if (!file) {
            eng::Log::Error("cannot read the table archive: " + error);
        } else {
            pass.OpenInBackground(std::move(*file));
        }
    }
    // A large archive inflates beside the frames; the first table comes once it is done (or,
    // after a bounded wait, the first step waits for it). A small one was inflated with the
    // read, and its first table comes in the same frame.
    for (int frame = 0; !pass.Ready() && frame < MaxInflateFrames; ++frame) {
        co_await eng::NextFrame();
    }
    // Each step fills what its frame leaves free at the client's pace, so a large table spans
    // only the frames its rows need.
    const auto period = std::chrono::duration_cast<TableLoadPass::Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, eng::Headless::targetFrameRate())));
    while (pass.Step(nullptr, TableLoadPass::StepDeadline(eng::FrameTimes::Began(), period))) {
        nowCount = pass.StoredCount();
        nowProportion = nowCount * 100 / MaxCount;
        if (loadScreen) {
            loadScreen->SetPrograss(static_cast<float>(nowCount), static_cast<float>(MaxCount));
        }
        co_await eng::NextFrame();
    }
    nowCount = pass.StoredCount();
    if (pass.Broken()) {
        eng::Log::Error(pass.Error());
    }
    Finished(pass.Ended() && !pass.Broken() && nowCount == MaxCount, id);
}

void XmlManager::Finished(bool complete, const std::string& id) {
    isLoaded = true;
    if (complete) {
        loadFinish = true;
        // Stored and derived before the event: a listener may read the lists, or press login
        // again, and must find this load finished.
        eng::Settings::Current().SetString(TableVersionKey, id);
        InitValue();
        DoEvent(EVENT_XML_DONE);
        return;
    }
    eng::Files::Remove(ArchivePath());
    eng::Log::Error("表格数量不一致");
    InitValue();
    // The login goes on only after a complete load: without a way back the player would wait
    // on the parse display for ever.
    ShowFailure(ArchiveBrokenText);
}

void XmlManager::ShowFailure(int32_t text) {
    if (loadScreen) loadScreen->ShowLoadFailure(DevozazTools::GetLanguage(text));
}

void XmlManager::InitValue() {
    ValueToolAttr::InitValue();
    HeroBase::ReadStaticData();
    if (GameUIEquipMake* workshop = GameUIEquipMake::instance())
        if (GameUIEquipMake_Runes* runes = workshop->rootRunes.Get()) runes->RefreshInitType();
}

} // namespace Devozaz
