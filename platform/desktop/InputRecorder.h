// InputRecorder: writes every input event the game receives, whoever made it (a person at the window, an
// input script), as the lines of an input script, so that `--input` on the file plays the run again on
// the same frames. The first line names the random seed, which a replay needs too (`--seed`).
#pragma once

#include "InputScript.h"

#include <cstdio>
#include <string>

namespace desktop {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // False (logged) when the file cannot be created.
    bool open(const std::string& path, unsigned int seed);
    // One line, written through at once so that a run that crashes keeps what it received.
    void record(const ScriptedInput& event);
    bool isOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

} // namespace desktop
