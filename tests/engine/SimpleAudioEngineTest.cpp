/*
 * Plays generated sound files through the audio engine and checks handles, playing state, volumes
 * and log lines. The fixture ends the engine before and after each test, so the first audio() call
 * in a test builds a new one under the settings that hold at that moment. Effects are followed by
 * handle, where 0 means that nothing was started, while music is a single track asked about
 * through isBackgroundMusicPlaying(). The last test swaps in a recording back-end and compares the
 * exact calls that reach it.
 */
#include "audio/SimpleAudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/SoundFiles.h"
#include "support/TempDir.h"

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

// Sounds in a fresh asset root; the engine is made anew for each test and runs on SDL's dummy driver
// (set for every test binary).
class SimpleAudioEngineTest : public ::testing::Test {
protected:
    // Nothing here calls audio(), so a test can still change the environment before the engine is
    // made. The two-second sounds last well past the checks, so an effect played once is still
    // running when it is looked at.
    void SetUp() override {
        SimpleAudioEngine::end();
        FileUtils::getInstance()->setAssetRoot(dir_.path());
        dir_.write("sound/tone.wav", SoundFiles::wavTone(2.0f));
        dir_.write("sound/tone.ogg", SoundFiles::oggTone(2.0f));
        dir_.write("sound/silence.mp3", SoundFiles::mp3Silence(2.0f));
        dir_.write("sound/garbage.ogg", "this is not a sound");
        dir_.write("sound/garbage.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk");
    }
    void TearDown() override {
        SimpleAudioEngine::end();
        FileUtils::destroyInstance();
    }

    static SimpleAudioEngine* audio() { return SimpleAudioEngine::getInstance(); }
    // The back-end answers for one play, not for a file, so two plays of the same sound are told
    // apart.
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

TEST_F(SimpleAudioEngineTest, EffectsPlayWithDistinctHandlesAndStopOneByOne) {
    for (const char* file : {"sound/tone.wav", "sound/tone.ogg"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        audio()->preloadEffect(file);
        unsigned int once = audio()->playEffect(file);
        // The same file now plays twice at once, so each play needs a handle of its own.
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

TEST_F(SimpleAudioEngineTest, UnloadingAPlayingEffectStopsItAndTheNextPlayLoadsItAgain) {
    // No preload comes first: playEffect loads the file itself, which is also why the play after
    // the unload succeeds.
    unsigned int handle = audio()->playEffect("sound/tone.ogg", true);
    ASSERT_TRUE(playing(handle));
    audio()->unloadEffect("sound/tone.ogg");
    // The effect loops, so it cannot have run out by itself; unloading is what stopped it.
    EXPECT_FALSE(playing(handle));
    unsigned int again = audio()->playEffect("sound/tone.ogg");
    EXPECT_NE(again, 0u);
    EXPECT_TRUE(playing(again));
}

TEST_F(SimpleAudioEngineTest, MusicPlaysPausesResumesAndStops) {
    for (const char* file : {"sound/tone.wav", "sound/tone.ogg", "sound/silence.mp3"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        audio()->preloadBackgroundMusic(file);
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        audio()->playBackgroundMusic(file, true);
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        audio()->pauseBackgroundMusic();
        // A paused track counts as not playing, and resuming brings it back without another play
        // call.
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        audio()->resumeBackgroundMusic();
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        audio()->stopBackgroundMusic();
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

        // Stopped without release the track plays again; released, it is loaded again.
        audio()->playBackgroundMusic(file);
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        audio()->stopBackgroundMusic(true);
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        audio()->playBackgroundMusic(file, true);
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        audio()->stopBackgroundMusic(true);
        EXPECT_EQ(log.errorCount(), 0);
    }
}

TEST_F(SimpleAudioEngineTest, MissingOrUndecodableFileGivesHandleZeroAndOneLogLine) {
    struct Case {
        const char* file;
        const char* fault;
    };
    const Case cases[] = {
        {"sound/missing.ogg", "not found"},
        {"sound/garbage.ogg", "cannot decode"},
        {"sound/garbage.wav", "cannot decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        EXPECT_EQ(audio()->playEffect(c.file), 0u);
        expectOneErrorLine(log, c.file, c.fault);

        // The music attempt must report an error line of its own, so the effect's line is cleared
        // first.
        log.clear();
        audio()->playBackgroundMusic(c.file, true);
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        expectOneErrorLine(log, c.file, c.fault);
    }
    // Sound still works afterwards.
    EXPECT_NE(audio()->playEffect("sound/tone.wav"), 0u);
}

TEST_F(SimpleAudioEngineTest, WithoutAnAudioDeviceEverythingIsSilentAfterOneLogLine) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the string getenv points to; afterwards previous is
    // only tested for null.
    std::string driver = previous ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    // The engine is made here, after the driver name was changed, and cannot open a device. The
    // calls that follow must do nothing, and a single logged line has to cover music and effects
    // together.
    audio()->preloadBackgroundMusic("sound/tone.ogg");
    audio()->playBackgroundMusic("sound/tone.ogg", true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    unsigned int handle = audio()->playEffect("sound/tone.wav");
    EXPECT_EQ(handle, 0u);
    audio()->stopEffect(handle);
    audio()->stopAllEffects();
    audio()->unloadEffect("sound/tone.wav");
    audio()->setEffectsVolume(0.5f);
    audio()->pauseBackgroundMusic();
    audio()->stopBackgroundMusic(true);
    // Ends the silent engine before the driver name is put back, so the next engine starts under
    // the restored one.
    SimpleAudioEngine::end();
    if (previous) {
        ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(log.count("playing no sound"), 1);
}

TEST_F(SimpleAudioEngineTest, RecordingBackendListsEveryCallInOrder) {
    // Set on the old back-end, yet it heads the recorded list: setBackend passes the current music
    // volume on to the new one.
    audio()->setBackgroundMusicVolume(0.25f);
    auto owned = std::make_unique<RecordingAudioBackend>();
    // The engine owns the recorder after the move; this pointer stays good until the back-end is
    // replaced or the engine ends in TearDown.
    RecordingAudioBackend* recorder = owned.get();
    audio()->setBackend(std::move(owned));
    const std::string root = dir_.path();

    audio()->preloadBackgroundMusic("sound/silence.mp3");
    audio()->playBackgroundMusic("sound/silence.mp3", true);
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(recorder->isMusicPaused());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    unsigned int button = audio()->playEffect("sound/tone.ogg");
    unsigned int water = audio()->playEffect("sound/tone.wav", true, 2.0f, -1.0f, 0.5f);
    audio()->stopEffect(water);
    audio()->stopEffect(0); // no effect has handle 0: nothing reaches the back-end
    {
        LogCapture log;
        // The lookup fails before the back-end is asked to play, so this call leaves no entry in
        // the list.
        EXPECT_EQ(audio()->playEffect("sound/missing.ogg"), 0u);
        EXPECT_EQ(log.count("missing.ogg"), 1);
    }
    // Volumes are held within 0 to 1 before they are passed on: 1.5 is recorded as 1 and -2 as 0.
    audio()->setEffectsVolume(1.5f);
    audio()->setBackgroundMusicVolume(-2.0f);
    audio()->stopBackgroundMusic();

    EXPECT_EQ(audio()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
    // Stopping the music leaves effects alone: the button still counts as playing, while the water
    // was stopped by its handle.
    EXPECT_TRUE(recorder->isEffectPlaying(button));
    EXPECT_FALSE(recorder->isEffectPlaying(water));
    // The whole list is compared, so an extra call fails the test as surely as a missing one.
    // Queries such as isEffectPlaying() are not entries, and the numbers after the arrows are the
    // handles playEffect gave back.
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
    // A part of the recorded path is enough for the filter; the full path starts with the asset
    // root.
    auto plays = recorder->callsOf(Kind::PlayEffect, "tone.ogg");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].handle, button);
    EXPECT_EQ(recorder->callsOf(Kind::PauseMusic).size(), 1u);
}
