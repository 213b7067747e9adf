/*
 * Empties the frame's autorelease pool first, then shuts the engine down.
 */
#include "support/EndEngine.h"

#include "base/AutoreleasePool.h"
#include "core/Stage.h"

namespace testing_support {

void endEngine() {
    engine::AutoreleasePool::framePool().clear();
    engine::shutdown();
}

} // namespace testing_support
