#pragma once
// The sprite faces the desktop window paints with: the sample art's table (assets/bundles/
// SpriteFaces.json, built into the client), its captions' text ids read from the language table.
#include <string_view>

namespace Devozaz {

// The table's text as built in.
std::string_view SpriteFacesText();
// Hands the table and the caption lookup to the painter; false when the built-in table is broken
// (said in the log).
bool LoadSpriteFaces();

} // namespace Devozaz
