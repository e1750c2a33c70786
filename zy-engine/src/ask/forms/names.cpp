#include "ask/forms/passes.h"

#include <algorithm>

namespace zy::ask::forms {

namespace {

// Words after which a number names a thing of the text, not a value: "Eq. 4.2", "Table 3".
constexpr std::string_view kReferenceWords[] = {
    "eq",      "eqn",      "eqs",       "equation", "equations", "table",   "tables",    "problem",
    "problems", "example", "examples",  "figure",   "figures",   "fig",     "figs",      "section",
    "sections", "chapter", "chapters",  "exercise", "exercises", "question", "questions", "page",
    "pages",   "appendix", "ref",       "part",     "step",      "homework", "hw",       "worked",
    "lab",     "labs",     "assignment", "tutorial", "quiz",     "trial"};

// Words after which a whole number labels an entry of a lab sheet ("point 7:", "sample 3,"),
// where nothing but a mark follows it: "a specimen 10 mm long" states a value.
constexpr std::string_view kEntryWords[] = {"point", "sample", "specimen", "run", "test", "trial", "coupon", "batch"};

// The counts a hyphened name is written with in words ("three-point"), by their number.
constexpr std::string_view kCountWords[] = {"",    "one",   "two",   "three", "four",  "five",
                                            "six", "seven", "eight", "nine",  "ten"};

// Words around a year: "in 2019", "a 2019 study".
constexpr std::string_view kYearWordsBefore[] = {"in", "since", "year", "from", "until", "circa", "around", "by"};
constexpr std::string_view kYearWordsAfter[] = {"paper", "study", "edition", "standard", "data", "handbook",
                                                "textbook", "survey", "report", "experiment", "version"};

// Digits that belong to a name: references, years, alloy designations, compositions.
struct NamePass : Pass {
  // The model's words that name a material after its designation ("1040 steel", "6061
  // aluminium") and before one ("AISI 4340", "grade 5", "Kevlar 49", "Nylon 66").
  const FormWords::Designations& designations;
  std::vector<char> drop;
  std::vector<std::pair<size_t, std::string>> counted;  // the number's token, and the word it becomes

  bool unit_word(size_t i) const { return is_kind(in, i, TokenKind::Word) && is_unit_text(in[i].raw); }

  // "mol-1", "cm-3": a unit's negative power written without "^".
  bool unit_power(size_t number) const {
    return number >= 2 && is_mark(in, number - 1, "-") && glued(in, number - 1) && glued(in, number) &&
           unit_word(number - 2) && is_whole_number(in, number) && in[number].raw.size() == 1 &&
           !(glued(in, number + 1) && is_kind(in, number + 1, TokenKind::Word));
  }

  bool has_unit_after(size_t i) const { return unit_after_value(in, i).has_value(); }

  // The end of a root written at `k` with nothing after it that makes it a value: "√2401",
  // "sqrt(2401)"; `k` itself where none is written there.
  size_t written_root_end(size_t k) const {
    size_t end = k;
    if (is_mark(in, k, "\u221A") && is_number(in, k + 1) && glued(in, k + 1)) {
      end = k + 2;
    } else if (is_word(in, k, "sqrt") && is_mark(in, k + 1, "(") && is_number(in, k + 2) && is_mark(in, k + 3, ")")) {
      end = k + 4;
    }
    return end > k && !has_unit_after(end - 1) && !percent_after(end - 1) ? end : k;
  }

  // A word written as a chemist's formula of two elements or more ("C8H8", "C2H3Cl"): capital
  // letters each followed by at most one small letter and a count.
  bool formula_at(size_t k) const {
    if (k >= in.size() || in[k].kind != TokenKind::Word) return false;
    const std::string& w = in[k].raw;
    size_t elements = 0, p = 0;
    while (p < w.size()) {
      if (w[p] < 'A' || w[p] > 'Z') return false;
      ++p;
      if (p < w.size() && w[p] >= 'a' && w[p] <= 'z') ++p;
      while (p < w.size() && w[p] >= '0' && w[p] <= '9') ++p;
      ++elements;
    }
    return elements >= 2 && std::any_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
  }

  // "Cu–50 wt% Ag": a composition stated in percent is a value of the question.
  bool percent_after(size_t i) const {
    size_t k = i + 1;
    if (is_kind(in, k, TokenKind::Word) && (in[k].text == "wt" || in[k].text == "at" || in[k].text == "vol" ||
                                            in[k].text == "mol")) {
      ++k;
      if (is_mark(in, k, ".") && glued(in, k)) ++k;
    }
    return is_mark(in, k, "%");
  }

  void mark_reference(size_t i) {
    // "Eq. 4.2", "Eq. (4.2)", "Problems 3-5", "Example 7(b)"
    size_t k = i;
    if (is_mark(in, k, "(")) ++k;
    if (!is_number(in, k)) return;
    // "a rectangular section 3.8 mm high": a number with its unit is a value, not a reference.
    if (k == i && has_unit_after(k)) return;
    drop[k] = 1;
    size_t e = k + 1;
    while (e < in.size() && !in[e].spaced &&
           (in[e].kind == TokenKind::Number || in[e].raw == "." || in[e].raw == "-" || in[e].raw == ")" ||
            in[e].raw == "(" || in[e].kind == TokenKind::Word)) {
      if (in[e].kind == TokenKind::Number) drop[e] = 1;
      ++e;
    }
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    const size_t n = in.size();
    drop.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      const Token& t = in[i];
      if (t.kind == TokenKind::Word && one_of(kReferenceWords, t.text)) {
        size_t k = i + 1;
        if (is_mark(in, k, ".") && glued(in, k)) ++k;
        if (is_word(in, k, "no") || is_word(in, k, "number")) {
          ++k;
          if (is_mark(in, k, ".")) ++k;
        }
        mark_reference(k);
        continue;
      }
      if (t.kind == TokenKind::Word && one_of(kEntryWords, t.text) && is_number(in, i + 1) && all_digits(in[i + 1].raw) &&
          (i + 2 >= n || is_mark(in, i + 2, ":") || is_mark(in, i + 2, ",") || is_mark(in, i + 2, ";") ||
           is_mark(in, i + 2, ")"))) {
        drop[i + 1] = 1;
        continue;
      }
      // "Kevlar √2401", "grade sqrt(25)": a grade written as a root is still the grade's name.
      if (t.kind == TokenKind::Word && one_of(designations.before, t.text)) {
        const size_t end = written_root_end(i + 1);
        for (size_t k = i + 1; k < end; ++k) drop[k] = 1;
        if (end > i + 1) i = end - 1;
        continue;
      }
      if (t.kind != TokenKind::Number || drop[i]) continue;
      const bool whole = all_digits(t.raw);
      // "60/40", "70-30", "50:50": two parts of a hundred name a composition.
      if (whole && (is_mark(in, i + 1, "/") || is_mark(in, i + 1, "-") || is_mark(in, i + 1, ":")) &&
          glued(in, i + 1) && glued(in, i + 2) && is_whole_number(in, i + 2) &&
          std::stol(t.raw.substr(0, 6)) + std::stol(in[i + 2].raw.substr(0, 6)) == 100 && !has_unit_after(i + 2)) {
        // Beside a formula ("70/30 C8H8/C4H6") the parts are shares of what it names: a value.
        if (!formula_at(i - 1) && !formula_at(i + 3)) {
          drop[i] = drop[i + 1] = drop[i + 2] = 1;
          continue;
        }
      }
      // "3-point bending", "a 4-pt bend": a small count hyphened to the noun it counts names
      // the kind of test, written as its word so that "4-point" stays "four-point".
      if (whole && t.raw.size() <= 2 && is_mark(in, i + 1, "-") && glued(in, i + 1) && glued(in, i + 2) &&
          is_kind(in, i + 2, TokenKind::Word) && one_of(designations.counted, in[i + 2].text)) {
        const long count = std::stol(t.raw);
        if (count >= 1 && count < static_cast<long>(std::size(kCountWords))) {
          counted.emplace_back(i, std::string(kCountWords[count]) + "-" + in[i + 2].raw);
          drop[i] = drop[i + 1] = drop[i + 2] = 1;
          i += 2;
          continue;
        }
      }
      // "Ti-6Al-4V", "Cu-30Zn", "6061-T6": a number glued by a hyphen to a word.
      const bool hyphen_before = i >= 2 && is_mark(in, i - 1, "-") && glued(in, i - 1) && glued(in, i) &&
                                 in[i - 2].kind == TokenKind::Word;
      const bool hyphen_after = is_mark(in, i + 1, "-") && glued(in, i + 1) && glued(in, i + 2) &&
                                is_kind(in, i + 2, TokenKind::Word) && !unit_word(i + 2);
      // A temper after an alloy's number ("7075-T651", "5052-H32") is as long as four digits.
      const bool temper = hyphen_after && in[i + 2].raw.size() <= 5 &&
                          (in[i + 2].raw[0] == 'T' || in[i + 2].raw[0] == 'H') &&
                          all_digits(std::string_view(in[i + 2].raw).substr(1));
      if ((hyphen_before && !unit_power(i) && !percent_after(i)) ||
          (whole && hyphen_after && (in[i + 2].text.size() <= 3 || temper) &&
                                                 std::any_of(in[i + 2].raw.begin(), in[i + 2].raw.end(),
                                                             [](char c) { return c >= '0' && c <= '9'; }))) {
        drop[i] = 1;
        continue;
      }
      if (!whole || has_unit_after(i)) continue;
      // "in 2019", "a 2019 study"; "in 2000 hours" is a time, its unit written out.
      if (t.raw.size() == 4 && !unit_in_words(in, i + 1, {})) {
        const long year = std::stol(t.raw);
        const bool word_before = i > 0 && in[i - 1].kind == TokenKind::Word && one_of(kYearWordsBefore, in[i - 1].text);
        const bool word_after = is_kind(in, i + 1, TokenKind::Word) && one_of(kYearWordsAfter, in[i + 1].text);
        if (year >= 1800 && year <= 2100 && (word_before || word_after)) {
          drop[i] = 1;
          continue;
        }
      }
      // "1040 steel", "AISI 4340", "grade 5"
      const bool material_after =
          t.raw.size() >= 3 && is_kind(in, i + 1, TokenKind::Word) && one_of(designations.after, in[i + 1].text);
      const bool designation_before =
          i > 0 && in[i - 1].kind == TokenKind::Word && one_of(designations.before, in[i - 1].text);
      if (material_after || designation_before) drop[i] = 1;
      // "nylon 6,6", "nylon 6/6": a grade in two parts is one name.
      if (designation_before && (is_mark(in, i + 1, ",") || is_mark(in, i + 1, "/")) && glued(in, i + 1) &&
          is_number(in, i + 2) && glued(in, i + 2)) {
        drop[i + 1] = drop[i + 2] = 1;
        i += 2;
      }
    }
    // "Kevlar 49 ± 5 %": a spread written after a name's digits is of no value the question
    // states; its number read alone would be one ("5 %" as a volume fraction).
    for (size_t i = 0; i < n; ++i) {
      if (!drop[i] || !is_number(in, i)) continue;
      const std::optional<size_t> spread = spread_number_at(in, i + 1);
      if (!spread) continue;
      size_t end = *spread + 1;
      if (is_mark(in, end, "%") || is_word(in, end, "percent")) ++end;
      for (size_t k = i + 1; k < end; ++k) drop[k] = 1;
    }
    size_t next_counted = 0;
    for (size_t i = 0; i < n; ++i) {
      if (next_counted < counted.size() && counted[next_counted].first == i) {
        Token word = make(TokenKind::Word, std::move(counted[next_counted].second), in[i].spaced);
        word.from = in[i].from;
        word.to = in[i + 2].to;
        out.push_back(std::move(word));
        ++next_counted;
      }
      if (!drop[i]) out.push_back(in[i]);
    }
    return std::move(out);
  }
};

}  // namespace

Tokens drop_name_digits(const Tokens& in, std::vector<std::string>& unread, const FormWords::Designations& designations) {
  return NamePass{{in, {}, unread}, designations, {}, {}}.run();
}

}  // namespace zy::ask::forms
