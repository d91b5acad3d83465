/*
 * Keeps no number of its own: the text of the input field or label is the only state. A step
 * parses that text, adds to it and writes it back through SetValue, so " +7 " becomes "8" after
 * PlusOne. With no target set, nothing happens.
 */
#include "framework/ui/ChangeIntValueInText.h"

#include <charconv>
#include <limits>

namespace Varrow::UI {

namespace {
bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::optional<int> ChangeIntValueInText::ParseInt(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && Space(text[begin])) ++begin;
    while (end > begin && Space(text[end - 1])) --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
    if (begin == end) return std::nullopt;
    // Only digits may follow the one optional sign, so "+-5", "1.5" and "1 2" are refused.
    for (std::size_t i = begin; i < end; ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    unsigned long long magnitude = 0;
    const auto [p, ec] = std::from_chars(text.data() + begin, text.data() + end, magnitude);
    // A digit string too long even for 64 bits is reported through ec.
    if (ec != std::errc() || p != text.data() + end) return std::nullopt;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not. The
    // magnitude is compared in 64 bits because 2147483648 does not fit an int.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    if (magnitude > static_cast<unsigned long long>(limit)) return std::nullopt;
    return static_cast<int>(negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude));
}

void ChangeIntValueInText::SetValue(int value) {
    if (TargetInput) SetValueInput(value);
    else if (TargetText) SetValueText(value);
}

void ChangeIntValueInText::Step(int by) {
    const std::string* text = TargetInput ? &TargetInput->Text() : TargetText ? &TargetText->Text() : nullptr;
    if (!text) return;
    const auto value = ParseInt(*text);
    if (!value) return;
    // At the ends of the range the count stays there.
    const long long next = static_cast<long long>(*value) + by;
    if (next > std::numeric_limits<int>::max() || next < std::numeric_limits<int>::min()) return;
    SetValue(static_cast<int>(next));
}

void ChangeIntValueInText::SetValueInput(int value) { TargetInput->SetText(std::to_string(value)); }

void ChangeIntValueInText::SetValueText(int value) { TargetText->SetText(std::to_string(value)); }

}  // namespace Varrow::UI
