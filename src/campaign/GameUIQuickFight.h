#pragma once
// GameUIQuickFight: the sweep result window. It plays a list of rewards, one per step of an
// automatic run that skipped its battles, revealing one row at a time and putting each reward into
// the bag as its row shows; after each step it runs the caller's step callback, after the last its
// end callback. Nothing is lost when the window goes away with steps left: they run at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/app/UIInterface.h"

namespace Devozaz {

class RewardData;

class GameUIQuickFight : public eng::Component {
public:
    GameUIQuickFight();
    ~GameUIQuickFight() override;
    static constexpr const char* TemplateName = "QuickFightPanel";
    static constexpr float FirstStep = 0.8f, NextStep = 0.5f;

    eng::Handler stepCall, endCall;
    std::vector<std::shared_ptr<RewardData>> rewards;
    eng::Ref<eng::GameObject> table, exit;
    int32_t index = 0;

    static GameUIQuickFight* instance() { return _instance.Get(); }
    static bool IsShow();
    // Plays rs; an empty list opens nothing and runs end at once.
    static void ButtonOpen(std::vector<std::shared_ptr<RewardData>> rs, eng::Handler step, eng::Handler end);
    static void ButtonClose();

    void Begin();
    void Step();
    void End();
    void ClearData();

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    class Ui;
    void Open();
    // Runs every step not played yet, then the end, without showing them.
    void Finish();
    std::unique_ptr<Ui> ui;
    bool ended = true;
    static inline eng::Ref<GameUIQuickFight> _instance;
};

} // namespace Devozaz
