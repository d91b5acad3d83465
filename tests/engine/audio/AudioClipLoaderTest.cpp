/*
 * Builds sound files byte by byte, then checks the decoders on their own and the clip loader
 * inside a test world. The decoder tests compare samples, refusal reasons and what probing finds
 * with what decoding finds. The loader tests write files into a temporary content folder before
 * the world starts, since the start reads it, and then look at clips and error lines. Some first
 * install a reader of their own through WavDecoderScope. Folder and reader are declared before the
 * world, so they outlive it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/World.h"

namespace {

using Engine::AudioClip;
using Engine::AudioClipData;
namespace Decoders = Engine::AudioDecoders;

// Appends the lowest byte first, as WAV files store numbers: 22050 is 0x5622, so four bytes come
// out as 22 56 00 00.
void Put(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// A RIFF/WAVE file of 16-bit PCM (format 1) or 32-bit float (format 3).
std::string Wav(int format, int bits, int channels, int rate, const std::string& data) {
    std::string fmt;
    Put(fmt, std::uint32_t(format), 2);
    Put(fmt, std::uint32_t(channels), 2);
    Put(fmt, std::uint32_t(rate), 4);
    // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
    Put(fmt, std::uint32_t(rate * channels * bits / 8), 4);
    Put(fmt, std::uint32_t(channels * bits / 8), 2);
    Put(fmt, std::uint32_t(bits), 2);
    std::string body = "WAVE";
    body += "LIST";  // a chunk readers must step over
    // The size counts the three letters and leaves out the padding byte after them.
    Put(body, 3, 4);
    body += "abc";
    body.push_back(0);  // odd chunks are padded
    body += "fmt ";
    Put(body, std::uint32_t(fmt.size()), 4);
    body += fmt;
    body += "data";
    Put(body, std::uint32_t(data.size()), 4);
    body += data;
    std::string file = "RIFF";
    // This size covers everything after itself, "WAVE" included, but not the eight bytes of this
    // header.
    Put(file, std::uint32_t(body.size()), 4);
    return file + body;
}

std::string Pcm16(const std::vector<int>& values) {
    std::string s;
    // Negative values keep their two's complement bits: -32768 is 0x8000 and is written as 00 80.
    for (int v : values) Put(s, std::uint32_t(std::uint16_t(std::int16_t(v))), 2);
    return s;
}

TEST(AudioDecoders, WavSamplesBecomeFloatsAtTheirRate) {
    AudioClipData out;
    std::string why;
    ASSERT_TRUE(Decoders::DecodeWav(Wav(1, 16, 2, 22050, Pcm16({0, 16384, -32768, 32767})), out, why)) << why;
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.sampleRate, 22050);
    // Samples are divided by 32768, so -32768 reaches -1 exactly while 32767 stays just under 1.
    EXPECT_EQ(out.samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));
    // Longer runs of 16-bit samples are converted in blocks, the rest one by one.
    const std::vector<int> pcm = {1, -1, 256, -256, 8192, -8192, 16384, -32768, 32767, 100, -3};
    // Eleven is prime, so blocks of any size from 2 to 10 leave a remainder to convert singly. The
    // output is reused on purpose: a decode has to replace the old samples, not add to them.
    ASSERT_TRUE(Decoders::DecodeWav(Wav(1, 16, 1, 44100, Pcm16(pcm)), out, why)) << why;
    ASSERT_EQ(out.samples.size(), pcm.size());
    // Exact comparison is fine, because a 16-bit number divided by a power of two has an exact
    // float value.
    for (std::size_t i = 0; i < pcm.size(); ++i) EXPECT_EQ(out.samples[i], float(pcm[i]) / 32768.0f) << i;

    std::string floats;
    // Copies the floats as they lie in memory, which matches the file's order on a little-endian
    // machine.
    for (float f : {0.25f, -0.75f}) floats.append(reinterpret_cast<const char*>(&f), 4);
    ASSERT_TRUE(Decoders::DecodeWav(Wav(3, 32, 1, 48000, floats), out, why)) << why;
    EXPECT_EQ(out.samples, (std::vector<float>{0.25f, -0.75f}));
}

TEST(AudioDecoders, DamagedFilesAreRefusedWithAReason) {
    const std::string good = Wav(1, 16, 1, 48000, Pcm16({1, 2, 3}));
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // The cuts fall at chosen places. The format chunk starts at byte 24, after the RIFF header
    // and the padded LIST chunk, so 30 bytes end within its size field and no whole chunk header
    // is left.
    const Case cases[] = {
        {"", "not a RIFF/WAVE file"},
        {"RIFF\x10\0\0\0WAVX", "not a RIFF/WAVE file"},
        {good.substr(0, 30), "no format chunk"},
        {good.substr(0, good.find("data")), "no data chunk"},
        {Wav(2, 4, 1, 48000, "xx"), "unsupported encoding"},
        {Wav(1, 16, 6, 48000, "xx"), "6 channels"},
        {Wav(1, 16, 1, 0, "xx"), "a sample rate of 0 Hz"},
    };
    for (const Case& c : cases) {
        AudioClipData out;
        // A marker value, to show that a refused file does not touch the output.
        out.samples = {9.0f};
        std::string why;
        EXPECT_FALSE(Decoders::DecodeWav(c.bytes, out, why)) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(out.samples, std::vector<float>{9.0f}) << "left alone";
    }
    AudioClipData out;
    std::string why;
    EXPECT_FALSE(Decoders::DecodeOgg("OggS but not really", out, why));
    // Any reason will do, since a build without an Ogg decoder gives a different one from a build
    // that has it.
    EXPECT_FALSE(why.empty());
}

struct AudioFolder {
    // The test's name keeps the folders of different tests apart. It comes from the running test,
    // so an AudioFolder can only be made while one runs.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("stackslice-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    AudioFolder() { std::filesystem::create_directories(root / "audio"); }
    ~AudioFolder() { std::filesystem::remove_all(root); }
    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next line reads it. Binary mode keeps the bytes from being translated.
        std::ofstream(root / "audio" / name, std::ios::binary) << bytes;
    }
};

// A file's header is probed from its first bytes where it can be: whatever
// lies before the samples, and however long the file, the probe finds what
// decoding the whole file finds (or refuses it for the same reason).
TEST(AudioDecoders, ProbingAFileFindsWhatDecodingItFinds) {
    AudioFolder content;
    // 5000 samples make 10000 bytes of data, or 2500 stereo frames.
    const std::string longer = Wav(1, 16, 2, 22050, Pcm16(std::vector<int>(5000, 7)));
    // A chunk to step over before the format, of `junk` bytes.
    const auto withJunk = [&](std::size_t junk) {
        std::string chunk = "JUNK";
        Put(chunk, std::uint32_t(junk), 4);
        chunk += std::string(junk, 'j');
        // The chunk goes in after the 12 bytes of "RIFF", size and "WAVE". No padding byte is
        // added, so junk has to be even.
        return longer.substr(0, 12) + chunk + longer.substr(12);
    };
    std::string stoppedEarly = longer;  // the data chunk's size says more than is there
    // Steps over the four letters of the tag to the size field, which is then overwritten with a
    // number far above the 10000 bytes present.
    const std::size_t dataSize = stoppedEarly.find("data") + 4;
    for (int i = 0; i < 4; ++i) stoppedEarly[dataSize + std::size_t(i)] = '\x7f';
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The junk sizes are worked out to straddle byte 4096. After junk of n bytes the format header
    // starts at 32 + n, its body at 40 + n and the data header at 56 + n. So 4060, 4048 and 4036
    // put them at 4092, 4088 and 4092, each running past 4096.
    const Case cases[] = {
        {"short", Wav(1, 16, 1, 48000, Pcm16({1, 2, 3}))},
        {"longer than the head", longer},
        {"format past the head", withJunk(6000)},
        {"data header across the head's end", withJunk(4036)},
        {"format header across the head's end", withJunk(4060)},
        {"format body across the head's end", withJunk(4048)},
        {"stopped early", stoppedEarly},
        {"empty", ""},
        {"cut in its format", longer.substr(0, 30)},
        {"cut in its format past the head", withJunk(5000).substr(0, 5050)},
        {"six channels", Wav(1, 16, 6, 48000, "xx")},
    };
    for (const Case& c : cases) {
        content.Write("Probe.wav", c.bytes);
        AudioClipData decoded;
        std::string decodeWhy, probeWhy;
        const bool decodes = Decoders::DecodeWav(c.bytes, decoded, decodeWhy);
        Decoders::ClipInfo info;
        EXPECT_EQ(Decoders::ProbeWavFile(content.root / "audio" / "Probe.wav", info, probeWhy), decodes) << c.what;
        // Where both succeed, both reasons are empty, so this holds for good files as well.
        EXPECT_EQ(probeWhy, decodeWhy) << c.what;
        if (!decodes) continue;
        EXPECT_EQ(info.channels, decoded.channels) << c.what;
        EXPECT_EQ(info.sampleRate, decoded.sampleRate) << c.what;
        // The decoded samples count every channel, so 5000 stereo samples are 2500 frames.
        EXPECT_EQ(info.frames, std::int64_t(decoded.samples.size()) / decoded.channels) << c.what;
    }
    // Guards the loop above: were good cases to be refused by both sides alike, they would agree
    // and skip the header checks unnoticed. The seven are the first seven listed.
    EXPECT_EQ(std::count_if(std::begin(cases), std::end(cases),
                            [](const Case& c) {
                                AudioClipData out;
                                std::string why;
                                return Decoders::DecodeWav(c.bytes, out, why);
                            }),
              7);
}

TEST(AudioClipLoader, ReadsTheFolderAndABadFileIsOneErrorLineAndASilentClip) {
    AudioFolder content;
    content.Write("Tick.wav", Wav(1, 16, 1, 24000, Pcm16(std::vector<int>(12000, 1000))));
    content.Write("Broken.wav", "RIFF nonsense");
    content.Write("Damaged.ogg", "OggS, but nonsense");
    content.Write("notes.txt", "not a sound");
    Engine::Testing::World world({.contentDir = content.root});
    world.Start();
    auto& assets = world.GetRuntime().Assets();
    AudioClip* tick = assets.Find<AudioClip>("Tick");
    ASSERT_NE(tick, nullptr);
    // 12000 samples at 24000 Hz last half a second.
    EXPECT_FLOAT_EQ(tick->Length(), 0.5f);
    EXPECT_EQ(tick->Frequency(), 24000);
    AudioClip* broken = assets.Find<AudioClip>("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->Length(), 0.0f);
    const auto errors = world.Errors();
    // Two errors for four files: the text file is passed over without a word.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Broken.wav: not a RIFF/WAVE file"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Damaged.ogg"), std::string::npos) << errors[1];
    ASSERT_NE(assets.Find<AudioClip>("Damaged"), nullptr);
}

// A reader that refuses what the header check let through (as a backend's
// own reader may, or the built-in one when the file changed since): the
// file of Broken.wav below.
bool RefusesTwoSamples(std::string_view bytes, AudioClipData& out, std::string& why) {
    // The reader is given no file name, so it knows Broken.wav by its whole contents.
    if (bytes == Wav(1, 16, 1, 48000, Pcm16({1, 2}))) {
        why = "refused by this reader";
        return false;
    }
    return Decoders::DecodeWav(bytes, out, why);
}

// The decoder is global, so the destructor resets it even when a failed ASSERT leaves the test
// early.
struct WavDecoderScope {
    explicit WavDecoderScope(Decoders::DecodeFn decoder) { Decoders::SetWavDecoder(decoder); }
    ~WavDecoderScope() { Decoders::SetWavDecoder(nullptr); }
};

TEST(AudioClipLoader, AWavClipIsDecodedAheadAndAFailedDecodeIsOneErrorLineAtItsFirstUse) {
    AudioFolder content;
    content.Write("Tick.wav", Wav(1, 16, 1, 24000, Pcm16({16384, -16384, 0})));
    content.Write("Later.wav", Wav(1, 16, 2, 48000, Pcm16({1, 2, 3, 4})));
    content.Write("Broken.wav", Wav(1, 16, 1, 48000, Pcm16({1, 2})));
    // Set before the world starts, because decoding begins on the start-up threads.
    WavDecoderScope reader(&RefusesTwoSamples);
    Engine::Testing::World world({.contentDir = content.root});
    world.Start();
    // Broken.wav has a sound header, so nothing is reported until its samples are decoded.
    EXPECT_TRUE(world.Errors().empty());
    auto& assets = world.GetRuntime().Assets();
    AudioClip* tick = assets.Find<AudioClip>("Tick");
    AudioClip* later = assets.Find<AudioClip>("Later");
    AudioClip* broken = assets.Find<AudioClip>("Broken");
    ASSERT_TRUE(tick && later && broken);
    EXPECT_EQ(later->Samples(), 2);  // from the header, before any decode
    EXPECT_EQ(later->Channels(), 2);
    EXPECT_EQ(later->Frequency(), 48000);

    auto& speaker = world.LoadSceneJson(R"({"name": "S", "objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "fields": {"clip": {"asset": "Tick"}, "playOnAwake": true, "loop": true}}]}]})");
    ASSERT_EQ(speaker.RootObjects().size(), 1u);
    EXPECT_TRUE(speaker.RootObjects()[0]->GetComponent<Engine::AudioSource>()->IsPlaying());
    // Tick plays as soon as the scene loads, so its samples must be there before any step.
    ASSERT_NE(tick->Data(), nullptr);
    EXPECT_EQ(tick->Data()->samples, (std::vector<float>{0.5f, -0.5f, 0.0f}));

    // The clips are decoded on the start-up threads meanwhile; by the end of
    // the second frame the main thread has taken all of them (waiting for
    // what is not done, or decoding it), so that steady play decodes
    // nothing: a file damaged from then on no longer matters. The refused
    // clip's error line comes then, as its first use.
    EXPECT_TRUE(world.Errors().empty());
    world.Step();
    world.Step();
    // Spoiling the file now shows that the samples come from memory: a late read would find
    // nonsense.
    content.Write("Later.wav", "RIFF nonsense");
    ASSERT_NE(later->Data(), nullptr);
    EXPECT_EQ(later->Data()->samples.size(), 4u);
    EXPECT_EQ(broken->Data(), nullptr);
    // The header promised two samples, but after the failed decode the clip counts as silent.
    EXPECT_EQ(broken->Length(), 0.0f);
    const auto errors = world.Errors();
    // Still one line, although Data and Length were both asked for after the failure.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken.wav: refused by this reader: the game goes on without this sound"), std::string::npos)
        << errors[0];
}

// A reader that refuses to run beside itself, as a backend's reader may
// fail when two threads use it at once.
std::atomic<int> g_readersInside{0};
bool RefusesCompany(std::string_view bytes, AudioClipData& out, std::string& why) {
    // fetch_add returns the count before adding, so 0 means no other thread was inside on entry.
    const bool alone = g_readersInside.fetch_add(1) == 0;
    // The pause widens the overlap, so two threads let in together would almost surely meet.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    g_readersInside.fetch_sub(1);
    if (!alone) {
        why = "two threads in this reader at once";
        return false;
    }
    return Decoders::DecodeWav(bytes, out, why);
}

TEST(AudioClipLoader, ABackendsReaderDecodesOneClipAtATime) {
    AudioFolder content;
    // Six clips, so that several can be waiting for the reader at once.
    for (int i = 0; i < 6; ++i) content.Write("Clip" + std::to_string(i) + ".wav", Wav(1, 16, 1, 24000, Pcm16({i, -i})));
    WavDecoderScope reader(&RefusesCompany);
    Engine::Testing::World world({.contentDir = content.root});
    world.Start();
    for (int i = 0; i < 6; ++i) {
        AudioClip* clip = world.GetRuntime().Assets().Find<AudioClip>("Clip" + std::to_string(i));
        ASSERT_NE(clip, nullptr);
        // Asked for straight after the start, while other threads may still be decoding, so this
        // thread has to take its turn as well. A clash would show as a null here and an error line
        // below.
        EXPECT_NE(clip->Data(), nullptr) << i;
    }
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST(AudioClipLoader, AMissingClipIsOneErrorLineAndTheSceneStillLoads) {
    AudioFolder content;
    Engine::Testing::World world({.contentDir = content.root});
    world.Start();
    world.LoadSceneJson(R"({"name": "S", "objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "fields": {"clip": {"asset": "Nowhere"}}}]}]})");
    const auto errors = world.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The message gives the full path where the sound was expected, with the .wav ending.
    EXPECT_NE(errors[0].find((content.root / "audio" / "Nowhere.wav").string()), std::string::npos) << errors[0];
    auto* clip = world.GetRuntime().Assets().Find<AudioClip>("Nowhere");
    // A silent clip stands in under the missing name, so the reference in the scene still
    // resolves.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Length(), 0.0f);
}

}  // namespace

namespace {

TEST(AudioDecoders, OggVorbisDecodesThroughStbVorbis) {
    // Tone.ogg: half a second of 440 Hz left and 660 Hz right at 44.1 kHz, encoded once with oggenc.
    const auto file = std::filesystem::path(__FILE__).parent_path() / "Tone.ogg";
    AudioClipData out;
    std::string why;
    // Only a missing decoder skips the test. Any other failure leaves its reason in why, and the
    // next assertion reports it.
    if (!Decoders::DecodeFile(file, out, why) && why.find("no Ogg Vorbis decoder") != std::string::npos)
        GTEST_SKIP() << why;
    ASSERT_TRUE(why.empty()) << why;
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.sampleRate, 44100);
    // Half a second at 44100 Hz is 22050 frames, with some slack for the encoder.
    EXPECT_NEAR(double(out.Frames()), 22050, 100);
    float left = 0, right = 0;
    // Samples are interleaved, left at even places and right at odd ones. The peaks differ, about
    // 0.366 and 0.183, so swapped channels would fail.
    for (std::size_t i = 0; i < out.samples.size(); i += 2) {
        left = std::max(left, std::fabs(out.samples[i]));
        right = std::max(right, std::fabs(out.samples[i + 1]));
    }
    EXPECT_NEAR(left, 12000.0f / 32768, 0.05f);
    EXPECT_NEAR(right, 6000.0f / 32768, 0.05f);
}

}  // namespace
