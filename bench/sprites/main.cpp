// sprites: milliseconds per frame of N moving, blended 32-pixel sprites from one sheet drawn into a
// 640 × 1066 framebuffer on the headless GLES 2 context, every frame ended with glFinish (a software
// rasteriser otherwise queues the work and the figures mean nothing). Three drawers take turns in the
// same process, in both orders:
//   ours       the engine's renderer through the scene graph (nodes moved, visited, batched)
//   sdl        SDL2's SDL_Renderer on its GLES 2 back-end with batching, on SDL's offscreen video driver
//   reference  one vertex buffer upload and one glDrawArrays per frame: the limit of this machine
// A second case alternates two sheets every k sprites and shows that our draw calls equal the number of
// texture changes.
#include "base/AutoreleasePool.h"
#include "platform/HeadlessGLContext.h"
#include "render/GlesRenderDevice.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/SheetFrame.h"
#include "scene/Sprite.h"

#include <GLES2/gl2.h>
#include <SDL.h>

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
};

std::vector<Motion> makeMotions(int count) {
    std::vector<Motion> motions;
    unsigned int state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        motions.push_back({next() * kWidth, next() * kHeight, (next() - 0.5f) * 8, (next() - 0.5f) * 8,
                           i % kFramesPerSheet});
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
    OurDrawer(engine::HeadlessGLContext& context, engine::RenderDevice& device, engine::Texture* sheetA,
              engine::Texture* sheetB)
        : context_(context)
        , device_(device)
        , sheets_{sheetA, sheetB}
        , renderer_(device) {
        renderer_.init();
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
    engine::HeadlessGLContext& context_;
    engine::RenderDevice& device_;
    engine::Texture* sheets_[2];
    engine::Renderer renderer_;
    engine::RefPtr<engine::Node> root_;
    std::vector<Motion> motions_;
    std::vector<engine::Sprite*> sprites_;
};

// --- reference --------------------------------------------------------------------------------------

class ReferenceDrawer {
public:
    ReferenceDrawer(engine::HeadlessGLContext& context, engine::Texture* sheet)
        : context_(context)
        , texture_(sheet->getName()) {
        const char* vs =
            "attribute vec2 a_position; attribute vec2 a_texCoord; uniform vec2 u_scale;"
            "varying vec2 v_texCoord; void main() { gl_Position = vec4(a_position * u_scale - 1.0, 0.0,"
            " 1.0); v_texCoord = a_texCoord; }";
        const char* fs = "precision mediump float; varying vec2 v_texCoord; uniform sampler2D u_texture;"
                         "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }";
        program_ = glCreateProgram();
        for (auto [type, source] :
             {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
            GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program_, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program_, 0, "a_position");
        glBindAttribLocation(program_, 1, "a_texCoord");
        glLinkProgram(program_);
        glGenBuffers(1, &buffer_);
    }

    void prepare(int count) {
        motions_ = makeMotions(count);
        vertices_.assign(static_cast<std::size_t>(count) * 6 * 4, 0.0f);
    }

    void drawFrame(int frame) {
        context_.makeCurrent();
        float* v = vertices_.data();
        for (const Motion& m : motions_) {
            float x = 0;
            float y = 0;
            positionAt(m, frame, x, y);
            const float x0 = x - kSpriteSize / 2.0f, x1 = x + kSpriteSize / 2.0f;
            const float y0 = y - kSpriteSize / 2.0f, y1 = y + kSpriteSize / 2.0f;
            const float u0 = static_cast<float>(m.cell % 4 * kSpriteSize) / kSheetSize;
            const float t0 = static_cast<float>(m.cell / 4 * kSpriteSize) / kSheetSize;
            const float u1 = u0 + static_cast<float>(kSpriteSize) / kSheetSize;
            const float t1 = t0 + static_cast<float>(kSpriteSize) / kSheetSize;
            const float corners[6][4] = {{x0, y0, u0, t1}, {x1, y0, u1, t1}, {x0, y1, u0, t0},
                                         {x0, y1, u0, t0}, {x1, y0, u1, t1}, {x1, y1, u1, t0}};
            std::memcpy(v, corners, sizeof(corners));
            v += 24;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, context_.getFramebuffer());
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program_);
        glUniform2f(glGetUniformLocation(program_, "u_scale"), 2.0f / kWidth, 2.0f / kHeight);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                     vertices_.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(motions_.size() * 6));
        glFinish();
    }

private:
    engine::HeadlessGLContext& context_;
    GLuint texture_;
    GLuint program_ = 0;
    GLuint buffer_ = 0;
    std::vector<Motion> motions_;
    std::vector<float> vertices_;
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

double millisecondsPerFrame(const std::function<void(int)>& drawFrame, int warmUp, int frames) {
    for (int f = 0; f < warmUp; ++f) {
        drawFrame(f);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        drawFrame(warmUp + f);
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

} // namespace

int main(int argc, char** argv) {
    int frames = 30;
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
        frames = std::max(1, std::atoi(argv[2]));
    }
    const int warmUp = 5;
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf(
        "sprites: %dx%d framebuffer, %d-px blended sprites, glFinish every frame, %d frames per figure, "
        "LP_NUM_THREADS=%s\n",
        kWidth, kHeight, kSpriteSize, frames, threads ? threads : "(default)");

    engine::HeadlessGLContext context;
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

    // 1. The three drawers in turn, in both orders; each figure is the mean of its two turns.
    std::printf("\n%8s %12s %12s %12s %16s %12s %14s\n", "sprites", "ours ms", "sdl ms", "ref ms",
                "ours/reference", "ours/sdl", "ours draws");
    for (int count : {1000, 5000, 10000}) {
        ours.prepare(count);
        reference.prepare(count);
        sdl.prepare(count);
        double msOurs = 0;
        double msSdl = 0;
        double msReference = 0;
        auto turn = [&](int which) {
            if (which == 0) {
                msOurs += millisecondsPerFrame([&](int f) { ours.drawFrame(f); }, warmUp, frames) / 2;
            } else if (which == 1) {
                msSdl += millisecondsPerFrame([&](int f) { sdl.drawFrame(f); }, warmUp, frames) / 2;
            } else {
                msReference +=
                    millisecondsPerFrame([&](int f) { reference.drawFrame(f); }, warmUp, frames) / 2;
            }
        };
        for (int which : {0, 1, 2, 2, 1, 0}) {
            turn(which);
        }
        std::printf("%8d %12.2f %12.2f %12.2f %16.2f %12.2f %14d\n", count, msOurs, msSdl, msReference,
                    msOurs / msReference, msOurs / msSdl, ours.drawCalls());
    }

    // 2. Two sheets alternating every k sprites: one draw call per run of one texture.
    const int count = 5000;
    std::printf("\n%d sprites, two sheets alternating every k sprites\n", count);
    std::printf("%6s %18s %14s %12s\n", "k", "texture changes", "ours draws", "ours ms");
    for (int k : {1, 8, 64}) {
        ours.prepare(count, k);
        const double ms = millisecondsPerFrame([&](int f) { ours.drawFrame(f); }, warmUp, frames);
        const int runs = (count + k - 1) / k;
        std::printf("%6d %18d %14d %12.2f\n", k, runs, ours.drawCalls(), ms);
    }
    return 0;
}
