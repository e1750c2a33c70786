#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// Words that join a run of values to the run of values they were measured at.
constexpr std::string_view kPairWords[] = {"after", "at", "for", "in", "under", "with", "when", "within"};
constexpr size_t kLongestPhrase = 6;
// Verbs that say one run of values brings about the other ("stresses of 345 and 415 MPa
// produce strains of 0.10 and 0.20"), or, passive, is brought about by it.
constexpr std::string_view kCauseWords[] = {"produce", "produces",    "produced",    "give",   "gives",   "gave",
                                            "given",   "cause",       "causes",      "caused", "result",  "results",
                                            "resulted", "correspond", "corresponds", "induce", "induces", "induced"};
// The longest clause of a verb of cause between two paired runs: "are produced in a steel
// by true stresses of".
constexpr size_t kLongestCauseClause = 10;

bool starts_range(const Tokens& t, size_t i) { return is_word(t, i, "between") || is_word(t, i, "from"); }

// Values apart by commas or "and", in one unit written after the last or after each.
struct Run {
  std::vector<size_t> numbers;
  size_t end = 0;         // after the last value and its unit
  size_t unit_from = 0;   // the unit's tokens, after the last value
};

struct PairedRunPass : Pass {
  bool plain_word(size_t k) const {
    return is_kind(in, k, TokenKind::Word) && in[k].text != "and" && !one_of(kPairWords, in[k].text);
  }

  // The run from k; with `count`, exactly that many values, and nothing more in the run.
  std::optional<Run> run_at(size_t k, size_t count) const {
    std::vector<Item> items;
    size_t q = k;
    while (is_number(in, q) && !in_exponent(in, q)) {
      items.push_back(item_at(in, q));
      const std::optional<size_t> next = separator_at(in, items.back().end, false);
      if (!next || !is_number(in, *next)) break;
      if (count && items.size() == count) return std::nullopt;  // the run goes on
      q = *next;
    }
    if (items.size() < 2 || (count && items.size() != count)) return std::nullopt;
    // One unit: after the last value only, or the same after every value.
    const Item& last = items.back();
    const std::string unit = text_of(in, last.at + 1, last.end);
    size_t with_units = 0;
    for (const Item& it : items) {
      if (!it.unit) continue;
      ++with_units;
      if (text_of(in, it.at + 1, it.end) != unit) return std::nullopt;
    }
    if (with_units > 1 && with_units != items.size()) return std::nullopt;
    if (with_units == 1 && !last.unit) return std::nullopt;
    Run run;
    for (const Item& it : items) run.numbers.push_back(it.at);
    run.end = last.end;
    run.unit_from = last.at + 1;
    return run;
  }

  void emit(const Run& run) {
    std::vector<Token> numbers;
    for (size_t k : run.numbers) numbers.push_back(in[k]);
    out.push_back(group_of(numbers, true));
    copy(run.unit_from, run.end);
  }

  // "stresses of 520 MPa and 610 MPa at true strains of 0.05 and 0.12": two runs of as
  // many values, the second the conditions of the first, are two lists. Their equal
  // lengths say where the second ends ("0.12 and 0.20, the last point being fracture").
  // Runs of three values or more are read as lists where they stand; the pairing is what
  // makes a list of two values, or closes a run that a comma after it leaves open.
  bool needs_pairing(const Run& first, const Run& second) const {
    return first.numbers.size() < 3 || is_mark(in, second.end, ",");
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      const bool continues = i > 0 && (is_mark(in, i - 1, ",") || is_word(in, i - 1, "and") ||
                                       is_mark(in, i - 1, ";") || starts_range(in, i - 1));
      std::optional<Run> first = continues ? std::nullopt : run_at(i, 0);
      std::optional<Run> second;
      size_t joiner = 0;
      if (first && is_kind(in, first->end, TokenKind::Word) && one_of(kPairWords, in[first->end].text)) {
        joiner = first->end;
        size_t q = joiner + 1;
        while (q - joiner - 1 < kLongestPhrase && plain_word(q)) ++q;
        second = run_at(q, first->numbers.size());
        if (second && !needs_pairing(*first, *second)) second.reset();
      }
      // "σy 150 & 230 MPa, d 50 & 10 µm": two values after each symbol, the runs apart by a
      // comma, are as paired as with "at"; both are named, each by the words right before it.
      if (!second && first && first->numbers.size() == 2 && i > 0 && is_kind(in, i - 1, TokenKind::Word) &&
          (is_mark(in, first->end, ",") || is_mark(in, first->end, ";")) && plain_word(first->end + 1)) {
        size_t q = first->end + 1;
        while (q - first->end - 1 < kLongestPhrase && plain_word(q)) ++q;
        second = run_at(q, 2);
        if (second) joiner = first->end;
      }
      // "at 500 and 600 °C are 4.8e-14 and 5.3e-13 m²/s, respectively": a run said of
      // another run "respectively" pairs with it as "at" does, whatever verb stands between.
      if (!second && first) {
        size_t q = first->end;
        while (q - first->end < kLongestPhrase && plain_word(q)) ++q;
        if (q > first->end) second = run_at(q, first->numbers.size());
        if (second && first->numbers.size() >= 3) second.reset();  // read as lists where they stand
        if (second) {
          const size_t after = is_mark(in, second->end, ",") ? second->end + 1 : second->end;
          if (is_word(in, after, "respectively")) joiner = first->end;
          else second.reset();
        }
      }
      // "true stresses of 345 and 415 MPa produce true strains of 0.10 and 0.20", "strains of
      // 0.12 and 0.25 are produced in a steel by stresses of 450 and 520 MPa": two values
      // that bring about two others, a verb of cause in the words between, pair with them as
      // "at" does. Only runs of two: longer ones are read as lists where they stand.
      if (!second && first && first->numbers.size() == 2) {
        size_t q = first->end;
        bool cause = false;
        while (q - first->end < kLongestCauseClause && is_kind(in, q, TokenKind::Word)) {
          cause = cause || one_of(kCauseWords, in[q].text);
          ++q;
        }
        if (cause && q > first->end) second = run_at(q, 2);
        if (second) joiner = first->end;
      }
      if (!second) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      emit(*first);
      copy(joiner, second->numbers.front());
      emit(*second);
      i = second->end;
    }
    return std::move(out);
  }
};

}  // namespace

Tokens pair_runs(const Tokens& in, Unread& unread) { return PairedRunPass{{in, {}, unread}}.run(); }

}  // namespace zy::ask::forms
