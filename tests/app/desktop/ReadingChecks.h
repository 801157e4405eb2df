#pragma once
// Two more readings of a painted window, as a person reads it: no two texts meet (one written over
// the other reads as neither), and a text that wraps breaks between words, never inside one.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace Devozaz::test {

// The ink of every two labels lies apart.
inline void ExpectNoTextsMeet(const std::vector<eng::sdl::test::LabelInk>& labels) {
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_TRUE(labels[i].inkBounds.Intersect(labels[j].inkBounds).empty())
                << labels[i].path << " \"" << labels[i].text << "\" meets " << labels[j].path << " \"" << labels[j].text << "\"";
}

// Every shown label under the object that wraps its text does so at a space or a mark.
inline void ExpectNoWordBroken(eng::GameObject* under) {
    auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (eng::ui::Label* label : under->GetComponentsInChildren<eng::ui::Label>(false)) {
        if (!label->isVisible()) continue;
        const std::string text = label->PlainText();
        const std::vector<std::string> lines = label->PrintedLines();
        for (size_t k = 0; k + 1 < lines.size(); ++k) {
            if (lines[k].empty() || lines[k + 1].empty()) continue;
            // Lines the text itself breaks (a new line in it) are the writer's.
            const bool wrapped = text.find(lines[k] + lines[k + 1]) != std::string::npos;
            EXPECT_FALSE(wrapped && letter(lines[k].back()) && letter(lines[k + 1].front()))
                << eng::sdl::test::PathOf(label->gameObject()) << " breaks \"" << text << "\" inside a word";
        }
    }
}

} // namespace Devozaz::test
