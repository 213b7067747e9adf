// RenderTexture: an offscreen picture (RGBA 8888, premultiplied) that nodes are drawn into. Between
// begin (optionally clearing) and end, every node drawn lands in the texture, mapped 1:1 from design
// points to its pixels with (0, 0) at the bottom left. The texture is shown through the render texture's
// own sprite (a child, centred on the node, flipped vertically because GL keeps the bottom row first);
// the pixels can be read back into a Bitmap and saved as a PNG file. On the null render device (or with
// no renderer attached) it keeps its size, draws nothing and reads back transparent pixels.
#pragma once

#include "base/Color.h"
#include "render/RenderTarget.h"
#include "scene/Node.h"

#include <memory>
#include <string>

namespace engine {

class Bitmap;
class Sprite;
class Texture;

class RenderTexture : public Node {
public:
    // Null (logged) when the size is not positive or GL cannot make the framebuffer.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    const char* getTypeName() const override { return "RenderTexture"; }

    // Starts drawing into the texture through the stage's renderer.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the whole texture at once.
    void clear(float r, float g, float b, float a);
    // Draws `node` with its subtree, placed by its own transform as if it were a root; only between begin
    // and end.
    void renderNode(Node* node);

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const;
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    // The pixels (premultiplied). With `flipImage` the picture's top row is the texture's top (as the
    // sprite shows it); without, rows come in GL's order, bottom first.
    Bitmap* newImage(bool flipImage = true);
    // Writes the pixels as a PNG file: an absolute path, or a name in the writable directory. True when
    // the file was written.
    bool saveToFile(const std::string& fileName);
    // The file saveToFile writes for `fileName`: an absolute path as it is, a name in the writable directory.
    static std::string savePath(const std::string& fileName);

private:
    RenderTexture() = default;
    bool initWithSize(int width, int height);

    std::unique_ptr<RenderTarget> target_;
    Sprite* sprite_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool drawing_ = false;
};

} // namespace engine
