#pragma once
// Scenario parts as the tests of the connection write them: a frame the game server writes, its
// fields, and the ways a server's writes may cut a run of frames.
#include <nlohmann/json.hpp>

#include <vector>

namespace sandboxtest {

using nlohmann::json;

// A frame of id with its fields ([{"int": 1}, ...]).
inline json Frame(int id, json fields = json::array()) {
    json r = json::object();
    r["id"] = id;
    r["fields"] = std::move(fields);
    return r;
}

// One field: {"int": 1}.
template <class T>
json F(const char* type, T value) {
    json f = json::object();
    f[type] = value;
    return f;
}

// The frames written one byte at a time, with each header split, all in one write, and all in
// one write cut across the frames: the steps of each, with what they do.
struct WriteShape {
    const char* name;
    json steps;
};
inline std::vector<WriteShape> WriteShapes(const json& frames) {
    json bytewise = json::array(), split = json::array();
    for (const auto& f : frames) {
        json b = f, s = f;
        b["bytewise"] = true;
        s["split"] = {3, 5};
        bytewise.push_back(b);
        split.push_back(s);
    }
    return {
        {"one byte at a time", bytewise},
        {"header split across writes", split},
        {"many in one write", json::array({{{"batch", frames}}})},
        {"many in one write, cut across frames", json::array({{{"batch", frames}, {"split", {4, 13, 20}}}})},
    };
}

} // namespace sandboxtest
