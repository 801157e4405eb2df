/*
 * Turns plain structs into the bytes of a battle record. Pvp and Pve each write their own head,
 * then share WriteTurns and WriteFlow for the actions, and return the finished body. Cut shortens
 * such a body and Frame puts a header before it for the reader. Values are written as given with
 * no checks, so a test can also describe a record that contradicts itself.
 */
#pragma once
// Battle records written as data: sides, fighters and flows in, the record's body bytes out, in
// the wire layout the server uses (big-endian, byte counts), written here independently of the
// client's reader so that a test catches the reader's faults instead of sharing them.
#include "src/battle/BattleEnums.h"
#include "src/net/ReceiveParse.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Devozaz::test {

// The members of the structs are not in wire order; only the write functions fix that order. Their
// defaults let a test set just the values it is about.
struct RecordWriter {
    struct Skill {
        int32_t id = 0;
        uint8_t level = 1;
    };
    struct Fighter {
        uint8_t site = 1;
        int32_t rid = 10001;
        int32_t hp = 1000;
        int32_t power = 0;
        uint8_t star = 1, wake = 0, level = 1;
        std::vector<Skill> skills;
    };
    struct Side {
        int32_t id = 1;
        std::string name = "side";
        uint8_t level = 10, country = 1, vip = 0;
        int32_t rid = 10001; // the avatar hero template
        int32_t allPower = 0;
        std::vector<int32_t> looks;
        int32_t petId = 0;
        std::vector<Fighter> fighters;
    };
    // Joins what a Pvp record splits between Side and Fighter: each co-op player comes with a
    // single hero, so name, looks and battle values sit together.
    struct Member {
        int32_t id = 1;
        std::string name = "member";
        uint8_t country = 1, site = 1;
        int32_t power = 0;
        std::vector<int32_t> looks;
        int32_t hp = 1000;
        int32_t rid = 10001;
        uint8_t star = 1, wake = 0, level = 1;
        int16_t serverId = 1;
        std::vector<Skill> skills;
    };
    // When hit is false, only fid and the flag reach the record and the other members are ignored.
    struct Hit {
        int32_t fid = 101;
        bool hit = true;
        bool ignoreDefense = false, crit = false, withstand = false;
        int32_t hurt = 0;
        int32_t hpAfter = 0;
        std::vector<bool> buffs;
        std::vector<int32_t> values;
    };
    // Has no hit flag, buffs or values, since the layout has no place for them on a trigger's
    // target.
    struct TriggerTarget {
        int32_t fid = 101;
        bool ignoreDefense = false, crit = false, withstand = false;
        int32_t hurt = 0;
        int32_t hpAfter = 0;
    };
    struct Trigger {
        int32_t fid = 1;
        int32_t skillId = 0;
        std::vector<TriggerTarget> targets;
    };
    struct Flow {
        int32_t attacker = 1;
        uint8_t type = static_cast<uint8_t>(FlowType::Normal);
        // When false, the flow ends after markSkillId; the skill, targets and triggers set here
        // are not written.
        bool isDo = true;
        int32_t attackerHp = 1000;
        int32_t markSkillId = 0;
        int32_t sid = 20001;
        int32_t chainHeroRid = 0;
        std::vector<Hit> targets;
        std::vector<Trigger> triggers;
    };
    using Turns = std::vector<std::vector<Flow>>;

    std::vector<uint8_t> bytes;

    // The basic writers return the writer, so a run of fields reads as one chain in wire order.
    RecordWriter& Byte(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    RecordWriter& Short(int16_t v) {
        // Going through the unsigned type keeps the bit pattern of negative numbers and makes the
        // shift well defined.
        const auto u = static_cast<uint16_t>(v);
        bytes.push_back(static_cast<uint8_t>(u >> 8));
        bytes.push_back(static_cast<uint8_t>(u));
        return *this;
    }
    RecordWriter& Int(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        // Highest byte first: -400 is written as FF FF FE 70.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(u >> shift));
        return *this;
    }
    RecordWriter& Str(const std::string& s) {
        // Text has a two-byte length, unlike the one-byte counts of lists. It counts bytes, not
        // characters, so "side" gives 00 04 and four bytes.
        Short(static_cast<int16_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Keeps only the low byte: a list of 256 would announce 0 and still write its elements, so
    // keep lists to 255 at most.
    RecordWriter& Count(size_t n) { return Byte(static_cast<uint8_t>(n)); }

    void Skills(const std::vector<Skill>& skills) {
        Count(skills.size());
        for (const Skill& s : skills)
            Int(s.id).Byte(s.level);
    }
    void Looks(const std::vector<int32_t>& looks) {
        Count(looks.size());
        for (int32_t l : looks)
            Int(l);
    }
    void WriteFlow(const Flow& f) {
        Int(f.attacker).Byte(f.type).Byte(f.isDo ? 1 : 0).Int(f.attackerHp).Int(f.markSkillId);
        // The reader has to stop at the same point, since nothing in the record marks the missing
        // part except the flag just written.
        if (!f.isDo)
            return;
        Int(f.sid).Int(f.chainHeroRid).Count(f.targets.size());
        for (const Hit& h : f.targets) {
            Int(h.fid).Byte(h.hit ? 1 : 0);
            // A miss has no flags, hurt or lists, so the next target follows directly.
            if (!h.hit)
                continue;
            Byte(h.ignoreDefense).Byte(h.crit).Byte(h.withstand).Int(h.hurt).Int(h.hpAfter);
            Count(h.buffs.size());
            for (bool b : h.buffs)
                Byte(b ? 1 : 0);
            Count(h.values.size());
            for (int32_t v : h.values)
                Int(v);
        }
        // Written even when empty: a flow that is carried out always ends with its trigger count.
        Count(f.triggers.size());
        for (const Trigger& t : f.triggers) {
            Int(t.fid).Int(t.skillId).Count(t.targets.size());
            for (const TriggerTarget& x : t.targets)
                Int(x.fid).Byte(x.ignoreDefense).Byte(x.crit).Byte(x.withstand).Int(x.hurt).Int(x.hpAfter);
        }
    }
    void WriteTurns(const Turns& turns) {
        Count(turns.size());
        for (const auto& turn : turns) {
            Count(turn.size());
            for (const Flow& f : turn)
                WriteFlow(f);
        }
    }

    // A player-versus-player record body (22104's).
    static std::vector<uint8_t> Pvp(int32_t battleId, bool win, const std::vector<Side>& sides, const Turns& turns) {
        RecordWriter w;
        w.Int(battleId).Byte(win ? 1 : 0).Count(sides.size());
        for (const Side& s : sides) {
            w.Int(s.id).Str(s.name).Byte(s.level).Byte(s.country).Byte(s.vip).Int(s.rid).Int(s.allPower);
            w.Looks(s.looks);
            w.Int(s.petId).Count(s.fighters.size());
            for (const Fighter& f : s.fighters) {
                // Power and hp come before rid here, while Pve writes hp and rid after the looks.
                // Swapping two fields of equal width would keep the length right and only mix up
                // the values.
                w.Byte(f.site).Int(f.power).Int(f.hp).Int(f.rid).Byte(f.star).Byte(f.wake).Byte(f.level);
                w.Skills(f.skills);
            }
        }
        w.WriteTurns(turns);
        return w.bytes;
    }

    // A co-op record body (22053's) with its reward tail as given.
    static std::vector<uint8_t> Pve(bool win, const std::vector<Member>& members, const Turns& turns,
                                    const std::vector<uint8_t>& rewardTail = {0}) {
        RecordWriter w;
        w.Byte(win ? 1 : 0).Count(members.size());
        for (const Member& m : members) {
            w.Int(m.id).Str(m.name).Byte(m.country).Byte(m.site).Int(m.power);
            w.Looks(m.looks);
            w.Int(m.hp).Int(m.rid).Byte(m.star).Byte(m.wake).Byte(m.level).Short(m.serverId);
            w.Skills(m.skills);
        }
        w.WriteTurns(turns);
        // The tail is appended raw, with no count or length of its own; the default is a single
        // zero byte.
        w.bytes.insert(w.bytes.end(), rewardTail.begin(), rewardTail.end());
        return w.bytes;
    }

    // The body without its last n bytes: a record cut short.
    static std::vector<uint8_t> Cut(const std::vector<uint8_t>& body, size_t n) {
        // Cutting as much as the body holds, or more, gives an empty body instead of an iterator
        // before its start.
        return std::vector<uint8_t>(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(body.size() > n ? body.size() - n : 0));
    }

    // The body as a received frame of that id, read position at the body's start.
    static std::shared_ptr<ReceiveParse> Frame(const std::vector<uint8_t>& body, int16_t id = 22104) {
        std::vector<uint8_t> frame;
        const auto n = static_cast<uint16_t>(body.size());
        // The header is eight bytes: the body's length without the header, the id, then four
        // zeros. For id 22104 the id bytes are 56 58.
        frame = {static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n),
                 static_cast<uint8_t>(static_cast<uint16_t>(id) >> 8), static_cast<uint8_t>(id), 0, 0, 0, 0};
        frame.insert(frame.end(), body.begin(), body.end());
        return ReceiveParse::FromFrame(frame);
    }
};

} // namespace Devozaz::test
