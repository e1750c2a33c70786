// The question reader under libFuzzer: any text typed into the ask box gets a whole reply,
// never a crash, a stall or an exception, and no input of the reply holds a value nobody
// wrote (a null or a non-finite number). One number of the question written in another
// form of the same value (a power of ten, a root, a fraction, a spread, a unit in words, an
// imperial unit) may leave a value unplaced but never reads a different one. Built by
// `make fuzz` (clang, with AddressSanitizer and UndefinedBehaviorSanitizer); `make
// fuzz-replay` times a corpus in a release build.
#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ask/numbers/number_forms.h"
#include "ask/reader.h"
#include "ask/words/tokens.h"
#include "engine/solve.h"
#include "lib/model.h"
#include "platform/json.h"
#include "units/unit.h"

namespace {

using namespace zy;

[[noreturn]] void fail(const char* what, std::string_view question) {
  std::fprintf(stderr, "ask fuzz: %s for the question: %.*s\n", what, static_cast<int>(question.size()),
               question.data());
  std::abort();
}

// Whether the question writes an infinite intercept ("inf", "infinity", "∞"): the one text
// input that may hold "inf".
bool writes_infinity(std::string_view question) {
  if (question.find("\u221E") != std::string_view::npos) return true;
  for (size_t i = 0; i + 3 <= question.size(); ++i) {
    const auto lower = [&](size_t k) { return static_cast<char>(question[k] | 0x20); };
    if (lower(i) == 'i' && lower(i + 1) == 'n' && lower(i + 2) == 'f') return true;
  }
  return false;
}

// A number's JSON text as it reads, or null: what an input must never hold.
bool holds_unwritten_value(const json::Value& v, bool infinity_written) {
  if (v.is_null()) return true;
  if (v.is_number()) return !std::isfinite(v.as_double());
  if (v.is_string()) return v.text() == "None" || v.text() == "nan" || (v.text() == "inf" && !infinity_written);
  for (const json::Value& item : v.items())
    if (holds_unwritten_value(item, infinity_written)) return true;
  for (const json::Member& m : v.members())
    if (holds_unwritten_value(m.second, infinity_written)) return true;
  return false;
}

// ---- One number written in another form of the same value ----

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// A number standing as a stated value: after the start, a space, "=", ":" or "(", with a
// word, "=" or ":" before it (not an operator, a list's comma or "1 in 10000"), and
// before the end, a space, ",", ";", "?" or ")". `unit` is the word after it.
struct Site {
  size_t begin = 0, end = 0;
  std::string number;
  std::string unit;
  size_t unit_end = 0;
};

std::string word_before(std::string_view q, size_t at) {
  size_t i = at;
  while (i > 0 && q[i - 1] == ' ') --i;
  const size_t end = i;
  while (i > 0 && is_letter(q[i - 1])) --i;
  return std::string(q.substr(i, end - i));
}

std::vector<Site> value_sites(std::string_view q) {
  // Words before a number that make it part of something else: a ratio, a product, a
  // share of another quantity, a range, an order.
  static constexpr std::string_view kNotBefore[] = {"in", "x", "of", "times", "by", "to", "and", "or", "from",
                                                    "between", "than", "per", "order", "over", "under", "after"};
  std::vector<Site> sites;
  for (size_t i = 0; i < q.size(); ++i) {
    const bool starts = is_digit(q[i]) || (q[i] == '-' && i + 1 < q.size() && is_digit(q[i + 1]));
    if (!starts) continue;
    size_t j = i + 1;
    while (j < q.size() && (is_digit(q[j]) || q[j] == '.')) ++j;
    if (j + 1 < q.size() && (q[j] == 'e' || q[j] == 'E') && (is_digit(q[j + 1]) || q[j + 1] == '-')) {
      j += 2;
      while (j < q.size() && is_digit(q[j])) ++j;
    }
    const char before = i == 0 ? ' ' : q[i - 1];
    const bool stands = std::string_view(" =:(").find(before) != std::string_view::npos &&
                        (j == q.size() || std::string_view(" ,;?)").find(q[j]) != std::string_view::npos);
    size_t prev = i;
    while (prev > 0 && q[prev - 1] == ' ') --prev;
    const char mark = prev == 0 ? ' ' : q[prev - 1];
    const std::string word = word_before(q, i);
    const bool stated = prev == 0 || mark == '=' || mark == ':' ||
                        (is_letter(mark) && std::find(std::begin(kNotBefore), std::end(kNotBefore), word) ==
                                                std::end(kNotBefore));
    const std::string number(q.substr(i, j - i));
    const bool decimal = std::count(number.begin(), number.end(), '.') <= 1 && number.back() != '.';
    // "= 2 165", "15 000": a whole number of up to three digits before a spaced group of
    // three leads a digit group (or is left unread beside it), no value of its own.
    const bool leads_group = j - i <= 3 && std::all_of(q.begin() + i, q.begin() + j, is_digit) && j + 4 <= q.size() &&
                             q[j] == ' ' && is_digit(q[j + 1]) && is_digit(q[j + 2]) && is_digit(q[j + 3]) &&
                             (j + 4 == q.size() || !is_digit(q[j + 4]));
    if (stands && stated && decimal && !leads_group && number.size() <= 24) {
      Site s{i, j, number, "", j};
      if (j < q.size() && q[j] == ' ') {
        size_t k = j + 1;
        while (k < q.size() && std::string_view(" ,;?)").find(q[k]) == std::string_view::npos) ++k;
        s.unit = std::string(q.substr(j + 1, k - j - 1));
        s.unit_end = k;
      }
      // "1 in 10000", "2 of 5", "3 x 4": the number is part of a ratio or a product.
      if (std::find(std::begin(kNotBefore), std::end(kNotBefore), s.unit) == std::end(kNotBefore))
        sites.push_back(std::move(s));
    }
    i = j;
  }
  return sites;
}

// The exact value of a decimal text, and a decimal text of an exact value that is one.
std::optional<mpq_class> exact_of(const std::string& number) {
  const size_t e = number.find_first_of("eE");
  std::string mantissa = number.substr(0, e);
  long exponent = e == std::string::npos ? 0 : std::strtol(number.c_str() + e + 1, nullptr, 10);
  if (exponent > 400 || exponent < -400) return std::nullopt;
  const size_t point = mantissa.find('.');
  if (point != std::string::npos) {
    exponent -= static_cast<long>(mantissa.size() - point - 1);
    mantissa.erase(point, 1);
  }
  mpz_class digits;
  if (digits.set_str(mantissa, 10) != 0) return std::nullopt;
  mpz_class ten = 1;
  mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
  mpq_class q = exponent >= 0 ? mpq_class(digits * ten) : mpq_class(digits, ten);
  q.canonicalize();
  return q;
}

// The decimal text of q, whose denominator divides a power of ten; nothing otherwise.
std::optional<std::string> decimal_of(const mpq_class& q) {
  mpz_class scale = 1;
  for (int places = 0; places < 900; ++places) {
    mpq_class scaled = q * mpq_class(scale);
    scaled.canonicalize();
    if (scaled.get_den() == 1) {
      std::string digits = mpz_class(abs(scaled.get_num())).get_str();
      if (places > 0) {
        if (digits.size() <= static_cast<size_t>(places)) digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(places), ".");
      }
      return (sgn(q) < 0 ? "-" : "") + digits;
    }
    scale *= 10;
  }
  return std::nullopt;
}

// The words and the imperial units a unit is also written in, with the factor from the
// written unit to the other (a temperature is left alone: its change has no offset).
struct OtherUnit {
  std::string_view unit, other;
  double factor;  // a value in `unit` is value * factor in `other`; 0 for words of one unit
};
constexpr OtherUnit kOtherUnits[] = {
    {"K", "kelvin", 0},         {"MPa", "megapascals", 0}, {"GPa", "gigapascals", 0},
    {"nm", "nanometres", 0},     {"h", "hours", 0},         {"s", "seconds", 0},
    {"min", "minutes", 0},       {"kJ/mol", "kilojoules per mole", 0}, {"J/mol", "joules per mole", 0},
    {"%", "percent", 0},         {"eV", "electronvolts", 0}, {"mm", "millimetres", 0},
    {"g/mol", "grams per mole", 0}, {"N", "newtons", 0},   {"1/K", "per kelvin", 0},
    {"\u00B0C", "degrees Celsius", 0},
    {"MPa", "ksi", 1.0 / 6.894757293168361}, {"GPa", "Msi", 1.0 / 6.894757293168361},
    {"mm", "inch", 1.0 / 25.4},   {"m", "ft", 1.0 / 0.3048}, {"Pa", "psi", 1.0 / 6894.757293168362},
};

// The question with the number at `s` written in form `form`; nothing where that form does
// not apply to it.
std::optional<std::string> rewritten(std::string_view q, const Site& s, unsigned form) {
  const std::optional<mpq_class> v = exact_of(s.number);
  if (!v || sgn(*v) == 0) return std::nullopt;
  std::string text;
  size_t end = s.end;
  switch (form % 6) {
    case 0: {  // a power of ten: "2.5 × 10^-3"
      const std::optional<std::string> d = decimal_of(*v);
      if (!d) return std::nullopt;
      std::string digits = *d;
      const bool negative = digits[0] == '-';
      if (negative) digits.erase(0, 1);
      const size_t point = digits.find('.');
      long power = static_cast<long>(point == std::string::npos ? digits.size() : point) - 1;
      if (point != std::string::npos) digits.erase(point, 1);
      const size_t lead = digits.find_first_not_of('0');
      power -= static_cast<long>(lead);
      digits.erase(0, lead);
      while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
      std::string mantissa = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "");
      text = (negative ? "-" : "") + mantissa + (form % 12 < 6 ? " \u00D7 10^" : "*10^") + std::to_string(power);
      break;
    }
    case 1: {  // a root: "-sqrt(1600)", "√0.25"
      const std::optional<std::string> square = decimal_of(*v * *v);
      if (!square || square->size() > 40) return std::nullopt;
      const std::string sign = sgn(*v) < 0 ? "-" : "";
      text = sign + (form % 12 < 6 ? "sqrt(" + *square + ")" : "\u221A" + *square);
      break;
    }
    case 2: {  // a fraction: "800/2"
      const std::optional<std::string> twice = decimal_of(*v * 2);
      if (!twice) return std::nullopt;
      text = *twice + "/2";
      break;
    }
    case 3: {  // a spread after the value: "480 ± 1", "10 +/- 2%", "10 (±2 %)"
      static constexpr std::string_view kSpreads[] = {" \u00B1 1", " +/- 2%", " (\u00B12 %)", " \u00B1 0.5"};
      text = s.number + std::string(kSpreads[(form / 6) % std::size(kSpreads)]);
      break;
    }
    default: {  // the unit in words, or an imperial unit
      if (s.unit.empty()) return std::nullopt;
      const bool imperial = form % 6 == 5;
      for (const OtherUnit& o : kOtherUnits) {
        if (o.unit != s.unit || (o.factor != 0) != imperial) continue;
        if (!imperial) {
          text = s.number + " " + std::string(o.other);
        } else {
          char buf[40];
          std::snprintf(buf, sizeof buf, "%.17g", v->get_d() * o.factor);
          text = std::string(buf) + " " + std::string(o.other);
        }
        end = s.unit_end;
        break;
      }
      if (text.empty()) return std::nullopt;
    }
  }
  return std::string(q.substr(0, s.begin)) + text + std::string(q.substr(end));
}

// A placed value in SI with its dimensions: a number as it is, a quantity text through the
// unit reader; nothing for a text that is no quantity.
std::optional<std::pair<double, eng::Dimensions>> in_si(const json::Value& v) {
  if (v.is_number()) return std::make_pair(v.as_double(), eng::Dimensions{});
  if (!v.is_string()) return std::nullopt;
  const std::optional<eng::Quantity> q = eng::read_quantity(eng::input_str(v.text()), "");
  if (!q) return std::nullopt;
  if (q->unit.empty()) return std::make_pair(q->number, eng::Dimensions{});
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(q->unit);
  if (!unit.ok()) return std::nullopt;
  // Compared without the offset: a change of 40 °C and a temperature of 40 °C read alike.
  return std::make_pair(q->number * unit->factor, unit->dims);
}

bool same_value(const json::Value& a, const json::Value& b) {
  if (a.is_array() || b.is_array()) {
    if (!a.is_array() || !b.is_array() || a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!same_value(a.items()[i], b.items()[i])) return false;
    return true;
  }
  // The same text is the same value, even where its SI value passes a double's range.
  if (json::write_compact(a) == json::write_compact(b)) return true;
  const auto sa = in_si(a), sb = in_si(b);
  if (sa && sb) {
    // A bare number beside a quantity: the reply wrote one of them in another way.
    const eng::Dimensions none{};
    if (!(sa->second == sb->second)) return sa->second == none || sb->second == none;
    return std::fabs(sa->first - sb->first) <= 1e-9 * std::max(std::fabs(sa->first), std::fabs(sb->first));
  }
  if (sa || sb) return false;
  const auto text = [](const json::Value& v) { return v.is_string() ? v.text() : json::write_compact(v); };
  return text(a) == text(b);
}

const json::Value* member_text(const json::Value& reply, std::string_view key) {
  const json::Value* v = reply.find(key);
  return v && v->is_string() ? v : nullptr;
}

#ifdef QUORLEN_LIBFUZZER
// Pieces of the number forms for the word-level mutations below: units with exponents,
// times, numbers at the edges of a double and of an index, and the marks of arithmetic.
constexpr std::string_view kPieces[] = {
    "h", "min", "s", "ks", "ms", "yr", "day", "K", "\u00B0C", "\u00B0F", "nm", "MPa", "GPa", "eV", "kJ/mol",
    "m^2/s", "cm2/s", "cm^-3", "mol-1", "s^-1", "h^2/s", "ks^2/s", "yr^2/s", "s^10/s^9", "h^3/s^2", "ks^20/s^19",
    "2", "15", "30", "99", "400", "120", "1e9", "9", "1e308", "5e-324", "1e-400", "1e999", "1e99999",
    "99999999999999999999", "-2", "0.5", "\u00BD", "\u00B1", "to", "and", ",", ";", ":", "=", "(", ")", "[", "]",
    "sqrt(", "\u221A", "\u00D7", "10^", "^", "**", "/", "-", "T (K):", "D (cm2/s):", "T/K", "Temperature/\u00B0C",
    "\u03C3/MPa", "(1 1 1)", "[1 -1 0]", "plane", "weight percent",
};

// Splits at spaces: the words of a question as it is typed.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i <= text.size()) {
    const size_t j = std::min(text.find(' ', i), text.size());
    words.emplace_back(text.substr(i, j - i));
    i = j + 1;
  }
  return words;
}

// The runs of digits of a word, as [begin, end) positions.
std::vector<std::pair<size_t, size_t>> digit_runs(const std::string& word) {
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < word.size();) {
    if (word[i] < '0' || word[i] > '9') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < word.size() && word[j] >= '0' && word[j] <= '9') ++j;
    runs.emplace_back(i, j);
    i = j;
  }
  return runs;
}
#endif

}  // namespace

#ifdef QUORLEN_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

// Half the mutations are libFuzzer's own on bytes; the other half work on words, as people
// change a question: a word replaced by a piece of a number form, a piece put before a
// word, a run of digits replaced by a number of the pieces, a word raised to a power or
// put under a root (which, repeated, nests them), or every number of a word grown alike.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  std::minstd_rand rng(seed);
  if (rng() % 2 == 0 || size == 0) return LLVMFuzzerMutate(data, size, max_size);
  std::vector<std::string> words = words_of(std::string_view(reinterpret_cast<const char*>(data), size));
  const size_t w = rng() % words.size();
  const std::string_view piece = kPieces[rng() % std::size(kPieces)];
  std::string& word = words[w];
  switch (rng() % 6) {
    case 0:
      word = piece;
      break;
    case 1:
      word = std::string(piece) + " " + word;
      break;
    case 2: {
      std::vector<std::pair<size_t, size_t>> runs = digit_runs(word);
      if (runs.empty()) {
        word += piece;
        break;
      }
      const auto [d, e] = runs[rng() % runs.size()];
      word.replace(d, e - d, piece);
      break;
    }
    case 3:
      word = "(" + word + ")^" + std::string(rng() % 2 ? "400" : "2");
      break;
    case 4:
      word = "sqrt(" + word + ")";
      break;
    case 5: {
      // Every number of the word grown alike: "ks^2/s^1" becomes "ks^1002/s^1001", a unit
      // of the same kind whose factor is past the range of a double.
      const std::vector<std::pair<size_t, size_t>> runs = digit_runs(word);
      const unsigned long grow = rng() % 3 == 0 ? 100 : rng() % 2 ? 1000 : 10;
      for (size_t r = runs.size(); r-- > 0;) {
        const auto [d, e] = runs[r];
        if (e - d > 6) continue;
        word.replace(d, e - d, std::to_string(std::stoul(word.substr(d, e - d)) + grow));
      }
      break;
    }
    default:
      break;
  }
  std::string out;
  for (size_t k = 0; k < words.size(); ++k) out += (k ? " " : "") + words[k];
  if (out.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::copy(out.begin(), out.end(), data);
  return out.size();
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const eng::Model& model = ms::builtin_model();
  const std::string_view question(reinterpret_cast<const char*>(data), size);
  // The number forms and the units they read are where a question's text turns into
  // arithmetic: every question goes through them alone, then through the whole reader,
  // where the same forms meet the placing of values, the checks and the procedures.
  if (question.size() <= ask::kLongestQuestion) (void)ask::read_stated_forms(ask::tokenize(question));
  const json::Value reply = ask::ask_question(model, question);
  if (!reply.is_object()) fail("a reply that is no object", question);
  const json::Value* outcome = reply.find("outcome");
  const json::Value* message = reply.find("message");
  if (!outcome || !outcome->is_string() || outcome->text().empty()) fail("a reply without an outcome", question);
  if (!message || !message->is_string() || message->text().empty()) fail("a reply without a message", question);
  const json::Value* inputs = reply.find("inputs");
  if (inputs && holds_unwritten_value(*inputs, writes_infinity(question))) fail("an input nobody wrote", question);
  // One stated number written another way: the same capability never reads another value.
  const json::Value* capability = member_text(reply, "capability");
  if (!capability || !inputs || !inputs->is_object() || inputs->size() == 0) return 0;
  const std::vector<Site> sites = value_sites(question);
  if (sites.empty()) return 0;
  const unsigned pick = size > 1 ? data[size - 1] : 0;
  const std::optional<std::string> other = rewritten(question, sites[pick % sites.size()], data[size / 2] + pick / 7u);
  if (!other || other->size() > ask::kLongestQuestion) return 0;
  const json::Value again = ask::ask_question(model, *other);
  const json::Value* again_capability = member_text(again, "capability");
  const json::Value* again_inputs = again.find("inputs");
  if (!again_capability || again_capability->text() != capability->text() || !again_inputs ||
      !again_inputs->is_object())
    return 0;
  for (const json::Member& read : again_inputs->members())
    if (const json::Value* first = inputs->find(read.first); first && !same_value(*first, read.second))
      fail(("a rewrite read another value of " + read.first + " (" + json::write_compact(*first) + " then " +
            json::write_compact(read.second) + ") in: " + *other)
               .c_str(),
           question);
  return 0;
}
