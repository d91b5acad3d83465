/*
 * Pins down two separate questions a browser key event raises: which physical key was pressed, and
 * whether its text should be typed. WebKeyCode is driven from a table in which unknown names must
 * come back as KeyCode::None, while IsTypedCharacter is given raw UTF-8 text.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/backend/web/WebKeys.h"

using Engine::KeyCode;

TEST(WebKeys, PhysicalKeysMapToKeyCodes) {
    const struct {
        std::string_view code;
        KeyCode key;
    } cases[] = {
        {"KeyA", KeyCode::A},          {"KeyZ", KeyCode::Z},          {"Digit0", KeyCode::Alpha0},
        {"Digit9", KeyCode::Alpha9},   {"Numpad7", KeyCode::Keypad7}, {"F1", KeyCode::F1},
        {"F9", KeyCode::F9},           {"F11", KeyCode::F11},         {"ArrowLeft", KeyCode::LeftArrow},
        {"Space", KeyCode::Space},     {"Enter", KeyCode::Return},    {"ShiftRight", KeyCode::RightShift},
        {"Backquote", KeyCode::BackQuote},
        // No code for these: nothing is pressed.
        {"", KeyCode::None},           {"Keya", KeyCode::None},       {"KeyAB", KeyCode::None},
        {"F13", KeyCode::None},        {"F0", KeyCode::None},         {"Digit", KeyCode::None},
        {"MetaLeft", KeyCode::None},
    };
    // The code is streamed into the failure message because every row shares this line.
    for (const auto& c : cases) EXPECT_EQ(Engine::WebKeyCode(c.code), c.key) << c.code;
}

TEST(WebKeys, TypedTextIsOneCharacterNotAKeyName) {
    EXPECT_TRUE(Engine::IsTypedCharacter("a"));
    EXPECT_TRUE(Engine::IsTypedCharacter(" "));
    // Two bytes but one character, so the byte count alone cannot decide.
    EXPECT_TRUE(Engine::IsTypedCharacter("\xC3\xA9"));          // é
    EXPECT_TRUE(Engine::IsTypedCharacter("\xE4\xB8\xAD"));      // 中
    EXPECT_FALSE(Engine::IsTypedCharacter(""));
    EXPECT_FALSE(Engine::IsTypedCharacter("Enter"));
    EXPECT_FALSE(Engine::IsTypedCharacter("Dead"));
    // C3 announces a two-byte sequence, and its second byte is absent.
    EXPECT_FALSE(Engine::IsTypedCharacter("\xC3"));             // a cut sequence
    // One byte long, yet a control character and therefore not text.
    EXPECT_FALSE(Engine::IsTypedCharacter("\x7F"));             // delete
}
