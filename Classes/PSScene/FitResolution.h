// FitResolution: places widgets laid out in the UI editor for 640 × 960 on the real design area, so that
// a widget keeps its distance to an edge or to the centre instead of its raw editor coordinates. Each
// axis has its own rule. A reference-counted singleton.
// Uses: engine/core (Stage), engine/system (View), engine/scene (Node).
#pragma once

#include "base/Ref.h"
#include "base/Size.h"
#include "base/Vec2.h"

#include <utility>

namespace engine {
class Node;
}

class FitResolution : public engine::Ref {
public:
    // The rule for one axis. W × H is the design size, We × He the editor size.
    enum FitType : int {
        kFitScale = 1,  // x × W / We, y × H / He
        kFitCenter = 2, // keep the offset from the centre
        kFitTop = 3,    // y keeps the distance from the top; x unchanged
        kFitBottom = 4, // unchanged: the distance from the bottom stays
        kFitLeft = 5,   // unchanged: the distance from the left stays
        kFitRight = 6,  // x keeps the distance from the right; y unchanged
    };

    static FitResolution* SharedFitResolution();
    static void PurgeFitResolution();

    void SetEditorResolution(const engine::Size& size) { editor_resolution_ = size; }
    const engine::Size& editor_resolution() const { return editor_resolution_; }

    // Fits the node's position: x first, then y.
    void FitNodeRelativeEditor(engine::Node* node, FitType fx, FitType fy);
    // The same from the given point.
    void FitNodeRelativeEditor(engine::Node* node, FitType fx, FitType fy, const engine::Vec2& point);
    void FitNodeHorizontalRelativeEditor(engine::Node* node, FitType fx, float x);
    void FitNodeVerticalRelativeEditor(engine::Node* node, FitType fy, float y);
    // The coordinate is fitted as a world coordinate and brought into the parent's anchor-relative space.
    void FitNodeHorizontalRelativeEditorInWord(engine::Node* node, FitType fx, float x);
    void FitNodeVerticalRelativeEditorInWord(engine::Node* node, FitType fy, float y);
    // Fits the node's world anchor position (or the given world point); nothing for a node without a parent.
    void FitNodeRelativeEditorInWorld(engine::Node* node, FitType fx, FitType fy);
    void FitNodeRelativeEditorInWorld(engine::Node* node, FitType fx, FitType fy, const engine::Vec2& point);
    // Kept for the screens that call it; fitting there needs nothing.
    void FitNode(engine::Node* node, FitType fx, FitType fy);
    // Scale := (W / We, H / He).
    void FitNodeScaleForEdit(engine::Node* node);
    // Scale multiplied by (W / We, H / He).
    void FitNodeResolutionScale(engine::Node* node);
    std::pair<float, float> GetResolutionScale() const;
    // The other screen set-up: design size from the frame's aspect with the editor height or width, the
    // whole area shown with its aspect kept, content scale 1.
    void InitResolutionInfo();

    // One rule applied to one coordinate.
    float FitX(FitType fx, float x) const;
    float FitY(FitType fy, float y) const;

private:
    FitResolution() = default;

    static FitResolution* instance_;

    engine::Size editor_resolution_{640.0f, 960.0f};
};
