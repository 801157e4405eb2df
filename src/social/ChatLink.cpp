/*
 * Turns the key of a clicked share link into a ChatLink and acts on it. A click finds the key
 * under the touch, Open hands it to ChatLink::Read, and Read picks the kind by the text before the
 * first comma and takes the fields in order through one Fields reader. The field order must match
 * what ChatManger's Save methods write. The reader's failure flag sticks, so a whole record can be
 * read first and checked once at the end.
 */
#include "src/social/ChatLink.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/battle/BattleManager.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/TeamControl.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUILookHero.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/social/GameUIChat.h"

namespace Devozaz {
namespace {

// The fields of a key, read one after the other; any bad read spoils the whole reader.
class Fields {
public:
    explicit Fields(std::string_view key) : parts_(eng::Split(key, ',')) {}
    size_t left() const { return parts_.size() > at_ ? parts_.size() - at_ : 0; }
    bool ok() const { return ok_; }
    // Fails without moving on when the fields have run out, so every later read fails as well.
    std::string Text() {
        if (at_ >= parts_.size()) return Fail(), std::string();
        return parts_[at_++];
    }
    int32_t Int() {
        std::optional<int32_t> v = eng::ParseInt(Text());
        return v ? *v : (Fail(), 0);
    }
    // Rejects a number outside 0 to 255 instead of letting the cast wrap it: 256 would otherwise
    // become level 0.
    uint8_t Byte() {
        const int32_t v = Int();
        return v >= 0 && v <= 255 ? static_cast<uint8_t>(v) : (Fail(), uint8_t{0});
    }
    float Float() {
        std::optional<float> v = eng::ParseFloat(Text());
        return v ? *v : (Fail(), 0.0f);
    }
    // A count of entries of width fields each that the fields left can hold.
    int32_t Count(size_t width) {
        // With width 2, a count of 3 needs six fields, so it fails when only five are left. The
        // returned 0 keeps the caller's loop from running.
        const int32_t n = Int();
        if (n < 0 || static_cast<size_t>(n) * width > left()) return Fail(), 0;
        return n;
    }
    // A null target reads the pairs past without storing them. A pair whose read fails is still
    // stored, as 0, before the loop stops, so callers must check ok() before they use the result.
    void Pairs(int32_t n, std::vector<AttributeType>* types, std::vector<float>* values, AttrDic* dic) {
        for (int32_t i = 0; i < n && ok_; ++i) {
            const auto type = static_cast<AttributeType>(Int());
            const float value = Float();
            if (types) types->push_back(type);
            if (values) values->push_back(value);
            if (dic) dic->Set(type, value);
        }
    }

private:
    void Fail() { ok_ = false; }
    std::vector<std::string> parts_;
    size_t at_ = 1; // past the kind
    bool ok_ = true;
};

// An item that is not equipment ends after id and rid. The item has to be built before the
// remaining fields are read, because its type decides whether there are any.
std::shared_ptr<ItemData> ReadItem(Fields& f) {
    const int32_t id = f.Int();
    const int32_t rid = f.Int();
    if (!f.ok()) return nullptr;
    auto item = std::make_shared<ItemData>(id, rid, 1);
    if (item->type != ItemType::Equip) return item;
    const int32_t strength = f.Int();
    item->gs = f.Int();
    f.Pairs(f.Count(2), &item->attributeAddList, &item->attributeAddValueList, nullptr);
    f.Pairs(f.Count(2), nullptr, nullptr, &item->attributeRunesExList);
    if (!f.ok()) return nullptr;
    item->SetStrengthLv(strength);
    return item;
}

// Reads in the order SaveHero writes. Nothing is built until the last field has been read and ok()
// holds, so a half-read hero never gets out.
std::shared_ptr<HeroData> ReadHero(Fields& f) {
    const int32_t rid = f.Int();
    const uint8_t level = f.Byte();
    const int32_t exp = f.Int();
    const uint8_t star = f.Byte();
    const uint8_t wake = f.Byte();
    const std::string name = f.Text();
    const int32_t fight = f.Int();
    // The pieces are read past: the hero view shows the hero without them.
    const int32_t pieces = f.Count(3);
    for (int32_t i = 0; i < pieces && f.ok(); ++i) {
        f.Int();
        f.Int();
        f.Pairs(f.Count(2), nullptr, nullptr, nullptr);
    }
    const int32_t big = f.Int();
    const int32_t skills = f.Count(1);
    std::vector<int32_t> levels;
    for (int32_t i = 0; i < skills && f.ok(); ++i) levels.push_back(f.Int());
    AttrDic attr;
    f.Pairs(f.Count(2), nullptr, nullptr, &attr);
    if (!f.ok()) return nullptr;
    auto hero = std::make_shared<HeroData>(rid, level, star, exp, wake);
    // The quality comes from the newly built hero, not from the key, so the name can only be
    // coloured after construction.
    hero->name = DevozazTools::GetQualityColor(hero->quality) + name + "[-]";
    hero->fightNum = fight;
    hero->bigSkillLevel = big;
    // A hero without skills gets a null list, not an empty one.
    hero->skillLevel = skills < 1 ? nullptr : std::make_shared<std::vector<int32_t>>(std::move(levels));
    hero->attr = std::move(attr);
    return hero;
}

bool PlayerAtLeast(int32_t level) { return NetData::playerData && NetData::playerData->level >= level; }

} // namespace

std::optional<ChatLink> ChatLink::Read(std::string_view key) {
    Fields f(key);
    // Without a comma, find gives npos and substr takes the whole key as the kind.
    const std::string kind(key.substr(0, key.find(',')));
    ChatLink link;
    if (kind == "SaveItem") {
        link.kind = Kind::Item;
        link.item = ReadItem(f);
        if (!link.item) return std::nullopt;
    } else if (kind == "SaveHero") {
        link.kind = Kind::Hero;
        link.hero = ReadHero(f);
        if (!link.hero) return std::nullopt;
    } else if (kind == "SavePvP") {
        link.kind = Kind::PvP;
        link.first = f.Int();
    } else if (kind == "SavePass" || kind == "SaveFindBoxBoss") {
        link.kind = kind == "SavePass" ? Kind::Pass : Kind::FindBoxBoss;
        link.first = f.Int();
        link.second = f.Int();
    } else {
        return std::nullopt;
    }
    // Catches the bad numbers of the kinds read directly above. Fields beyond those a kind needs
    // are ignored.
    if (!f.ok()) return std::nullopt;
    return link;
}

void ChatClick::OnMessage(std::string_view name, const std::any&) {
    if (name == "OnClick") OnClick();
}

// The touch is converted to world space because the label looks its link up by world position. A
// touch beside any link gives an empty key and does nothing.
void ChatClick::OnClick() {
    const eng::ui::Label* label = gameObject()->GetComponent<eng::ui::Label>();
    if (!label) return;
    const eng::Vec3 at = eng::ui::EventSystem::ScreenToWorld(eng::ui::EventSystem::lastTouchPosition());
    const std::string key = label->GetUrlAtPosition(at);
    if (!key.empty()) Open(key);
}

void ChatClick::Open(std::string_view key) {
    using Kind = ChatLink::Kind;
    std::optional<ChatLink> link = ChatLink::Read(key);
    if (!link) return;
    switch (link->kind) {
    case Kind::Item: GameUIMessageBox::ShowTipsBox(link->item, ResType::Gold, -1, false, {}); return;
    case Kind::Hero: GameUILookHero::ButtonOpen(link->hero); return;
    case Kind::PvP:
        if (!DevozazTools::isSystemOpen(28)) {
            DevozazTools::ShowHead(20111, false);
            return;
        }
        if (BattleManager* battle = BattleManager::instance()) battle->GoFight(link->first, BattleType::Record, nullptr);
        return;
    case Kind::Pass:
    case Kind::FindBoxBoss:
        // The level limit comes from the link itself: with 30 in the second field, a level 29
        // player gets only the message and the chat window stays open.
        if (!PlayerAtLeast(link->second)) {
            DevozazTools::ShowHead(10010, false);
            return;
        }
        if (GameUIChat* chat = GameUIChat::instance()) chat->ButtonExit();
        if (link->kind == Kind::Pass)
            TeamControl::Join(link->first);
        else
            GameUIFindBox::ButtonOpen(1, nullptr, link->first);
        return;
    }
}

} // namespace Devozaz
