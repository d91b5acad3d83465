#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
