#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace {

using Engine::VoiceCommand;
using Engine::VoiceEnded;
using Engine::VoiceMixer;
using Kind = VoiceCommand::Kind;

// Which block each voice's end was reported in, for a mixer driven block by
// block through Render (mixing) or Advance (no samples).
std::vector<std::string> EndsByBlock(bool mix, const std::vector<std::pair<int, VoiceCommand>>& script, int blocks,
                                     int blockFrames) {
    VoiceMixer mixer(48000);
    std::vector<float> out(2 * std::size_t(blockFrames));
    std::vector<std::string> ends;
    for (int b = 0; b < blocks; ++b) {
        for (const auto& [at, command] : script)
            if (at == b) mixer.Send(command);
        if (mix) mixer.Render(out.data(), blockFrames);
        else mixer.Advance(blockFrames);
        VoiceEnded e;
        while (mixer.PollEnded(e)) ends.push_back("slot " + std::to_string(e.slot) + " in block " + std::to_string(b));
    }
    return ends;
}

VoiceCommand Start(std::uint16_t slot, const Engine::AudioClipData& clip, float pitch, bool loop = false,
                   std::int64_t delay = 0) {
    VoiceCommand c;
    c.kind = Kind::Start;
    c.slot = slot;
    c.generation = 1;
    c.clip = &clip;
    c.pitch = pitch;
    c.loop = loop;
    c.delayFrames = delay;
    return c;
}

VoiceCommand Stop(std::uint16_t slot) {
    VoiceCommand c;
    c.kind = Kind::Stop;
    c.slot = slot;
    c.generation = 1;
    return c;
}

// A device nobody listens to advances its voices without mixing them; every
// voice must still end in the very block it ends in when mixed.
TEST(VoiceMixer, AdvancingWithoutSamplesEndsVoicesInTheSameBlocksAsMixing) {
    const Engine::AudioClipData mono{std::vector<float>(10'000, 0.25f), 1, 48000};
    const Engine::AudioClipData stereo{std::vector<float>(2 * 7'001, 0.5f), 2, 22050};
    struct Case {
        const char* name;
        std::vector<std::pair<int, VoiceCommand>> script;
        int blockFrames;
    };
    const std::vector<Case> cases = {
        {"a clip running out", {{0, Start(0, mono, 1.0f)}}, 512},
        {"a clip ending exactly on a block edge", {{0, Start(0, mono, 1.0f)}}, 500},
        {"pitch and another rate", {{0, Start(3, stereo, 1.37f)}, {2, Start(4, mono, 0.61f)}}, 512},
        {"a start delay", {{1, Start(1, mono, 2.0f, false, 3000)}}, 256},
        {"a stop fading out", {{0, Start(2, mono, 1.0f, true)}, {5, Stop(2)}}, 64},
        {"a looping clip goes on", {{0, Start(2, stereo, 3.3f, true)}, {60, Stop(2)}}, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mixed = EndsByBlock(true, c.script, 80, c.blockFrames);
        EXPECT_FALSE(mixed.empty());
        EXPECT_EQ(EndsByBlock(false, c.script, 80, c.blockFrames), mixed);
    }
}

// More ends than the report ring holds, with nobody polling: the reports
// that found no room are sent once there is room again, none lost.
TEST(VoiceMixer, EndReportsThatFoundTheRingFullAreSentLater) {
    const Engine::AudioClipData clip{std::vector<float>(100, 0.25f), 1, 48000};
    for (bool mix : {false, true}) {
        SCOPED_TRACE(mix ? "mixing" : "advancing");
        VoiceMixer mixer(48000);
        std::vector<float> out(2 * 512);
        const auto step = [&] { mix ? mixer.Render(out.data(), 512) : mixer.Advance(512); };
        // Five rounds of every slot: 1,280 ends for a ring of 1,023.
        for (std::uint32_t round = 1; round <= 5; ++round) {
            for (std::uint16_t slot = 0; slot < VoiceMixer::MaxVoices; ++slot) {
                VoiceCommand c = Start(slot, clip, 1.0f);
                c.generation = round;
                ASSERT_TRUE(mixer.Send(c));
            }
            step();
        }
        // The ring is full after the fourth round; the fifth round's ends wait.
        std::size_t reported = 0;
        VoiceEnded e;
        while (mixer.PollEnded(e)) ++reported;
        EXPECT_EQ(reported, 1023u);
        step();
        std::vector<int> late;
        while (mixer.PollEnded(e)) {
            EXPECT_EQ(e.generation, 5u);
            late.push_back(e.slot);
        }
        std::sort(late.begin(), late.end());
        late.erase(std::unique(late.begin(), late.end()), late.end());
        EXPECT_EQ(late.size(), std::size_t(VoiceMixer::MaxVoices));
    }
}

// The headless device, heard or not, ends a voice on the frame its clip
// runs out, however the frames are split between calls.
TEST(HeadlessAudioDevice, EndsAVoiceOnItsClipsLastFrameWithOrWithoutCapture) {
    const Engine::AudioClipData clip{std::vector<float>(10'000, 0.25f), 1, 48000};
    struct Case {
        const char* name;
        std::vector<std::size_t> calls;  // frames per Render before the last frame
    };
    const std::vector<Case> cases = {
        {"one call", {10'000}},
        {"blocks and a remainder", {512, 512, 8'976}},
        {"many small calls", std::vector<std::size_t>(100, 100)},
    };
    for (bool capture : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (capture ? ", captured" : ""));
            VoiceMixer mixer(48000);
            Engine::HeadlessAudioDevice device(48000);
            device.capture = capture;
            device.Attach(&mixer);
            ASSERT_TRUE(mixer.Send(Start(0, clip, 1.0f)));
            VoiceEnded e;
            for (std::size_t frames : c.calls) {
                device.Render(frames);
                EXPECT_FALSE(mixer.PollEnded(e));
            }
            device.Render(1);
            EXPECT_TRUE(mixer.PollEnded(e));
            EXPECT_EQ(device.FramesRendered(), 10'001u);
        }
}

}  // namespace
