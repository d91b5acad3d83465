/*
 * Holds the engine's JSON reader to the behaviour of the JSON library. ExpectAsTheLibrary gives
 * the same text and depth limit to both readers, then compares either the trees, through SameTree,
 * or the error pointer and message. One test feeds it hand-picked texts at the edges of the
 * grammar, the other a folder of real content files when an environment variable names one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/JsonDocument.h"

using namespace Engine;

namespace {

// Both readers are given the same limit, so a difference cannot come from the setting.
constexpr std::size_t kDepth = 256;

// The same tree, value types included (1, 1u and 1.0 compare equal as Json).
::testing::AssertionResult SameTree(const Json& a, const Json& b, const std::string& at = "") {
    // The library's own equality ignores the number's kind, so the kinds are compared first;
    // otherwise a reader that stored 1 as 1.0 would pass.
    if (a.type() != b.type() || a.is_number_unsigned() != b.is_number_unsigned() ||
        a.is_number_integer() != b.is_number_integer())
        return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        // Members are walked in step, not looked up by key, so a different member order fails too.
        auto ib = b.begin();
        for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << at << ": key " << ia.key() << " against " << ib.key();
            // The path grows with each level, so a failure names the exact member that differs.
            if (auto r = SameTree(*ia, *ib, at + "/" + ia.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = SameTree(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // -0.0 equals 0.0 under ==, so only the sign bit shows that a minus was lost.
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>()))
        return ::testing::AssertionFailure() << at << ": signs of zero differ";
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

// The reader takes what the library takes, builds the same tree, and refuses
// what it refuses with the same pointer and message.
void ExpectAsTheLibrary(const std::string& text) {
    Json ours, theirs;
    JsonReadError ourError, theirError;
    const bool ok = ReadJsonDocument(text, kDepth, ours, ourError);
    const bool libraryOk = ReadJsonDocumentWithLibrary(text, kDepth, theirs, theirError);
    // Stops here on disagreement, because then one side has a tree and the other an error, and
    // nothing below could be compared.
    ASSERT_EQ(ok, libraryOk) << text.substr(0, 80);
    if (ok) {
        EXPECT_TRUE(SameTree(ours, theirs)) << text.substr(0, 80);
    } else {
        EXPECT_EQ(ourError.pointer, theirError.pointer) << text.substr(0, 80);
        EXPECT_EQ(ourError.expected, theirError.expected) << text.substr(0, 80);
    }
}

}  // namespace

TEST(JsonDocument, ReadsAndRefusesExactlyAsTheLibrary) {
    // Among the numbers are both sides of each integer limit: 18446744073709551615 is the largest
    // unsigned 64-bit value, and one more no longer fits an integer. Likewise -9223372036854775808
    // is the smallest signed value. 1e-400 is too small for a double yet is accepted, unlike 1e400
    // below. A leading byte order mark and repeated keys are also allowed.
    const char* accepted[] = {
        R"({"a": [1, -2, 3.5, -0.0, 0, -0, 1E+2, 1e-2, 2.5E3, true, false, null], "b": {}, "c": [], "d": {"e": [[]]}})",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "1e-400", "4.9e-324", "1.7976931348623157e308", "0.1", "123456789.123456789e-5",
        R"("\u00e9\ud83d\ude00\/\b\f\n\r\t\"\\ \u0000 \u0041")", "\"\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xEF\xBF\xBD\x7F\"",
        " \t\r\n{ \"k\" : \"v\" , \"k\" : 2 } \n", "\xEF\xBB\xBF{}",
        R"({"long string past the short-string buffer": "and a value as long as the key is, or longer"})",
    };
    // Covers broken number grammar, stray or missing punctuation, raw control characters in
    // strings, unpaired surrogates, malformed UTF-8 and numbers too large for a double.
    const char* refused[] = {
        "", "  ", "01", "1.", ".5", "+1", "-", "1e", "1e+", "--1", "0x10", "tru", "nul", "falsey", "[1,]", "[1 2]",
        "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{\"a\":}", "[1] 2", "\"open", "\"\\x\"", "\"\x01\"", "\"tab\there\"",
        R"("\udc00")", R"("\ud800")", R"("\ud800\u0041")", R"("\u12g4")", R"("\u12")", "\"\xC0\x80\"", "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\xE2\x82\xAC\x80\"", "\"\xFF\"", "1e400", "-1e400", "[1, 2e999]",
        "// comment\n{}", "{\"a\": NaN}", "[Infinity]",
    };
    for (const char* text : accepted) ExpectAsTheLibrary(text);
    for (const char* text : refused) {
        Json out;
        JsonReadError error;
        // Agreement alone would also hold if both readers accepted the text, so refusal is
        // required separately.
        EXPECT_FALSE(ReadJsonDocument(text, kDepth, out, error)) << "accepted " << text;
        ExpectAsTheLibrary(text);
    }
    // Unclosed and too deep at once: both readers must report the same one of the two faults.
    ExpectAsTheLibrary(std::string(300, '['));
    ExpectAsTheLibrary(std::string(256, '[') + std::string(256, ']'));
    // One level past the limit, where the line above sits exactly on it.
    ExpectAsTheLibrary(std::string(257, '[') + std::string(257, ']'));
}

TEST(JsonDocument, ReadsEveryContentFileAsTheLibrary) {
    const char* dir = std::getenv("STACKSLICE_CONTENT");
    // Without the folder there is nothing to compare, so the test is skipped and does not count as
    // a failure.
    if (!dir) GTEST_SKIP() << "STACKSLICE_CONTENT is not set";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode hands over the bytes as stored, with no line-ending translation.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        ExpectAsTheLibrary(text.str());
        ++files;
    }
    // A wrong or nearly empty folder would otherwise pass without having compared anything.
    EXPECT_GT(files, 20);
}
