#include "audio/Audio.h"
#include "audio/RecordingAudioBackend.h"
#include "audio/SdlAudioBackend.h"
#include "support/EndEngine.h"
#include "support/LogCapture.h"
#include "support/SoundFiles.h"
#include "support/TempDir.h"
#include "system/Files.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using testing_support::LogCapture;
using testing_support::SoundFiles;
using testing_support::TempDir;

namespace {

// Sounds in a fresh asset root; the engine is made anew for each test with the SDL2_mixer back-end,
// which runs on SDL's dummy driver (set for every test binary).
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio()->end();
        audio()->setBackend(std::make_unique<SdlAudioBackend>());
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
    }
    void TearDown() override {
        testing_support::endEngine();
        Files::destroyInstance();
    }

    static Audio* audio() { return Audio::getInstance(); }
    static bool playing(unsigned int handle) { return audio()->getBackend()->isEffectPlaying(handle); }
    // The failure is one error line naming the file and the fault (debug lines may come with it).
    static void expectOneErrorLine(const LogCapture& log, const std::string& file, const std::string& fault) {
        EXPECT_EQ(log.errorCount(), 1);
        ASSERT_EQ(log.count(file), 1);
        EXPECT_EQ(log.count(fault), 1);
    }

    TempDir dir_;
};

} // namespace

TEST_F(AudioTest, EffectsPlayWithDistinctHandlesAndStopOneByOne) {
    for (const char* file : {"sound/tone.wav", "sound/tone.ogg"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        audio()->preloadEffect(file);
        unsigned int once = audio()->playEffect(file);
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
        EXPECT_NE(next, once);
        audio()->stopEffect(once);
        EXPECT_TRUE(playing(next));

        audio()->stopAllEffects();
        EXPECT_FALSE(playing(looping));
        EXPECT_FALSE(playing(next));
        EXPECT_EQ(log.errorCount(), 0);
    }
}

TEST_F(AudioTest, UnloadingAPlayingEffectStopsItAndTheNextPlayLoadsItAgain) {
    unsigned int handle = audio()->playEffect("sound/tone.ogg", true);
    ASSERT_TRUE(playing(handle));
    audio()->unloadEffect("sound/tone.ogg");
    EXPECT_FALSE(playing(handle));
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

TEST_F(AudioTest, WithoutAnAudioDeviceSoundsPlaySilentlyAfterOneWarning) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string driver = previous ? previous : "";
    // A driver that does not exist stands for a machine without a sound card.
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    audio()->preloadMusic("sound/tone.ogg");
    audio()->playMusic("sound/tone.ogg", true);
    EXPECT_TRUE(audio()->isMusicPlaying());
    const unsigned int handle = audio()->playEffect("sound/tone.wav");
    EXPECT_NE(handle, 0u);
    audio()->stopAllEffects();
    audio()->stopMusic(true);
    audio()->end();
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
        EXPECT_EQ(SdlAudioBackend::firstDrivers(path), c.sdlOrder ? std::string() : others)
            << (c.cards ? c.cards : "no file");
    }
}

TEST_F(AudioTest, RecordingBackendListsEveryCallInOrder) {
    audio()->setMusicVolume(0.25f);
    auto owned = std::make_unique<RecordingAudioBackend>();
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
        EXPECT_EQ(audio()->playEffect("sound/missing.ogg"), 0u);
        EXPECT_EQ(log.count("missing.ogg"), 1);
    }
    audio()->setEffectsVolume(1.5f);
    audio()->setMusicVolume(-2.0f);
    audio()->stopMusic();

    EXPECT_EQ(audio()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio()->getMusicVolume(), 0.0f);
    EXPECT_TRUE(recorder->isEffectPlaying(button));
    EXPECT_FALSE(recorder->isEffectPlaying(water));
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
        EXPECT_EQ(log.errorCount(), 1);
        EXPECT_EQ(log.count("missing.ogg"), 1);
    }
    EXPECT_EQ(audio()->getBackend(), nullptr);

    auto owned = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* recorder = owned.get();
    audio()->setBackend(std::move(owned));
    audio()->playMusic("sound/silence.mp3", true);
    EXPECT_TRUE(audio()->isMusicPlaying());
    EXPECT_EQ(recorder->describeCalls(), (std::vector<std::string>{
                                             "setMusicVolume 0.5",
                                             "playMusic " + dir_.path() + "sound/silence.mp3 loop=true",
                                         }));
}
