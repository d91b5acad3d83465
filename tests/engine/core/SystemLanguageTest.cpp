/*
 * Checks how LanguageFromLocale turns a system locale name into a SystemLanguage, with or without
 * region, encoding and modifier.
 */
#include <gtest/gtest.h>

#include "engine/platform/SystemLanguage.h"

using Engine::LanguageFromLocale;
using Engine::SystemLanguage;

TEST(SystemLanguage, LocaleNamesMapToLanguages) {
    // Chinese is the one language here whose region matters: CN gives simplified, TW traditional,
    // and no region plain Chinese. "C", "POSIX" and an empty name say nothing about a language and
    // give Unknown.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},       {"ru_RU", SystemLanguage::Russian},
        {"be_BY.UTF-8", SystemLanguage::Belarusian},      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},   {"zh", SystemLanguage::Chinese},
        {"ja_JP.UTF-8", SystemLanguage::Japanese},        {"pt_BR", SystemLanguage::Portuguese},
        {"de", SystemLanguage::German},                   {"en_US.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::Unknown},                   {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},                    {"sr_RS@latin", SystemLanguage::SerboCroatian},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageFromLocale(locale), language) << locale;
}
