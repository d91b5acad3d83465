#pragma once
// RandomAudioPlayer: plays clips drawn from a weighted random set, one after
// another through a queue, each optionally at a random pitch.
//
// - PlayAdditive draws once and appends the drawn clips to the queue; if no
//   queue routine runs it starts one, whose first pass runs inside the call
//   (the first clip starts at once).
// - The queue routine takes the head clip, sets a random pitch (1 +
//   [-PitchRange, +PitchRange]) when RandomizePitch is on, plays it as a
//   one-shot and waits its length divided by that pitch, in scaled time;
//   with the queue empty it ends and the player is idle.
// - Stop stops the source, empties the queue and ends the routine; Play is
//   Stop then PlayAdditive.
// A routine ended by the engine (its object was deactivated) counts as not
// running, so the next PlayAdditive starts a new one. An empty clip taken
// from the queue (only an Always entry without a value puts one there) is
// skipped without a wait.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "framework/RandomisedSet.h"

namespace Varrow::Audio {

class RandomAudioPlayer : public Engine::Component {
public:
    RandomisedSet<Engine::Ref<Engine::AudioClip>> Clips;
    bool RandomizePitch = false;
    float PitchRange = 0.1f;
    Engine::Ref<Engine::AudioSource> CachedAudioSource;

    void Play();
    void PlayAdditive();
    void Stop();

    // Whether a queue routine runs, and the clips still waiting in it.
    bool IsPlayingQueue() const { return _playingRoutine.IsRunning(); }
    std::size_t QueuedClips() const { return _clipsToPlay.size() - _queueHead; }

    template <class B>
    static void Describe(B& t) {
        t.Field("Clips", &RandomAudioPlayer::Clips);
        t.Field("RandomizePitch", &RandomAudioPlayer::RandomizePitch);
        t.Field("PitchRange", &RandomAudioPlayer::PitchRange);
        t.Field("CachedAudioSource", &RandomAudioPlayer::CachedAudioSource);
        t.Method("Play", &RandomAudioPlayer::Play);
        t.Method("PlayAdditive", &RandomAudioPlayer::PlayAdditive);
        t.Method("Stop", &RandomAudioPlayer::Stop);
        t.template Requires<Engine::AudioSource>();
    }

protected:
    void OnReset() override;
    void OnCreate() override;

private:
    Engine::Routine PlayingClipsQueue();

    // The queue: entries from _queueHead on wait. Its storage is kept (and
    // reserved when created), so playing in steady play allocates nothing.
    std::vector<Engine::Ref<Engine::AudioClip>> _clipsToPlay;
    std::size_t _queueHead = 0;
    std::vector<Engine::Ref<Engine::AudioClip>> _drawn;  // the last draw
    Engine::RoutineHandle _playingRoutine;
};

}  // namespace Varrow::Audio
