#pragma once
// The device's language, as the platform reports it. On desktops it comes
// from the locale environment (LC_ALL, LC_MESSAGES, LANG, in that order).

#include <optional>
#include <string_view>

namespace Engine {

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Hindi, Unknown
};

// The language of a POSIX locale name such as "uk_UA.UTF-8", "zh_TW" or "pt".
SystemLanguage LanguageFromLocale(std::string_view locale);

class Device {
public:
    static SystemLanguage Language();
    // Tests and ports set the language the device reports; nullopt restores the real one.
    static void SetLanguageOverride(std::optional<SystemLanguage> language);
};

}  // namespace Engine
