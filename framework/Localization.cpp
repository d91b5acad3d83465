/*
 * Answers text lookups and edits the table by linear scans over one flat list of entries.
 * GetEntries and GetKeys only build sequence objects; their walks reach the list through a
 * reference to the table and treat a null table as an empty list. Missing translations are added
 * as blank entries at the end.
 */
#include "framework/Localization.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Varrow {

namespace {
// Indexed by the enumeration's integer value, so the order must follow Languages and the length
// LanguageCount.
constexpr const char* kLanguageNames[Localization::LanguageCount] = {"EN", "ZH", "RU", "ES", "DE", "PT", "FR"};
}

std::string Localization::LanguageName(Languages lang) {
    const int v = int(lang);
    return IsLanguage(v) ? kLanguageNames[v] : std::to_string(v);
}

std::string Localization::LowerKey(std::string_view key) {
    std::string out(key);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// ---------------------------------------------------------------- sequences

const std::vector<LocalizationEntry>* Localization::EntrySequence::List() const {
    const Localization* table = _table.Get();
    return table ? &table->_entries : nullptr;
}

bool Localization::EntrySequence::Matches(const LocalizationEntry& e) const {
    return (_key.empty() || e.Key == _key) && (!_lang || e.Language == *_lang);
}

const LocalizationEntry& Localization::EntrySequence::iterator::operator*() const { return (*_seq->List())[_index]; }

Localization::EntrySequence::iterator& Localization::EntrySequence::iterator::operator++() {
    ++_index;
    Settle();
    return *this;
}

// Moves to the nearest matching entry at or after the index, so a dereference needs no search of
// its own. Both the constructor and the increment end here. The iterator holds a plain pointer to
// its sequence, which must outlive it.
void Localization::EntrySequence::iterator::Settle() {
    if (!_seq) return;
    const auto* list = _seq->List();
    while (list && _index < list->size() && !_seq->Matches((*list)[_index])) ++_index;
}

bool Localization::EntrySequence::iterator::AtEnd() const {
    if (!_seq) return true;
    const auto* list = _seq->List();
    return !list || _index >= list->size();
}

std::shared_ptr<const std::vector<std::string>> Localization::KeySequence::Compute() const {
    auto keys = std::make_shared<std::vector<std::string>>();
    const Localization* table = _table.Get();
    if (!table) return keys;
    std::unordered_set<std::string> seen;
    for (const auto& e : table->_entries) {
        // The key is marked as seen before the language is tested: with entries (a, EN) and (a,
        // RU), asking for RU leaves a out.
        if (!seen.insert(e.Key).second) continue;  // not the key's first entry
        if (!_lang || e.Language == *_lang) keys->push_back(e.Key);
    }
    return keys;
}

// ---------------------------------------------------------------- operations

void Localization::Clear() { _entries.clear(); }

void Localization::RestoreMissingEntries() {
    for (int lang = 0; lang < LanguageCount; ++lang) RestoreMissingEntries(Languages(lang));
}

void Localization::RestoreMissingEntries(Languages lang) {
    std::unordered_set<std::string> present;
    for (const auto& e : _entries)
        if (e.Language == lang) present.insert(e.Key);
    // Missing keys are gathered first because appending to the list during the loop would
    // invalidate its iterators. A key with EN and RU entries but no DE one gets a single blank DE
    // entry, as seen drops the repeat.
    std::vector<std::string> missing;
    std::unordered_set<std::string> seen;
    for (const auto& e : _entries)
        if (e.Language != lang && !present.count(e.Key) && seen.insert(e.Key).second) missing.push_back(e.Key);
    for (auto& key : missing) _entries.push_back({std::move(key), lang, ""});
}

bool Localization::AddEntry(LocalizationEntry entry, bool rewrite) {
    if (entry.Key.empty()) return false;
    entry.Key = LowerKey(entry.Key);
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const LocalizationEntry& e) { return e.Key == entry.Key && e.Language == entry.Language; });
    if (it == _entries.end()) {
        _entries.push_back(std::move(entry));
        return true;
    }
    if (!rewrite) return false;
    *it = std::move(entry);  // the replacement keeps the old entry's place
    return true;
}

bool Localization::RemoveEntry(std::string_view key, Languages lang) {
    if (key.empty()) return false;
    const std::string lower = LowerKey(key);
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const LocalizationEntry& e) { return e.Key == lower && e.Language == lang; });
    if (it == _entries.end()) return false;
    // Only the first match goes; a later duplicate of the same key and language then becomes the
    // one lookups find.
    _entries.erase(it);
    return true;
}

Localization::EntrySequence Localization::GetEntries(std::string_view key, std::optional<Languages> lang) const {
    return EntrySequence(*this, LowerKey(key), lang);
}

void Localization::AddKey(std::string_view key) {
    if (key.empty()) return;
    const std::string lower = LowerKey(key);
    // Marks the languages the key already has; the IsLanguage test keeps a stored out-of-range
    // number from indexing past the array. A key with EN and FR gains ZH, RU, ES, DE and PT.
    bool has[LanguageCount] = {};
    for (const auto& e : _entries)
        if (e.Key == lower && IsLanguage(int(e.Language))) has[int(e.Language)] = true;
    for (int lang = 0; lang < LanguageCount; ++lang)
        if (!has[lang]) _entries.push_back({lower, Languages(lang), ""});
}

void Localization::RemoveKey(std::string_view key) {
    if (key.empty()) return;
    const std::string lower = LowerKey(key);
    std::erase_if(_entries, [&](const LocalizationEntry& e) { return e.Key == lower; });
}

Localization::KeySequence Localization::GetKeys(std::optional<Languages> lang) const { return KeySequence(*this, lang); }

std::string Localization::GetValue(std::string_view key, Languages lang, bool logError) const {
    const std::string lower = LowerKey(key);
    for (const auto& e : _entries)
        if (e.Key == lower && e.Language == lang) return e.Value;
    // Only an absent entry is logged: a blank one, such as RestoreMissingEntries adds, has already
    // returned its empty text from the loop above.
    if (logError)
        Engine::Log::Error("Localization failure: key[{}] lang [{}] not found in [{}];", lower, LanguageName(lang), Name());
    return {};
}

}  // namespace Varrow
