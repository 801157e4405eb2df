#pragma once
// One_PopInfo_LifeNum: a fighter's number emitter on the battle overlay. It follows a point halfway
// up the fighter's body and lets every text the overlay gives it rise and fade, in the bitmap font
// that the kind of text selects (damage, critical damage, heal, power gain or loss).
#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <memory>
#include <set>
#include <string>

namespace eng::ui {
class FloatingText;
}

namespace Devozaz {

class FighterData;
class MyFollow;

class One_PopInfo_LifeNum : public eng::Component {
public:
    static constexpr float HideSeconds = 2;

    // How one coded text is drawn.
    struct Style {
        std::string text;
        const char* font;
        int spacingX;
        int size;
        bool back;
    };
    static Style StyleOf(std::string str);

    // The packaged fonts found missing so far; each is said once.
    static inline std::set<std::string> missingFonts;

    FighterData* data = nullptr; // read through Alive(): the battle owns its fighters
    eng::Ref<eng::ui::FloatingText> hudText;
    eng::Ref<MyFollow> target;

    void Init(FighterData* fd);
    void Show(const std::string& str);
    void CallBack_DEAD(const eng::Objs& objs);

    static void Build(eng::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;

    FighterData* Alive() const { return held_.expired() ? nullptr : data; }

private:
    eng::Routine HideLater();
    std::weak_ptr<FighterData> held_;
};

} // namespace Devozaz
