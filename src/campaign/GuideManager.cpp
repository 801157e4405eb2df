/*
 * Decides which tutorial guide a game event starts and remembers the finished ones. The guide
 * table is turned into a lookup by trigger type and value once the tables are loaded. GuideCheck()
 * then resolves a report to a guide id, tests the saved flag and the level limit, and passes the
 * guide's step text to GuidePanel. The id is kept in nowGuideID, which SaveGuide() and the panel's
 * logs read later, so it has to be set before the panel starts.
 */
#include "src/campaign/GuideManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "src/app/SaveManager.h"
#include "src/campaign/GuidePanel.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"

namespace Devozaz {

void GuideManager::Init() {
    if (XmlManager* tables = XmlManager::instance())
        tables->AddEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GuideManager::LoadXml), false);
}

// Unsubscribes itself first, so a later table load does not rebuild the index.
void GuideManager::LoadXml(const eng::Objs&) {
    if (XmlManager* tables = XmlManager::existing())
        tables->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GuideManager::LoadXml));
    allGuide.clear();
    indexed = true;
    const Table* guides = XmlManager::GetTable(XmlType::guideTemplate);
    if (!guides) return;
    for (const auto& [guideId, row] : *guides) {
        const int32_t type = TableRead::IntCell(TableRead::NeedCell(row, "trigger_guide", XmlType::guideTemplate),
                                                XmlType::guideTemplate, guideId, "trigger_guide");
        int32_t value = 0;
        if (auto cell = row.Get("triggerValue"))
            value = TableRead::IntCell(*cell, XmlType::guideTemplate, guideId, "triggerValue");
        std::unordered_map<int32_t, int32_t>& byValue = allGuide[type];
        // Speciel guides are stored the other way round. Guide 12 with value 5 becomes
        // allGuide[type][5] = 12 for an ordinary type, but allGuide[type][12] = 5 for Speciel,
        // whose reports name the guide itself.
        const bool speciel = type == static_cast<int32_t>(GuideType::Speciel);
        // One guide per trigger: a second row for the same one would never be reached.
        if (!byValue.emplace(speciel ? guideId : value, speciel ? value : guideId).second)
            eng::Log::Error("guide " + std::to_string(guideId) + " repeats trigger " + std::to_string(type) + "/" +
                            std::to_string(value) + "; skipped");
    }
}

void GuideManager::GuideCheck(GuideType type, int32_t value, bool newGuide) {
    if (GuideManager* guides = instance()) guides->Check(type, value, newGuide);
}

void GuideManager::Check(GuideType type, int32_t value, bool newGuide) {
    // A forced report is awaited by its caller (the show battle goes on at the finish event), so
    // one that cannot start its guide says so at once.
    auto stop = [&] {
        if (newGuide) DoEvent(EVENT_FINISH);
    };
    if (!GuidePanel::instance() || !allGuide.contains(static_cast<int32_t>(type))) return stop();
    int32_t id = 0;
    // The id is filled in even when the guide is already finished, which lets a forced report
    // replay it.
    const bool isNew = isNewGuided(type, value, id);
    nowGuideID = id;
    if (!isNew && !newGuide) return;
    std::optional<Row> row = XmlManager::GetRow(XmlType::guideTemplate, id, false);
    // Unlike stop(), this raises the finish event for unforced reports too, for instance when the
    // value matched no guide and the id stayed 0.
    if (!row) return DoEvent(EVENT_FINISH);
    if (auto level = row->Get("level")) {
        const int32_t below = TableRead::IntCell(*level, XmlType::guideTemplate, id, "level");
        const int32_t playerLevel = NetData::playerData ? NetData::playerData->level : 0;
        // The level cell is an exclusive upper limit: with 10 the guide starts at player level 9
        // but no longer at 10. Without player data the level counts as 0.
        if (below <= playerLevel) return stop();
    }
    eng::Analytics::CustomEvent("guideStart", {{"guideStart", std::to_string(id)}});
    const std::string step(TableRead::NeedCell(*row, "step", XmlType::guideTemplate));
    std::optional<std::string> language;
    if (auto content = row->Get("content_i18n")) language = std::string(*content);
    GuidePanel::instance()->AnalysisGuide(step, language);
}

bool GuideManager::isNewGuided(GuideType type, int32_t value, int32_t& id) const {
    id = 0;
    if (type == GuideType::Speciel) {
        id = value;
    } else if (auto byType = allGuide.find(static_cast<int32_t>(type)); byType != allGuide.end()) {
        if (auto guide = byType->second.find(value); guide != byType->second.end()) id = guide->second;
    }
    return SaveManager::LoadInt(GuideKey(id)) != 1;
}

void GuideManager::SaveGuide() const { SaveManager::Save(GuideKey(nowGuideID), int32_t{1}); }

// Player 42 and guide 7 give "42Guide7", so players sharing a device keep separate progress.
// Changing the format would make finished guides count as new.
std::string GuideManager::GuideKey(int32_t guideId) {
    const int32_t player = NetData::playerData ? NetData::playerData->id : 0;
    return std::to_string(player) + "Guide" + std::to_string(guideId);
}

// Collects names upwards and joins them in reverse. "Camera" itself is left out because GuidePanel
// looks paths up from its own parent, the camera.
std::string GuideManager::GetUIPath(const eng::GameObject& object) {
    std::vector<const eng::GameObject*> chain;
    for (const eng::GameObject* o = &object; o && o->name() != "Camera"; o = o->parent())
        chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path += (path.empty() ? "" : "/") + (*it)->name();
    return path;
}

} // namespace Devozaz
