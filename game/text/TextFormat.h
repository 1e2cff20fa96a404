#pragma once
// Fills texts such as "+%d", "%i/%i", "Level%.2i" or a translated "Rank: %@" from typed
// arguments. The text is never handed to printf: translated texts come from data files, and
// a stray "%s" or "%n" in one must not read or write memory.
//
// Placeholders understood (everything else in the text stays as it stands):
//   %@                 the argument as text (a string as is, a number in decimal)
//   %d %i %u           an integer (a real argument is truncated towards zero)
//   %f                 a real, 6 decimals unless a precision is given (an integer argument
//                      is taken as a real)
//   %%                 a percent sign
// Between "%" and the conversion: flags from "-+0", a width and a "." precision, each at
// most kMaxFieldDigits digits ("%.2i" -> "07", "%05.2f" -> "03.14", "%-4d" -> "7   ").
// For integers the precision is the least number of digits, as in C.
//
// Placeholders take the arguments in order. A placeholder without an argument, or whose
// argument is a string where a number is wanted, stays visible as written (the string is
// used up all the same); arguments beyond the last placeholder are ignored. Anything that
// is not one of the placeholders above ("%s", "%n", "%x", "%1$d", "%99999d", a "%" at the
// end) is plain text and takes no argument.
//
// Pure functions; any thread.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace bsk {

class TextFormat {
 public:
  // Widths and precisions above 99 are refused, so that no text can ask for a huge field.
  static constexpr int kMaxFieldDigits = 2;

  // One typed argument. Characters and booleans are refused at compile time (a char would
  // print as its code, a bool as 0/1: neither is what a caller means).
  class Argument {
   public:
    Argument(std::string_view text) : value_(std::string(text)) {}
    Argument(const std::string& text) : value_(text) {}
    Argument(const char* text) : value_(std::string(text ? text : "")) {}
    template <std::integral T>
      requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t>)
    Argument(T number) : value_(clampedInteger(number)) {}
    template <std::floating_point T>
    Argument(T number) : value_(static_cast<double>(number)) {}

    const std::variant<std::string, int64_t, double>& value() const { return value_; }

   private:
    template <std::integral T>
    static int64_t clampedInteger(T number) {
      if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(int64_t)) {
        // Unsigned values beyond the signed range print as the largest signed one.
        constexpr auto kMax = static_cast<T>(INT64_MAX);
        return static_cast<int64_t>(number > kMax ? kMax : number);
      } else {
        return static_cast<int64_t>(number);
      }
    }

    std::variant<std::string, int64_t, double> value_;
  };

  static std::string format(std::string_view text, std::span<const Argument> arguments);
  static std::string format(std::string_view text, std::initializer_list<Argument> arguments) {
    return format(text, std::span<const Argument>(arguments.begin(), arguments.size()));
  }
  // format("%i/%i", done, total)
  template <class... Args>
    requires(std::constructible_from<Argument, const Args&> && ...)
  static std::string format(std::string_view text, const Args&... arguments) {
    return format(text, {Argument(arguments)...});
  }

  // A numbered sprite-frame name: "loading-frog%.4i.png" with 7 -> "loading-frog0007.png".
  // The template must hold exactly one integer placeholder (%d, %i or %u, with flags, width
  // and precision as above; "%%" may appear as a literal percent sign); any other template
  // answers "", a name that is never loaded, so an animation built from it stays empty.
  static std::string frameName(std::string_view pattern, int64_t number);
};

}  // namespace bsk
