/*
 * Matches a component's object name, tag or class name against Value, ignoring case. Evaluate
 * settles dead components and blank values first, then picks the text by Type, folds both sides
 * with FoldCase and compares the results as plain bytes. FoldCase decodes UTF-8 one code point at
 * a time, maps it through FoldCodePoint and encodes it again.
 */
#include "framework/rules/ComponentSearchRule.h"

#include <stdexcept>

#include "engine/core/Utf8.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/SceneObject.h"
#include "framework/utilities/Utils.h"

namespace Varrow {

namespace {

// Lower-case form of one code point (simple folding, the common scripts).
char32_t FoldCodePoint(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0x80) return c;
    // 0xD7 is the multiplication sign, which has no lower case.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;                    // Latin-1
    // Capitals and small letters alternate here, with capitals on even numbers. The unpaired 0x138
    // and 0x149 each shift the pattern, so the ranges below switch between odd and even.
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;                     // Latin Extended-A
    if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
    // The small form of this letter lies back in Latin-1, not next to it.
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
    // 0x3A2 is an unassigned gap among the Greek capitals.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;                    // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                                  // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

}  // namespace

std::string FoldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start one. For C3 89
        // the length is 2, the lead leaves 3, and (3 << 6) | 9 gives 0xC9, which folds to 0xE9.
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // Checked before the loop so that a sequence cut off at the end of the text is not read
        // past it.
        bool valid = length > 0 && i + std::size_t(length) <= text.size();
        char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; valid && k < length; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((cont & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!valid) {  // not UTF-8: the byte stays as it is
            // Only one byte is consumed, so decoding resumes at the very next byte.
            out += text[i++];
            continue;
        }
        Engine::Utf8::Append(out, FoldCodePoint(c));
        i += std::size_t(length);
    }
    return out;
}

std::string ComponentSearchRule::ClassName(const Engine::Component& component) {
    if (const Engine::TypeInfo* type = component.Type()) return type->name;
    return Engine::PlainTypeName(typeid(component));
}

bool ComponentSearchRule::Evaluate(const Engine::Ref<Engine::Component>& component) const {
    return Evaluate(component.Get());
}

bool ComponentSearchRule::Evaluate(const Engine::Component* component) const {
    if (!Engine::IsAlive(component)) return false;
    // This returns before either switch, so with a blank Value a bad Type or Condition does not
    // throw.
    if (Utils::IsNullOrWhiteSpace(Value)) return true;
    std::string text;
    switch (Type) {
        case SearchType::ByObjectName: text = component->GetSceneObject().Name(); break;
        case SearchType::ByObjectTag: text = component->GetSceneObject().Tag(); break;
        case SearchType::ByClassName: text = ClassName(*component); break;
        default:
            throw std::out_of_range("Type: " + std::to_string(static_cast<std::int32_t>(Type)) +
                                    " is not a SearchType (0 to 2)");
    }
    const std::string subject = FoldCase(text);
    const std::string wanted = FoldCase(Value);
    switch (Condition) {
        case SearchCondition::Equals: return subject == wanted;
        case SearchCondition::StartsWith: return subject.starts_with(wanted);
        case SearchCondition::EndsWith: return subject.ends_with(wanted);
        case SearchCondition::Contains: return subject.find(wanted) != std::string::npos;
    }
    throw std::out_of_range("Condition: " + std::to_string(static_cast<std::int32_t>(Condition)) +
                            " is not a SearchCondition (0 to 3)");
}

}  // namespace Varrow
