#pragma once
// What the table load shows on the start screen. The start screen implements it and registers
// itself with XmlManager::SetLoadScreen while it exists; without one the load shows nothing.
#include <cstdint>
#include <string>

namespace Devozaz {

class XmlLoadScreen {
public:
    virtual ~XmlLoadScreen() = default;

    // The display stage: 5 while the archive downloads, 6 while the tables are parsed.
    virtual void SetState(int32_t nowState) = 0;
    virtual void SetBar(float fill) = 0;
    virtual void HideVersion() = 0;
    virtual void SetAbout(const std::string& text) = 0;
    virtual void SetLabel(const std::string& text) = 0;
    // Kilobytes done and in all while downloading; tables stored and in all while parsing.
    virtual void SetPrograss(float now, float max) = 0;
    // The load cannot finish: the screen says so and offers to try again, which calls
    // XmlManager::Init once more.
    virtual void ShowLoadFailure(const std::string& text) = 0;
};

} // namespace Devozaz
