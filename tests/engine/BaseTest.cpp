/*
 * Checks the engine's base layer: reference counts and the autorelease pool, assertions and log
 * lines, rectangles and transforms. The lifetime tests share Probe, which adds one to a counter
 * owned by the test when it is destroyed, so a death can be seen without touching the dead object.
 * The log tests open a LogCapture before they provoke a message and then compare the lines it
 * holds.
 */
#include "base/AffineTransform.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Rect.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class Probe : public Ref {
public:
    explicit Probe(int* destroyed)
        : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }

private:
    // Points at a local of the test, which must outlive the probe.
    int* destroyed_;
};

} // namespace

TEST(RefTest, ReleaseOfLastReferenceDestroysAndRetainKeepsAlive) {
    int destroyed = 0;
    // A new object starts with one reference, so the count goes 1, 2, 1, 0 and only the second
    // release destroys it.
    auto* probe = new Probe(&destroyed);
    probe->retain();
    EXPECT_EQ(probe->getReferenceCount(), 2u);
    probe->release();
    EXPECT_EQ(destroyed, 0);
    probe->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, AutoreleasedObjectLivesUntilThePoolIsCleared) {
    int destroyed = 0;
    // The pool becomes the current one when constructed, so it must exist before anything is
    // autoreleased.
    AutoreleasePool pool;
    auto* kept = new Probe(&destroyed);
    kept->autorelease();
    // The pool owes each probe one release. This extra reference takes the first probe to 2, so
    // clearing leaves it at 1 and destroys just the other.
    kept->retain();
    (new Probe(&destroyed))->autorelease();
    EXPECT_EQ(&AutoreleasePool::current(), &pool);
    EXPECT_EQ(destroyed, 0);
    pool.clear();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(RefTest, RefPtrHoldsOneReference) {
    int destroyed = 0;
    auto* probe = new Probe(&destroyed);
    {
        RefPtr<Probe> a(probe);
        RefPtr<Probe> b = a;
        EXPECT_EQ(probe->getReferenceCount(), 3u);
        a = b; // self-equal assignment keeps the count
        EXPECT_EQ(probe->getReferenceCount(), 3u);
    }
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    probe->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(AssertTest, FailedAssertionLogsFileFunctionLineAndContinues) {
    testing_support::LogCapture log;
    int* missing = nullptr;
    int reached = 0;
    // The assertion yields its condition, so the null pointer is never read. Add no line between
    // here and `__LINE__ - 3`, which must give the number of this very line.
    if (ENGINE_ASSERT(missing, "no value")) {
        reached = *missing;
    }
    int line = __LINE__ - 3;
    EXPECT_EQ(reached, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.errorCount(), 1);
    std::string expected =
        "[assert] BaseTest.cpp:" + std::string("TestBody") + ":" + std::to_string(line) + " no value";
    EXPECT_EQ(log.lines()[0], expected);
    EXPECT_TRUE(ENGINE_ASSERT(true, "fine"));
    EXPECT_EQ(log.lines().size(), 1u);
}

// A fault met at every frame is told once, not at every frame; another fault is told as well.
TEST(AssertTest, TheSameFailedAssertionIsLoggedOnce) {
    testing_support::LogCapture log;
    for (int frame = 0; frame < 1000; ++frame) {
        EXPECT_FALSE(ENGINE_ASSERT(frame < 0, "no frame"));
        // One place with two texts gives two log lines, so the place alone does not decide what
        // counts as a repeat.
        EXPECT_FALSE(ENGINE_ASSERT(frame < 0, frame % 2 ? "odd frame" : "even frame"));
    }
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.count("no frame"), 1);
    EXPECT_EQ(log.count("odd frame"), 1);
    EXPECT_EQ(log.count("even frame"), 1);
}

// Whatever a quoted name holds, a message stays one line with no byte that drives a terminal.
TEST(LogTest, ControlBytesInAMessageAreEscapedSoThatItStaysOneLine) {
    testing_support::LogCapture log;
    // The explicit length of 14 keeps the zero byte and what follows it. The first message goes
    // through c_str() and so ends at that byte; the second passes the whole string.
    const std::string name("a\nb\r\0c\x1b[2Jd\te\x7f", 14);
    ENGINE_LOG_WARN("file \"%s\" is odd", name.c_str());
    logMessage(LogLevel::Error, "line " + name + " end");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "file \"a\\u000ab\\u000d\" is odd");
    EXPECT_EQ(log.lines()[1], "line a\\u000ab\\u000d\\u0000c\\u001b[2Jd\\u0009e\\u007f end");
}

TEST(GeometryTest, RectContainsEdgesAndIntersectsTouchingRects) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.getMidX(), 25);
    EXPECT_EQ(r.getMaxY(), 60);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.1f, 30}));
    // The rectangle spans x 10 to 40 and y 20 to 60, so this one shares only the corner (40, 60).
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 1, 1)), Rect(0, 0, 40, 60));
}

TEST(GeometryTest, TransformConcatAndInverseRoundTrip) {
    AffineTransform t = AffineTransform::IDENTITY.translated(5, 7).rotated(0.5f).scaled(2, 3);
    AffineTransform parent = AffineTransform::IDENTITY.translated(-3, 1);
    Vec2 p(1.5f, -2);
    // The receiver is applied first and the argument second. Swapping them gives another point, as
    // t also rotates and scales.
    Vec2 viaConcat = t.concat(parent).apply(p);
    Vec2 stepwise = parent.apply(t.apply(p));
    EXPECT_TRUE(viaConcat.fuzzyEquals(stepwise, 1e-4f));
    EXPECT_TRUE(t.inverted().apply(t.apply(p)).fuzzyEquals(p, 1e-4f));
}
