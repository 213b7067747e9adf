// brush: milliseconds per frame and draw calls of the drawing board as the game uses it (a 640 × 900
// board under a 640 × 1066 frame, the shipped brush at scale 0.3, mode 0) on the headless GLES 2 context,
// every frame ended with glFinish. Two cases, each against a reference of raw GL in the same run:
//   piece       one stroke piece of 200 stamps drawn into the paint layer, then the frame showing the
//               board. Ours: GraphicsBoard::BrushMove (one batch). Also ours one by one: the same 200
//               stamps as 200 single clicks (one draw call each), to show what the batch saves.
//               Reference: the same 200 quads of the brush texture written into a buffer and drawn into
//               the layer's framebuffer with one glDrawElements, then one quad showing the layer.
//   slow clear  one step of the slow clear (a dot over the whole layer scaling the paint), then the
//               frame. Reference: the same dot as one quad with a disc program, then the showing quad.
// Turns alternate in both orders; each figure is the median of the per-frame times of two turns.
#include "../support/FrameTiming.h"
#include "../support/ReferenceProgram.h"
#include "Custom/GraphicsBoard.h"
#include "HeadlessView.h"
#include "core/Stage.h"
#include "render/GlesRenderDevice.h"
#include "render/Renderer.h"
#include "render/ShaderLibrary.h"
#include "render/Texture.h"
#include "render/Vertex.h"
#include "scene/RenderTexture.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "system/Files.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 1066;
constexpr int kBoardWidth = 640;
constexpr int kBoardHeight = 900;
constexpr float kBoardY = 166;
constexpr float kBrushScale = 0.3f;
constexpr int kStamps = 200;
constexpr float kDt = 1.0f / 60.0f;

// The piece of frame f: 200 points long, its place moving from frame to frame over the board.
void pieceOf(int frame, engine::Vec2& from, engine::Vec2& to) {
    const float y = kBoardY + 40.0f + static_cast<float>((frame * 37) % (kBoardHeight - 80));
    const float x = 40.0f + static_cast<float>((frame * 53) % (kBoardWidth - 280));
    from = engine::Vec2(x, y);
    to = engine::Vec2(x + 200.0f, y + 8.0f);
}

// --- reference ----------------------------------------------------------------------------------------

// Raw GL doing the board's work: a layer texture with its framebuffer, the brush texture, the stamps of a
// piece written as quads into a buffer sized once and drawn with one call, the dot as one quad, and one
// quad showing the layer in the frame.
class Reference {
public:
    Reference(desktop::HeadlessView& view, engine::Texture* brush)
        : view_(view)
        , brush_(brush->getName())
        , brushWidth_(static_cast<float>(brush->getPixelsWide()) * kBrushScale)
        , brushHeight_(static_cast<float>(brush->getPixelsHigh()) * kBrushScale) {
        const char* vs = "attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;"
                         "uniform vec2 u_scale; varying vec4 v_color; varying vec2 v_texCoord;"
                         "void main() { gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);"
                         " v_color = a_color; v_texCoord = a_texCoord; }";
        stamp_ = bench::buildReferenceProgram(
            vs, "precision mediump float; varying vec4 v_color; varying vec2 v_texCoord;"
                "uniform sampler2D u_texture;"
                "void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }");
        dot_ = bench::buildReferenceProgram(
            vs, "precision mediump float; varying vec4 v_color; varying vec2 v_texCoord;"
                "void main() { gl_FragColor = v_color * step(dot(v_texCoord, v_texCoord), 1.0); }");
        show_ = bench::buildReferenceProgram(
            vs, "precision mediump float; varying vec4 v_color; varying vec2 v_texCoord;"
                "uniform sampler2D u_texture;"
                "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color.a; }");
        glGenTextures(1, &layer_);
        glBindTexture(GL_TEXTURE_2D, layer_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kBoardWidth, kBoardHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer_, 0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        std::vector<std::uint16_t> indices;
        for (int q = 0; q < kStamps; ++q) {
            for (int corner : {0, 1, 2, 2, 1, 3}) {
                indices.push_back(static_cast<std::uint16_t>(q * 4 + corner));
            }
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        vertices_.resize(kStamps * 4);
    }

    void pieceFrame(int frame) {
        engine::Vec2 from;
        engine::Vec2 to;
        pieceOf(frame, from, to);
        // The stamps at the layer's points of the line (upside down, drawn flipped), red.
        const engine::Color4B red(255, 0, 0, 255);
        const float w = brushWidth_ / 2.0f;
        const float h = brushHeight_ / 2.0f;
        for (int i = 0; i < kStamps; ++i) {
            const engine::Vec2 p = from + (to - from) * (static_cast<float>(i) / kStamps);
            const float x = p.x;
            const float y = kBoardHeight - (p.y - kBoardY);
            engine::Vertex* v = &vertices_[static_cast<std::size_t>(i) * 4];
            v[0] = {engine::Vec2(x - w, y - h), red, engine::Vec2(0, 0)};
            v[1] = {engine::Vec2(x + w, y - h), red, engine::Vec2(1, 0)};
            v[2] = {engine::Vec2(x - w, y + h), red, engine::Vec2(0, 1)};
            v[3] = {engine::Vec2(x + w, y + h), red, engine::Vec2(1, 1)};
        }
        intoLayer(stamp_, brush_, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, kStamps);
        showFrame();
    }

    void clearFrame() {
        const float r = std::max(kBoardWidth, kBoardHeight) * 0.5f;
        const float cx = kBoardWidth * 0.5f;
        const float cy = kBoardHeight * 0.5f;
        const engine::Color4B dark(0, 0, 0, 200);
        vertices_[0] = {engine::Vec2(cx - r, cy - r), dark, engine::Vec2(-1, -1)};
        vertices_[1] = {engine::Vec2(cx + r, cy - r), dark, engine::Vec2(1, -1)};
        vertices_[2] = {engine::Vec2(cx - r, cy + r), dark, engine::Vec2(-1, 1)};
        vertices_[3] = {engine::Vec2(cx + r, cy + r), dark, engine::Vec2(1, 1)};
        intoLayer(dot_, 0, GL_ZERO, GL_SRC_ALPHA, 1);
        showFrame();
    }

private:
    void attributes() {
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), nullptr);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(8));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(12));
    }

    void draw(GLuint program, GLuint texture, GLenum src, GLenum dst, int quads, float width, float height) {
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "u_scale"), 2.0f / width, 2.0f / height);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glBlendFunc(src, dst);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(engine::Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        attributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    }

    void intoLayer(GLuint program, GLuint texture, GLenum src, GLenum dst, int quads) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, kBoardWidth, kBoardHeight);
        draw(program, texture, src, dst, quads, kBoardWidth, kBoardHeight);
    }

    // The frame: cleared, then the layer shown upright over the board's rectangle.
    void showFrame() {
        glBindFramebuffer(GL_FRAMEBUFFER, view_.getFramebuffer());
        glViewport(0, 0, kFrameWidth, kFrameHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const engine::Color4B white(255, 255, 255, 255);
        vertices_[0] = {engine::Vec2(0, kBoardY), white, engine::Vec2(0, 1)};
        vertices_[1] = {engine::Vec2(kBoardWidth, kBoardY), white, engine::Vec2(1, 1)};
        vertices_[2] = {engine::Vec2(0, kBoardY + kBoardHeight), white, engine::Vec2(0, 0)};
        vertices_[3] = {engine::Vec2(kBoardWidth, kBoardY + kBoardHeight), white, engine::Vec2(1, 0)};
        draw(show_, layer_, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, 1, kFrameWidth, kFrameHeight);
        glFinish();
    }

    desktop::HeadlessView& view_;
    GLuint brush_;
    float brushWidth_;
    float brushHeight_;
    GLuint stamp_ = 0;
    GLuint dot_ = 0;
    GLuint show_ = 0;
    GLuint layer_ = 0;
    GLuint framebuffer_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<engine::Vertex> vertices_;
};

} // namespace

int main(int argc, char** argv) {
    int frames = 60;
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
        frames = std::max(1, std::atoi(argv[2]));
    }
    const int warmUp = 5;
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf(
        "brush: %dx%d board in a %dx%d frame, %d-stamp pieces of the shipped brush at scale %.1f, glFinish "
        "every frame, median of %d frames per figure (two turns), LP_NUM_THREADS=%s\n",
        kBoardWidth, kBoardHeight, kFrameWidth, kFrameHeight, kStamps, kBrushScale, 2 * frames,
        threads ? threads : "(default)");

    // 1. The stage on the headless context, with the shipped assets.
    desktop::HeadlessView view;
    if (!view.create(kFrameWidth, kFrameHeight)) {
        return 1;
    }
    view.setDesignResolution(kFrameWidth, kFrameHeight, engine::FitPolicy::Stretch);
    engine::GlesRenderDevice device;
    engine::RenderDevice::install(&device);
    engine::Renderer renderer(device);
    if (!renderer.init(*engine::ShaderLibrary::getInstance())) {
        return 1;
    }
    engine::Stage* stage = engine::Stage::getInstance();
    stage->setView(&view);
    stage->setRenderer(&renderer);
    engine::Files::getInstance()->setAssetRoot(VANTREL_ASSET_DIR);
    engine::Scene* scene = engine::Scene::create();
    stage->startWithScene(scene);
    stage->runFrame(kDt);

    // 2. The game menu's board.
    GraphicsBoard* board = GraphicsBoard::Create(engine::Rect(0, kBoardY, kBoardWidth, kBoardHeight),
                                                 "ui/pen/brush.png", engine::Color4B(255, 0, 0, 255));
    engine::Sprite* brush = engine::Sprite::create("ui/pen/brush.png");
    if (!board || !brush) {
        std::fprintf(stderr, "brush: the board or the shipped brush cannot be made\n");
        return 1;
    }
    brush->setScale(kBrushScale);
    board->SetBrush(brush, engine::Color4B(255, 0, 0, 255));
    board->setAnchorPoint(engine::Vec2::ZERO);
    board->setPosition(engine::Vec2(0, kBoardY));
    scene->addChild(board);
    Reference reference(view, brush->getTexture());

    int pieceDraws = 0;
    int oneByOneDraws = 0;
    int clearDraws = 0;
    int frameDraws = 0;
    auto ourFrame = [&] {
        stage->runFrame(kDt);
        device.finish();
        frameDraws = renderer.getDrawCalls();
    };
    auto oursPiece = [&](int f) {
        engine::Vec2 from;
        engine::Vec2 to;
        pieceOf(f, from, to);
        const int before = renderer.getPendingDrawCalls();
        board->BrushMove(from, to);
        pieceDraws = renderer.getPendingDrawCalls() - before;
        ourFrame();
    };
    auto oursOneByOne = [&](int f) {
        engine::Vec2 from;
        engine::Vec2 to;
        pieceOf(f, from, to);
        const int before = renderer.getPendingDrawCalls();
        for (int i = 0; i < kStamps; ++i) {
            board->BrushClick(from + (to - from) * (static_cast<float>(i) / kStamps));
        }
        oneByOneDraws = renderer.getPendingDrawCalls() - before;
        ourFrame();
    };
    auto oursClear = [&](int) {
        const int before = renderer.getPendingDrawCalls();
        board->ClearRenderScheduleCallback(kDt);
        clearDraws = renderer.getPendingDrawCalls() - before;
        ourFrame();
    };

    // 3. Each case's drawers in turn, in both orders.
    struct Case {
        const char* name;
        std::vector<std::function<void(int)>> drawers;
    };
    const Case cases[] = {
        {"piece", {oursPiece, [&](int f) { reference.pieceFrame(f); }, oursOneByOne}},
        {"slow clear", {oursClear, [&](int) { reference.clearFrame(); }}},
    };
    std::printf("\n%12s %10s %10s %14s %16s %14s %14s\n", "case", "ours ms", "ref ms", "ours/reference",
                "one-by-one ms", "layer draws", "frame draws");
    for (const Case& c : cases) {
        if (c.drawers.size() == 2) {
            // The slow clear's steps are called here, one a frame: the scheduled clear has run its 2 s
            // and stopped first, so that no frame carries a second step.
            board->ClearRenderTextureSlowly();
            for (int f = 0; f < 130; ++f) {
                stage->runFrame(kDt);
            }
        }
        std::vector<std::vector<double>> times(c.drawers.size());
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < c.drawers.size(); ++i) {
            order.push_back(i);
        }
        for (int turn = 0; turn < 2; ++turn) {
            for (std::size_t i : order) {
                if (i == 0) {
                    // The paint does not pile up from turn to turn.
                    board->ClearRenderTexture();
                }
                bench::timeFrames(c.drawers[i], warmUp, frames, times[i]);
            }
            std::reverse(order.begin(), order.end());
        }
        const double ours = bench::median(times[0]);
        const double ref = bench::median(times[1]);
        const bool piece = c.drawers.size() == 3;
        if (piece) {
            std::printf("%12s %10.3f %10.3f %14.2f %16.3f %14d %14d\n", c.name, ours, ref, ours / ref,
                        bench::median(times[2]), pieceDraws, frameDraws);
            std::printf("%12s %10s %10s %14s %16s %14d\n", "", "", "", "", "(one by one)", oneByOneDraws);
        } else {
            std::printf("%12s %10.3f %10.3f %14.2f %16s %14d %14d\n", c.name, ours, ref, ours / ref, "-",
                        clearDraws, frameDraws);
        }
    }
    std::printf("\n");
    engine::shutdown();
    return 0;
}
