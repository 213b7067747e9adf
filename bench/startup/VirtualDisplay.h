// VirtualDisplay: an X server of its own (Xvfb) for the windowed game, on the first free display number
// from :90, started and waited for on construction and ended with the object. DISPLAY is set for the
// children started while it lives.
#pragma once

#include <string>
#include <sys/types.h>

namespace bench {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False, with the reason in `fault()`, when no server could be started (Xvfb not installed, or it
    // never opened its socket).
    bool ready() const { return ready_; }
    const std::string& fault() const { return fault_; }

private:
    pid_t server_ = -1;
    bool ready_ = false;
    std::string fault_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

} // namespace bench
