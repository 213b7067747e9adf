#include "audio/Audio.h"
#include "SdlAudioSink.h"
#include "audio/Mixer.h"
#include "audio/MixingAudioBackend.h"
#include "audio/PulledPcmSink.h"
#include "audio/RecordingAudioBackend.h"
#include "audio/SoundDecoder.h"
#include "support/EndEngine.h"
#include "support/LogCapture.h"
#include "support/SoundFiles.h"
#include "support/TempDir.h"
#include "system/Files.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using testing_support::LogCapture;
using testing_support::SoundFiles;
using testing_support::TempDir;

namespace {

// Sounds in a fresh asset root; the engine is made anew for each test with the engine's mixer, playing
// into a speaker the test pulls by hand, so that no time passes but what the test pulls.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio()->end();
        audio()->setBackend(std::make_unique<MixingAudioBackend>(speaker_));
        Files::getInstance()->setAssetRoot(dir_.path());
        dir_.write("sound/tone.wav", SoundFiles::wavTone(2.0f));
        dir_.write("sound/tone.ogg", SoundFiles::oggTone(2.0f));
        dir_.write("sound/silence.mp3", SoundFiles::mp3Silence(2.0f));
        dir_.write("sound/garbage.ogg", "this is not a sound");
        dir_.write("sound/garbage.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk");
        // A tune in a tracker-module text format the mixer would play (its fallback for bytes it does not
        // recognise; that decoder leaked on a fuzzed one).
        dir_.write("sound/tune.ogg", "X:1\nT:tune\nM:4/4\nL:1/4\nK:C\nCDEF|GABc|\n");
        // A data chunk that claims 4 GiB in a file of a few hundred bytes (a fuzzing find: the mixer
        // reserved what it claimed).
        std::string claims = SoundFiles::wavTone(0.01f);
        claims.replace(40, 4, "\xff\xff\xff\xff");
        dir_.write("sound/claims.wav", claims);
        // Rates that made the mixer's converter overflow (16719680 Hz, a fuzzing find) or grow every
        // sample into thousands (1 Hz).
        std::string fast = SoundFiles::wavTone(0.01f);
        fast.replace(24, 4, std::string("\x40\x1f\xff\0", 4));
        dir_.write("sound/fast.wav", fast);
        std::string slow = SoundFiles::oggTone(0.1f);
        const std::size_t header = 27 + static_cast<unsigned char>(slow[26]);
        slow.replace(header + 12, 4, std::string("\x01\0\0\0", 4));
        dir_.write("sound/slow.ogg", slow);
        // A comment count far beyond the file (a fuzzing find: the decoder freed a list it failed to make).
        std::string comments = SoundFiles::oggTone(0.1f);
        const auto at = [&](std::size_t i) { return static_cast<unsigned char>(comments[i]); };
        std::size_t second = 27 + at(26);
        for (std::size_t i = 0; i < at(26); ++i) {
            second += at(27 + i);
        }
        const std::size_t packet = second + 27 + at(second + 26);
        const std::size_t vendor = at(packet + 7) | at(packet + 8) << 8;
        comments.replace(packet + 11 + vendor, 4, std::string("\0\0\0\x40", 4));
        dir_.write("sound/comments.ogg", comments);
    }
    void TearDown() override {
        testing_support::endEngine();
        Files::destroyInstance();
    }

    static Audio* audio() { return Audio::getInstance(); }
    // Asks the back-end directly, so one must be installed: after end() getBackend() returns null.
    static bool playing(unsigned int handle) { return audio()->getBackend()->isEffectPlaying(handle); }
    // The failure is one error line naming the file and the fault (debug lines may come with it).
    static void expectOneErrorLine(const LogCapture& log, const std::string& file, const std::string& fault) {
        EXPECT_EQ(log.errorCount(), 1);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_EQ(log.count(file), 1);
        EXPECT_EQ(log.count(fault), 1);
    }

    // The next `frames` frames of the mix, interleaved left and right.
    std::vector<std::int16_t> pull(std::size_t frames) {
        std::vector<std::int16_t> out(frames * 2);
        speaker_->pull(out.data(), frames);
        return out;
    }

    TempDir dir_;
    std::shared_ptr<PulledPcmSink> speaker_ = std::make_shared<PulledPcmSink>();
};

// A PCM source that counts the frames pulled from it and says when the first arrive.
class CountingSource : public PcmSource {
public:
    PcmFormat format() const override { return PcmFormat{}; }
    void render(std::int16_t* out, std::size_t frames) override {
        std::fill(out, out + frames * 2, std::int16_t{0});
        std::lock_guard lock(mutex_);
        pulled_ += frames;
        arrived_.notify_all();
    }
    void waitForFrames() {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return pulled_ > 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::size_t pulled_ = 0;
};

} // namespace

TEST_F(AudioTest, EffectsPlayWithDistinctHandlesAndStopOneByOne) {
    for (const char* file : {"sound/tone.wav", "sound/tone.ogg"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        audio()->preloadEffect(file);
        unsigned int once = audio()->playEffect(file);
        // The arguments after the file are loop, pitch, pan and gain.
        unsigned int looping = audio()->playEffect(file, true, 1.5f, -0.5f, 0.5f);
        EXPECT_NE(once, 0u);
        EXPECT_NE(looping, 0u);
        EXPECT_NE(once, looping);
        EXPECT_TRUE(playing(once));
        EXPECT_TRUE(playing(looping));

        audio()->stopEffect(once);
        EXPECT_FALSE(playing(once));
        EXPECT_TRUE(playing(looping));

        // A new play may take the channel of the stopped one; the old handle must not reach it.
        unsigned int next = audio()->playEffect(file);
        // The new handle must differ even from one that is already stopped, otherwise the stale
        // stop below would silence the wrong sound.
        EXPECT_NE(next, once);
        audio()->stopEffect(once);
        EXPECT_TRUE(playing(next));

        audio()->stopAllEffects();
        EXPECT_FALSE(playing(looping));
        EXPECT_FALSE(playing(next));
        // This also covers the stop by a stale handle: it is ignored without an error.
        EXPECT_EQ(log.errorCount(), 0);
    }
}

TEST_F(AudioTest, UnloadingAPlayingEffectStopsItAndTheNextPlayLoadsItAgain) {
    // Looping rules out that the effect ends by itself, so only the unload can explain the silence
    // checked below.
    unsigned int handle = audio()->playEffect("sound/tone.ogg", true);
    ASSERT_TRUE(playing(handle));
    audio()->unloadEffect("sound/tone.ogg");
    EXPECT_FALSE(playing(handle));
    // There is no preload in between: playEffect has to load the file on its own.
    unsigned int again = audio()->playEffect("sound/tone.ogg");
    EXPECT_NE(again, 0u);
    EXPECT_TRUE(playing(again));
}

TEST_F(AudioTest, PreloadedEffectsPlayFromTheirDecodeOrFailOnce) {
    LogCapture log;
    for (const char* file : {"sound/tone.ogg", "sound/tone.wav", "sound/garbage.wav"}) {
        audio()->preloadEffect(file);
    }
    // The first play takes the decoded effect (waiting for it if need be).
    const unsigned int handle = audio()->playEffect("sound/tone.ogg");
    EXPECT_NE(handle, 0u);
    EXPECT_TRUE(playing(handle));
    // A file that passes the check but does not decode is reported once, by its decode.
    EXPECT_EQ(audio()->playEffect("sound/garbage.wav"), 0u);
    expectOneErrorLine(log, "sound/garbage.wav", "cannot decode");
    // Unloaded before its first play, a preloaded effect is freed; a play loads it again.
    audio()->unloadEffect("sound/tone.wav");
    EXPECT_NE(audio()->playEffect("sound/tone.wav"), 0u);
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
    for (const char* file : {"sound/tone.wav", "sound/tone.ogg", "sound/silence.mp3"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        audio()->preloadMusic(file);
        EXPECT_FALSE(audio()->isMusicPlaying());
        audio()->playMusic(file, true);
        EXPECT_TRUE(audio()->isMusicPlaying());
        audio()->pauseMusic();
        // Paused music counts as not playing, so this call alone cannot tell a pause from a stop.
        EXPECT_FALSE(audio()->isMusicPlaying());
        audio()->resumeMusic();
        EXPECT_TRUE(audio()->isMusicPlaying());
        audio()->stopMusic();
        EXPECT_FALSE(audio()->isMusicPlaying());

        // Stopped without release the track plays again; released, it is loaded again.
        audio()->playMusic(file);
        EXPECT_TRUE(audio()->isMusicPlaying());
        audio()->stopMusic(true);
        EXPECT_FALSE(audio()->isMusicPlaying());
        audio()->playMusic(file, true);
        EXPECT_TRUE(audio()->isMusicPlaying());
        audio()->stopMusic(true);
        EXPECT_EQ(log.errorCount(), 0);
    }
}

TEST_F(AudioTest, MissingOrUndecodableFileGivesHandleZeroAndOneLogLine) {
    struct Case {
        const char* file;
        const char* fault;
    };
    const Case cases[] = {
        {"sound/missing.ogg", "not found"},
        {"sound/garbage.ogg", "not a WAVE, Ogg or MP3 file (it starts with \"this\")"},
        {"sound/tune.ogg", "not a WAVE, Ogg or MP3 file"},
        {"sound/garbage.wav", "cannot decode"},
        {"sound/claims.wav", "chunk \"data\" at byte 36 claims 4294967295 bytes, more than the 440 left"},
        {"sound/fast.wav", "format chunk: 16719680 samples a second, not 8000 to 192000"},
        {"sound/slow.ogg", "Vorbis header: 1 samples a second, not 8000 to 192000"},
        {"sound/comments.ogg", "Vorbis comment header: 1073741824 comments, more than the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        EXPECT_EQ(audio()->playEffect(c.file), 0u);
        expectOneErrorLine(log, c.file, c.fault);

        log.clear();
        audio()->playMusic(c.file, true);
        EXPECT_FALSE(audio()->isMusicPlaying());
        expectOneErrorLine(log, c.file, c.fault);
    }
    // Sound still works afterwards.
    EXPECT_NE(audio()->playEffect("sound/tone.wav"), 0u);
}

TEST_F(AudioTest, WithoutAnAudioDeviceTheDummyDriverPullsTheMixAfterOneWarning) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string driver = previous ? previous : "";
    // A driver that does not exist stands for a machine without a sound card.
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        CountingSource source;
        desktop::SdlAudioSink sink;
        EXPECT_TRUE(sink.open(source));
        // SDL's thread pulls from the source (the test's time limit stands for a pull that never comes).
        source.waitForFrames();
        sink.close();
    }
    if (previous) {
        ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_EQ(log.count("playing silently through SDL's dummy driver"), 1);
}

// Without an ALSA sound card the first open leaves ALSA out (its device watcher held the frame when it was
// stopped after the failed open), and never tries the file-writing or the silent driver; with a card SDL
// keeps its own order.
TEST_F(AudioTest, TheFirstOpenLeavesAlsaOutWhereTheKernelListsNoCard) {
    TempDir dir;
    std::string others;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name != "alsa" && name != "disk" && name != "dummy") {
            others += (others.empty() ? "" : ",") + name;
        }
    }
    struct Case {
        const char* cards; // null: no such file
        bool sdlOrder;
    };
    const Case cases[] = {
        {nullptr, false},
        {"--- no soundcards ---\n", false},
        {" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n                      HDA Intel PCH at "
         "0xf7f10000\n",
         true},
    };
    for (const Case& c : cases) {
        const std::string path = c.cards ? dir.write("cards", c.cards) : dir.path() + "/missing";
        EXPECT_EQ(desktop::SdlAudioSink::firstDrivers(path), c.sdlOrder ? std::string() : others)
            << (c.cards ? c.cards : "no file");
    }
}

TEST_F(AudioTest, RecordingBackendListsEveryCallInOrder) {
    // Set before the recorder is installed: the audio object keeps the volume and hands it to the
    // new back-end, which makes it the first recorded call.
    audio()->setMusicVolume(0.25f);
    auto owned = std::make_unique<RecordingAudioBackend>();
    // Ownership moves to the audio object, so this pointer is valid only until the back-end is
    // replaced or end() is called.
    RecordingAudioBackend* recorder = owned.get();
    audio()->setBackend(std::move(owned));
    const std::string root = dir_.path();

    audio()->preloadMusic("sound/silence.mp3");
    audio()->playMusic("sound/silence.mp3", true);
    audio()->pauseMusic();
    EXPECT_FALSE(audio()->isMusicPlaying());
    EXPECT_TRUE(recorder->isMusicPaused());
    audio()->resumeMusic();
    EXPECT_TRUE(audio()->isMusicPlaying());
    unsigned int button = audio()->playEffect("sound/tone.ogg");
    unsigned int water = audio()->playEffect("sound/tone.wav", true, 2.0f, -1.0f, 0.5f);
    audio()->stopEffect(water);
    audio()->stopEffect(0); // no effect has handle 0: nothing reaches the back-end
    {
        LogCapture log;
        // The file check comes before the back-end, so this play leaves no entry in the list below
        // and uses up no handle.
        EXPECT_EQ(audio()->playEffect("sound/missing.ogg"), 0u);
        EXPECT_EQ(log.count("missing.ogg"), 1);
    }
    // Volumes are limited to 0 to 1 before they are passed on: 1.5 is recorded as 1, and -2 as 0.
    audio()->setEffectsVolume(1.5f);
    audio()->setMusicVolume(-2.0f);
    audio()->stopMusic();

    EXPECT_EQ(audio()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio()->getMusicVolume(), 0.0f);
    EXPECT_TRUE(recorder->isEffectPlaying(button));
    EXPECT_FALSE(recorder->isEffectPlaying(water));
    // The whole list is compared, so an extra, lost or reordered call fails the test.
    EXPECT_EQ(recorder->describeCalls(),
              (std::vector<std::string>{
                  "setMusicVolume 0.25",
                  "preloadMusic " + root + "sound/silence.mp3",
                  "playMusic " + root + "sound/silence.mp3 loop=true",
                  "pauseMusic",
                  "resumeMusic",
                  "playEffect " + root + "sound/tone.ogg loop=false pitch=1 pan=0 gain=1 -> 1",
                  "playEffect " + root + "sound/tone.wav loop=true pitch=2 pan=-1 gain=0.5 -> 2",
                  "stopEffect 2",
                  "setEffectsVolume 1",
                  "setMusicVolume 0",
                  "stopMusic release=false",
              }));

    using Kind = RecordingAudioBackend::Call::Kind;
    // Part of the path is enough to select calls, although the recorded path includes the asset
    // root.
    auto plays = recorder->callsOf(Kind::PlayEffect, "tone.ogg");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].handle, button);
    EXPECT_EQ(recorder->callsOf(Kind::PauseMusic).size(), 1u);
}

TEST_F(AudioTest, WithoutABackendNothingPlaysAndTheVolumesWaitForTheHostsBackend) {
    audio()->end();
    {
        LogCapture log;
        audio()->setMusicVolume(0.5f);
        audio()->playMusic("sound/silence.mp3", true);
        EXPECT_FALSE(audio()->isMusicPlaying());
        EXPECT_EQ(audio()->playEffect("sound/tone.wav"), 0u);
        audio()->stopAllEffects();
        // A missing file is still named, whether or not a back-end would have played it.
        audio()->playEffect("sound/missing.ogg");
        // The sounds that exist fail quietly without a back-end; the single error belongs to the
        // missing file.
        EXPECT_EQ(log.errorCount(), 1);
        EXPECT_EQ(log.count("missing.ogg"), 1);
    }
    EXPECT_EQ(audio()->getBackend(), nullptr);

    auto owned = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* recorder = owned.get();
    audio()->setBackend(std::move(owned));
    audio()->playMusic("sound/silence.mp3", true);
    EXPECT_TRUE(audio()->isMusicPlaying());
    // The volume set earlier arrives first. The music requested without a back-end was not queued,
    // so playMusic appears once.
    EXPECT_EQ(recorder->describeCalls(), (std::vector<std::string>{
                                             "setMusicVolume 0.5",
                                             "playMusic " + dir_.path() + "sound/silence.mp3 loop=true",
                                         }));
}

namespace {

// Where frames [from, from + count) of `pcm` differ from (left, right): "" when none does.
std::string levelFault(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t count, int left,
                       int right) {
    for (std::size_t frame = from; frame < from + count; ++frame) {
        if (pcm[frame * 2] != left || pcm[frame * 2 + 1] != right) {
            return "frame " + std::to_string(frame) + " is (" + std::to_string(pcm[frame * 2]) + ", " +
                   std::to_string(pcm[frame * 2 + 1]) + "), not (" + std::to_string(left) + ", " +
                   std::to_string(right) + ")";
        }
    }
    return "";
}

std::vector<std::int16_t> level(std::size_t frames, std::vector<std::int16_t> frame) {
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        samples.insert(samples.end(), frame.begin(), frame.end());
    }
    return samples;
}

} // namespace

// Steady levels make every frame of the mix known: music at half volume (22050 Hz, so each of its samples
// lasts two frames), a stereo effect played once, a looping effect panned hard left at half gain, a pause,
// an effect at twice its pitch, the track's loop past its end, the track played once, and clipping.
TEST_F(AudioTest, TheMixOfAKnownSequenceHasTheExpectedLevelsAndLengths) {
    dir_.write("sound/music.wav", SoundFiles::wav(22050, 1, level(11025, {4000})));
    dir_.write("sound/once.wav", SoundFiles::wav(44100, 2, level(4410, {2000, 1000})));
    dir_.write("sound/loop.wav", SoundFiles::wav(44100, 1, level(2205, {8000})));
    dir_.write("sound/pitched.wav", SoundFiles::wav(44100, 1, level(2000, {1000})));
    dir_.write("sound/loud.wav", SoundFiles::wav(44100, 1, level(100, {30000})));
    LogCapture log;
    audio()->setMusicVolume(0.5f);
    audio()->playMusic("sound/music.wav", true);
    audio()->playEffect("sound/once.wav");
    const unsigned int loop = audio()->playEffect("sound/loop.wav", true, 1.0f, -1.0f, 0.5f);

    std::vector<std::int16_t> pcm = pull(8820);
    EXPECT_EQ(levelFault(pcm, 0, 4410, 2000 + 2000 + 4000, 2000 + 1000), "");
    // The effect played once is gone after its 4410 frames; the loop goes on past its 2205.
    EXPECT_EQ(levelFault(pcm, 4410, 4410, 2000 + 4000, 2000), "");

    audio()->pauseMusic();
    EXPECT_FALSE(audio()->isMusicPlaying());
    EXPECT_EQ(levelFault(pull(1000), 0, 1000, 4000, 0), "");

    audio()->resumeMusic();
    audio()->stopEffect(loop);
    audio()->playEffect("sound/pitched.wav", false, 2.0f);
    pcm = pull(2000);
    // Twice the pitch: its 2000 frames last 1000.
    EXPECT_EQ(levelFault(pcm, 0, 1000, 3000, 3000), "");
    EXPECT_EQ(levelFault(pcm, 1000, 1000, 2000, 2000), "");

    // 10820 of the track's 22050 frames have played: a whole length more shows its loop.
    EXPECT_EQ(levelFault(pull(22050), 0, 22050, 2000, 2000), "");
    EXPECT_TRUE(audio()->isMusicPlaying());

    // Played again, once, it starts from the beginning and ends after its length.
    audio()->playMusic("sound/music.wav", false);
    pcm = pull(22050 + 100);
    EXPECT_EQ(levelFault(pcm, 0, 22050, 2000, 2000), "");
    EXPECT_EQ(levelFault(pcm, 22050, 100, 0, 0), "");
    EXPECT_FALSE(audio()->isMusicPlaying());

    // Two loud plays at once are clipped, not wrapped round.
    audio()->playEffect("sound/loud.wav");
    audio()->playEffect("sound/loud.wav");
    EXPECT_EQ(levelFault(pull(100), 0, 100, 32767, 32767), "");
    EXPECT_EQ(log.errorCount(), 0);
}

// The shipped sounds decode whole: the music (the one MP3: 64 kbit/s, so its 265612 bytes last 33.2 s) and
// every effect (Ogg Vorbis), each to samples that are not silence.
TEST_F(AudioTest, EveryShippedSoundDecodesToSamplesThatAreNotSilence) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VANTREL_ASSET_DIR "/sound/android")) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        std::string fault;
        const auto sound = SoundDecoder::decode(bytes.data(), bytes.size(), fault);
        ASSERT_NE(sound, nullptr) << fault;
        const double seconds = static_cast<double>(sound->frames()) / sound->rate;
        if (entry.path().extension() == ".mp3") {
            EXPECT_NEAR(seconds, 265612.0 * 8 / 64000, 0.5);
        } else {
            EXPECT_GT(seconds, 0.05);
            EXPECT_LT(seconds, 10.0);
        }
        const auto peak = std::max_element(sound->samples.begin(), sound->samples.end(),
                                           [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*peak), 1000);
        ++files;
    }
    EXPECT_EQ(files, 28);
}

// A damaged Ogg Vorbis file, cut short anywhere or with a byte changed in its headers, is decoded as far
// as it goes or refused with a reason, and leaves nothing behind (the sanitizer build checks for leaks:
// the decoder leaked a damaged setup header's codebook lengths).
TEST_F(AudioTest, ADamagedOggFileDecodesAsFarAsItGoesOrIsRefused) {
    const std::string ogg = SoundFiles::oggTone(0.2f);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(ogg.data());
    int refused = 0;
    for (std::size_t cut = 1; cut < ogg.size(); cut += 7) {
        std::string fault;
        if (!SoundDecoder::decode(bytes, cut, fault)) {
            EXPECT_FALSE(fault.empty()) << "cut at " << cut;
            ++refused;
        }
    }
    // The headers take the first few hundred bytes: cut there, the file cannot play.
    EXPECT_GT(refused, 10);
    for (std::size_t at = 30; at < std::min<std::size_t>(ogg.size(), 4000); at += 13) {
        std::string damaged = ogg;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        std::string fault;
        const auto sound = SoundDecoder::decode(reinterpret_cast<const std::uint8_t*>(damaged.data()),
                                                damaged.size(), fault);
        EXPECT_TRUE(sound ? fault.empty() : !fault.empty()) << "byte " << at;
    }
}

// Every play gets a handle however many sound at once, so that what the game sees never depends on how
// far the speaker has got: past Mixer::MAX_EFFECTS the oldest play makes room.
TEST_F(AudioTest, APlayBeyondTheMostThatSoundAtOnceTakesTheOldestsPlace) {
    std::vector<unsigned int> handles;
    for (std::size_t i = 0; i < Mixer::MAX_EFFECTS + 1; ++i) {
        handles.push_back(audio()->playEffect("sound/tone.wav", true));
    }
    EXPECT_EQ(std::count(handles.begin(), handles.end(), 0u), 0);
    EXPECT_EQ(std::set<unsigned int>(handles.begin(), handles.end()).size(), handles.size());
    EXPECT_FALSE(playing(handles.front()));
    EXPECT_TRUE(std::all_of(handles.begin() + 1, handles.end(), playing));
}
