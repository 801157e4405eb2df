// The skill preview's presentation editor: filling the controls from the current skill, composing
// the action string from them and reading an edited string back. The text itself is always read
// and written by ActionCodec, so whatever the editor writes its reader accepts.
#include "src/battle_view/skillview/SkillView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/battle/ActionCodec.h"
#include "src/battle/SkillData.h"
#include "src/data/TableRead.h"

namespace Devozaz {
namespace {

using Members = std::vector<std::pair<std::string, int32_t>>;

// A missing control reads as empty text, which Number and Integer turn into 0, so composing works
// with fields that are not there.
std::string Value(const SkillView::InputRef& f) { return f ? f->value() : std::string(); }
void Put(const SkillView::InputRef& f, const std::string& v) {
    if (f) f->SetValue(v, false);
}
std::string Shown(const eng::ui::Label* l) { return l ? l->text() : std::string(); }
void Show(const SkillView::TextRef& l, const std::string& v) {
    if (l) l->SetText(v);
}
void Enable(eng::Component* c, bool on) {
    if (c) c->SetEnabled(on);
}
// The button that holds a label (its parent).
eng::ui::Button* Holder(const SkillView::TextRef& l) {
    // Looks one level up and no further: the button has to be the label's direct parent. Without a
    // label, parent or button the result is null, which Enable passes over.
    eng::GameObject* p = l ? l->gameObject()->parent() : nullptr;
    return p ? p->GetComponent<eng::ui::Button>() : nullptr;
}
eng::ui::Label* RowText(eng::GameObject& row, const char* path) {
    eng::GameObject* o = row.FindChild(path);
    return o ? o->GetComponent<eng::ui::Label>() : nullptr;
}
eng::ui::InputField* RowField(eng::GameObject& row, const char* path) {
    eng::GameObject* o = row.FindChild(path);
    return o ? o->GetComponent<eng::ui::InputField>() : nullptr;
}
std::string RowValue(eng::GameObject& row, const char* path) {
    eng::ui::InputField* f = RowField(row, path);
    return f ? f->value() : std::string();
}
void RowPut(eng::GameObject& row, const char* path, const std::string& v) {
    if (eng::ui::InputField* f = RowField(row, path)) f->SetValue(v, false);
}
void RowShow(eng::GameObject& row, const char* path, const std::string& v) {
    if (eng::ui::Label* l = RowText(row, path)) l->SetText(v);
}

// Composing stops at the first field it cannot write; the message names it.
struct Refused {
    // Middle part of the line ShowOut logs, so it is worded to be followed by "; the action string
    // is not composed".
    std::string what;
};

// An empty field counts as 0, while text that does not parse throws Refused and ends the whole
// composition. The field argument is worded to open the error sentence, as in "the move delay
// holds ...".
float Number(const std::string& text, const char* field) {
    if (text.empty()) return 0;
    std::optional<float> v = eng::ParseFloat(eng::Trim(text));
    if (!v) throw Refused{std::string(field) + " holds \"" + text + "\", which is not a number"};
    return *v;
}
int32_t Integer(const std::string& text, const char* field) {
    if (text.empty()) return 0;
    std::optional<int32_t> v = eng::ParseInt(eng::Trim(text));
    if (!v) throw Refused{std::string(field) + " holds \"" + text + "\", which is not a whole number"};
    return *v;
}
// Reads a list separated by '#': "1#2.5" gives {1, 2.5}. Empty text gives an empty list, not a
// single 0, and one bad part refuses the whole list.
std::vector<float> Numbers(const std::string& text, const char* field) {
    std::vector<float> out;
    if (text.empty()) return out;
    for (const std::string& part : eng::Split(text, '#')) out.push_back(Number(part, field));
    return out;
}
// The inverse of Numbers: the mark goes before every element except the first, so three values
// carry two marks and an empty list gives empty text.
std::string Joined(const std::vector<float>& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? "#" : "") + ActionCodec::Number(v[i]);
    return out;
}

// Copies the child pointers into a separate list, so a caller can destroy rows while looping
// without shifting the indexes it walks. The pointers do not own the rows and must not be used
// once a row is destroyed.
std::vector<eng::GameObject*> Rows(const SkillView::Node& parent) {
    std::vector<eng::GameObject*> rows;
    if (!parent) return rows;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (eng::GameObject* c = parent->GetChild(i)) rows.push_back(c);
    return rows;
}

} // namespace

// Each table serves three uses: its order is the stepping order of GetNextEnum, and its pairs
// translate names to values and back. Renaming an entry changes both what the labels show and what
// ShowOut accepts. The tables are static, so the returned reference stays valid.
const Members& SkillView::Members(EnumKind kind) {
    // The qualified ::Devozaz::Members is needed because inside this class the plain name finds
    // the method, not the alias. ActType below is a subset of this table with the same values, so
    // a name stepped there is also found here.
    static const ::Devozaz::Members act = {{"none", 0},    {"speed", 1}, {"attack", 2}, {"skill", 3}, {"bigskill", 4},
                                           {"hurt", 5},    {"die", 6},   {"show", 7},   {"stun", 8}};
    static const ::Devozaz::Members actType = {{"none", 0}, {"attack", 2}, {"skill", 3}, {"bigskill", 4}, {"show", 7}};
    static const ::Devozaz::Members move = {{"None", 0}, {"Front", 1}, {"MidFront", 2},
                                            {"MoreFront", 3}, {"Mid", 4}, {"Back", 5}};
    static const ::Devozaz::Members show = {{"shake", 1}, {"bind", 2}, {"slow", 3},
                                            {"blur", 4},  {"light", 5}, {"Zoom", 6}};
    static const ::Devozaz::Members camera = {{"MBR_W_S", 1},  {"BMR_W_SB", 2}, {"RBF_W_SB", 3}, {"LBF_W_L", 4},
                                              {"BMD_W_SB", 5}, {"BMU_W_SB", 6}, {"FB_W_S", 7},   {"FL_W_S", 8}};
    static const ::Devozaz::Members back = {{"none", 0}, {"Black", 1}, {"BlackSimply", 2}};
    switch (kind) {
    case EnumKind::Act: return act;
    case EnumKind::ActType: return actType;
    case EnumKind::SkillMoveType: return move;
    case EnumKind::SkillShowType: return show;
    case EnumKind::CameraType: return camera;
    case EnumKind::CameraBack: return back;
    }
    // Reached just for a value outside the listed kinds, since each case returns.
    return act;
}

// Steps to the following name and wraps at the end: for ActType "attack" gives "skill" and "show"
// gives "none". A name the table lacks goes to the second entry, so a label showing "speed", which
// Act has and ActType does not, steps to "attack".
std::string SkillView::GetNextEnum(EnumKind kind, std::string_view name) {
    const ::Devozaz::Members& m = Members(kind);
    for (size_t i = 0; i < m.size(); ++i)
        if (m[i].first == name) return m[(i + 1) % m.size()].first;
    return m.size() > 1 ? m[1].first : m[0].first;
}

// The match is exact and case-sensitive ("none" is not "None"). No match gives nullopt, which
// ShowOut turns into a refusal instead of a default value.
std::optional<int32_t> SkillView::NumberOf(EnumKind kind, std::string_view name) {
    for (const auto& [n, v] : Members(kind))
        if (n == name) return v;
    return std::nullopt;
}

// A value without a name is shown as its number. NumberOf finds no such name, so ShowOut refuses
// that label where it reads it, rather than writing some other value.
std::string SkillView::NameOf(EnumKind kind, int32_t value) {
    for (const auto& [n, v] : Members(kind))
        if (v == value) return n;
    return std::to_string(value);
}

// ---- stepping

void SkillView::ChangeAct(Text* tx) {
    // Steps through the shorter ActType list although the label is filled and read as an Act. As
    // with the other stepping methods, just the label changes here; the new choice reaches the
    // action string when ShowOut next reads it.
    if (tx) tx->SetText(GetNextEnum(EnumKind::ActType, tx->text()));
}
void SkillView::ChangeMove() {
    if (r_m) r_m->SetText(GetNextEnum(EnumKind::SkillMoveType, r_m->text()));
}
void SkillView::ChangeSpecial(Text* tx) {
    if (tx) tx->SetText(GetNextEnum(EnumKind::SkillShowType, tx->text()));
}
void SkillView::ChangeCameraType(Text* tx) {
    if (tx) tx->SetText(GetNextEnum(EnumKind::CameraType, tx->text()));
}
void SkillView::ChangeBack(Text* tx) {
    if (tx) tx->SetText(GetNextEnum(EnumKind::CameraBack, tx->text()));
}
void SkillView::ChangeCamera(Text* tx) {
    if (!tx) return;
    // Cycles through 0 to 9: "4" becomes "5", and "9" gives 10, which wraps to "0". Text that is
    // no number counts as 0 and so becomes "1".
    const int32_t n = eng::ParseInt(eng::Trim(tx->text())).value_or(0) + 1;
    tx->SetText(std::to_string(n > 9 ? 0 : n));
}

// ---- rows

SkillView::Node SkillView::NewRow(bool camera) {
    // The flag picks prefab and container together, so a row lands in the list whose layout
    // ShowOut expects.
    Node row = eng::Templates::Instantiate(camera ? cameraPrefab : specialPrefab, camera ? c_c : s_c);
    if (!row) return row;
    row->transform().SetLocalPosition({0, 0, 0});
    row->transform().SetLocalScale({1, 1, 1});
    // A child that the prefab lacks, or that has no button, is passed over. That lets the one list
    // of names below serve both kinds of row.
    auto bind = [&](const char* child, void (SkillView::*method)()) {
        if (eng::GameObject* o = row->FindChild(child))
            if (auto* b = o->GetComponent<eng::ui::Button>()) b->onClick.Set(eng::ui::Callback(this, method));
    };
    bind("Del", &SkillView::OnRowDelete);
    bind("sp", &SkillView::OnRowSpecial);
    bind("num", &SkillView::OnRowCamera);
    bind("type", &SkillView::OnRowCameraType);
    if (auto* table = (camera ? c_c : s_c)->GetComponent<eng::ui::Table>()) table->Reposition();
    return row;
}

// The starting type must be a name in the SkillShowType table, or ShowOut would refuse the new
// row. The page text is left alone here, because ShowOut numbers the rows.
void SkillView::AddSpecial() {
    Node row = NewRow(false);
    if (!row) return;
    RowShow(*row, "sp/Text", "shake");
    RowPut(*row, "st", "0");
    RowPut(*row, "et", "0");
}

// Starts with a name from the CameraType table and group 0, so an untouched row can be composed.
void SkillView::AddCamera() {
    Node row = NewRow(true);
    if (!row) return;
    RowShow(*row, "num/Text", "0");
    RowShow(*row, "type/Text", "BMR_W_SB");
    for (const char* f : {"st", "sst", "est"}) RowPut(*row, f, "0");
}

// Takes the clicked object, whose direct parent is the row to remove. ShowOut then renumbers what
// is left and composes again: deleting one of three rows leaves pages 1/2 and 2/2.
void SkillView::DelParent(eng::GameObject* tf) {
    eng::GameObject* row = tf ? tf->parent() : nullptr;
    if (!row) return;
    // Fetched before the row is destroyed, as the row cannot be asked for its parent afterwards.
    eng::GameObject* list = row->parent();
    eng::Object::DestroyImmediate(row);
    if (auto* table = list ? list->GetComponent<eng::ui::Table>() : nullptr) table->Reposition();
    ShowOut();
}

// ---- filling

void SkillView::SkillUIRefresh() {
    // With no skill loaded the controls and the action string stay as they are.
    if (!nowSkillData) return;
    const SkillData& sd = *nowSkillData;
    const SkillData::Release& r = sd.releasePart;
    Put(r_ef, r.effectNameF);
    // Uses the full Act table, so an act that stepping does not offer, such as "stun", still
    // appears by name and can be written back unchanged.
    Show(r_af, NameOf(EnumKind::Act, static_cast<int32_t>(r.actF)));
    Show(r_m, NameOf(EnumKind::SkillMoveType, static_cast<int32_t>(r.moveType)));
    Put(r_md, ActionCodec::Number(r.moveDelay));
    Put(r_mt, ActionCodec::Number(r.moveTime));
    if (r_ma) r_ma->Set(r.moveAct, false);
    Put(r_t, ActionCodec::Number(r.endTime));
    Put(r_eb, r.effectNameB);
    Show(r_ab, NameOf(EnumKind::Act, static_cast<int32_t>(r.actB)));

    const SkillData::Function& f = sd.functionPart;
    Put(f_c, std::to_string(f.combo));
    // An absent interval list shows as an empty field, the same as a list with no entries.
    Put(f_d, f.deltaTime ? Joined(*f.deltaTime) : std::string());
    Put(f_ef, f.effectFly);
    Put(f_tf, ActionCodec::Number(f.flyTime));
    Put(f_e, f.effectAll);
    Put(f_t, ActionCodec::Number(f.endTime));

    const SkillData::Effect& e = sd.effectPart;
    std::string names;
    for (size_t i = 0; i < e.effectName.size(); ++i) names += (i ? "#" : "") + e.effectName[i];
    Put(e_e, names);
    Put(e_t, ActionCodec::Number(e.endTime));
    if (e_c) e_c->Set(e.waitCamera, false);
    Show(e_b, NameOf(EnumKind::CameraBack, static_cast<int32_t>(e.cameraBack)));

    // The old rows go first: ShowOut composes from whatever rows the containers hold, so leftovers
    // would end up in the new skill's string.
    for (eng::GameObject* row : Rows(s_c)) eng::Object::DestroyImmediate(row);
    const SkillData::Special& s = sd.specialPart;
    if (s.type && s.startTime && s.endTime) {
        // The lists run in parallel, one entry of each per row, so the shortest decides the count:
        // lengths 3, 3 and 2 give two rows. This keeps every index below in range.
        const size_t n = std::min({s.type->size(), s.startTime->size(), s.endTime->size()});
        for (size_t i = 0; i < n; ++i) {
            Node row = NewRow(false);
            if (!row) break;
            RowShow(*row, "page", std::to_string(i + 1) + "/" + std::to_string(n));
            RowShow(*row, "sp/Text", NameOf(EnumKind::SkillShowType, static_cast<int32_t>((*s.type)[i])));
            RowPut(*row, "st", ActionCodec::Number((*s.startTime)[i]));
            RowPut(*row, "et", ActionCodec::Number((*s.endTime)[i]));
        }
    }
    for (eng::GameObject* row : Rows(c_c)) eng::Object::DestroyImmediate(row);
    const SkillData::CameraWay& c = sd.cameraPart;
    // All five lists must be present before any is read; if one is absent, no camera rows are
    // built.
    if (c.index && c.cameraType && c.startTime && c.frontStay && c.BackStay) {
        const size_t n =
            std::min({c.index->size(), c.cameraType->size(), c.startTime->size(), c.frontStay->size(), c.BackStay->size()});
        for (size_t i = 0; i < n; ++i) {
            Node row = NewRow(true);
            if (!row) break;
            RowShow(*row, "page", std::to_string(i + 1) + "/" + std::to_string(n));
            RowShow(*row, "num/Text", std::to_string((*c.index)[i]));
            RowShow(*row, "type/Text", NameOf(EnumKind::CameraType, static_cast<int32_t>((*c.cameraType)[i])));
            RowPut(*row, "st", ActionCodec::Number((*c.startTime)[i]));
            RowPut(*row, "sst", ActionCodec::Number((*c.frontStay)[i]));
            RowPut(*row, "est", ActionCodec::Number((*c.BackStay)[i]));
        }
    }
    const SkillData::Audio& a = sd.audioPart;
    Put(a_r, a.releaseAudio);
    Put(a_rd, ActionCodec::Number(a.delayRelease));
    Put(a_f, a.functionAudio);
    Put(a_fd, ActionCodec::Number(a.delayFunction));
    Put(a_e, a.effectAudio);
    Put(a_ed, ActionCodec::Number(a.delayEffect));
    // Must come last, because it reads the controls filled above and replaces the text in
    // outString with a string composed from them.
    ShowOut();
}

// ---- composing

void SkillView::ShowOut() {
    // Everything is gathered in a fresh set of parts, and nowSkillData is not touched. A refusal
    // drops the parts, but labels and enabled states set before it stay changed.
    ActionCodec::Parts p;
    try {
        SkillData::Release& r = p.release;
        r.effectNameF = Value(r_ef);
        // Any act's name is written (the table holds acts the editor does not offer).
        std::optional<int32_t> actF = NumberOf(EnumKind::Act, Shown(r_af.Get()));
        if (!actF) throw Refused{"the first act \"" + Shown(r_af.Get()) + "\" is no act"};
        r.actF = static_cast<Act>(*actF);
        std::optional<int32_t> move = NumberOf(EnumKind::SkillMoveType, Shown(r_m.Get()));
        if (!move) throw Refused{"the move type \"" + Shown(r_m.Get()) + "\" is no move type"};
        r.moveType = static_cast<SkillMoveType>(*move);
        // "None" switches off the move controls, and the move time, move act, second effect and
        // second act then keep their default values whatever their controls show. The move delay
        // is read in both cases.
        const bool moving = Shown(r_m.Get()) != "None";
        Enable(r_md.Get(), moving);
        Enable(r_mt.Get(), moving);
        Enable(r_ma.Get(), moving);
        Enable(r_eb.Get(), moving);
        Enable(Holder(r_ab), moving);
        r.moveDelay = Number(Value(r_md), "the move delay");
        r.endTime = Number(Value(r_t), "the release end time");
        // Shows the sum of both times: an end time of 1 and a delay of 0.5 give 1.5 seconds.
        Show(t1, ActionCodec::Number(r.endTime + r.moveDelay) + "s");
        if (moving) {
            // An empty move time means 0.3 here, unlike other empty number fields, which mean 0. A
            // typed "0" stays 0.
            r.moveTime = Value(r_mt).empty() ? 0.3f : Number(Value(r_mt), "the move time");
            r.moveAct = r_ma && r_ma->value();
            r.effectNameB = Value(r_eb);
            std::optional<int32_t> actB = NumberOf(EnumKind::Act, Shown(r_ab.Get()));
            if (!actB) throw Refused{"the second act \"" + Shown(r_ab.Get()) + "\" is no act"};
            r.actB = static_cast<Act>(*actB);
        }

        SkillData::Function& f = p.function;
        f.combo = Integer(Value(f_c), "the combo");
        // Combo and flying effect decide which times count. A nonzero combo reads the intervals, a
        // flying effect reads the flight time, and both can apply at once; the end time is read
        // when neither does. Text in a field that does not count is never parsed, so it cannot
        // cause a refusal.
        const bool combo = f.combo != 0;
        f.effectFly = Value(f_ef);
        Enable(f_d.Get(), combo);
        Enable(f_tf.Get(), !f.effectFly.empty());
        Enable(f_t.Get(), !combo && f.effectFly.empty());
        if (combo) f.deltaTime = Numbers(Value(f_d), "the intervals");
        if (!f.effectFly.empty()) f.flyTime = Number(Value(f_tf), "the flight time");
        f.effectAll = Value(f_e);
        if (!combo && f.effectFly.empty()) f.endTime = Number(Value(f_t), "the function end time");
        // This label takes the raw text of both fields, whichever of them counts: "0.5" and an
        // empty flight time show as "0.5+0s".
        const std::string ft = Value(f_t), ftf = Value(f_tf);
        Show(t2, (ft.empty() ? "0" : ft) + "+" + (ftf.empty() ? "0" : ftf) + "s");

        SkillData::Effect& e = p.effect;
        // Left at its default when the field is empty, so that empty text is not split into names.
        if (!Value(e_e).empty()) e.effectName = eng::Split(Value(e_e), '#');
        e.endTime = Number(Value(e_t), "the effect end time");
        // Collected ahead of the camera part because waiting for the camera and the background
        // mode are read just when there is at least one camera row.
        const std::vector<eng::GameObject*> cameras = Rows(c_c);
        Enable(e_c.Get(), !cameras.empty());
        Enable(Holder(e_b), !cameras.empty());
        if (!cameras.empty()) {
            e.waitCamera = e_c && e_c->value();
            std::optional<int32_t> back = NumberOf(EnumKind::CameraBack, Shown(e_b.Get()));
            if (!back) throw Refused{"the background \"" + Shown(e_b.Get()) + "\" is no background mode"};
            e.cameraBack = static_cast<CameraBack>(*back);
        }
        const std::string et = Value(e_t);
        Show(t3, (et.empty() ? "0" : et) + "s");

        const std::vector<eng::GameObject*> specials = Rows(s_c);
        // The lists are created when there is a row to put in them, and must exist before the loop
        // below appends through them. Without rows they stay unset, which SkillUIRefresh treats as
        // no rows.
        if (!specials.empty()) p.special = {std::vector<SkillShowType>{}, std::vector<float>{}, std::vector<float>{}};
        for (size_t i = 0; i < specials.size(); ++i) {
            eng::GameObject& row = *specials[i];
            RowShow(row, "page", std::to_string(i + 1) + "/" + std::to_string(specials.size()));
            std::optional<int32_t> type = NumberOf(EnumKind::SkillShowType, Shown(RowText(row, "sp/Text")));
            if (!type) throw Refused{"a special row's type \"" + Shown(RowText(row, "sp/Text")) + "\" is no type"};
            // One entry goes into each list per row, keeping index i of all three on the same row.
            // If a later field is refused, the uneven lists are discarded with the parts.
            p.special.type->push_back(static_cast<SkillShowType>(*type));
            p.special.startTime->push_back(Number(RowValue(row, "st"), "a special row's start"));
            p.special.endTime->push_back(Number(RowValue(row, "et"), "a special row's end"));
        }
        if (!cameras.empty())
            p.camera = {std::vector<int32_t>{}, std::vector<CameraType>{}, std::vector<float>{}, std::vector<float>{},
                        std::vector<float>{}};
        for (size_t i = 0; i < cameras.size(); ++i) {
            eng::GameObject& row = *cameras[i];
            RowShow(row, "page", std::to_string(i + 1) + "/" + std::to_string(cameras.size()));
            std::optional<int32_t> type = NumberOf(EnumKind::CameraType, Shown(RowText(row, "type/Text")));
            if (!type) throw Refused{"a camera row's shot \"" + Shown(RowText(row, "type/Text")) + "\" is no shot"};
            // The group comes from a label, not an input field, as ChangeCamera steps it; missing
            // or empty text counts as 0.
            p.camera.index->push_back(Integer(Shown(RowText(row, "num/Text")), "a camera row's group"));
            p.camera.cameraType->push_back(static_cast<CameraType>(*type));
            p.camera.startTime->push_back(Number(RowValue(row, "st"), "a camera row's start"));
            p.camera.frontStay->push_back(Number(RowValue(row, "sst"), "a camera row's front stay"));
            p.camera.BackStay->push_back(Number(RowValue(row, "est"), "a camera row's back stay"));
        }

        SkillData::Audio& a = p.audio;
        a.releaseAudio = Value(a_r);
        a.functionAudio = Value(a_f);
        a.effectAudio = Value(a_e);
        // An empty delay is written as 0: the reader takes no empty delay.
        a.delayRelease = Number(Value(a_rd), "the release sound's delay");
        a.delayFunction = Number(Value(a_fd), "the function sound's delay");
        a.delayEffect = Number(Value(a_ed), "the effect sound's delay");
    } catch (const Refused& refused) {
        // outString keeps its earlier text, so after a refusal it no longer has to match the
        // controls.
        eng::Log::Error("skill editor: " + refused.what + "; the action string is not composed");
        return;
    }
    Put(outString, ActionCodec::Compose(p));
}

// ---- reading back

void SkillView::StringToAct() {
    // The text is parsed into a new object first, and nowSkillData is replaced only on success; a
    // string that cannot be read leaves skill, controls and text alone. The refresh then writes
    // the string again in composed form.
    std::shared_ptr<SkillData> read = NewSkill(false, Value(outString));
    if (!read) return;
    nowSkillData = read;
    SkillUIRefresh();
}

// Turns a constructor exception into a logged error and a null result, so callers must check the
// pointer before using it.
std::shared_ptr<SkillData> SkillView::NewSkill(bool big, const std::string& action) const {
    try {
        return std::make_shared<SkillData>(nowSkill, 1, big, action);
    } catch (const TableDataError& e) {
        eng::Log::Error(std::string("skill preview: skill ") + std::to_string(nowSkill) + " cannot be read: " + e.what());
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("skill preview: skill ") + std::to_string(nowSkill) + " cannot be read: " + e.what());
    }
    return nullptr;
}

} // namespace Devozaz
