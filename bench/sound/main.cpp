// sound: how long the shipped sounds take to decode to 16-bit PCM. The 27 Ogg Vorbis effects are decoded
// with the engine's SoundDecoder (stb_vorbis) and with libvorbisfile (Debian's libvorbisfile3, reading the
// same bytes from memory), in turns in the same run; both must give the same number of frames of every
// file. The one MP3 (the music) is decoded by the engine (libmpg123); there is no second MP3 decoder here
// to set beside it, so its figure is shown with the audio's own length. Each figure is the median of
// --rounds rounds (9 unless told). Last, the memory the decoded sounds take once all are preloaded.
//
//   build/default/bench/sound/sound [--rounds N]
#include "audio/SoundDecoder.h"

#include <vorbis/vorbisfile.h>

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

struct SoundFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<SoundFile> shippedSounds(const std::string& extension) {
    std::vector<SoundFile> sounds;
    for (const auto& entry : std::filesystem::directory_iterator(VANTREL_ASSET_DIR "/sound/android")) {
        if (entry.path().extension() == extension) {
            std::ifstream in(entry.path(), std::ios::binary);
            sounds.push_back({entry.path().filename().string(),
                              std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {})});
        }
    }
    std::sort(sounds.begin(), sounds.end(),
              [](const SoundFile& a, const SoundFile& b) { return a.name < b.name; });
    return sounds;
}

// The engine's decoder: frames decoded, or 0.
std::size_t decodeEngine(const SoundFile& file) {
    std::string fault;
    const auto sound = engine::SoundDecoder::decode(file.bytes.data(), file.bytes.size(), fault);
    return sound ? sound->frames() : 0;
}

// libvorbisfile over the bytes in memory, into 16-bit PCM as the engine keeps it: frames decoded, or 0.
struct Memory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

std::size_t readMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto& memory = *static_cast<Memory*>(source);
    const std::size_t take = std::min(size * count, memory.bytes->size() - memory.at);
    std::memcpy(into, memory.bytes->data() + memory.at, take);
    memory.at += take;
    return size == 0 ? 0 : take / size;
}

std::size_t decodeVorbisfile(const SoundFile& file) {
    Memory memory{&file.bytes};
    const ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&memory, &vorbis, nullptr, 0, callbacks) != 0) {
        return 0;
    }
    const int channels = ov_info(&vorbis, -1)->channels;
    std::vector<std::int16_t> samples;
    char chunk[8192];
    int section = 0;
    for (long got; (got = ov_read(&vorbis, chunk, sizeof chunk, 0, 2, 1, &section)) > 0;) {
        const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk);
        samples.insert(samples.end(), pcm, pcm + got / 2);
    }
    ov_clear(&vorbis);
    return samples.size() / static_cast<std::size_t>(channels);
}

template <typename Decode>
double medianMilliseconds(const std::vector<SoundFile>& files, int rounds, Decode decode) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (const SoundFile& file : files) {
            if (decode(file) == 0) {
                std::fprintf(stderr, "sound: %s did not decode\n", file.name.c_str());
                std::exit(1);
            }
        }
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 9;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    const std::vector<SoundFile> effects = shippedSounds(".ogg");
    const std::vector<SoundFile> music = shippedSounds(".mp3");
    for (const SoundFile& file : effects) {
        if (decodeEngine(file) != decodeVorbisfile(file)) {
            std::fprintf(stderr, "sound: the decoders disagree on the length of %s\n", file.name.c_str());
            return 1;
        }
    }
    const double stb = medianMilliseconds(effects, rounds, decodeEngine);
    const double reference = medianMilliseconds(effects, rounds, decodeVorbisfile);
    const double mp3 = medianMilliseconds(music, rounds, decodeEngine);
    std::printf("%zu Ogg Vorbis effects: stb_vorbis %.2f ms, libvorbisfile %.2f ms (%.2fx stb's time)\n",
                effects.size(), stb, reference, reference / stb);
    std::string fault;
    const auto track =
        engine::SoundDecoder::decode(music.at(0).bytes.data(), music.at(0).bytes.size(), fault);
    std::printf("%s (%.1f s of audio): libmpg123 %.2f ms\n", music.at(0).name.c_str(),
                static_cast<double>(track->frames()) / track->rate, mp3);
    // What the game holds once everything is preloaded: each sound at its own rate and channels.
    std::size_t held = track->samples.size() * sizeof(std::int16_t);
    for (const SoundFile& file : effects) {
        held += engine::SoundDecoder::decode(file.bytes.data(), file.bytes.size(), fault)->samples.size() *
                sizeof(std::int16_t);
    }
    std::printf("decoded PCM held for the music and every effect: %.2f MiB\n",
                static_cast<double>(held) / (1 << 20));
    return 0;
}
