#include "audio/SdlAudioBackend.h"

#include "audio/SoundFileCheck.h"
#include "base/Log.h"
#include "system/Files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

namespace engine {

namespace {

// Scales to the mixer's 0..128, so 0.5 becomes 64. The clamp is needed because volume times gain
// can exceed 1, and because the mixer takes -1 as a query that changes nothing.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Left and right loudness (0..255) for a pan from -1 (left) to 1 (right).
void panToSides(float pan, Uint8& left, Uint8& right) {
    // Only the far side gets quieter: 0 gives 255 and 255, 0.5 gives 128 and 255, 1 gives 0 and
    // 255. The clamp keeps the results inside a Uint8.
    pan = std::clamp(pan, -1.0f, 1.0f);
    left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
}

} // namespace

std::string SdlAudioBackend::firstDrivers(const std::string& alsaCards) {
    std::ifstream cards(alsaCards);
    std::string first;
    if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos) {
        return std::string();
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name != "alsa" && name != "disk" && name != "dummy") {
            drivers += (drivers.empty() ? "" : ",") + name;
        }
    }
    return drivers;
}

bool SdlAudioBackend::readCheckedSound(const std::string& path, const char* kind,
                                       std::vector<std::uint8_t>& bytes) {
    bytes = Files::getInstance()->readBytes(path, Files::MAX_SOUND_FILE_BYTES);
    const std::string fault =
        bytes.empty() ? std::string("no bytes read") : SoundFileCheck::fault(bytes.data(), bytes.size());
    if (!fault.empty()) {
        ENGINE_LOG_ERROR("audio: cannot decode %s \"%s\" (%s)", kind, path.c_str(), fault.c_str());
        return false;
    }
    return true;
}

SDL_RWops* SdlAudioBackend::readSound(const std::string& path, const char* kind,
                                      std::vector<std::uint8_t>& bytes) {
    if (!readCheckedSound(path, kind, bytes)) {
        return nullptr;
    }
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != DeviceState::Open) {
        return;
    }
    Mix_HaltChannel(-1);
    releaseMusic();
    for (auto& [path, chunk] : effectDecoder_.takeAll()) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [path, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::ensureOpen() {
    if (device_ != DeviceState::Closed) {
        return device_ == DeviceState::Open;
    }
    device_ = DeviceState::Failed;
    std::string fault;
    // A driver the player chose is tried alone; otherwise ALSA only where it has a card (firstDrivers).
    const std::string drivers =
        SDL_GetHint(SDL_HINT_AUDIODRIVER) ? std::string() : firstDrivers("/proc/asound/cards");
    if (!drivers.empty()) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    const bool opened = openDevice(fault);
    if (!drivers.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!opened) {
        // Without a sound card every sound still plays, to a driver that takes the samples and makes no
        // noise, so that the game runs (and traces its sounds) the same with or without one.
        ENGINE_LOG_WARN("audio: no sound device (%s); playing silently through SDL's dummy driver",
                        fault.c_str());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool dummyOpened = openDevice(fault);
        // The next back-end tries the real device again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!dummyOpened) {
            ENGINE_LOG_ERROR("audio: cannot open SDL's dummy audio driver either (%s); playing no sound",
                             fault.c_str());
            return false;
        }
    }
    channels_.assign(static_cast<std::size_t>(Mix_AllocateChannels(Channels)), ChannelPlay{});
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    device_ = DeviceState::Open;
    ENGINE_LOG_DEBUG("audio: device open (driver %s)", SDL_GetCurrentAudioDriver());
    return true;
}

bool SdlAudioBackend::openDevice(std::string& fault) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fault = SDL_GetError();
        return false;
    }
    constexpr int decoders = MIX_INIT_OGG | MIX_INIT_MP3;
    // Mix_Init returns the decoders that are ready. If only OGG is, the masked result differs from
    // the pair and a warning is logged, but opening goes on because other formats can still play.
    if ((Mix_Init(decoders) & decoders) != decoders) {
        ENGINE_LOG_WARN("audio: not every decoder is available (%s)", Mix_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        fault = Mix_GetError();
        // Both steps are undone so that the second attempt starts afresh: SDL picks its driver
        // when the audio subsystem starts, and one left running would ignore the dummy hint.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Music ------------------------------------------------------------------------------------------

void SdlAudioBackend::releaseMusic() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    if (musicSource_) {
        SDL_RWclose(musicSource_);
        musicSource_ = nullptr;
    }
    musicBytes_.clear();
    musicPath_.clear();
}

bool SdlAudioBackend::loadMusic(const std::string& path) {
    if (music_ && musicPath_ == path) {
        return true;
    }
    releaseMusic();
    // The track is decoded from its bytes as it plays, so they and their source stay until it is
    // released. The source is closed here, not by the mixer: SDL2_mixer 2.6 leaves it open when it does
    // not recognise the format, even when asked to close it.
    musicSource_ = readSound(path, "music", musicBytes_);
    if (!musicSource_) {
        return false;
    }
    music_ = Mix_LoadMUS_RW(musicSource_, 0);
    if (!music_) {
        releaseMusic();
        ENGINE_LOG_ERROR("audio: cannot decode music \"%s\" (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    musicPath_ = path;
    return true;
}

bool SdlAudioBackend::preloadMusic(const std::string& path) {
    return ensureOpen() && loadMusic(path);
}

bool SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!ensureOpen() || !loadMusic(path)) {
        return false;
    }
    // Loops: -1 repeats until stopped, 0 plays once.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        ENGINE_LOG_ERROR("audio: cannot play music \"%s\" (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioBackend::stopMusic(bool releaseData) {
    // Nothing can be playing on an unopened device, and a stop is no reason to open it.
    if (device_ != DeviceState::Open) {
        return;
    }
    Mix_HaltMusic();
    if (releaseData) {
        releaseMusic();
    }
}

void SdlAudioBackend::pauseMusic() {
    if (device_ == DeviceState::Open) {
        Mix_PauseMusic();
    }
}

void SdlAudioBackend::resumeMusic() {
    if (device_ == DeviceState::Open) {
        Mix_ResumeMusic();
    }
}

bool SdlAudioBackend::isMusicPlaying() const {
    // Mix_PlayingMusic stays true while paused.
    return device_ == DeviceState::Open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioBackend::setMusicVolume(float volume) {
    // Stored in every state, so that ensureOpen() can apply it later.
    musicVolume_ = volume;
    if (device_ == DeviceState::Open) {
        Mix_VolumeMusic(mixerVolume(volume));
    }
}

// Effects ----------------------------------------------------------------------------------------

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
    if (!ensureOpen()) {
        return nullptr;
    }
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        return it->second;
    }
    if (effectDecoder_.holds(path)) {
        // Preloaded: its decode may still be under way (a failure is logged where it happens).
        Mix_Chunk* chunk = effectDecoder_.take(path);
        if (chunk) {
            chunks_.emplace(path, chunk);
        }
        return chunk;
    }
    // An effect is decoded whole at once; its file's bytes are not needed after.
    std::vector<std::uint8_t> bytes;
    SDL_RWops* source = readSound(path, "effect", bytes);
    if (!source) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    if (!chunk) {
        ENGINE_LOG_ERROR("audio: cannot decode effect \"%s\" (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

bool SdlAudioBackend::preloadEffect(const std::string& path) {
    if (!ensureOpen()) {
        return false;
    }
    if (chunks_.count(path) != 0 || effectDecoder_.holds(path)) {
        return true;
    }
    // Read and checked here, decoded on the decoder's thread: the first play waits for it if need be.
    std::vector<std::uint8_t> bytes;
    if (!readCheckedSound(path, "effect", bytes)) {
        return false;
    }
    effectDecoder_.decode(path, std::move(bytes));
    return true;
}

// Takes the lowest silent channel, or -1 when all are busy. The mixer is asked because a finished
// effect leaves its handle in channels_.
int SdlAudioBackend::freeChannel() const {
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    return -1;
}

int SdlAudioBackend::channelOf(unsigned int handle) const {
    // Unused channels hold handle 0, so searching for 0 would match one of them.
    if (handle == 0) {
        return -1;
    }
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (channels_[static_cast<std::size_t>(channel)].handle == handle) {
            // The entry outlives an effect that ended by itself; asking the mixer tells a finished
            // play from a running one.
            return Mix_Playing(channel) != 0 ? channel : -1;
        }
    }
    return -1;
}

void SdlAudioBackend::applyChannelVolume(int channel) const {
    // The product is clamped, not its factors: volume 0.5 with gain 0.5 gives 32 of 128, and with
    // gain 2 it gives the full 128.
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channels_[static_cast<std::size_t>(channel)].gain));
}

unsigned int SdlAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                         float gain) {
    // SDL2_mixer cannot change the pitch of a chunk; playing it at another rate would need resampling
    // every chunk by hand, so the pitch is accepted and the effect plays at its own rate.
    static_cast<void>(pitch);
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) {
        return 0;
    }
    // The channel is chosen and set up while it is silent, so that no sample of this play is mixed
    // with the settings of the previous one.
    int channel = freeChannel();
    if (channel < 0) {
        ENGINE_LOG_WARN("audio: no free channel for effect \"%s\"; not played", path.c_str());
        return 0;
    }
    ChannelPlay& play = channels_[static_cast<std::size_t>(channel)];
    // Stored before the call below, which reads it; setEffectsVolume() uses it again later.
    play.gain = gain;
    applyChannelVolume(channel);
    Uint8 left = 255;
    Uint8 right = 255;
    panToSides(pan, left, right);
    Mix_SetPanning(channel, left, right);
    // Loops: -1 repeats until stopped, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        ENGINE_LOG_ERROR("audio: cannot play effect \"%s\" (%s)", path.c_str(), Mix_GetError());
        // The channel may still hold the handle of an earlier, finished play. The failed play uses
        // up no handle, as nextHandle_ advances only on success.
        play.handle = 0;
        return 0;
    }
    // Replaces the handle of the channel's last play, so a late stopEffect() with the old handle
    // finds nothing and cannot cut this play off.
    play.handle = nextHandle_;
    // Handles run on past the unsigned range without ever being 0.
    nextHandle_ = nextHandle_ == ~0u ? 1 : nextHandle_ + 1;
    return play.handle;
}

void SdlAudioBackend::stopEffect(unsigned int handle) {
    int channel = channelOf(handle);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channels_[static_cast<std::size_t>(channel)].handle = 0;
    }
}

void SdlAudioBackend::stopAllEffects() {
    if (device_ != DeviceState::Open) {
        return;
    }
    Mix_HaltChannel(-1);
    for (ChannelPlay& play : channels_) {
        play.handle = 0;
    }
}

void SdlAudioBackend::unloadEffect(const std::string& path) {
    if (effectDecoder_.holds(path)) {
        // Not played yet, so no channel holds it.
        if (Mix_Chunk* chunk = effectDecoder_.take(path)) {
            Mix_FreeChunk(chunk);
        }
        return;
    }
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        return;
    }
    // The mixer reads the chunk while it plays: halt its channels before freeing it.
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == it->second) {
            Mix_HaltChannel(channel);
            channels_[static_cast<std::size_t>(channel)].handle = 0;
        }
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

bool SdlAudioBackend::isEffectPlaying(unsigned int handle) const {
    return channelOf(handle) >= 0;
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    // Before the device opens channels_ is empty, so the volume is only stored. Channels without a
    // handle are skipped because playEffect() sets their volume before use.
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (channels_[static_cast<std::size_t>(channel)].handle != 0) {
            applyChannelVolume(channel);
        }
    }
}

} // namespace engine
