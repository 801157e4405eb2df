#pragma once
// One_ChangeName: the rename box. OK sends the typed name, limited to 14 display units and
// without braces or quotes, with the rename item; on the server's acceptance the name it sent is
// applied everywhere the client shows it and one rename item is spent. A refused name leaves the
// box open, so the player can change it and send again, or close.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class ItemData;

class One_ChangeName : public eng::Component {
public:
    static constexpr int32_t NameUnits = 14;

    eng::Ref<eng::ui::Panel> panel;
    eng::Ref<eng::ui::Label> label;
    std::shared_ptr<ItemData> itemData;
    // The name input whose text the label shows.
    eng::Ref<eng::ui::InputField> input;

    void Show(std::shared_ptr<ItemData> itemData);
    void ButtonOK();
    void CloseBtn();
    // The reply 21023: the rename was accepted.
    void SendBack(const eng::Objs& objs);
    // The rename was refused: the box stays open.
    void SendRefused(const eng::Objs& objs);

    static One_ChangeName* Build(eng::ui::Node parent);

private:
    std::string sentName;
    bool waiting = false;
};

} // namespace Devozaz
