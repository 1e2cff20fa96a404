#include "game/text/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace bsk {

namespace {

enum class Conversion { Text, Integer, Real };

// One placeholder as read from the text, from its "%" to its conversion character.
struct Placeholder {
  size_t length = 0;  // characters taken from the text, "%" included
  Conversion conversion = Conversion::Text;
  bool leftAlign = false;
  bool zeroPad = false;
  bool plusSign = false;  // "+" in front of non-negative numbers
  int width = 0;
  std::optional<int> precision;
};

// No " " flag: "50 % de" in a translation must stay text, not become "% d".
constexpr std::string_view kFlags = "-+0";

struct ConversionChar {
  char character;
  Conversion conversion;
};
constexpr std::array<ConversionChar, 5> kConversions = {{
    {'@', Conversion::Text},
    {'d', Conversion::Integer},
    {'i', Conversion::Integer},
    {'u', Conversion::Integer},
    {'f', Conversion::Real},
}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads up to kMaxFieldDigits digits at `at`; nullopt when there are more.
std::optional<int> readField(std::string_view text, size_t& at) {
  int value = 0;
  int digits = 0;
  while (at < text.size() && isDigit(text[at])) {
    if (++digits > TextFormat::kMaxFieldDigits) return std::nullopt;
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  return value;
}

// The placeholder starting at text[start] == '%', or nullopt when what follows is not one
// of ours (then the "%" is plain text). "%%" is handled by the caller.
std::optional<Placeholder> readPlaceholder(std::string_view text, size_t start) {
  Placeholder p;
  size_t at = start + 1;
  for (; at < text.size() && kFlags.find(text[at]) != std::string_view::npos; ++at) {
    switch (text[at]) {
      case '-': p.leftAlign = true; break;
      case '0': p.zeroPad = true; break;
      case '+': p.plusSign = true; break;
      default: break;
    }
  }
  const std::optional<int> width = readField(text, at);
  if (!width) return std::nullopt;
  p.width = *width;
  if (at < text.size() && text[at] == '.') {
    ++at;
    p.precision = readField(text, at);
    if (!p.precision) return std::nullopt;
  }
  if (at >= text.size()) return std::nullopt;
  for (const ConversionChar& c : kConversions) {
    if (text[at] == c.character) {
      p.conversion = c.conversion;
      p.length = at + 1 - start;
      return p;
    }
  }
  return std::nullopt;
}

size_t codePoints(std::string_view text) {
  size_t count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// Pads `body` (digits, possibly with a decimal point) after its sign to the placeholder's
// width: zeros between sign and digits with the "0" flag, else spaces on the left or right.
std::string padded(const Placeholder& p, std::string_view sign, std::string_view body,
                   bool zerosAllowed) {
  const size_t length = codePoints(sign) + codePoints(body);
  const size_t width = static_cast<size_t>(p.width);
  const size_t fill = width > length ? width - length : 0;
  std::string out;
  out.reserve(length + fill);
  if (p.leftAlign) {
    out.append(sign).append(body).append(fill, ' ');
  } else if (p.zeroPad && zerosAllowed) {
    out.append(sign).append(fill, '0').append(body);
  } else {
    out.append(fill, ' ').append(sign).append(body);
  }
  return out;
}

std::string_view signOf(const Placeholder& p, bool negative) {
  if (negative) return "-";
  return p.plusSign ? "+" : "";
}

std::string formatInteger(const Placeholder& p, int64_t value) {
  // The magnitude as unsigned, so that the smallest int64 has one too.
  const bool negative = value < 0;
  const uint64_t magnitude =
      negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
  std::string body(digits.data(), result.ptr);
  if (p.precision) {
    // As in C: the precision is the least number of digits, and 0 with precision 0 is empty.
    if (*p.precision == 0 && magnitude == 0) body.clear();
    const size_t least = static_cast<size_t>(*p.precision);
    if (body.size() < least) body.insert(0, least - body.size(), '0');
  }
  // A precision switches the zero flag off, as in C.
  return padded(p, signOf(p, negative), body, !p.precision);
}

std::string formatReal(const Placeholder& p, double value) {
  const bool negative = std::signbit(value) && !std::isnan(value);
  const double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    return padded(p, signOf(p, negative), std::isnan(magnitude) ? "nan" : "inf", false);
  }
  // The largest double in fixed notation has 309 digits, plus the point and 99 decimals.
  std::array<char, 512> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                    std::chars_format::fixed, p.precision.value_or(6));
  if (result.ec != std::errc()) return {};
  return padded(p, signOf(p, negative), std::string_view(digits.data(), result.ptr), true);
}

std::string formatText(const Placeholder& p, std::string_view text) {
  return padded(p, "", text, false);
}

// The argument as %@ shows it: numbers in decimal, reals in their shortest exact form.
std::string describe(const TextFormat::Argument& argument) {
  if (const auto* text = std::get_if<std::string>(&argument.value())) return *text;
  std::array<char, 32> digits{};
  std::to_chars_result result{};
  if (const auto* integer = std::get_if<int64_t>(&argument.value())) {
    result = std::to_chars(digits.data(), digits.data() + digits.size(), *integer);
  } else {
    result = std::to_chars(digits.data(), digits.data() + digits.size(),
                           std::get<double>(argument.value()));
  }
  return std::string(digits.data(), result.ptr);
}

// The filled placeholder, or nullopt when the argument cannot fill it.
std::optional<std::string> fill(const Placeholder& p, const TextFormat::Argument& argument) {
  const auto& value = argument.value();
  switch (p.conversion) {
    case Conversion::Text:
      return formatText(p, describe(argument));
    case Conversion::Integer:
      if (const auto* integer = std::get_if<int64_t>(&value)) return formatInteger(p, *integer);
      if (const auto* real = std::get_if<double>(&value)) {
        // Out-of-range and NaN reals have no integer: they leave the placeholder.
        if (!(std::fabs(*real) < 9.2e18)) return std::nullopt;
        return formatInteger(p, static_cast<int64_t>(*real));
      }
      return std::nullopt;
    case Conversion::Real:
      if (const auto* real = std::get_if<double>(&value)) return formatReal(p, *real);
      if (const auto* integer = std::get_if<int64_t>(&value)) {
        return formatReal(p, static_cast<double>(*integer));
      }
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string TextFormat::format(std::string_view text, std::span<const Argument> arguments) {
  std::string out;
  out.reserve(text.size());
  size_t next = 0;  // the next unused argument
  size_t at = 0;
  while (at < text.size()) {
    const size_t percent = text.find('%', at);
    if (percent == std::string_view::npos) {
      out.append(text.substr(at));
      break;
    }
    out.append(text.substr(at, percent - at));
    if (percent + 1 < text.size() && text[percent + 1] == '%') {
      out += '%';
      at = percent + 2;
      continue;
    }
    const std::optional<Placeholder> p = readPlaceholder(text, percent);
    if (!p) {
      out += '%';
      at = percent + 1;
      continue;
    }
    const std::string_view written = text.substr(percent, p->length);
    at = percent + p->length;
    if (next >= arguments.size()) {
      out.append(written);
      continue;
    }
    const std::optional<std::string> filled = fill(*p, arguments[next++]);
    out.append(filled ? std::string_view(*filled) : written);
  }
  return out;
}

std::string TextFormat::frameName(std::string_view pattern, int64_t number) {
  std::optional<Placeholder> integer;
  std::string out;
  size_t at = 0;
  while (at < pattern.size()) {
    const size_t percent = pattern.find('%', at);
    if (percent == std::string_view::npos) {
      out.append(pattern.substr(at));
      break;
    }
    out.append(pattern.substr(at, percent - at));
    if (percent + 1 < pattern.size() && pattern[percent + 1] == '%') {
      out += '%';
      at = percent + 2;
      continue;
    }
    const std::optional<Placeholder> p = readPlaceholder(pattern, percent);
    if (!p || p->conversion != Conversion::Integer || integer) return {};
    integer = p;
    out += formatInteger(*p, number);
    at = percent + p->length;
  }
  return integer ? out : std::string();
}

}  // namespace bsk
