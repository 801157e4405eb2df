#!/usr/bin/env python3
"""Independent single-precision reference for the attribute and fight-power formulas.

Writes tests/data/AttrReference.h: a small world of tables and, for a hero built in it, every
attribute value (as float bits) and power number the formulas must produce. Each float step is
one IEEE single-precision operation, done here in double and rounded to single (exact for one
+, - or *), and decimal texts are rounded straight to the nearest single. The steps follow the
written rules of the formulas, not the client's code.

Run from the repo root:  python3 tests/data/attr_reference.py > tests/data/AttrReference.h
"""
import struct
from fractions import Fraction


def bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def from_bits(b):
    return struct.unpack('<f', struct.pack('<I', b))[0]


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def parse(text):
    """The single nearest to a decimal text (ties to even), without double rounding."""
    q = Fraction(text)
    if q == 0:
        return 0.0
    b = bits(f32(float(q)))
    best = None
    for c in (b - 1, b, b + 1):
        if c & 0x7fffffff == 0:
            continue
        v = Fraction(from_bits(c))
        key = (abs(v - q), c & 1)
        if best is None or key < best[0]:
            best = (key, c)
    return from_bits(best[1])


def add(a, b):
    return f32(a + b)


def mul(a, b):
    return f32(a * b)


def tofloat(i):
    return f32(float(i))


def trunc(x):
    return int(x)  # toward zero


T0001 = parse("0.0001")

# ---- attribute kinds
hp, hpRadio, attack, attackRadio, phyDefense, phyDefenseRadio, magicDefense, magicDefenseRadio = range(1, 9)
hit, dodge, crit, critHurt, offsetCrit, offsetCritHurt, withstand, ignoreDefense, luck, power = range(9, 19)
reduceHurt, hurtAdd, hpAdd, attackAdd, phyDefenseAdd, magicDefenseAdd, speed = 20, 21, 22, 23, 24, 25, 26
phyWithstand, magicWithstand, skill = 27, 28, 31

COLUMNS = [("hp", hp), ("attack", attack), ("phyDefense", phyDefense), ("magicDefense", magicDefense),
           ("hit", hit), ("dodge", dodge), ("crit", crit), ("critHurt", critHurt), ("offsetCrit", offsetCrit),
           ("offsetCritHurt", offsetCritHurt), ("withstand", withstand), ("ignoreDefense", ignoreDefense),
           ("luck", luck), ("power", power), ("speed", speed), ("damageup", hurtAdd), ("damagedown", reduceHurt),
           ("phyresist", phyWithstand), ("magicresist", magicWithstand), ("hpPercent", hpRadio),
           ("attackPercent", attackRadio), ("phyDefensePercent", phyDefenseRadio),
           ("magicDefensePercent", magicDefenseRadio)]
GROWTH = [("hpGrow", hp), ("attackGrow", attack), ("phyDefenseGrow", phyDefense),
          ("magicDefenseGrow", magicDefense), ("hitGrow", hit), ("dodgeGrow", dodge), ("critGrow", crit),
          ("critHurtGrow", critHurt), ("offsetCritGrow", offsetCrit), ("offsetCritHurtGrow", offsetCritHurt),
          ("withstandGrow", withstand), ("ignoreDefenseGrow", ignoreDefense), ("luckGrow", luck),
          ("powerGrow", power)]


def column_list(seed, n, scale):
    # Decimal texts with awkward fractions so that rounding matters.
    return "@".join("%.2f" % (seed * scale + i * 37.13 + 0.07 * seed) for i in range(n))


# ---- the world of tables: table -> row id -> column -> text
T = {}


def row(table, rid, **cols):
    T.setdefault(table, {})[rid] = {k: str(v) for k, v in cols.items()}


row("constantTemplate", 49, value="10500,0,25000,0,18250,0,18250,0,5000,5000,3000,3000,2500,2000,4000,4000,1000,7000,0,6000,6000,0,0,0,0,1500,2500,2500")
row("constantTemplate", 14, value="2,3,4")
row("constantTemplate", 224, value="1000,500")

for rid, seed in ((1001, 3.3), (1002, 1.7)):
    row("heroAttributeTemplate", rid, **{c: column_list(seed + i, 3, 100.0 if i < 4 else 9.0)
                                         for i, (c, _) in enumerate(COLUMNS)})
    row("heroAttributeGrowTemplate", rid, **{c: column_list(seed * 0.1 + i * 0.37, 3, 1.0)
                                             for i, (c, _) in enumerate(GROWTH)})
row("heroAttributeTemplate", 1002, **dict(T["heroAttributeTemplate"][1002], hit="10000@10000@10000",
                                            speed="300@310@320"))
# 6 columns: attribute, four growths, starLV
row("heroWakeGrowTemplate", 1001, attribute="1|50.5|3|10.1|9|7.7", hpGrow="3.3@4.4@5.5",
    attackGrow="1.1@1.2@1.3", phyDefenseGrow="0.7@0.8@0.9", magicDefenseGrow="0.6@0.65@0.7", starLV="1@2@3")

row("skillTemplate", 20010, fightPower="35.5")
row("skillTemplate", 20011, fightPower="120.25")
row("skillTemplate", 20012, fightPower="99.9")
row("skillTemplate", 20013, fightPower="300.75")
row("skillTriggerTemplate", 30011, trigger_condition=1, skill_target=1, fightPower="80.5",
    attribute="3|50,5|9|100")
row("skillTriggerTemplate", 30012, trigger_condition=1, skill_target=1, fightPower="45.5", attribute="5|30.5")
row("skillTriggerTemplate", 30021, trigger_condition=1, skill_target=1, fightPower="1",
    attribute="1|100,10|4|200")
row("skillTriggerTemplate", 30022, trigger_condition=1, skill_target=3, fightPower="1", attribute="1|999")
row("skillTriggerTemplate", 30023, trigger_condition=1, skill_target=1, fightPower="1", attribute="1|777")

row("equipmentBaseTemplate", 1101, equip_eType=1, quality=4, starId=9001, icon="e1101")
row("equipmentBaseTemplate", 1102, equip_eType=2, quality=3, starId=0, icon="e1102")
row("equipmentStrengTemplate", 1101, level="0@1@2@3", attribute="1|500.5|3|120.7@1|600.5|3|150.2@1|733.3|3|181.9|9|12.5@1|850|3|200",
    sellGold="10@20@30@40", strengGold="5@6@7@8", strengStone="1@1@2@2")
row("equipmentStrengTemplate", 1102, level="0@1", attribute="5|45.45@5|66.6|7|12.12",
    sellGold="1@2", strengGold="1@2", strengStone="1@1")
row("equipstarBaseTemplate", 9001, starLv="0@1@2", **{c: column_list(0.5 + i, 3, 3.0)
                                                     for i, (c, _) in enumerate(COLUMNS)})
row("gemTemplate", 3101, level=1, type=1, saleGold=5, attribute="3|55.5|9|120")
row("gemTemplate", 3201, level=2, type=2, saleGold=5, attribute="1|333.3")
row("runeTemplate", 6101, level=1, type=1, attribute="1|77.7|4|150")
row("heroBuildTemplate", 7001, type=1, arg="1002|1003", combinatStarId=71)
row("heroCombinatStar", 71, star="0@2@4", attribute="1|111.1@1|222.2|7|33.3@1|333.3")
row("BuildingExpTemplate", 801, effectType="11", hp="10.5@20.5@30.5", attackPercent="50@60@70")

W = {}


def tab(table, rid):
    return T[table][rid]


def weights():
    for i, e in enumerate(tab("constantTemplate", 49)["value"].split(",")):
        W[i + 1] = mul(parse(e), T0001)


def add_attr(d, k, v):
    d[k] = add(d[k], v) if k in d else v


def combine(total, plus, turn=False):
    for k, v in plus.items():
        s = -v if turn else v
        if k in total:
            r = add(total[k], s)
            if r == 0:
                del total[k]
            else:
                total[k] = r
        else:
            total[k] = s


def pairs(text):
    p = text.split("|")
    return [(int(p[i]), parse(p[i + 1])) for i in range(0, len(p), 2)] if text else []


def split_sum(lv, sv, cut):
    e = [parse(x) for x in sv.split(",")]
    r = e[0]
    if len(e) < 2 or lv < 1:
        return r
    for i in range(lv):
        a = i // cut
        r = add(r, e[a + 1] if a + 1 < len(e) else e[-1])
    return r


def passive(sid, lv):
    r = tab("skillTriggerTemplate", sid)
    attr = {}
    p = r["attribute"].split("|")
    for i in range(0, len(p) - 1, 2):
        add_attr(attr, int(p[i]), split_sum(lv, p[i + 1], 10))
    return attr, int(r["skill_target"]), int(r["trigger_condition"])


def true_value(x, radio, addk, d):
    return add(d.get(addk, 0.0), mul(d.get(x, 0.0), add(mul(d.get(radio, 0.0), T0001), 1.0)))


def T_(k, d):
    return {hp: true_value(hp, hpRadio, hpAdd, d), attack: true_value(attack, attackRadio, attackAdd, d),
            phyDefense: true_value(phyDefense, phyDefenseRadio, phyDefenseAdd, d),
            magicDefense: true_value(magicDefense, magicDefenseRadio, magicDefenseAdd, d)}[k]


def from_dic(r, star):
    d = {}
    for c, k in COLUMNS:
        add_attr(d, k, parse(r[c].split("@")[star]))
    return d


def basic(rid, lv, star, wake):
    d = {}
    base = tab("heroAttributeTemplate", rid)
    for c, k in COLUMNS:
        add_attr(d, k, parse(base[c].split("@")[star]))
    grow = tab("heroAttributeGrowTemplate", rid)
    L = tofloat(lv)
    for c, k in GROWTH:
        add_attr(d, k, mul(L, parse(grow[c].split("@")[star])))
    if wake == 0:
        return d
    w = tab("heroWakeGrowTemplate", rid)
    for i in range(min(wake, len(w))):
        for k, v in pairs(w["attribute"]):
            add_attr(d, k, v)
    for c, k in GROWTH[:4]:
        add_attr(d, k, mul(L, parse(w[c].split("@")[wake - 1])))
    return d


def equip_attr(rid, level):
    lv = tab("equipmentStrengTemplate", rid)["attribute"].split("@")
    k = min(level, len(lv) - 1)
    d = {}
    for t, v in pairs(lv[k]):
        d[t] = v
    return d


def factor(star1, star2):
    a, b = (int(x) for x in tab("constantTemplate", 224)["value"].split(","))
    m = min(star1, star2)
    return add(mul(tofloat(a), T0001), mul(tofloat(m * b), T0001))


def attribute_part(d):
    p = mul(T_(hp, d), W[1])
    p = add(p, mul(T_(attack, d), W[3]))
    p = add(p, mul(T_(phyDefense, d), W[5]))
    p = add(p, mul(T_(magicDefense, d), W[7]))
    for k in list(range(9, 22)) + [26, 27, 28]:
        p = add(p, mul(d.get(k, 0.0), W[k]))
    return p


def dic_power(d):
    p = mul(T_(hp, d), W[1])
    p = add(p, mul(T_(attack, d), W[3]))
    p = add(p, mul(T_(phyDefense, d), W[5]))
    p = add(p, mul(T_(magicDefense, d), W[7]))
    for k in range(9, 17):
        p = add(p, mul(d.get(k, 0.0), W[k]))
    return trunc(p)


def skill_power(sid):
    table = "skillTriggerTemplate" if str(sid)[0] == "3" else "skillTemplate"
    return parse(tab(table, sid)["fightPower"])


# ---- the hero under test and its surroundings (mirrored by the C++ test)
HERO = dict(rid=1001, level=37, star=3, wake=2, skills=[20011, 30011, 20012], levels=[3, 2, 0],
            attack=20010, big=20013, bigLevel=2, awake=30012, awakeLevel=1)
ASSIST = dict(rid=1002, level=20, star=2, wake=0)
WEAPON = dict(rid=1101, strength=2, star=1, wash=[(hit, "35.5"), (attack, "12.25")], runes=[6101])
BODY = dict(rid=1102, strength=5, star=0, wash=[], runes=[])
STONES = [3101, 3201]
TRIAL = [(hp, "300.5"), (attack, "20.25")]
FASION = [(hp, "150.5"), (attackRadio, "300")]
SUIT = [(phyDefense, "75.25")]
PET = dict(level=40, star=2, guard="1|400.5|2.5|3|50.1|0.25", passives=[30021, 30022, 30023])
HOME = dict(shu=[(hp, "40")], qs=[(crit, "25")], home=[(speed, "3"), (skill, "1.7")])
BUILD = dict(buildId=801, lv=2)
BOND_MEMBER_STARS = {1002: 2, 1003: 5}


def hero_attribute():
    star_index = HERO["star"] - 1
    base = basic(HERO["rid"], HERO["level"], star_index, HERO["wake"])
    # equipment, in slot order weapon then body
    for item in (WEAPON, BODY):
        combine(base, equip_attr(item["rid"], item["strength"]))
        star_id = int(tab("equipmentBaseTemplate", item["rid"])["starId"])
        if star_id != 0:
            combine(base, from_dic(tab("equipstarBaseTemplate", star_id), item["star"]))
        for k, v in item["wash"]:
            add_attr(base, k, parse(v))
        for r in item["runes"]:
            rune = {}
            for k, v in pairs(tab("runeTemplate", r)["attribute"]):
                add_attr(rune, k, v)
            combine(base, rune)
    for g in STONES:
        gem = {}
        for k, v in pairs(tab("gemTemplate", g)["attribute"]):
            add_attr(gem, k, v)
        combine(base, gem)
    # assistant
    f = factor(HERO["star"], ASSIST["star"])
    b = basic(ASSIST["rid"], ASSIST["level"], ASSIST["star"] - 1, ASSIST["wake"])
    share = {}
    for k, v in b.items():
        if k == speed:
            continue
        share[k] = mul(f, add(v, -10000.0)) if k == hit else mul(f, v)
    combine(base, share)
    # hero trials
    trial = {}
    for k, v in TRIAL:
        add_attr(trial, k, parse(v))
    combine(base, trial)
    # bond 7001: members' stars 2 and 5 -> m = 2 -> level 1 of thresholds 0@2@4
    m = min(BOND_MEMBER_STARS.values())
    th = [int(x) for x in tab("heroCombinatStar", 71)["star"].split("@")]
    level = max(i for i, t in enumerate(th) if t <= m)
    for k, v in pairs(tab("heroCombinatStar", 71)["attribute"].split("@")[level]):
        add_attr(base, k, v)
    # fashion and suit: the hero is the player's own
    for src in (FASION, SUIT):
        d = {}
        for k, v in src:
            add_attr(d, k, parse(v))
        combine(base, d)
    # pet guard: base + growth * level
    guard = {}
    p = PET["guard"].split("|")
    for i in range(0, len(p), 3):
        guard[int(p[i])] = add(parse(p[i + 1]), mul(parse(p[i + 2]), tofloat(PET["level"])))
    combine(base, guard)
    # pet passives at level 1, first `star` of them, self and forever only
    pet_attr = {}
    for sid in PET["passives"][:PET["star"]]:
        a, target, trig = passive(sid, 1)
        if a and target == 1 and trig == 1:
            combine(pet_attr, a)
    # skill locks with unlockStar [1, 2, 3, 4, 1, 1]
    unlock = [1] + [int(x) for x in tab("constantTemplate", 14)["value"].split(",")] + [1, 1]
    levels = list(HERO["levels"])
    add_d = {}
    for i in range(len(levels)):
        if HERO["star"] < unlock[i + 1]:
            levels[i] = 0
            continue
        if levels[i] == 0:
            levels[i] = 1
        if str(HERO["skills"][i])[0] == "3":
            a, target, trig = passive(HERO["skills"][i], levels[i])
            if a and target == 1 and trig == 1:
                combine(add_d, a)
    if HERO["wake"] != 0 and str(HERO["awake"])[0] == "3":
        a, target, trig = passive(HERO["awake"], HERO["awakeLevel"])
        if a and target == 1 and trig == 1:
            combine(add_d, a)
    # homeland: the player's country (Shu) and class (QiShi), then every hero's pool
    for src in (HOME["shu"], HOME["qs"], HOME["home"]):
        d = {}
        for k, v in src:
            add_attr(d, k, parse(v))
        combine(base, d)
    q = {}
    b = tab("BuildingExpTemplate", BUILD["buildId"])
    for c, k in COLUMNS:
        if c in b:
            add_attr(q, k, parse(b[c].split("@")[BUILD["lv"] - 1]))
    combine(base, q)
    # power
    attr = {}
    combine(attr, base)
    combine(attr, add_d)
    combine(attr, pet_attr)
    p = attribute_part(attr)
    p = add(p, parse(tab("skillTemplate", HERO["attack"])["fightPower"]))
    z = trunc(attr[skill]) if skill in attr else 0
    for sid, lv in zip(HERO["skills"], levels):
        if lv != 0 and str(sid)[0] in "23":
            p = add(p, mul(skill_power(sid), tofloat(z + lv)))
    p = add(p, mul(parse(tab("skillTemplate", HERO["big"])["fightPower"]), tofloat(z + HERO["bigLevel"])))
    if HERO["awake"] != 0 and str(HERO["awake"])[0] in "23":
        p = add(p, mul(skill_power(HERO["awake"]), tofloat(z + HERO["awakeLevel"])))
    return base, add_d, pet_attr, attr, trunc(p), levels, guard


def equip_power(item):
    d = equip_attr(item["rid"], item["strength"])
    for k, v in item["wash"]:
        add_attr(d, k, parse(v))
    for r in item["runes"]:
        rune = {}
        for k, v in pairs(tab("runeTemplate", r)["attribute"]):
            add_attr(rune, k, v)
        combine(d, rune)
    return dic_power(d)


def emit_dic(name, d):
    out = ["inline const std::vector<std::pair<int32_t, uint32_t>> %s = {" % name]
    for k in sorted(d):
        out.append("    {%d, 0x%08xu}, // %r" % (k, bits(d[k]), d[k]))
    out.append("};")
    return "\n".join(out)


def main():
    weights()
    base, add_d, pet_attr, attr, fight, levels, guard = hero_attribute()
    assist_basic = basic(ASSIST["rid"], ASSIST["level"], ASSIST["star"] - 1, ASSIST["wake"])
    hero_basic = basic(HERO["rid"], HERO["level"], HERO["star"] - 1, HERO["wake"])
    out = []
    out.append("#pragma once")
    out.append("// Generated by tests/data/attr_reference.py; do not edit by hand.")
    out.append("#include <cstdint>\n#include <string>\n#include <utility>\n#include <vector>\n")
    out.append("namespace Devozaz::test::attrref {\n")
    out.append("struct Cell {\n    std::string table;\n    int32_t id;\n    std::vector<std::pair<std::string, std::string>> columns;\n};\n")
    out.append("inline const std::vector<Cell> kTables = {")
    for table in T:
        for rid, cols in T[table].items():
            cs = ", ".join('{"%s", "%s"}' % (k, v) for k, v in cols.items())
            out.append('    {"%s", %d, {%s}},' % (table, rid, cs))
    out.append("};\n")
    out.append(emit_dic("kHeroBasic", hero_basic))
    out.append(emit_dic("kAssistBasic", assist_basic))
    out.append(emit_dic("kAttrBase", base))
    out.append(emit_dic("kAttrAdd", add_d))
    out.append(emit_dic("kAttrPet", pet_attr))
    out.append(emit_dic("kAttr", attr))
    out.append(emit_dic("kGuard", guard))
    out.append("inline constexpr int32_t kFightNum = %d;" % fight)
    out.append("inline const std::vector<int32_t> kSkillLevels = {%s};" % ", ".join(map(str, levels)))
    out.append("inline constexpr uint32_t kAssistFactor = 0x%08xu; // %r" % (bits(factor(HERO["star"], ASSIST["star"])), factor(HERO["star"], ASSIST["star"])))
    out.append("inline constexpr int32_t kWeaponPower = %d;" % equip_power(WEAPON))
    out.append("inline constexpr int32_t kBodyPower = %d;" % equip_power(BODY))
    out.append("inline constexpr int32_t kGuardPower = %d;" % trunc(attribute_part(guard)))
    out.append("inline constexpr int32_t kBasicDicPower = %d;" % dic_power(hero_basic))
    out.append("\n} // namespace Devozaz::test::attrref")
    print("\n".join(out))


if __name__ == "__main__":
    main()
