#pragma once
// The floating tips a shop window raised, as texts, in order.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "src/app/UIManager.h"

namespace Devozaz::test {

struct ShopTips {
    std::vector<std::string> texts;
    void Head(const eng::Objs& o) { texts.push_back(std::any_cast<std::string>(o.at(0))); }
    void Listen() {
        if (UIManager* ui = UIManager::instance()) ui->AddEvent(UIManager::MessageInfo::HeadInfo, eng::Handler(this, &ShopTips::Head));
    }
    bool Has(const std::string& text) const {
        for (const std::string& t : texts)
            if (t == text) return true;
        return false;
    }
};

} // namespace Devozaz::test
