/*
 * Records what callers ask of the animator and answers from those records alone; no state ends or
 * changes by itself. Play feeds both a history and a map of the latest state per layer, while
 * parameters and triggers sit in their own maps, where an unset name reads as false or zero.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace eng {

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    // The default layer of -1 means the base layer, so such a play is recorded on layer 0.
    int l = layer < 0 ? 0 : layer;
    played_.push_back({state, l, normalizedTime, Time::frameCount()});
    current_[l] = state;
}

std::string Animator::currentState(int layer) const {
    auto it = current_.find(layer);
    return it == current_.end() ? std::string() : it->second;
}

int Animator::PlayCount(const std::string& state) const {
    int n = 0;
    for (const auto& p : played_) n += p.state == state ? 1 : 0;
    return n;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
// Stays set until ResetTrigger, as reading it does not use it up; each call is logged, even if
// already set.
void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    triggerLog_.push_back(name);
}
void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }
bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}
void Animator::SetLayerCount(int count) {
    // There is always the base layer; a count from model data is kept within reason.
    const int n = std::clamp(count, 1, kMaxLayers);
    // Layers that remain keep their weights and new ones start at 0; shrinking drops the weights
    // above the new count.
    layerWeights_.resize(static_cast<size_t>(n), 0.0f);
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) return;
    layerWeights_[static_cast<size_t>(layer)] = weight;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return layerWeights_[static_cast<size_t>(layer)];
}

// Empties the histories only: current states, parameters and trigger flags stay.
void Animator::ClearLog() {
    played_.clear();
    triggerLog_.clear();
}

} // namespace eng
