#pragma once
// Test helpers for the engine tests: a component that writes every hook into a journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng::test {

using Journal = std::vector<std::string>;

class Probe : public Component {
public:
    Probe(std::string id, Journal* journal) : id(std::move(id)), journal(journal) {}

    std::string id;
    Journal* journal;
    int updates = 0;

    void Note(const std::string& what) { journal->push_back(id + "." + what); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
};

// A component with no behaviour, to start routines and timers on.
class Host : public Component {};

} // namespace eng::test
