/*
 * Plays clips of constant level through the headless audio device and reads the captured samples
 * to tell which clip sounded and when. PlayAudioIfNot is checked for leaving a busy source alone.
 * RandomAudioPlayer is checked for the queue it fills from its draws: the order of the clips,
 * replacing, stopping, random pitch, and recovery from empty or failed draws. Time moves only when
 * a test steps the world, so lengths can be counted in frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/audio/PlayAudioIfNot.h"
#include "framework/audio/RandomAudioPlayer.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Varrow::Audio::PlayAudioIfNot;
using Varrow::Audio::RandomAudioPlayer;
using Mode = Varrow::RandomValueSelectionMode;

// 1/50 s frames: clip lengths in whole frames.
struct Players {
    // At 48000 samples a second one frame is 960 samples, or 20 ms; a clip of 0.1 s lasts 5 frames
    // and one of 0.2 s lasts 10.
    Engine::Testing::World world{{.step = 1.0 / 50.0, .registerTypes = [](Engine::Registry& r) { Varrow::Register(r); }}};
    // Members are initialised in the order they are declared, so the world exists by the time the
    // current audio system is asked for its device.
    Engine::HeadlessAudioDevice& device = *Engine::AudioSystem::Current().Headless();
    Players() {
        device.capture = true;
        // A fixed seed makes the random pitch the same in every run.
        Engine::Random::InitState(7);
    }
    // A clip of `seconds` whose every sample is `level`, so the output tells which one plays.
    static AudioClip& Clip(const std::string& name, float level, float seconds) {
        return AudioClip::Create(name, std::vector<float>(std::size_t(seconds * 48000), level), 1, 48000);
    }
    // Gives 0 when nothing has been captured, which reads the same as silence.
    float LastLevel() const { return device.Captured().empty() ? 0.0f : device.Captured().back(); }
};

TEST(PlayAudioIfNot, PlaysOnlyWhileTheSourceIsSilent) {
    Players p;
    auto& o = p.world.CreateObject("Click");
    auto& play = o.AddComponent<PlayAudioIfNot>();
    AudioSource* source = o.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr) << "added with it";
    EXPECT_EQ(play.CachedAudioSource.Get(), source);
    // The levels 0.5 and 0.25 and their sum 0.75 are exact in binary, so samples can be counted by
    // equality. A count at 0.75 would mean that both clips sounded together.
    source->SetClip(&Players::Clip("Own", 0.5f, 0.1f));
    AudioClip& shot = Players::Clip("Shot", 0.25f, 0.1f);

    play.Play();
    p.world.Step();  // 20 ms of the 100
    play.Play();
    play.PlayDelayed(0.01f);
    play.PlayOneShot(&shot, 1.0f);
    // Seven frames in all, 140 ms, so the 100 ms clip has ended and a wrongly delayed start would
    // have been heard.
    p.world.Step(6);
    const auto& c = p.device.Captured();
    // The clip has 4800 samples and each turns up twice in the capture, once per output channel. A
    // restart after the first frame would add to the count.
    EXPECT_EQ(std::count(c.begin(), c.end(), 0.5f), 2 * 4800) << "played once, not restarted";
    EXPECT_EQ(std::count(c.begin(), c.end(), 0.25f), 0) << "no one-shot on top";
    EXPECT_EQ(std::count(c.begin(), c.end(), 0.75f), 0);

    p.device.ClearCaptured();
    play.PlayOneShot(&shot, 1.0f);
    // A one-shot plays beside the source's own clip and must not replace it.
    EXPECT_EQ(source->Clip()->Name(), "Own");
    p.world.Step();
    EXPECT_EQ(p.LastLevel(), 0.25f);
    play.PlayDelayed(0.5f);
    EXPECT_TRUE(source->IsPlaying()) << "the one-shot still plays, so nothing was delayed";
}

struct RandomScene : Players {
    RandomAudioPlayer* player = nullptr;
    AudioSource* source = nullptr;
    AudioClip *a, *b, *c;
    // The base class is built first, so the world is already there when these clips are created.
    RandomScene() : a(&Clip("A", 0.1f, 0.2f)), b(&Clip("B", 0.2f, 0.2f)), c(&Clip("C", 0.3f, 0.2f)) {
        auto& o = world.CreateObject("Slicer");
        player = &o.AddComponent<RandomAudioPlayer>();
        source = o.GetComponent<AudioSource>();
        // Keeps the source from starting by itself, so what is heard comes from the player.
        source->playOnAwake = false;
    }
    void Set(Mode mode, std::vector<Varrow::RandomisedSetEntry<Engine::Ref<AudioClip>>> values, int rounds = 1) {
        player->Clips.SelectionMode = mode;
        player->Clips.SelectionRounds = rounds;
        player->Clips.Values = std::move(values);
    }
    // The level heard at the end of each of the next `frames` frames.
    std::vector<float> Levels(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            out.push_back(LastLevel());
        }
        return out;
    }
};

TEST(RandomAudioPlayer, DrawnClipsPlayOneAfterAnotherFromTheFirstAtOnce) {
    RandomScene s;
    s.Set(Mode::Every, {{s.a}, {s.b}, {s.c}});
    s.player->PlayAdditive();
    EXPECT_TRUE(s.source->IsPlaying()) << "the first clip starts inside the call";
    // Three clips were drawn; the first has already left the queue to play, so two wait.
    EXPECT_EQ(s.player->QueuedClips(), 2u);
    EXPECT_TRUE(s.player->IsPlayingQueue());
    // 0.2 s clips at 50 frames a second: ten frames each, back to back.
    const auto levels = s.Levels(36);
    // The clips fill frames 0 to 9, 10 to 19 and 20 to 29. Indexes 11 and 21 lie one frame past a
    // change and 35 well past the end, which leaves room for a hand-over that is a little late.
    EXPECT_EQ(levels[0], 0.1f);
    EXPECT_EQ(levels[8], 0.1f);
    EXPECT_EQ(levels[11], 0.2f);
    EXPECT_EQ(levels[21], 0.3f);
    EXPECT_EQ(levels[35], 0.0f);
    EXPECT_FALSE(s.player->IsPlayingQueue());
}

TEST(RandomAudioPlayer, PlayAdditiveQueuesBehindAndPlayReplaces) {
    RandomScene s;
    // With a single entry every draw gives the same clip, so the test does not depend on chance.
    s.Set(Mode::Single, {{s.a, false, 1}});
    s.player->PlayAdditive();
    s.player->PlayAdditive();
    EXPECT_EQ(s.player->QueuedClips(), 1u) << "one routine: the second clip waits";
    // The first A covers frames 0 to 9 and the second 10 to 19, so index 14 falls inside the
    // second.
    auto levels = s.Levels(15);
    EXPECT_EQ(levels[5], 0.1f);
    EXPECT_EQ(levels[14], 0.1f) << "the second follows the first";
    EXPECT_EQ(s.player->QueuedClips(), 0u);

    s.player->PlayAdditive();  // queued behind the one playing
    s.Set(Mode::Single, {{s.c, false, 1}});
    // Must drop both the A that is sounding and the one waiting. If either were kept, index 2
    // would still read 0.1 or index 11 would not be silent.
    s.player->Play();
    EXPECT_EQ(s.player->QueuedClips(), 0u);
    levels = s.Levels(12);
    EXPECT_EQ(levels[2], 0.3f) << "only the new draw plays";
    EXPECT_EQ(levels[11], 0.0f);
}

TEST(RandomAudioPlayer, ALongQueueKeepsItsOrderWhileItIsAddedTo) {
    RandomScene s;
    s.Set(Mode::Every, {{s.a}, {s.b}, {s.c}});
    for (int i = 0; i < 3; ++i) s.player->PlayAdditive();
    // Three draws of three clips make nine; one plays and eight wait.
    EXPECT_EQ(s.player->QueuedClips(), 8u);
    std::vector<float> levels = s.Levels(25);  // A and B played, C playing
    for (int i = 0; i < 3; ++i) s.player->PlayAdditive();
    // After 25 frames three clips have started, which leaves six waiting, and nine more are added.
    EXPECT_EQ(s.player->QueuedClips(), 15u);
    const std::vector<float> rest = s.Levels(300);
    levels.insert(levels.end(), rest.begin(), rest.end());
    // The clips heard, in order: each of the 18 once, A B C A B C ...
    std::string heard;
    for (float level : levels) {
        const char clip = level == 0.1f ? 'A' : level == 0.2f ? 'B' : level == 0.3f ? 'C' : '-';
        // A letter is added only when the level changes, so the ten frames of a clip count once.
        // This works because neighbours in the queue differ; silence between clips is skipped.
        if (clip != '-' && (heard.empty() || heard.back() != clip)) heard += clip;
    }
    EXPECT_EQ(heard, "ABCABCABCABCABCABC");
    EXPECT_FALSE(s.player->IsPlayingQueue());
}

TEST(RandomAudioPlayer, RandomPitchSpeedsTheQueueUpAndStays) {
    RandomScene s;
    AudioClip& twoSeconds = Players::Clip("Long", 0.1f, 2.0f);
    s.Set(Mode::Single, {{&twoSeconds, false, 1}}, 1);
    s.player->RandomizePitch = true;
    s.player->PitchRange = 0.5f;
    s.player->PlayAdditive();
    s.player->PlayAdditive();
    const float pitch = s.source->Pitch();
    // The range of 0.5 lies to both sides of the normal pitch 1, which gives the limits 0.5 and
    // 1.5.
    EXPECT_GE(pitch, 0.5f);
    EXPECT_LE(pitch, 1.5f);
    EXPECT_NE(pitch, 1.0f);
    int frames = 0;
    // The second clip leaves the queue when the first ends. Even at pitch 0.5 that takes 2 / 0.5 =
    // 4 s, or 200 frames, so the limit of 500 only ends the loop if the queue is stuck.
    while (s.player->QueuedClips() > 0 && frames < 500) {
        s.world.Step();
        ++frames;
    }
    // The next clip starts in the first frame at or after length / pitch.
    EXPECT_NEAR(frames / 50.0, 2.0 / pitch, 1.0 / 50.0 + 1e-6);

    s.player->Stop();
    s.player->RandomizePitch = false;
    const float kept = s.source->Pitch();
    s.player->PlayAdditive();
    EXPECT_EQ(s.source->Pitch(), kept) << "the last random pitch stays";
}

TEST(RandomAudioPlayer, AnEmptyDrawLeavesItIdleAndAFailedDrawQueuesNothing) {
    RandomScene s;
    // No clips have been set yet, so the draw is empty; this must neither throw nor leave the
    // player marked as busy.
    s.player->PlayAdditive();
    EXPECT_FALSE(s.player->IsPlayingQueue());
    EXPECT_FALSE(s.source->IsPlaying());
    s.Set(Mode::Single, {{s.b, false, 1}});
    s.player->PlayAdditive();
    EXPECT_TRUE(s.source->IsPlaying()) << "a later draw plays at once";

    s.player->Stop();
    EXPECT_FALSE(s.source->IsPlaying());
    // A mode value the draw rejects. The exception must leave the player as Stop left it, with
    // nothing queued and no routine running.
    s.Set(Mode(7), {{s.a, false, 1}});
    EXPECT_THROW(s.player->PlayAdditive(), std::runtime_error);
    EXPECT_EQ(s.player->QueuedClips(), 0u);
    EXPECT_FALSE(s.player->IsPlayingQueue());
}

TEST(RandomAudioPlayer, ANewRoutineStartsAfterTheObjectWasSwitchedOff) {
    RandomScene s;
    s.Set(Mode::Single, {{s.a, false, 1}});
    s.player->PlayAdditive();
    s.player->PlayAdditive();
    s.player->GetSceneObject().SetActive(false);  // ends the routine; one clip stays queued
    s.player->GetSceneObject().SetActive(true);
    // If the player still took the ended routine for a running one, this call would only add to
    // the queue and nothing would sound.
    s.player->PlayAdditive();
    EXPECT_TRUE(s.player->IsPlayingQueue());
    EXPECT_TRUE(s.source->IsPlaying());
}

}  // namespace
