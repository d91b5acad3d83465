/*
 * Runs the Main scene and asks its audio sources whether they are playing, after taps, a cut or a
 * result. The starting level is chosen through the progress file, which has to be in place before
 * the world starts. Sources and buttons are found by name in the active scene, and time advances
 * only when a test steps the world.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/SaveFile.h"
#include "framework/audio/RandomAudioPlayer.h"
#include "game/GameplayManager.h"
#include "tests/game/GameTestTypes.h"

// The game scene's sounds, as a player hears them.

namespace {

using GS = TheGame::GameplayManager::GameplayStatus;

struct SoundScene {
    Engine::Testing::World world{Options()};
    static Engine::Testing::WorldOptions Options() {
        // The environment variable, when set, takes the place of the content folder compiled into
        // the test.
        const char* env = std::getenv("STACKSLICE_CONTENT");
        return {.step = 1.0 / 30.0, .registerTypes = RegisterAll, .contentDir = env ? env : STACKSLICE_SOURCE_CONTENT,
                .firstScene = "Main"};
    }
    // `level`: the progress counter at the start (0: the first level).
    explicit SoundScene(int level = 0) {
        // Written before Start() so that the first scene already opens on the requested level.
        Varrow::SaveFile::WriteAtomic(world.DataDir() / "perstData.txt",
                                      "{\"_currentLevel\": " + std::to_string(level) + "}");
        world.Start();
        world.Step();
    }
    Engine::AudioSource& Source(const std::string& name) {
        return *world.GetRuntime().ActiveScene()->Find(name)->GetComponent<Engine::AudioSource>();
    }
    // Taps the middle of the object's screen rectangle and steps one more frame, so callers can
    // check the effect straight away.
    void Tap(const std::string& path) {
        const auto c = world.GetRuntime().ActiveScene()->Find(path)->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        world.TapPointer(c.x, c.y);
        world.Step();
    }
};

TEST(GameSounds, MusicLoopsOnItsGroupAndTheFirstCutIsHeard) {
    SoundScene s(1);  // the second level has a cutter in the lane the runner starts in
    Engine::AudioSource& music = s.Source("Music");
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Loop());
    ASSERT_NE(music.OutputAudioMixerGroup(), nullptr);
    EXPECT_EQ(music.OutputAudioMixerGroup()->Name(), "GameMixer/Music");
    // Rules out a missing or very short clip, since the loop check below is timed by this length.
    ASSERT_GT(music.Clip()->Length(), 4.0f);

    s.Tap("Canvas/Start Screen/Tap Area");
    EXPECT_TRUE(s.Source("Click Sound").IsPlaying());
    // The column runs on into the first cutter (the pointer is never released).
    Engine::AudioSource& slice = s.Source("Slice Sound");
    int frames = 0;
    // The limit of 600 frames at 1/30 s is 20 seconds, so a run that never meets a cutter fails
    // instead of hanging.
    while (!slice.IsPlaying() && frames < 600) {
        s.world.Step();
        ++frames;
    }
    EXPECT_TRUE(slice.IsPlaying()) << "no slice sound in " << frames << " frames";
    EXPECT_NE(slice.Pitch(), 1.0f) << "a random pitch";
    // A full clip length on top of the time already run carries the music past its end, so it can
    // only be playing now if it looped.
    s.world.StepSeconds(music.Clip()->Length());
    EXPECT_TRUE(music.IsPlaying()) << "the music loops";
    EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
}

TEST(GameSounds, TheResultsPlayTheirStings) {
    for (GS result : {GS::Victory, GS::Defeat}) {
        SoundScene s;
        s.Tap("Canvas/Start Screen/Tap Area");
        TheGame::GameplayManager::Instance()->SetGameStatus(result);
        // There is no step after SetGameStatus, so the sting must start within that call.
        // Comparing with the result also checks that the other sting stays silent.
        EXPECT_EQ(s.Source("Victory Sound").IsPlaying(), result == GS::Victory);
        EXPECT_EQ(s.Source("Defeat Sound").IsPlaying(), result == GS::Defeat);
        EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
    }
}

}  // namespace
