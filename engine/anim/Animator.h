#pragma once
// Animator stand-in: a state machine that keeps what the game asked of it. Played states (with
// the layer and start time), parameters and triggers are recorded so tests can read them.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Animator : public Component {
public:
    struct Played {
        std::string state;
        int layer = 0;
        float normalizedTime = 0;
        int64_t frame = 0;
    };

    // Starts a state at once (no blending) at a normalized time (0: from its start).
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
    // The state playing on a layer ("" before any).
    std::string currentState(int layer = 0) const;
    const std::vector<Played>& played() const { return played_; }
    // How many times a state was played.
    int PlayCount(const std::string& state) const;

    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Every trigger ever set, in order.
    const std::vector<std::string>& triggerLog() const { return triggerLog_; }

    float speed = 1.0f;

    // Layers: 1 unless the model sets more. Layer 0 has weight 1, the others 0 until set; an
    // index outside the layers is ignored and reads as weight 0.
    static constexpr int kMaxLayers = 64;
    int layerCount() const { return static_cast<int>(layerWeights_.size()); }
    void SetLayerCount(int count);
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    void ClearLog();

private:
    std::vector<Played> played_;
    std::map<int, std::string> current_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> triggers_;
    std::vector<std::string> triggerLog_;
    std::vector<float> layerWeights_{1.0f};
};

} // namespace eng
