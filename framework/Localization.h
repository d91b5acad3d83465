#pragma once
// Localization: a data asset holding translated texts as a flat list of
// (key, language, text) entries. Labels read it; the editing operations
// (add, replace, complete, remove) are for authoring the table.
//
// Keys passed to any operation are lower-cased first (ASCII letters), then
// compared with the stored keys exactly; stored keys are never converted.
// The list is searched from the start and the first match wins.
//
// GetEntries and GetKeys return sequences that are evaluated when they are
// walked, against the list at that time. Changing the table while walking a
// sequence is not supported (the walk stays memory-safe but may skip or
// repeat entries).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumInfo.h"

namespace Engine {
class Registry;
}

namespace Varrow {

class Localization : public Engine::DataAsset {
public:
    enum class Languages : int { EN = 0, ZH = 1, RU = 2, ES = 3, DE = 4, PT = 5, FR = 6 };
    friend constexpr auto EnumMembers(Languages) {
        return std::to_array<Engine::EnumMember<Languages>>({{"EN", Languages::EN},
                                                             {"ZH", Languages::ZH},
                                                             {"RU", Languages::RU},
                                                             {"ES", Languages::ES},
                                                             {"DE", Languages::DE},
                                                             {"PT", Languages::PT},
                                                             {"FR", Languages::FR}});
    }
    static constexpr int LanguageCount = 7;

    struct LocalizationEntry {
        std::string Key;
        Languages Language = Languages::EN;
        std::string Value;  // the text; an absent text is the empty string

        template <class B>
        static void Describe(B& t) {
            t.Field("Key", &LocalizationEntry::Key);
            t.Field("Language", &LocalizationEntry::Language);
            t.Field("Value", &LocalizationEntry::Value);
        }
        friend bool operator==(const LocalizationEntry&, const LocalizationEntry&) = default;
    };

    // Entries filtered by key and/or language, in list order, read when walked.
    class EntrySequence {
    public:
        class iterator {
        public:
            using value_type = LocalizationEntry;
            using difference_type = std::ptrdiff_t;
            using reference = const LocalizationEntry&;
            iterator() = default;
            reference operator*() const;
            const LocalizationEntry* operator->() const { return &**this; }
            iterator& operator++();
            iterator operator++(int) {
                iterator old = *this;
                ++*this;
                return old;
            }
            friend bool operator==(const iterator& a, const iterator& b) { return a.AtEnd() == b.AtEnd() && (a.AtEnd() || a._index == b._index); }

        private:
            friend class EntrySequence;
            iterator(const EntrySequence* seq, std::size_t index) : _seq(seq), _index(index) { Settle(); }
            void Settle();
            bool AtEnd() const;
            const EntrySequence* _seq = nullptr;
            std::size_t _index = 0;
        };

        iterator begin() const { return iterator(this, 0); }
        iterator end() const { return iterator(); }
        std::vector<LocalizationEntry> ToVector() const { return {begin(), end()}; }

    private:
        friend class Localization;
        EntrySequence(const Localization& table, std::string key, std::optional<Languages> lang)
            : _table(&table), _key(std::move(key)), _lang(lang) {}
        bool Matches(const LocalizationEntry& e) const;
        const std::vector<LocalizationEntry>* List() const;
        Engine::Ref<const Localization> _table;
        std::string _key;  // lower-cased; empty: no key filter
        std::optional<Languages> _lang;
    };

    // Distinct keys in order of first occurrence, optionally only those whose
    // first entry is in the given language. Each walk takes the keys of the
    // list as it is when the walk begins.
    class KeySequence {
    public:
        class iterator {
        public:
            using value_type = std::string;
            using difference_type = std::ptrdiff_t;
            using reference = const std::string&;
            iterator() = default;
            reference operator*() const { return (*_keys)[_index]; }
            const std::string* operator->() const { return &**this; }
            iterator& operator++() {
                ++_index;
                return *this;
            }
            iterator operator++(int) {
                iterator old = *this;
                ++*this;
                return old;
            }
            friend bool operator==(const iterator& a, const iterator& b) {
                return a.AtEnd() == b.AtEnd() && (a.AtEnd() || (a._keys == b._keys && a._index == b._index));
            }

        private:
            friend class KeySequence;
            explicit iterator(std::shared_ptr<const std::vector<std::string>> keys) : _keys(std::move(keys)) {}
            bool AtEnd() const { return !_keys || _index >= _keys->size(); }
            std::shared_ptr<const std::vector<std::string>> _keys;
            std::size_t _index = 0;
        };

        iterator begin() const { return iterator(Compute()); }
        iterator end() const { return iterator(); }
        std::vector<std::string> ToVector() const { return *Compute(); }

    private:
        friend class Localization;
        KeySequence(const Localization& table, std::optional<Languages> lang) : _table(&table), _lang(lang) {}
        std::shared_ptr<const std::vector<std::string>> Compute() const;
        Engine::Ref<const Localization> _table;
        std::optional<Languages> _lang;
    };

    void Clear();
    void RestoreMissingEntries();
    void RestoreMissingEntries(Languages lang);
    bool AddEntry(LocalizationEntry entry, bool rewrite);
    bool RemoveEntry(std::string_view key, Languages lang);
    EntrySequence GetEntries(std::string_view key, std::optional<Languages> lang = std::nullopt) const;
    void AddKey(std::string_view key);
    void RemoveKey(std::string_view key);
    KeySequence GetKeys(std::optional<Languages> lang = std::nullopt) const;
    std::string GetValue(std::string_view key, Languages lang, bool logError) const;

    // The stored list, in order (for inspection and tests).
    const std::vector<LocalizationEntry>& Entries() const { return _entries; }

    // The member's name ("EN" ... "FR"), or its number when it is none.
    static std::string LanguageName(Languages lang);
    static bool IsLanguage(int value) { return value >= 0 && value < LanguageCount; }
    // The lower-casing used for keys (ASCII letters only).
    static std::string LowerKey(std::string_view key);

    template <class B>
    static void Describe(B& t) {
        t.Field("_entries", &Localization::_entries);
    }

private:
    std::vector<LocalizationEntry> _entries;
};

using Languages = Localization::Languages;
using LocalizationEntry = Localization::LocalizationEntry;

}  // namespace Varrow
