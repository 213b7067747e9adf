// Saved settings and the sound manager: the sound switch survives a restart of the settings store, and
// music and effects follow the switch, as heard by the recording audio back-end.
#include "PSData/PSSaveManage.h"
#include "PSData/PSSoundManage.h"
#include "PSData/PSSoundMapping.h"

#include "audio/Audio.h"
#include "audio/RecordingAudioBackend.h"
#include "core/Trace.h"
#include "storage/Settings.h"
#include "support/EndEngine.h"
#include "support/TempDir.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::RecordingAudioBackend;
using Kind = RecordingAudioBackend::Call::Kind;

namespace {

// A device with every mixer channel taken: it plays no effect.
class FullMixerBackend : public RecordingAudioBackend {
public:
    // The base class still records the call, so only the answer changes: handle 0, the value
    // remembered_handle() also has when no effect is remembered.
    unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        RecordingAudioBackend::playEffect(path, loop, pitch, pan, gain);
        return 0;
    }
};

// Files, Settings and Audio are process-wide, so each test gets its own temporary asset folder and
// settings file, and the asset root and search paths found at the start are put back at the end.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = engine::Files::getInstance();
        savedRoot_ = files->getAssetRoot();
        savedPaths_ = files->getSearchPaths();
        files->setAssetRoot(assets_.path());
        files->setSearchPaths({});
        // The recording back-end decodes nothing: any bytes stand for a sound.
        for (int id = kSoundBgMusic; id <= kSoundLastEffect; ++id) {
            // Writes one file per id from kSoundBgMusic up to and including kSoundLastEffect, so
            // the loop relies on the ids in between having no gaps.
            assets_.write(PSSoundMapping::getSoundPath(static_cast<PS_RES_SOUND_ID>(id)), "sound");
        }
        // The file name is appended without a separator, so TempDir::path() has to end in one for
        // the file to land inside the folder.
        settingsFile_ = data_.path() + "settings.json";
        RestartStore();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The pointer has to be taken before the move, which leaves backend empty.
        audio_ = backend.get();
        engine::Audio::getInstance()->setBackend(std::move(backend));
    }
    void TearDown() override {
        // The managers go before the engine they work on. Files is fetched afresh after
        // endEngine() instead of keeping a pointer across it.
        PSSoundManage::deleteInstance();
        PSSaveManage::deleteInstance();
        testing_support::endEngine();
        auto* files = engine::Files::getInstance();
        files->setAssetRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
    }
    // What a new run of the application finds: the store read again from its file, new managers.
    void RestartStore() {
        // Deletes both managers, so a pointer obtained from sharedInstance() earlier is stale
        // after this call and must be fetched again. The path must already be in settingsFile_,
        // which is why SetUp() assigns it first.
        PSSoundManage::deleteInstance();
        PSSaveManage::deleteInstance();
        engine::Settings::getInstance()->setFilePath(settingsFile_);
    }
    // Returns a copy: a result kept in a variable does not grow with later calls, so tests ask
    // again after each step. Calls accumulate over the whole test, and counts are therefore
    // totals.
    std::vector<RecordingAudioBackend::Call> Calls(Kind kind, const std::string& name = {}) const {
        return audio_->callsOf(kind, name);
    }

    testing_support::TempDir assets_;
    testing_support::TempDir data_;
    std::string settingsFile_;
    // Not owned: the engine's Audio holds the back-end. A test that installs another one must not
    // use this pointer or Calls() afterwards.
    RecordingAudioBackend* audio_ = nullptr;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(SoundTest, SaveKeysAreTheStoredFormat) {
    // The keys are spelled out instead of being taken from the mapping, so renaming one fails
    // here. A value saved under the old key would not be found under a new one, which is why
    // IS_FRIST_RUN is expected exactly as written.
    const std::vector<std::pair<PS_SAVE_ID, std::string>> cases = {
        {kSaveSoundOn, "IS_SOUND_ON"}, {kSaveFirstRun, "IS_FRIST_RUN"},      {kSaveHair, "WHICH_OF_HAIR"},
        {kSaveLip2, "WHICH_OF_LIP2"},  {kSaveNecklace, "WHICH_OF_NECKLACE"}, {kSaveBag, "WHICH_OF_BAG"},
    };
    for (const auto& [id, key] : cases) {
        EXPECT_EQ(PSSaveMapping::getSaveKey(id), key) << id;
    }
}

TEST_F(SoundTest, SettingsAreOnDiskWhenTheSetterReturns) {
    PSSaveManage* save = PSSaveManage::sharedInstance();
    EXPECT_TRUE(save->getBoolSave(kSaveSoundOn, true));
    save->setBoolSave(kSaveSoundOn, false);
    save->setIntSave(kSaveEye, 5);
    RestartStore();
    save = PSSaveManage::sharedInstance();
    // The second argument is the default for a key that was not saved. It differs from the stored
    // value here and for kSaveEye (5 against 2), so a lost write would show. kSaveHair was not
    // written and gives back its default, 3.
    EXPECT_FALSE(save->getBoolSave(kSaveSoundOn, true));
    EXPECT_EQ(save->getIntSave(kSaveEye, 2), 5);
    EXPECT_EQ(save->getIntSave(kSaveHair, 3), 3);
}

TEST_F(SoundTest, CreationPreloadsTheMusicAndEveryEffectInOrder) {
    PSSoundManage::createInstance();
    const auto music = Calls(Kind::PreloadMusic);
    ASSERT_EQ(music.size(), 1u);
    // Only part of the path is compared, because the temporary asset root may stand in front of
    // it.
    EXPECT_NE(music[0].path.find("sound/android/bg.mp3"), std::string::npos);
    const auto effects = Calls(Kind::PreloadEffect);
    // A fatal check, since front() and back() below are undefined on an empty list.
    ASSERT_EQ(effects.size(), 27u);
    EXPECT_NE(effects.front().path.find("sound/android/brush.ogg"), std::string::npos);
    EXPECT_NE(effects.back().path.find("sound/android/effect-yaopian.ogg"), std::string::npos);
}

TEST_F(SoundTest, SwitchedOffAtStartNothingPlaysUntilSwitchedOnWhichStartsTheMusic) {
    // The switch is saved before the sound manager exists, then the store is restarted, so the
    // manager created below has to learn it from the file.
    PSSaveManage::sharedInstance()->setBoolSave(kSaveSoundOn, false);
    RestartStore();
    PSSoundManage* sound = PSSoundManage::sharedInstance();
    EXPECT_FALSE(sound->isSoundOn());
    sound->playMusic(kSoundBgMusic);
    sound->playSound(kSoundButton, false, false);
    EXPECT_TRUE(Calls(Kind::PlayMusic).empty());
    EXPECT_TRUE(Calls(Kind::PlayEffect).empty());

    sound->setSoundOn(true);
    // The refused playMusic() above left no record, so this single call comes from
    // setSoundOn(true) itself.
    ASSERT_EQ(Calls(Kind::PlayMusic, "bg.mp3").size(), 1u);
    EXPECT_TRUE(Calls(Kind::PlayMusic)[0].loop);
    EXPECT_TRUE(audio_->isMusicPlaying());
    // The switch is saved at once.
    RestartStore();
    // The file held false before the switch was turned on, so true here means setSoundOn() wrote
    // it. The old sound pointer is stale after the restart.
    EXPECT_TRUE(PSSoundManage::sharedInstance()->isSoundOn());
}

TEST_F(SoundTest, MusicIsNotRestartedWhilePlayingAndSwitchingOffStopsItKeepingItsData) {
    PSSoundManage* sound = PSSoundManage::sharedInstance();
    sound->playMusic(kSoundBgMusic);
    sound->playMusic(kSoundBgMusic);
    EXPECT_EQ(Calls(Kind::PlayMusic).size(), 1u);

    sound->setSoundOn(false);
    const auto stops = Calls(Kind::StopMusic);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_FALSE(stops[0].releaseData);
    EXPECT_FALSE(audio_->isMusicPlaying());
    sound->setSoundOn(true);
    // One play from before the switch-off plus one started by switching on again makes 2.
    EXPECT_EQ(Calls(Kind::PlayMusic).size(), 2u);
}

TEST_F(SoundTest, EffectsPlayOnceAtUnitPitchAndTheRememberedHandleIsTheLastOne) {
    PSSoundManage* sound = PSSoundManage::sharedInstance();
    // No effect has been played yet, so there is no handle and no stop may reach the device.
    sound->stopSound();
    EXPECT_TRUE(Calls(Kind::StopEffect).empty());

    // The third argument arrives at the back-end as the loop flag. The second is true in both
    // calls, and both handles are remembered in turn.
    sound->playSound(kSoundHuasaBegin, true, true);
    const unsigned int first = sound->remembered_handle();
    sound->playSound(kSoundButton, true, false);
    const unsigned int second = sound->remembered_handle();
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, first);
    const auto plays = Calls(Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[1].loop);
    EXPECT_EQ(plays[1].pitch, 1.0f);
    EXPECT_EQ(plays[1].pan, 0.0f);
    EXPECT_EQ(plays[1].gain, 1.0f);

    sound->stopSound();
    const auto stops = Calls(Kind::StopEffect);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].handle, second);
    // Stopping clears the remembered handle to 0, the value that stands for none.
    EXPECT_EQ(sound->remembered_handle(), 0u);
    // The first play was not stopped by being replaced.
    EXPECT_TRUE(audio_->isEffectPlaying(first));
}

TEST_F(SoundTest, StopSoundWithSoundOffKeepsTheHandle) {
    PSSoundManage* sound = PSSoundManage::sharedInstance();
    sound->playSound(kSoundHuasaBegin, true, true);
    const unsigned int handle = sound->remembered_handle();
    // Neither switching off nor the stopSound() after it sends a StopEffect, unlike music, which
    // setSoundOn(false) does stop. The handle stays remembered.
    sound->setSoundOn(false);
    sound->stopSound();
    EXPECT_TRUE(Calls(Kind::StopEffect).empty());
    EXPECT_EQ(sound->remembered_handle(), handle);
}

TEST_F(SoundTest, MusicPausedByTheBackgroundResumesOnReturnOnlyWithSoundOn) {
    PSSoundManage* sound = PSSoundManage::sharedInstance();
    sound->playMusic(kSoundBgMusic);
    sound->pauseMusic();
    EXPECT_TRUE(audio_->isMusicPaused());
    sound->resumeMusic();
    EXPECT_TRUE(audio_->isMusicPlaying());
    // This count stays at 1 to the end of the test: neither of the two later resumeMusic() calls
    // may add to it.
    EXPECT_EQ(Calls(Kind::ResumeMusic).size(), 1u);

    // Music that was not playing is not started by coming back.
    sound->stopMusic();
    sound->pauseMusic();
    sound->resumeMusic();
    EXPECT_EQ(Calls(Kind::ResumeMusic).size(), 1u);

    // Switched off in between: it stays silent.
    sound->playMusic(kSoundBgMusic);
    sound->pauseMusic();
    sound->setSoundOn(false);
    sound->resumeMusic();
    EXPECT_EQ(Calls(Kind::ResumeMusic).size(), 1u);
}

TEST_F(SoundTest, TheTraceHoldsWhatTheGameAskedForWhetherOrNotTheDevicePlaysIt) {
    // Replaces the back-end before the sound manager is created, so that its preloading goes to
    // this one too. audio_ does not follow the change, and the test therefore reads only the
    // trace.
    engine::Audio::getInstance()->setBackend(std::make_unique<FullMixerBackend>());
    PSSoundManage* sound = PSSoundManage::sharedInstance();
    engine::Trace::setEnabled(true);
    // Capture starts after the manager has been created, so only the calls below can appear in the
    // output.
    testing::internal::CaptureStdout();
    sound->playSound(kSoundButton, false, false);
    sound->playSound(kSoundHuasaBegin, true, true);
    sound->setSoundOn(false);
    // Sound off: nothing is asked of the device, and nothing is traced.
    sound->playSound(kSoundButton, false, false);
    const std::string out = testing::internal::GetCapturedStdout();
    // The trace switch is global and would otherwise stay on for the tests that follow.
    engine::Trace::setEnabled(false);
    // The newline belongs to the search text: without it, "sound 2" would also match the start of
    // "sound 24 loop".
    EXPECT_NE(out.find("sound 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("sound 24 loop\n"), std::string::npos) << out;
    // The first and last match being the same place means the line occurs once, so the play with
    // sound off added none.
    EXPECT_EQ(out.find("sound 2\n"), out.rfind("sound 2\n")) << out;
}

TEST_F(SoundTest, VolumesPassStraightToTheAudioWhateverTheSwitch) {
    PSSoundManage* sound = PSSoundManage::sharedInstance();
    sound->setSoundOn(false);
    sound->setBackgroundMusicVolume(0.25f);
    sound->setEffectsVolume(0.5f);
    EXPECT_EQ(sound->getBackgroundMusicVolume(), 0.25f);
    EXPECT_EQ(sound->getEffectsVolume(), 0.5f);
    // Exactly one call each: neither creating the manager nor switching it off sets a volume. The
    // exact float comparisons hold because 0.25 and 0.5 have exact binary forms.
    ASSERT_EQ(Calls(Kind::SetMusicVolume).size(), 1u);
    EXPECT_EQ(Calls(Kind::SetMusicVolume)[0].volume, 0.25f);
    ASSERT_EQ(Calls(Kind::SetEffectsVolume).size(), 1u);
    EXPECT_EQ(Calls(Kind::SetEffectsVolume)[0].volume, 0.5f);
}

} // namespace
