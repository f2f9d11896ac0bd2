// Text fields of the dialogs: which texts are numbers, how a number is shown so that it reads
// back unchanged, and the fixed texts of the field messages. The dialog validators call these.
#pragma once
#include <cstddef>
#include <string>

// An integer field holds an optional leading '-' and decimal digits, nothing else (no blanks,
// no '+'); a value outside the int range is refused.
[[nodiscard]] bool parseIntField(const std::string& text, int& value);
// A real field is read as scanf's "%lf" reads: leading white space skipped, whatever follows
// the number ignored ("2.5xyz" is 2.5). NaN, infinities and overflow are refused.
[[nodiscard]] bool parseDoubleField(const std::string& text, double& value);
[[nodiscard]] bool parseFloatField(const std::string& text, float& value);

// The text a field shows for a value: "%g" where six digits read back to the same value,
// otherwise as many digits as needed (1234567.891 stays 1234567.891).
std::string formatIntField(int value);
std::string formatDoubleField(double value);
std::string formatFloatField(float value);
// A real with a fixed number of decimals ("%.*f" in the C locale), for fields that show
// measures beside others of the same precision.
std::string formatFixedField(double value, int decimals);

// "%g" with six significant digits in the C locale, as the messages show numbers.
std::string formatG(double value);

// The range message for a value outside [vmin, vmax], or "" inside (the limits pass).
std::string intRangeMessage(int value, int vmin, int vmax);
std::string realRangeMessage(double value, double vmin, double vmax);
// "'<text>' is invalid"
std::string invalidFieldMessage(const std::string& text);

inline constexpr const char* kIntFieldCaption = "Error retrieving integer from input box";
inline constexpr const char* kRealFieldCaption = "Error retrieving number from input box";

// `text` cut to at most `maxBytes` bytes without splitting a UTF-8 character; 0 keeps it whole.
std::string cutFieldText(const std::string& text, size_t maxBytes);

// Stores a field's text into a fixed text of a record, cut to its room (with the terminator).
void storeFieldText(char* dest, size_t size, const std::string& text);
template <size_t N>
void storeFieldText(char (&dest)[N], const std::string& text) {
  storeFieldText(dest, N, text);
}
