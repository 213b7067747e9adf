// decode: how long the shipped PNG pictures take to decode to RGBA 8888, with stb_image (the decoder the
// engine's Bitmap uses) and with libspng (Debian's libspng0), each from the file's bytes in memory, in
// turns in the same run. Both produce the same pixels (checked on every picture); the figure is the
// median of --rounds rounds (9 unless told) of the whole set, and libspng's time over stb's. The engine
// premultiplies while it copies the decoder's pixels; that pass is the same whichever decoder runs and is
// left out of both.
//
//   build/default/bench/decode/decode [--rounds N]
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <spng.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::string name;
    std::vector<unsigned char> bytes;
};

std::vector<Picture> shippedPictures() {
    std::vector<Picture> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VANTREL_ASSET_DIR)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            std::ifstream in(entry.path(), std::ios::binary);
            pictures.push_back({std::filesystem::relative(entry.path(), VANTREL_ASSET_DIR).string(),
                                std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {})});
        }
    }
    std::sort(pictures.begin(), pictures.end(),
              [](const Picture& a, const Picture& b) { return a.name < b.name; });
    return pictures;
}

bool decodeStb(const Picture& picture, std::vector<unsigned char>& out) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(picture.bytes.data(), static_cast<int>(picture.bytes.size()),
                                            &width, &height, &channels, STBI_rgb_alpha);
    if (!pixels) {
        return false;
    }
    out.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

bool decodeSpng(const Picture& picture, std::vector<unsigned char>& out) {
    // stb checks neither the chunks' CRCs nor the zlib stream's Adler-32: neither does libspng here.
    spng_ctx* context = spng_ctx_new(SPNG_CTX_IGNORE_ADLER32);
    if (!context) {
        return false;
    }
    std::size_t size = 0;
    bool ok = spng_set_crc_action(context, SPNG_CRC_USE, SPNG_CRC_USE) == 0 &&
              spng_set_png_buffer(context, picture.bytes.data(), picture.bytes.size()) == 0 &&
              spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        out.resize(size);
        ok = spng_decode_image(context, out.data(), size, SPNG_FMT_RGBA8, 0) == 0;
    }
    spng_ctx_free(context);
    return ok;
}

double millisecondsOf(bool (*decode)(const Picture&, std::vector<unsigned char>&),
                      const std::vector<Picture>& set, std::vector<unsigned char>& scratch) {
    const auto start = std::chrono::steady_clock::now();
    for (const Picture& picture : set) {
        if (!decode(picture, scratch)) {
            std::fprintf(stderr, "decode: %s cannot be decoded\n", picture.name.c_str());
            std::exit(1);
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 9;
    if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0) {
        rounds = std::max(1, std::atoi(argv[2]));
    }
    const std::vector<Picture> pictures = shippedPictures();
    std::size_t bytes = 0;
    std::size_t pixels = 0;
    // 1. The same pixels from both.
    std::vector<unsigned char> a;
    std::vector<unsigned char> b;
    for (const Picture& picture : pictures) {
        if (!decodeStb(picture, a) || !decodeSpng(picture, b) || a != b) {
            std::fprintf(stderr, "decode: %s decodes differently\n", picture.name.c_str());
            return 1;
        }
        bytes += picture.bytes.size();
        pixels += a.size() / 4;
    }
    // 2. Whole sets in turns, both orders.
    std::vector<double> stb;
    std::vector<double> spng;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2) {
            stb.push_back(millisecondsOf(decodeStb, pictures, a));
            spng.push_back(millisecondsOf(decodeSpng, pictures, b));
        } else {
            spng.push_back(millisecondsOf(decodeSpng, pictures, b));
            stb.push_back(millisecondsOf(decodeStb, pictures, a));
        }
    }
    std::printf("decode: %zu shipped PNG pictures, %.1f MB of files, %.1f Mpixels, same pixels from both\n",
                pictures.size(), bytes / 1e6, pixels / 1e6);
    std::printf("  %-10s %10.1f ms the set (median of %d rounds)\n", "stb_image", median(stb), rounds);
    std::printf("  %-10s %10.1f ms the set\n", "libspng", median(spng));
    std::printf("  libspng over stb_image: %.2f times\n", median(spng) / median(stb));
    return 0;
}
