// texture_blocks: writes, beside every shipped picture that benefits, the compressed blocks the game
// uploads instead of the picture where the GL takes them: S3TC ("<name>.s3tc.ktx", DXT1 without alpha,
// DXT5 premultiplied with it, through stb_dxt) and ASTC 4 x 4 ("<name>.astc.ktx", through Debian's
// astcenc, premultiplied). Each kind is decoded back and kept only when it passes the gate: at least
// kMinPsnr dB over the picture's visible blocks and no 4 x 4 block more than kMaxBlockRms levels RMS off in
// one channel; a file of a kind that fails is removed. Each file names the CRC-32 of its picture file
// (BlockFile::kSourceKey). Prints one line a picture.
//
// texture_blocks ASSET_ROOT [PICTURE...]   (pictures relative to the root; default: every one that
// benefits)
#include "render/BlockCompression.h"
#include "render/BlockFile.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kMinPsnr = 36.0;
constexpr double kMaxBlockRms = 64.0;
// Pictures smaller than this many pixels save too little to be worth a file of their own.
constexpr long kLeastPixels = 64 * 1024;
// Folders whose pictures are not textures of the game (the window icon, the docs' demo picture).
const char* const kNotTextures[] = {"desktop/", "demo/"};

struct Picture {
    std::uint32_t fileCrc = 0;
    int width = 0;
    int height = 0;
    bool opaque = true;
    // Premultiplied RGBA 8888, top row first, as the game decodes it.
    std::vector<std::uint8_t> rgba;
};

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool load(const fs::path& path, Picture& picture) {
    const std::vector<std::uint8_t> bytes = readFile(path);
    picture.fileCrc = static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, STBI_rgb_alpha);
    if (!pixels) {
        std::fprintf(stderr, "%s: cannot be decoded (%s)\n", path.c_str(), stbi_failure_reason());
        return false;
    }
    const std::size_t count =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    picture.rgba.assign(pixels, pixels + count * 4);
    stbi_image_free(pixels);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = picture.rgba.data() + i * 4;
        const unsigned a = p[3];
        picture.opaque = picture.opaque && a == 255;
        for (int c = 0; c < 3 && a != 255; ++c) {
            p[c] = static_cast<std::uint8_t>((p[c] * a + 127) / 255);
        }
    }
    return true;
}

bool passes(const engine::BlockCompression::Error& error) {
    return error.psnr >= kMinPsnr && error.worstBlock <= kMaxBlockRms;
}

bool writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Runs a program with its arguments (no shell); true when it exits 0.
bool run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "%s cannot be started (is Debian's astcenc installed?)\n", argv[0]);
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The S3TC blocks of `picture`, kept at `out` when they pass.
engine::BlockCompression::Error s3tc(const Picture& picture, const fs::path& out) {
    const engine::PixelFormat format = picture.opaque ? engine::PixelFormat::Dxt1 : engine::PixelFormat::Dxt5;
    std::vector<std::uint8_t> source;
    if (picture.opaque) {
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
            source.insert(source.end(), picture.rgba.begin() + static_cast<long>(i),
                          picture.rgba.begin() + static_cast<long>(i) + 3);
        }
    }
    std::vector<std::uint8_t> blocks(engine::pixelBytes(format, picture.width, picture.height));
    const engine::BlockCompression::Error error = engine::BlockCompression::encode(
        picture.opaque ? source.data() : picture.rgba.data(), picture.opaque ? 3 : 4, picture.width,
        picture.height, format, blocks.data());
    if (passes(error)) {
        writeFile(out, engine::BlockFile::write(format, picture.width, picture.height, blocks.data(),
                                                picture.fileCrc));
    }
    return error;
}

// The ASTC blocks of the picture at `source`, kept at `out` when they pass; false when astcenc failed.
bool astc(const fs::path& source, const Picture& picture, const fs::path& out,
          engine::BlockCompression::Error& error) {
    const fs::path blocks =
        fs::temp_directory_path() / ("texture_blocks_" + std::to_string(getpid()) + ".ktx");
    const fs::path back = fs::temp_directory_path() / ("texture_blocks_" + std::to_string(getpid()) + ".png");
    bool ok = run({"astcenc", "-cl", source.string(), blocks.string(), "4x4", "-thorough", "-pp-premultiply",
                   "-silent"}) &&
              run({"astcenc", "-dl", blocks.string(), back.string(), "-silent"});
    if (ok) {
        int width = 0;
        int height = 0;
        int channels = 0;
        stbi_uc* decoded = stbi_load(back.c_str(), &width, &height, &channels, STBI_rgb_alpha);
        ok = decoded && width == picture.width && height == picture.height;
        if (ok) {
            if (picture.opaque) {
                std::vector<std::uint8_t> rgb;
                for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
                    rgb.insert(rgb.end(), picture.rgba.begin() + static_cast<long>(i),
                               picture.rgba.begin() + static_cast<long>(i) + 3);
                }
                error = engine::BlockCompression::compare(rgb.data(), 3, decoded, width, height);
            } else {
                error = engine::BlockCompression::compare(picture.rgba.data(), 4, decoded, width, height);
            }
        }
        stbi_image_free(decoded);
    }
    if (ok && passes(error)) {
        // astcenc's file again, with the picture's CRC.
        const std::vector<std::uint8_t> bytes = readFile(blocks);
        engine::BlockFile file;
        std::string fault;
        ok = file.parse(bytes.data(), bytes.size(), fault) && file.format() == engine::PixelFormat::Astc4x4 &&
             writeFile(out, engine::BlockFile::write(file.format(), file.width(), file.height(),
                                                     file.blocks(), picture.fileCrc));
    }
    std::error_code ignored;
    fs::remove(blocks, ignored);
    fs::remove(back, ignored);
    return ok;
}

bool benefits(const std::string& relative, const Picture& picture) {
    for (const char* folder : kNotTextures) {
        if (relative.rfind(folder, 0) == 0) {
            return false;
        }
    }
    return engine::BlockCompression::fits(picture.width, picture.height) &&
           static_cast<long>(picture.width) * picture.height >= kLeastPixels;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: texture_blocks ASSET_ROOT [PICTURE...]\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<std::string> pictures(argv + 2, argv + argc);
    if (pictures.empty()) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".png" || extension == ".jpg")) {
                pictures.push_back(fs::relative(entry.path(), root).generic_string());
            }
        }
        std::sort(pictures.begin(), pictures.end());
    }
    int failures = 0;
    for (const std::string& relative : pictures) {
        Picture picture;
        const fs::path source = root / relative;
        if (!load(source, picture)) {
            ++failures;
            continue;
        }
        const fs::path s3tcFile = root / engine::BlockFile::nameBeside(relative, false);
        const fs::path astcFile = root / engine::BlockFile::nameBeside(relative, true);
        std::error_code ignored;
        fs::remove(s3tcFile, ignored);
        fs::remove(astcFile, ignored);
        if (!benefits(relative, picture)) {
            continue;
        }
        const engine::BlockCompression::Error bc = s3tc(picture, s3tcFile);
        engine::BlockCompression::Error as;
        if (!astc(source, picture, astcFile, as)) {
            std::fprintf(stderr, "%s: astcenc failed\n", relative.c_str());
            ++failures;
            continue;
        }
        std::printf("%-48s %4dx%-4d %s  S3TC %5.1f dB worst %5.1f %-4s  ASTC %5.1f dB worst %5.1f %s\n",
                    relative.c_str(), picture.width, picture.height, picture.opaque ? "opaque" : "alpha ",
                    bc.psnr, bc.worstBlock, passes(bc) ? "kept" : "no", as.psnr, as.worstBlock,
                    passes(as) ? "kept" : "no");
    }
    return failures == 0 ? 0 : 1;
}
