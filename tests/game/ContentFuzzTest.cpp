#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

// The fuzz targets driven by a seeded mutator for a bounded time: the same
// inputs on every run (up to the time cap), so a failure reproduces with the
// iteration printed. Longer, coverage-guided runs: scripts/fuzz.sh.

namespace {

// Byte-level and token-level changes aimed at the readers' edges: numbers out
// of range, broken structure, deep nesting, wrong types, odd text.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : _rng(seed) {}

    std::string Mutate(std::string s, const std::vector<std::string>& others) {
        const int steps = 1 + Pick(4);
        for (int i = 0; i < steps; ++i) Step(s, others);
        return s;
    }

private:
    std::mt19937 _rng;

    std::size_t Pick(std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(_rng) : 0; }

    void Step(std::string& s, const std::vector<std::string>& others) {
        static const char* tokens[] = {
            "1e400", "-1e400", "3.5e38", "1e39", "-3.5e38", "1e-50", "NaN", "Infinity", "2147483648", "-2147483649",
            "18446744073709551616", "-0", "0.0001", "null", "true", "false", "\"\"", "[]", "{}", "[", "]", "{", "}",
            ",", ":", "\"", "\\u0000", "\\ud800", "\xEF\xBB\xBF", "\xC3\x28", "\xE3\x80\x80", "{\"template\": \"Level_Runner\"}",
            "{\"asset\": \"Sky_Desert\"}", "{\"object\": \"Track\"}", "\"children\": [{}]", "\"components\": [{\"type\": \"Character\"}]",
            "[1, 2, 3]", "[1e39, 0, 0]", "\"#GGGGGG\""};
        if (s.empty()) s = "{}";
        switch (Pick(8)) {
            case 0:  // replace a byte
                s[Pick(s.size())] = char(Pick(256));
                break;
            case 1:  // insert a token
                s.insert(Pick(s.size() + 1), tokens[Pick(std::size(tokens))]);
                break;
            case 2: {  // replace a number with a token
                const std::size_t at = s.find_first_of("0123456789", Pick(s.size()));
                if (at == std::string::npos) break;
                const std::size_t end = s.find_first_not_of("0123456789.eE+-", at);
                s.replace(at, (end == std::string::npos ? s.size() : end) - at, tokens[Pick(11)]);
                break;
            }
            case 3: {  // delete a range
                const std::size_t at = Pick(s.size());
                s.erase(at, 1 + Pick(std::min<std::size_t>(64, s.size() - at)));
                break;
            }
            case 4: {  // duplicate a range
                const std::size_t at = Pick(s.size());
                s.insert(Pick(s.size() + 1), s.substr(at, 1 + Pick(256)));
                break;
            }
            case 5:  // cut short
                s.resize(Pick(s.size() + 1));
                break;
            case 6: {  // nest a value deeply
                const std::size_t at = s.find_first_of("[{", Pick(s.size()));
                const std::size_t depth = 1 + Pick(20000);
                if (at != std::string::npos)
                    s.insert(at + 1, Pick(2) ? std::string(depth, '[') + std::string(depth, ']') + ","
                                              : "\"children\": [" + RepeatNested(depth) + "],");
                break;
            }
            default: {  // splice in a piece of another input
                const std::string& o = others[Pick(others.size())];
                if (o.empty()) break;
                const std::size_t from = Pick(o.size());
                s.insert(Pick(s.size() + 1), o.substr(from, 1 + Pick(512)));
            }
        }
    }

    static std::string RepeatNested(std::size_t depth) {
        std::string out;
        out.reserve(depth * 30);
        for (std::size_t i = 0; i < depth; ++i) out += "{\"name\": \"n\", \"children\": [";
        for (std::size_t i = 0; i < depth; ++i) out += "]}";
        return out;
    }
};

// Feeds `runs` mutations of the seeds to `target`, or as many as fit in `budget`.
template <class Target>
int Drive(Target target, const std::vector<std::string>& seeds, int runs, std::chrono::seconds budget) {
    Mutator mutator(20261223);
    const auto end = std::chrono::steady_clock::now() + budget;
    for (const std::string& seed : seeds) target(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    int done = 0;
    for (; done < runs && std::chrono::steady_clock::now() < end; ++done) {
        const std::string input = mutator.Mutate(seeds[std::size_t(done) % seeds.size()], seeds);
        SCOPED_TRACE(done);
        target(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    return done;
}

}  // namespace

TEST(SaveFile, SeededMutationsAreReadOrRefusedCleanly) {
    const int done = Drive(Fuzz::SaveFile, Fuzz::SaveFileSeeds(), 20000, std::chrono::seconds(8));
    std::printf("%d mutated save files\n", done);
    EXPECT_GT(done, 100);
}

TEST(ContentLoader, SeededMutationsAreBuiltOrRefusedCleanly) {
    const int done = Drive(Fuzz::ContentFile, Fuzz::ContentSeeds(), 3000, std::chrono::seconds(12));
    std::printf("%d mutated content files\n", done);
    EXPECT_GT(done, 20);
}
