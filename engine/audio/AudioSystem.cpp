/*
 * Hands out the mixer's voice slots on the main thread and mirrors each one in _records. Play
 * claims a free record, which shares ownership of the samples, and sends a Start carrying a new
 * generation; later calls on the handle first check it with Find. A slot is freed only when
 * CollectEnded reads the mixer's report, so a stopped voice stays busy while it fades. Commands go
 * through Send, which keeps them in order across the ring and _waiting.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"

namespace Engine {

AudioSystem::AudioSystem() {
    _device = Application::CurrentBackend().AudioOutput();
    if (!_device) {
        _headless = std::make_unique<HeadlessAudioDevice>();
        _device = _headless.get();
    }
    _mixer = std::make_unique<VoiceMixer>(_device->SampleRate());
    _waiting.reserve(64);
    _device->Attach(_mixer.get());
}

// The device keeps a pointer to the mixer, so it is detached before the members, the mixer among
// them, are destroyed.
AudioSystem::~AudioSystem() { _device->Attach(nullptr); }

AudioSystem& AudioSystem::Current() { return GetService<AudioSystem>(); }

int AudioSystem::AddGroup() {
    // Slot 0 is the plain output, so numbering starts at 1 and 63 groups fit. Later ones get 0,
    // which SetGroupGain ignores.
    if (_groups >= VoiceMixer::MaxGroups) {
        if (!_warnedGroups) Log::Error("audio: more than {} mixer groups; the rest play at full level", VoiceMixer::MaxGroups - 1);
        _warnedGroups = true;
        return 0;
    }
    return _groups++;
}

void AudioSystem::SetGroupGain(int slot, float gain) {
    if (slot <= 0 || slot >= _groups) return;
    VoiceCommand c;
    c.kind = VoiceCommand::Kind::SetGroupGain;
    c.slot = std::uint16_t(slot);
    c.volume = std::isfinite(gain) && gain > 0 ? gain : 0.0f;
    Send(c);
}

VoiceHandle AudioSystem::Play(const PlayRequest& request) {
    if (!request.clip || request.clip->Frames() == 0) return {};
    // Slots whose voices ended since the last frame can be reused right away.
    CollectEnded();
    int slot = -1;
    for (int i = 0; i < VoiceMixer::MaxVoices; ++i)
        if (!_records[i].busy) {
            slot = i;
            break;
        }
    if (slot < 0) {
        if (!_warnedVoices) Log::Error("audio: all {} voices are playing; a sound was dropped", VoiceMixer::MaxVoices);
        _warnedVoices = true;
        return {};
    }
    Record& r = _records[slot];
    r.clip = request.clip;
    r.generation = _nextGeneration++;
    // Generation 0 marks an empty handle, so the counter skips it when it wraps.
    if (_nextGeneration == 0) _nextGeneration = 1;
    r.busy = r.playing = true;
    VoiceCommand c;
    c.kind = VoiceCommand::Kind::Start;
    c.slot = std::uint16_t(slot);
    c.generation = r.generation;
    c.clip = r.clip.get();
    c.volume = std::isfinite(request.volume) && request.volume > 0 ? request.volume : 0.0f;
    c.pitch = std::isfinite(request.pitch) ? request.pitch : 1.0f;
    c.loop = request.loop;
    c.group = std::uint16_t(request.group > 0 && request.group < _groups ? request.group : 0);
    // Half a second at 48000 Hz gives 24000 frames; a negative or NaN delay fails the comparison
    // and starts at once.
    c.delayFrames = request.delaySeconds > 0 ? std::int64_t(std::llround(request.delaySeconds * SampleRate())) : 0;
    Send(c);
    return {std::uint16_t(slot), r.generation};
}

const AudioSystem::Record* AudioSystem::Find(VoiceHandle voice) const {
    if (!voice || voice.slot >= VoiceMixer::MaxVoices) return nullptr;
    const Record& r = _records[voice.slot];
    return r.busy && r.generation == voice.generation ? &r : nullptr;
}

void AudioSystem::Stop(VoiceHandle voice) {
    if (!Find(voice)) return;
    // Only playing ends here; busy and the clip stay until the mixer reports back, since it reads
    // the samples during the fade.
    _records[voice.slot].playing = false;
    VoiceCommand c;
    c.kind = VoiceCommand::Kind::Stop;
    c.slot = voice.slot;
    c.generation = voice.generation;
    Send(c);
}

void AudioSystem::SetVolume(VoiceHandle voice, float volume) {
    if (!Find(voice)) return;
    VoiceCommand c;
    c.kind = VoiceCommand::Kind::SetVolume;
    c.slot = voice.slot;
    c.generation = voice.generation;
    c.volume = std::isfinite(volume) && volume > 0 ? volume : 0.0f;
    Send(c);
}

void AudioSystem::SetPitch(VoiceHandle voice, float pitch) {
    if (!Find(voice)) return;
    VoiceCommand c;
    c.kind = VoiceCommand::Kind::SetPitch;
    c.slot = voice.slot;
    c.generation = voice.generation;
    c.pitch = std::isfinite(pitch) ? pitch : 1.0f;
    Send(c);
}

bool AudioSystem::IsPlaying(VoiceHandle voice) const {
    const Record* r = Find(voice);
    return r && r->playing;
}

int AudioSystem::VoicesInUse() const {
    int n = 0;
    for (const Record& r : _records) n += r.busy ? 1 : 0;
    return n;
}

void AudioSystem::Send(const VoiceCommand& command) {
    // Once something waits, newer commands queue behind it; a Stop that overtook its Start would
    // match no voice and be lost.
    if (_waiting.empty() && _mixer->Send(command)) return;
    _waiting.push_back(command);
}

void AudioSystem::Flush() {
    std::size_t sent = 0;
    while (sent < _waiting.size() && _mixer->Send(_waiting[sent])) ++sent;
    _waiting.erase(_waiting.begin(), _waiting.begin() + std::ptrdiff_t(sent));
}

void AudioSystem::CollectEnded() {
    VoiceEnded e;
    while (_mixer->PollEnded(e)) {
        if (e.slot >= VoiceMixer::MaxVoices) continue;
        Record& r = _records[e.slot];
        if (r.generation != e.generation) continue;
        r.busy = r.playing = false;
        r.clip.reset();
    }
}

void AudioSystem::OnStage(FrameStage stage) {
    if (stage != FrameStage::EndOfFrame) return;
    // Waiting commands go first so the headless device's step includes them, and voices that end
    // in that step are collected right after it.
    Flush();
    _device->Advance(Time::State().unscaledDeltaTime);
    CollectEnded();
    // Counts from 2 down to 0 and stays there, so the decoding runs once, at the end of the second
    // frame.
    if (_framesBeforeDecoding > 0 && --_framesBeforeDecoding == 0) {
        // The first frame is on screen (headless, its end is the mark, so
        // the second one's end is taken): the sounds not played yet decode now.
        for (AudioClip* clip : AssetDatabase::Current().FindObjectsOfTypeAll<AudioClip>()) clip->Data();
    }
}

}  // namespace Engine
