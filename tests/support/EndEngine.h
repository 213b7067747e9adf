// endEngine: the one engine teardown every test fixture calls: drops the frame's autoreleased objects and
// ends the stage with every service it owns. The next use of the stage or of a service starts afresh.
#pragma once

namespace testing_support {

void endEngine();

} // namespace testing_support
