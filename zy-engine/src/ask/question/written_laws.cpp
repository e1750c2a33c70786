#include "ask/question/written_laws.h"

#include <cstdint>
#include <vector>

namespace zy::ask {

namespace {

// The text as compared: no spaces, the minus signs and dashes a course types as "-", a
// superscript n, 2 or 3 as "^n", "^2", "^3", a half power as "1/2", a root sign as "sqrt", a
// prime as "'", and no multiplication marks (a law is written "3.45 × HB", "3.45·HB" and
// "3.45 HB" alike) nor subscript marks ("σ_a" is "σa");
// beside each compared byte, the span of the question it came from.
struct Compared {
  std::string text;
  std::vector<size_t> from, to;
};

// `spans`: whether each byte's span of the question is kept; a law's text needs none.
Compared compared(std::string_view s, bool spans = true) {
  Compared out;
  out.text.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    const std::string_view piece = s.substr(i, len);
    auto put = [&](std::string_view text) {
      for (char ch : text) {
        out.text.push_back(ch);
        if (!spans) continue;
        out.from.push_back(i);
        out.to.push_back(i + len);
      }
    };
    if (len == 1 && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
      // dropped
    } else if (piece == "\u2212" || piece == "\u2013" || piece == "\u2014") {
      put("-");
    } else if (piece == "\u207F") {
      put("^n");
    } else if (piece == "\u00B2") {
      put("^2");
    } else if (piece == "\u00B3") {
      put("^3");
    } else if (piece == "\u00BD") {
      put("1/2");
    } else if (piece == "\u221A") {
      put("sqrt");
    } else if (piece == "*" || piece == "\u00B7" || piece == "\u22C5" || piece == "\u00D7" || piece == "_") {
      // dropped
    } else if (piece == "\u2032") {
      put("'");
    } else {
      put(piece);
    }
    i += len;
  }
  return out;
}

bool separator(char c) { return c == ';' || c == ',' || c == '.' || c == ':'; }

std::string trimmed(std::string text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The question without the first recorded law it writes out; empty where it writes none.
std::string without_one_written_law(std::string_view question, const json::Value& records) {
  const Compared asked = compared(question);
  for (const json::Value& record : records.items()) {
    const json::Value* written = record.is_object() ? record.find("written") : nullptr;
    if (!written || !written->is_array()) continue;
    for (const json::Value& law : written->items()) {
      if (!law.is_string()) continue;
      const std::string want = compared(law.text(), false).text;
      const size_t at = want.empty() ? std::string::npos : asked.text.find(want);
      if (at == std::string::npos) continue;
      const size_t cut_from = asked.from[at];
      const size_t cut_to = asked.to[at + want.size() - 1];
      std::string before = trimmed(std::string(question.substr(0, cut_from)));
      std::string after = trimmed(std::string(question.substr(cut_to)));
      // "y = 1 − exp(−k tⁿ); k = ...": the law's own separator goes with it, and so does the
      // comma that closes a law set beside its name ("the parameter T(20 + log tr), is ...").
      // "the exponent b is −0.08 in σa = σf′(2Nf)^b": the word that sets the law in the
      // sentence goes with it, or the value before it would be read as so many inches.
      if (before == "in" || (before.size() > 3 && before.ends_with(" in"))) before = trimmed(before.substr(0, before.size() - 2));
      if (!after.empty() && separator(after.front()) &&
          (before.empty() || separator(before.back()) || after.front() == ','))
        after = trimmed(after.substr(1));
      if (before.empty()) return after;
      if (after.empty()) return before;
      return before + " " + after;
    }
  }
  return {};
}

}  // namespace

std::string without_written_laws(std::string_view question, const json::Value& terms) {
  const json::Value* laws = terms.is_object() ? terms.find("written_laws") : nullptr;
  const json::Value* records = laws ? laws->find("records") : nullptr;
  if (!records || !records->is_array()) return {};
  // "IT/I0 = (1 − R)² exp(−βl) with R = ((n − 1)/(n + 1))²": a question may write the law
  // and the law of one of its terms, and each one's numbers are no stated values.
  std::string plain = without_one_written_law(question, *records);
  for (int more = 0; more < 4 && !plain.empty(); ++more) {
    std::string fewer = without_one_written_law(plain, *records);
    if (fewer.empty()) break;
    plain = std::move(fewer);
  }
  return plain;
}

}  // namespace zy::ask
