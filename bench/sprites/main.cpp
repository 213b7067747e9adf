// sprites: milliseconds per frame of N moving, blended 32-pixel sprites from one sheet drawn into a
// 640 × 1066 framebuffer on the headless GLES 2 context, every frame ended with glFinish (a software
// rasteriser otherwise queues the work and the figures mean nothing). Three drawers take turns in the
// same process:
//   ours       the engine's renderer through the scene graph (nodes moved, visited, batched)
//   sdl        SDL2's SDL_Renderer on its GLES 2 back-end with batching, on SDL's offscreen video driver,
//              its texture filtered linearly like ours
//   reference  the same quads written plainly into a buffer sized once (the renderer's vertex layout),
//              an index buffer made once, one upload and one glDrawElements per frame: the limit of
//              this machine
// Each figure is the median of the per-frame times of 120 frames (unless told), taken in rounds of 10
// frames, the drawers' order turned round every round.
// A second case alternates two sheets every k sprites and shows that our draw calls equal the number of
// texture changes.
// With --instructions ours|ours-still|reference it draws frames on the null device instead, for counting
// the CPU instructions per sprite under callgrind (bench/sprites/instructions).
#include "../support/FrameTiming.h"
#include "../support/ReferenceProgram.h"
#include "HeadlessGLContext.h"
#include "base/AutoreleasePool.h"
#include "render/GlesRenderDevice.h"
#include "render/NullRenderDevice.h"
#include "render/Renderer.h"
#include "render/ShaderLibrary.h"
#include "render/Texture.h"
#include "render/Vertex.h"
#include "scene/Node.h"
#include "scene/SheetFrame.h"
#include "scene/Sprite.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1066;
constexpr int kSheetSize = 128;
constexpr int kSpriteSize = 32;
constexpr int kFramesPerSheet = (kSheetSize / kSpriteSize) * (kSheetSize / kSpriteSize);
// Frames a drawer draws in one round before the next takes over.
constexpr int kRoundFrames = 10;

// A sheet of 16 soft discs in different colours, premultiplied, top row first.
std::vector<std::uint8_t> makeSheet(int hueShift) {
    std::vector<std::uint8_t> pixels(kSheetSize * kSheetSize * 4, 0);
    for (int y = 0; y < kSheetSize; ++y) {
        for (int x = 0; x < kSheetSize; ++x) {
            const int cell = (y / kSpriteSize) * (kSheetSize / kSpriteSize) + x / kSpriteSize;
            const float dx = static_cast<float>(x % kSpriteSize) + 0.5f - kSpriteSize / 2.0f;
            const float dy = static_cast<float>(y % kSpriteSize) + 0.5f - kSpriteSize / 2.0f;
            const float edge = kSpriteSize / 2.0f - std::sqrt(dx * dx + dy * dy);
            const float alpha = std::fmin(std::fmax(edge / 2.0f, 0.0f), 1.0f) * 0.85f;
            const int hue = (cell * 37 + hueShift) % 256;
            std::uint8_t* p = &pixels[(y * kSheetSize + x) * 4];
            p[0] = static_cast<std::uint8_t>(hue * alpha);
            p[1] = static_cast<std::uint8_t>((255 - hue) * alpha);
            p[2] = static_cast<std::uint8_t>(180 * alpha);
            p[3] = static_cast<std::uint8_t>(255 * alpha);
        }
    }
    return pixels;
}

// Where sprite i is at frame f: the same motion for every drawer.
struct Motion {
    float x, y, vx, vy;
    int cell;
    // The cell's corners on the sheet, worked out once as a sprite keeps its texture coordinates.
    float u0, t0, u1, t1;
};

std::vector<Motion> makeMotions(int count) {
    std::vector<Motion> motions;
    unsigned int state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        Motion m{next() * kWidth,
                 next() * kHeight,
                 (next() - 0.5f) * 8,
                 (next() - 0.5f) * 8,
                 i % kFramesPerSheet,
                 0,
                 0,
                 0,
                 0};
        m.u0 = static_cast<float>(m.cell % 4 * kSpriteSize) / kSheetSize;
        m.t0 = static_cast<float>(m.cell / 4 * kSpriteSize) / kSheetSize;
        m.u1 = m.u0 + static_cast<float>(kSpriteSize) / kSheetSize;
        m.t1 = m.t0 + static_cast<float>(kSpriteSize) / kSheetSize;
        motions.push_back(m);
    }
    return motions;
}

float wrap(float value, float limit) {
    const float r = std::fmod(value, limit);
    return r < 0 ? r + limit : r;
}

void positionAt(const Motion& m, int frame, float& x, float& y) {
    x = wrap(m.x + m.vx * static_cast<float>(frame), kWidth);
    y = wrap(m.y + m.vy * static_cast<float>(frame), kHeight);
}

// The reference's CPU work for a frame: four white vertices per sprite around its centre, with the
// texture coordinates of its cell kept since it was made, written straight into the vertex array.
void writeReferenceQuads(const std::vector<Motion>& motions, const engine::Vec2* places, engine::Vertex* v) {
    const engine::Color4B white(255, 255, 255, 255);
    for (const Motion& m : motions) {
        const float x = places->x;
        const float y = places->y;
        ++places;
        const float x0 = x - kSpriteSize / 2.0f, x1 = x + kSpriteSize / 2.0f;
        const float y0 = y - kSpriteSize / 2.0f, y1 = y + kSpriteSize / 2.0f;
        v[0] = {engine::Vec2(x0, y0), white, engine::Vec2(m.u0, m.t1)};
        v[1] = {engine::Vec2(x1, y0), white, engine::Vec2(m.u1, m.t1)};
        v[2] = {engine::Vec2(x0, y1), white, engine::Vec2(m.u0, m.t0)};
        v[3] = {engine::Vec2(x1, y1), white, engine::Vec2(m.u1, m.t0)};
        v += 4;
    }
}

// Every sprite's centre at frame f, into `places` (sized once).
void placesAt(const std::vector<Motion>& motions, int frame, std::vector<engine::Vec2>& places) {
    places.resize(motions.size());
    for (std::size_t i = 0; i < motions.size(); ++i) {
        positionAt(motions[i], frame, places[i].x, places[i].y);
    }
}

// One drawer: prepare for N sprites, then draw frames.
struct Drawer {
    std::string name;
    std::function<void(int count)> prepare;
    std::function<void(int frame)> drawFrame;
    int drawCalls = 0;
};

// --- ours -------------------------------------------------------------------------------------------

class OurDrawer {
public:
    OurDrawer(desktop::HeadlessGLContext& context, engine::RenderDevice& device, engine::Texture* sheetA,
              engine::Texture* sheetB)
        : context_(context)
        , device_(device)
        , sheets_{sheetA, sheetB}
        , renderer_(device) {
        renderer_.init(*engine::ShaderLibrary::getInstance());
        renderer_.setWindowTarget(context.getFramebuffer(), engine::Rect(0, 0, kWidth, kHeight),
                                  engine::Size(kWidth, kHeight));
    }

    // Sprites from sheet A, or alternating between the sheets every `runLength` sprites.
    void prepare(int count, int runLength = 0) {
        context_.makeCurrent();
        root_ = engine::Node::create();
        motions_ = makeMotions(count);
        sprites_.clear();
        for (int i = 0; i < count; ++i) {
            engine::Texture* sheet = sheets_[runLength > 0 ? (i / runLength) % 2 : 0];
            const int cell = motions_[i].cell;
            const engine::Rect rect(static_cast<float>(cell % 4 * kSpriteSize),
                                    static_cast<float>(cell / 4 * kSpriteSize), kSpriteSize, kSpriteSize);
            engine::Sprite* sprite =
                engine::Sprite::createFromFrame(engine::SheetFrame::createWithTexture(sheet, rect));
            root_->addChild(sprite);
            sprites_.push_back(sprite);
        }
        engine::AutoreleasePool::framePool().clear();
    }

    void drawFrame(int frame) {
        context_.makeCurrent();
        for (std::size_t i = 0; i < sprites_.size(); ++i) {
            float x = 0;
            float y = 0;
            positionAt(motions_[i], frame, x, y);
            sprites_[i]->setPosition(x, y);
        }
        renderer_.beginFrame();
        root_->visit(&renderer_, engine::AffineTransform::IDENTITY, false);
        renderer_.endFrame();
        device_.finish();
    }

    int drawCalls() const { return renderer_.getDrawCalls(); }

private:
    desktop::HeadlessGLContext& context_;
    engine::RenderDevice& device_;
    engine::Texture* sheets_[2];
    engine::Renderer renderer_;
    engine::RefPtr<engine::Node> root_;
    std::vector<Motion> motions_;
    std::vector<engine::Sprite*> sprites_;
};

// --- reference --------------------------------------------------------------------------------------

// The same quads as ours, written plainly: four vertices a sprite in the renderer's vertex layout
// (position, colour, texture coordinate; 20 bytes) into a buffer sized once, indexed by an index buffer
// uploaded once, one upload of the vertices and one glDrawElements a frame.
class ReferenceDrawer {
public:
    ReferenceDrawer(desktop::HeadlessGLContext& context, engine::Texture* sheet)
        : context_(context)
        , texture_(sheet->getName()) {
        const char* vs = "attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;"
                         "uniform vec2 u_scale; varying vec4 v_color; varying vec2 v_texCoord;"
                         "void main() { gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);"
                         " v_color = a_color; v_texCoord = a_texCoord; }";
        const char* fs = "precision mediump float; varying vec4 v_color; varying vec2 v_texCoord;"
                         "uniform sampler2D u_texture;"
                         "void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }";
        program_ = bench::buildReferenceProgram(vs, fs);
        scale_ = glGetUniformLocation(program_, "u_scale");
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
    }

    void prepare(int count) {
        context_.makeCurrent();
        motions_ = makeMotions(count);
        vertices_.assign(static_cast<std::size_t>(count) * 4, engine::Vertex{});
        std::vector<std::uint16_t> indices(static_cast<std::size_t>(count) * 6);
        // Quads past 16,383 would need 32-bit indices; the counts here stay below.
        for (std::size_t q = 0; q < static_cast<std::size_t>(count); ++q) {
            const auto base = static_cast<std::uint16_t>(q * 4);
            const std::uint16_t quad[6] = {base,
                                           static_cast<std::uint16_t>(base + 1),
                                           static_cast<std::uint16_t>(base + 2),
                                           static_cast<std::uint16_t>(base + 2),
                                           static_cast<std::uint16_t>(base + 1),
                                           static_cast<std::uint16_t>(base + 3)};
            std::memcpy(&indices[q * 6], quad, sizeof quad);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    void drawFrame(int frame) {
        context_.makeCurrent();
        placesAt(motions_, frame, places_);
        writeReferenceQuads(motions_, places_.data(), vertices_.data());
        glBindFramebuffer(GL_FRAMEBUFFER, context_.getFramebuffer());
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program_);
        glUniform2f(scale_, 2.0f / kWidth, 2.0f / kHeight);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(engine::Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), nullptr);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(8));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(12));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(motions_.size() * 6), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }

private:
    desktop::HeadlessGLContext& context_;
    GLuint texture_;
    GLuint program_ = 0;
    GLint scale_ = -1;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<Motion> motions_;
    std::vector<engine::Vec2> places_;
    std::vector<engine::Vertex> vertices_;
};

// --- SDL_Renderer -----------------------------------------------------------------------------------

class SdlDrawer {
public:
    bool open() {
        // Chosen explicitly: the offscreen driver, the GLES 2 back-end, batching on.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "sdl: %s\n", SDL_GetError());
            return false;
        }
        window_ = SDL_CreateWindow("sprites", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer_) {
            std::fprintf(stderr, "sdl: %s\n", SDL_GetError());
            return false;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        std::printf("sdl: video driver %s, render driver %s\n", SDL_GetCurrentVideoDriver(), info.name);
        context_ = SDL_GL_GetCurrentContext();
        // SDL blends straight alpha; give it the straight sheet.
        std::vector<std::uint8_t> pixels = makeSheet(0);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            const unsigned int a = pixels[i + 3];
            for (std::size_t c = 0; a && c < 3; ++c) {
                pixels[i + c] = static_cast<std::uint8_t>(std::min(255u, pixels[i + c] * 255u / a));
            }
        }
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     kSheetSize, kSheetSize);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), kSheetSize * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        // SDL samples the nearest texel unless told; ours and the reference filter linearly, which costs
        // a software rasteriser more: the same sampling for all three.
        if (texture_ && SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear) != 0) {
            std::fprintf(stderr, "sdl: %s\n", SDL_GetError());
            return false;
        }
        return texture_ != nullptr;
    }

    ~SdlDrawer() {
        if (renderer_) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_Quit();
    }

    void prepare(int count) { motions_ = makeMotions(count); }

    void drawFrame(int frame) {
        // Our context was made current behind SDL's back; release and take SDL's again.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_MakeCurrent(window_, context_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Motion& m : motions_) {
            float x = 0;
            float y = 0;
            positionAt(m, frame, x, y);
            const SDL_Rect source{m.cell % 4 * kSpriteSize, m.cell / 4 * kSpriteSize, kSpriteSize,
                                  kSpriteSize};
            // SDL counts y from the top.
            const SDL_FRect target{x - kSpriteSize / 2.0f, kHeight - y - kSpriteSize / 2.0f, kSpriteSize,
                                   kSpriteSize};
            SDL_RenderCopyF(renderer_, texture_, &source, &target);
        }
        SDL_RenderFlush(renderer_);
        glFinish();
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<Motion> motions_;
};

// --- instructions: the CPU side alone ------------------------------------------------------------

// Frames of kCpuSprites sprites drawn on the null device (no GL at all), for counting instructions with
// callgrind (bench/sprites/instructions collects only inside the two frame functions below). Where each
// sprite stands in each frame is worked out before, so that the count is the drawing's alone:
//   ours       placing each sprite's node (or leaving them all still), visiting the tree, building and
//              batching the quads, handing the batch to the device
//   reference  writing the same four vertices a sprite at the same places into a buffer sized once,
//              then handing it to the device with indices made once
constexpr int kCpuSprites = 10000;
constexpr int kCpuFrames = 20;

// Every sprite's centre in every frame, frame by frame.
std::vector<engine::Vec2> placesOfFrames(const std::vector<Motion>& motions) {
    std::vector<engine::Vec2> places;
    for (int f = 0; f < kCpuFrames; ++f) {
        for (const Motion& m : motions) {
            float x = 0;
            float y = 0;
            positionAt(m, f, x, y);
            places.emplace_back(x, y);
        }
    }
    return places;
}

struct CpuOurs {
    engine::Renderer* renderer;
    engine::Node* root;
    std::vector<engine::Sprite*> sprites;
    std::vector<engine::Vec2> places;
};

__attribute__((noinline)) void oursCpuFrame(CpuOurs& ours, int frame, bool moving) {
    if (moving) {
        const engine::Vec2* place = &ours.places[static_cast<std::size_t>(frame) * ours.sprites.size()];
        for (engine::Sprite* sprite : ours.sprites) {
            sprite->setPosition(*place++);
        }
    }
    ours.renderer->beginFrame();
    ours.root->visit(ours.renderer, engine::AffineTransform::IDENTITY, false);
    ours.renderer->endFrame();
}

struct CpuReference {
    engine::RenderDevice* device;
    std::vector<Motion> motions;
    std::vector<engine::Vec2> places;
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

__attribute__((noinline)) void referenceCpuFrame(CpuReference& reference, int frame) {
    writeReferenceQuads(reference.motions,
                        &reference.places[static_cast<std::size_t>(frame) * reference.motions.size()],
                        reference.vertices.data());
    reference.device->drawTriangles(reference.vertices.data(), reference.vertices.size(),
                                    reference.indices.data(), reference.indices.size());
}

// `which`: ours (every sprite moves each frame), ours-still (nothing moves) or reference.
int runInstructions(const std::string& which) {
    engine::NullRenderDevice device;
    engine::RenderDevice::install(&device);
    const std::vector<std::uint8_t> pixels = makeSheet(0);
    engine::RefPtr<engine::Texture> sheet =
        engine::Texture::createWithData(pixels.data(), kSheetSize, kSheetSize, true);
    if (which == "reference") {
        CpuReference reference{&device, makeMotions(kCpuSprites), {}, {}, {}};
        reference.places = placesOfFrames(reference.motions);
        reference.vertices.resize(static_cast<std::size_t>(kCpuSprites) * 4);
        for (int q = 0; q < kCpuSprites; ++q) {
            for (int corner : {0, 1, 2, 2, 1, 3}) {
                reference.indices.push_back(static_cast<std::uint16_t>(q * 4 + corner));
            }
        }
        for (int f = 0; f < kCpuFrames; ++f) {
            referenceCpuFrame(reference, f);
        }
    } else if (which == "ours" || which == "ours-still") {
        engine::Renderer renderer(device);
        renderer.init(*engine::ShaderLibrary::getInstance());
        renderer.setWindowTarget(0, engine::Rect(0, 0, kWidth, kHeight), engine::Size(kWidth, kHeight));
        engine::RefPtr<engine::Node> root = engine::Node::create();
        const std::vector<Motion> motions = makeMotions(kCpuSprites);
        CpuOurs ours{&renderer, root.get(), {}, placesOfFrames(motions)};
        for (int i = 0; i < kCpuSprites; ++i) {
            const int cell = motions[static_cast<std::size_t>(i)].cell;
            const engine::Rect rect(static_cast<float>(cell % 4 * kSpriteSize),
                                    static_cast<float>(cell / 4 * kSpriteSize), kSpriteSize, kSpriteSize);
            engine::Sprite* sprite =
                engine::Sprite::createFromFrame(engine::SheetFrame::createWithTexture(sheet.get(), rect));
            sprite->setPosition(ours.places[static_cast<std::size_t>(i)]);
            root->addChild(sprite);
            ours.sprites.push_back(sprite);
        }
        engine::AutoreleasePool::framePool().clear();
        // The children come into drawing order once, as the first frame after they were added would
        // sort them: the count is of frames in the steady state.
        root->sortAllChildren();
        const bool moving = which == "ours";
        for (int f = 0; f < kCpuFrames; ++f) {
            oursCpuFrame(ours, f, moving);
        }
        std::printf("ours: %d quads in %d draw calls a frame\n", renderer.getDrawnQuads(),
                    renderer.getDrawCalls());
    } else {
        std::fprintf(stderr, "sprites: --instructions takes ours, ours-still or reference\n");
        return 2;
    }
    std::printf("%s: %d frames of %d sprites\n", which.c_str(), kCpuFrames, kCpuSprites);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--instructions") == 0) {
        return runInstructions(argv[2]);
    }
    // Each figure is the median of 2 × frames frames, taken in rounds of kRoundFrames.
    int frames = 60;
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
        frames = std::max(1, std::atoi(argv[2]));
    }
    const int warmUp = 5;
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf(
        "sprites: %dx%d framebuffer, %d-px blended sprites, glFinish every frame, median of %d frames per "
        "figure (rounds of %d), LP_NUM_THREADS=%s\n",
        kWidth, kHeight, kSpriteSize, std::max(2, 2 * frames / kRoundFrames) * kRoundFrames, kRoundFrames,
        threads ? threads : "(default)");

    desktop::HeadlessGLContext context;
    if (!context.create(kWidth, kHeight)) {
        return 1;
    }
    // Our drawer's textures and programs live on the GLES 2 device; the other two call GL themselves.
    engine::GlesRenderDevice device;
    engine::RenderDevice::install(&device);
    const std::vector<std::uint8_t> pixelsA = makeSheet(0);
    const std::vector<std::uint8_t> pixelsB = makeSheet(128);
    engine::RefPtr<engine::Texture> sheetA =
        engine::Texture::createWithData(pixelsA.data(), kSheetSize, kSheetSize, true);
    engine::RefPtr<engine::Texture> sheetB =
        engine::Texture::createWithData(pixelsB.data(), kSheetSize, kSheetSize, true);
    OurDrawer ours(context, device, sheetA.get(), sheetB.get());
    ReferenceDrawer reference(context, sheetA.get());
    SdlDrawer sdl;
    if (!sdl.open()) {
        return 1;
    }

    // 1. The three drawers in turn; each figure is the median frame of its rounds.
    std::printf("\n%8s %12s %12s %12s %16s %12s %14s\n", "sprites", "ours ms", "sdl ms", "ref ms",
                "ours/reference", "ours/sdl", "ours draws");
    for (int count : {1000, 5000, 10000}) {
        ours.prepare(count);
        reference.prepare(count);
        sdl.prepare(count);
        // Short rounds, the order turned round every round, so that changes of the machine's load reach
        // the three alike; the sprites move on from round to round.
        std::vector<double> times[3];
        const int rounds = std::max(2, 2 * frames / kRoundFrames);
        for (int round = 0; round < rounds; ++round) {
            const int first = round * (warmUp + kRoundFrames);
            for (int i = 0; i < 3; ++i) {
                const int which = round % 2 ? 2 - i : i;
                if (which == 0) {
                    bench::timeFrames([&](int f) { ours.drawFrame(first + f); }, warmUp, kRoundFrames,
                                      times[0]);
                } else if (which == 1) {
                    bench::timeFrames([&](int f) { sdl.drawFrame(first + f); }, warmUp, kRoundFrames,
                                      times[1]);
                } else {
                    bench::timeFrames([&](int f) { reference.drawFrame(first + f); }, warmUp, kRoundFrames,
                                      times[2]);
                }
            }
        }
        const double msOurs = bench::median(times[0]);
        const double msSdl = bench::median(times[1]);
        const double msReference = bench::median(times[2]);
        std::printf("%8d %12.2f %12.2f %12.2f %16.2f %12.2f %14d\n", count, msOurs, msSdl, msReference,
                    msOurs / msReference, msOurs / msSdl, ours.drawCalls());
    }

    // 2. Two sheets alternating every k sprites: one draw call per run of one texture.
    const int count = 5000;
    std::printf("\n%d sprites, two sheets alternating every k sprites\n", count);
    std::printf("%6s %18s %14s %12s\n", "k", "texture changes", "ours draws", "ours ms");
    for (int k : {1, 8, 64}) {
        ours.prepare(count, k);
        std::vector<double> times;
        bench::timeFrames([&](int f) { ours.drawFrame(f); }, warmUp, frames, times);
        const int runs = (count + k - 1) / k;
        std::printf("%6d %18d %14d %12.2f\n", k, runs, ours.drawCalls(), bench::median(times));
    }
    return 0;
}
