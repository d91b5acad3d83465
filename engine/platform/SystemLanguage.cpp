/*
 * Works out the device's language as an enum value. Device::Language returns the override when one
 * is set; otherwise it passes the first non-empty locale variable to LanguageFromLocale, which
 * cuts out the language code and looks it up in a table, with Chinese settled beforehand by region
 * or script. The override is the only state that changes, a plain global without a lock, so
 * setting it while another thread reads it needs outside synchronisation.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace Engine {

namespace {
std::optional<SystemLanguage> g_override;

// Codes must be lower case, because the lookup compares them with a lower-cased code. Several
// codes may share one language, as nb, nn and no do. "zh" is absent because it is handled before
// the table is searched.
const std::pair<const char*, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
};
}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const auto end = locale.find_first_of("_.@-");
    // "uk_UA.UTF-8" gives "uk" and "pt-BR" gives "pt". With no separator, end is npos and the
    // whole name is the code.
    std::string code(locale.substr(0, end));
    // The cast matters: tolower is undefined for negative values, which a plain char can hold.
    for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (code == "zh") {
        // The remainder keeps its case: "zh_TW.UTF-8" leaves "_TW.UTF-8". For a bare "zh" the
        // start is set to the size, which gives an empty string; substr would throw if handed
        // npos.
        const std::string rest(locale.substr(end == std::string_view::npos ? locale.size() : end));
        if (rest.find("TW") != std::string::npos || rest.find("HK") != std::string::npos ||
            rest.find("MO") != std::string::npos || rest.find("Hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        if (rest.find("CN") != std::string::npos || rest.find("SG") != std::string::npos ||
            rest.find("Hans") != std::string::npos)
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    for (const auto& [c, language] : kCodes)
        if (code == c) return language;
    // Names without a language, such as "C" or "POSIX", end up here too.
    return SystemLanguage::Unknown;
}

SystemLanguage Device::Language() {
    if (g_override) return *g_override;
    // An empty variable counts as unset. The first non-empty one decides even if its language is
    // not known: LC_ALL=C with LANG=uk_UA.UTF-8 gives Unknown.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return LanguageFromLocale(value);
    return SystemLanguage::Unknown;
}

void Device::SetLanguageOverride(std::optional<SystemLanguage> language) { g_override = language; }

}  // namespace Engine
