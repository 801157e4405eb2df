#pragma once
// One_PopInfo_LifeNum: a fighter's number emitter on the battle overlay. It follows a point halfway
// up the fighter's body and lets every text the overlay gives it rise and fade, in the bitmap font
// that the kind of text selects (damage, critical damage, heal, power gain or loss).
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/battle_view/overlay/FighterPiece.h"

#include <set>
#include <string>

namespace eng::ui {
class FloatingText;
}

namespace Devozaz {

class MyFollow;

class One_PopInfo_LifeNum : public FighterPiece {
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

    eng::Ref<eng::ui::FloatingText> hudText;
    eng::Ref<MyFollow> target;

    void Init(FighterData* fd);
    void Show(const std::string& str);
    void CallBack_DEAD(const eng::Objs& objs);

    static void Build(eng::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Devozaz
