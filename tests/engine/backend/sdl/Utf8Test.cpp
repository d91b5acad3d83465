#include <gtest/gtest.h>

#include "engine/backend/sdl/Utf8.h"

namespace {

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(Engine::DecodeUtf8("Aж中\xF0\x9F\x98\x80"), (std::u32string{U'A', U'ж', U'中', U'\U0001F600'}));
    // A lone continuation byte, a truncated sequence, an overlong form.
    EXPECT_EQ(Engine::DecodeUtf8("\x80" "a\xE4\xB8"), (std::u32string{0xFFFD, U'a', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(Engine::DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
}

}  // namespace
