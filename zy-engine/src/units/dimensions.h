// Exact dimension exponents. Exponents are fractions so that square roots of units
// (fracture toughness in Pa*m^0.5) compare exactly with the declared kind.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zy::eng {

// A fraction kept reduced with a positive denominator, so equal values have equal parts.
struct Ratio {
  int64_t num = 0;
  int64_t den = 1;
  bool operator==(const Ratio&) const = default;
};

// Reduces num/den (den != 0); nothing when the reduced fraction does not fit 64 bits.
std::optional<Ratio> make_ratio(__int128 num, __int128 den);
std::optional<Ratio> ratio_add(Ratio a, Ratio b);
std::optional<Ratio> ratio_sub(Ratio a, Ratio b);
std::optional<Ratio> ratio_mul(Ratio a, Ratio b);

// "-1/2", "0.5", "3" and the like; nothing for anything else (see the unit reader).
std::optional<Ratio> parse_ratio(std::string_view text);

enum Dim : int {
  kMass = 0,
  kLength = 1,
  kTime = 2,
  kCurrent = 3,
  kTemperature = 4,
  kAmount = 5,
  kLuminousIntensity = 6,
  kAngle = 7,
  // Money, in one currency only (the US dollar): a cost or a price per kilogram must not
  // pass for a pure number, and a sum in another currency has no exchange rate to go by.
  kCurrency = 8,
};
inline constexpr int kDimensionCount = 9;

struct Dimensions {
  std::array<Ratio, kDimensionCount> exps{};

  // Integer exponents in the fixed order mass, length, time, current, temperature,
  // amount, luminous intensity, angle, currency.
  static Dimensions of(int64_t mass, int64_t length, int64_t time, int64_t current = 0, int64_t temperature = 0,
                       int64_t amount = 0, int64_t luminous = 0, int64_t angle = 0, int64_t currency = 0);
  const Ratio& operator[](int i) const { return exps[static_cast<size_t>(i)]; }
  Ratio& operator[](int i) { return exps[static_cast<size_t>(i)]; }
  bool operator==(const Dimensions&) const = default;
};

// Exponent-wise exact arithmetic; nothing when an exponent leaves the 64-bit range.
std::optional<Dimensions> add_dimensions(const Dimensions& a, const Dimensions& b);
std::optional<Dimensions> subtract_dimensions(const Dimensions& a, const Dimensions& b);
// Every exponent multiplied by p/q (q != 0).
std::optional<Dimensions> scale_dimensions(const Dimensions& d, int64_t p, int64_t q);

}  // namespace zy::eng
