#include "scene/Node.h"
#include "core/Stage.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

using NodeTest = testing_support::EngineFixture;

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrivalAndFoundByTagOrName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1, 10);
    parent->addChild(b, -1, "bee");
    parent->addChild(c, 1, 30);
    parent->sortAllChildren();
    ASSERT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    EXPECT_EQ(parent->getChildByTag(30), c);
    EXPECT_EQ(parent->getChildByName("bee"), b);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    // Reordering puts a node behind the siblings that already share its z-order.
    b->setLocalZOrder(1);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{a, c, b}));
    parent->removeChildByTag(10);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(a->getParent(), nullptr);
    // A child added under its siblings comes first among those of its z-order, however late it comes.
    Node* d = Node::create();
    parent->addChildUnderSiblings(d, 1);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, c, b}));
}

TEST_F(NodeTest, WorldAndNodeSpaceConversionsFollowAnchorScaleAndRotation) {
    Node* parent = Node::create();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(300, 400);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(100, 50); // the parent's centre
    parent->addChild(child);

    EXPECT_TRUE(child->toWorldAnchored(Vec2::ZERO).fuzzyEquals({300, 400}, 1e-3f));
    EXPECT_TRUE(parent->toLocal({300, 400}).fuzzyEquals({100, 50}, 1e-3f));
    EXPECT_TRUE(parent->toLocalAnchored({300, 400}).fuzzyEquals({0, 0}, 1e-3f));
    Rect box = parent->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 100);
    EXPECT_FLOAT_EQ(box.getMaxY(), 500);
    // Placed by its corner, the anchor (the centre of scaling) sits its distance from the corner away from
    // the position: (300, 400) + (100, 50); scaled twice, the corner lies twice that distance below it.
    parent->setPlacedByCorner(true);
    EXPECT_TRUE(parent->toWorldAnchored(Vec2::ZERO).fuzzyEquals({400, 450}, 1e-3f));
    EXPECT_TRUE(parent->toWorld(Vec2::ZERO).fuzzyEquals({200, 350}, 1e-3f));
    parent->setPlacedByCorner(false);
    EXPECT_TRUE(parent->toWorldAnchored(Vec2::ZERO).fuzzyEquals({300, 400}, 1e-3f));

    // Clockwise rotation by 90°: a point to the right of the anchor ends up below it.
    parent->setScale(1.0f);
    parent->setRotation(90);
    EXPECT_TRUE(parent->toWorldAnchored({10, 0}).fuzzyEquals({300, 390}, 1e-3f));
    // Half a turn about the vertical axis mirrors x.
    parent->setRotation(0);
    parent->setRotationY(180);
    EXPECT_TRUE(parent->toWorldAnchored({10, 0}).fuzzyEquals({290, 400}, 1e-3f));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    // Cascading is still off, so the parent's 128 must not reach the child.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setOpacityCascades(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // Displayed opacity is the product scaled by 255: 128 * 128 / 255 is about 64. The child's own
    // value stays 128, as the next check shows.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    parent->setColorCascades(true);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
    parent->setOpacityCascades(false);
    // Switching the cascade off must also refresh the child, which falls back to its own 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, SceneStartsRunningAtTheNextFrameAndNodesEnterAndExitWithIt) {
    Scene* scene = Scene::create();
    Node* child = Node::create();
    scene->addChild(child);
    Stage::getInstance()->startWithScene(scene);
    // startWithScene only schedules the scene; nothing enters until the frame run by step().
    EXPECT_FALSE(child->isRunning());
    step();
    EXPECT_EQ(Stage::getInstance()->getRunningScene(), scene);
    EXPECT_TRUE(child->isRunning());
    Node* late = Node::create();
    child->addChild(late);
    // A node added below a running parent enters at once, without waiting for another frame.
    EXPECT_TRUE(late->isRunning());
    child->removeFromParent();
    // Exit travels down the removed subtree: late stops running though only its parent was
    // detached.
    EXPECT_FALSE(late->isRunning());
}

namespace {

// Remembers the transform it was last drawn with.
class DrawProbe : public Node {
public:
    // The creation reference goes to the autorelease pool, so callers do not release the probe; a
    // parent or a retain must hold it beyond the pool's next drain.
    static DrawProbe* create() {
        auto* probe = new DrawProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    void draw(Renderer* /*renderer*/, const AffineTransform& worldTransform) override {
        drawnWith = worldTransform;
    }
    AffineTransform drawnWith;
};

// Compares within tolerances because composed rotations and scales carry float rounding. The
// translation gets a looser bound than the linear part, as its values are larger.
bool sameMap(const AffineTransform& t, const AffineTransform& u) {
    return Vec2(t.a, t.b).fuzzyEquals({u.a, u.b}, 1e-4f) && Vec2(t.c, t.d).fuzzyEquals({u.c, u.d}, 1e-4f) &&
           Vec2(t.tx, t.ty).fuzzyEquals({u.tx, u.ty}, 1e-3f);
}

} // namespace

TEST_F(NodeTest, CachedWorldTransformsFollowEveryChangeAboveANode) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    leaf->setPosition(5, 0);
    // Read once so that every world transform on the path is cached.
    EXPECT_TRUE(leaf->toWorld(Vec2::ZERO).fuzzyEquals({5, 0}, 1e-4f));

    root->setPosition(100, 0);
    EXPECT_TRUE(leaf->toWorld(Vec2::ZERO).fuzzyEquals({105, 0}, 1e-4f));
    middle->setScale(2.0f);
    // The middle's scale doubles only the leaf's offset, not the root's position: 100 + 2 * 5 =
    // 110.
    EXPECT_TRUE(leaf->toWorld(Vec2::ZERO).fuzzyEquals({110, 0}, 1e-4f));
    root->setRotation(90);
    // The scaled offset (10, 0) turns clockwise to (0, -10) around the root at (100, 0).
    EXPECT_TRUE(leaf->toWorld(Vec2::ZERO).fuzzyEquals({100, -10}, 1e-4f));
    EXPECT_TRUE(leaf->toLocal({100, -10}).fuzzyEquals(Vec2::ZERO, 1e-4f));

    // A node moved under another parent, or taken out, is placed by its new ancestry.
    Node* other = Node::create();
    other->setPosition(0, 50);
    // This reference keeps the leaf alive while it has no parent; it is given back only after the
    // new parent has taken the leaf.
    leaf->retain();
    leaf->removeFromParent();
    EXPECT_TRUE(leaf->toWorld(Vec2::ZERO).fuzzyEquals({5, 0}, 1e-4f));
    other->addChild(leaf);
    leaf->release();
    EXPECT_TRUE(leaf->toWorld(Vec2::ZERO).fuzzyEquals({5, 50}, 1e-4f));
    // Its old parent's changes no longer reach it.
    middle->setPosition(1000, 1000);
    EXPECT_TRUE(leaf->toWorld(Vec2::ZERO).fuzzyEquals({5, 50}, 1e-4f));
}

TEST_F(NodeTest, DrawingUsesWorldTransformsInPlaceAndTheGivenOneAwayFromIt) {
    Node* root = Node::create();
    Node* middle = Node::create();
    DrawProbe* probe = DrawProbe::create();
    root->addChild(middle);
    middle->addChild(probe);
    middle->setPosition(10, 0);
    probe->setPosition(0, 20);

    root->visit(nullptr, AffineTransform::IDENTITY, false);
    EXPECT_TRUE(sameMap(probe->drawnWith, AffineTransform::IDENTITY.translated(10, 20)));
    // Frames with nothing changed, then one where only an ancestor moved.
    root->visit(nullptr, AffineTransform::IDENTITY, false);
    EXPECT_TRUE(sameMap(probe->drawnWith, AffineTransform::IDENTITY.translated(10, 20)));
    root->setScale(3.0f);
    root->visit(nullptr, AffineTransform::IDENTITY, false);
    // The translation is applied inside the scaled space, so the probe lands at (30, 60), not (10,
    // 20).
    EXPECT_TRUE(sameMap(probe->drawnWith, AffineTransform::IDENTITY.scaled(3, 3).translated(10, 20)));
    EXPECT_TRUE(sameMap(probe->drawnWith, probe->getWorldTransform()));

    // Drawn away from its place (into a render texture, say), the subtree follows the given transform,
    // and the next frame in place is not disturbed by it.
    middle->visit(nullptr, AffineTransform::IDENTITY.translated(-7, 0), true);
    // The given transform replaces the root's, so its scale of 3 is absent: x is -7 + 10 = 3 and y
    // is the probe's own 20.
    EXPECT_TRUE(sameMap(probe->drawnWith, AffineTransform::IDENTITY.translated(3, 20)));
    root->visit(nullptr, AffineTransform::IDENTITY, false);
    EXPECT_TRUE(sameMap(probe->drawnWith, AffineTransform::IDENTITY.scaled(3, 3).translated(10, 20)));
}
