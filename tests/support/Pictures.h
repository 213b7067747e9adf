// Pictures for tests that need files to load but do not look at their pixels: solid PNGs and a sprite
// sheet of solid frames, written into a test's own directory.
#pragma once

#include "base/Color.h"
#include "base/Size.h"
#include "support/TempDir.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A width × height PNG of one colour at dir/name.
void writeSolidPicture(const TempDir& dir, const std::string& name, int width, int height,
                       engine::Color4B color = engine::Color4B::WHITE);

// A sheet `plist` (with its picture beside it) whose frames, named as given, have the given sizes; they
// are laid out side by side on one row.
void writeSolidSheet(const TempDir& dir, const std::string& plist,
                     const std::vector<std::pair<std::string, engine::Size>>& frames);

} // namespace testing_support
