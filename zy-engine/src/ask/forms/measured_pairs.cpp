#include "ask/forms/exact_value.h"
#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// Words that join the values of one measurement: "0.10 after 30 s", "2e-8 s^-1 under
// 80 MPa at 850 K".
constexpr std::string_view kLeadingPairWords[] = {"after", "within"};
constexpr std::string_view kPairWords[] = {"after", "at", "for", "in", "under", "with", "when", "within", "gave", "gives"};

// Words that may name the next value of a measurement ("at an average grain diameter of
// 50 µm", "at a depth of 1 mm"), and words after its last value ("5 mm below the surface").
constexpr size_t kLongestPhrase = 6;
constexpr size_t kLongestDescription = 2;
constexpr size_t kLongestTrail = 4;
constexpr size_t kLongestClause = 10;

// "after 40 s the fraction transformed is 0.2": a verb that joins the next value with the
// words that name it before it, which are that value's, not the first one's.
constexpr std::string_view kCopulas[] = {"is", "was", "reaches", "reached"};
constexpr size_t kLongestNaming = 4;

// One value of a measurement: the words that join it to the value before ("under",
// "at a position"; none for the first) and the value with its unit.
struct Slot {
  size_t joiner = 0;  // the joining word; the phrase runs from after it up to the value
  Item item;
};

// One measurement: values of different quantities taken together.
struct Record {
  std::vector<Slot> slots;
  bool phrased = false;  // words stand between a joining word and a value
  bool named_after = false;  // the words after the first value name the second ("is 0.2")
  bool time_led = false;     // "after 40 s, 20 % has transformed": the second value follows the first
  size_t end() const { return slots.back().item.end; }
};

struct PairPass : Pass {
  bool plain_word(size_t k) const {
    return is_kind(in, k, TokenKind::Word) && in[k].text != "and" && !one_of(kPairWords, in[k].text);
  }

  // "50 µm -> 140 MPa", "0.05 → 190 MPa": an arrow joins a value to the one measured with
  // it; its length in tokens, 0 when there is none at k.
  size_t arrow_length(size_t k) const {
    if (is_mark(in, k, "\u2192")) return 1;
    if (is_mark(in, k, "-") && is_mark(in, k + 1, ">") && !in[k + 1].spaced) return 2;
    return 0;
  }

  std::optional<eng::Dimensions> dims_of(const Item& it) const {
    if (!it.unit) return std::nullopt;
    return it.unit->unit.dims;
  }

  // The measurement that starts with the value at k. Following `shape` (the first
  // measurement of a list), it has that one's joining words in that order. Without one, a
  // value after "and" belongs to it only when it is of another quantity than each value
  // before it: "at 60 MPa and 850 K" goes on, "at 500 °C and 4.7e-13 m²/s" starts the next.
  std::optional<Record> record_at(size_t k, const Record* shape) const {
    if (!is_number(in, k) || in_exponent(in, k)) return std::nullopt;
    Record r;
    r.slots.push_back(Slot{k, item_at(in, k)});
    while (true) {
      if (shape && r.slots.size() == shape->slots.size()) break;
      size_t j = r.slots.back().item.end;
      // "20 % transformed after 100 s": a word or two about the first value before the
      // word that joins the next.
      bool copula = false;
      if (r.slots.size() == 1) {
        for (size_t w = j; w < j + kLongestDescription && plain_word(w); ++w)
          if (is_kind(in, w + 1, TokenKind::Word) && one_of(kPairWords, in[w + 1].text)) {
            j = w + 1;
            r.phrased = true;
            break;
          }
        // "40 s the fraction transformed is 0.2", "90 s it is 0.7": only after a value that
        // a joining word opened ("after 40 s"), so that the pair is a measurement.
        if (k > 0 && is_kind(in, k - 1, TokenKind::Word) && one_of(kPairWords, in[k - 1].text))
          for (size_t w = j; w <= j + kLongestNaming && is_kind(in, w, TokenKind::Word); ++w) {
            if (one_of(kCopulas, in[w].text) && is_number(in, w + 1)) {
              j = w;
              copula = true;
              r.phrased = true;
              r.named_after = true;
              break;
            }
            if (!plain_word(w) || one_of(kCopulas, in[w].text)) break;
          }
      }
      // "after 40 s, 20 % has transformed and after 90 s, 70 %": a value a joining word
      // opens, then right after it (past a comma) a value of another quantity, the words
      // after which say what happened by then.
      if (!copula && r.slots.size() == 1 && k > 0 && is_kind(in, k - 1, TokenKind::Word) &&
          one_of(kLeadingPairWords, in[k - 1].text) && dims_of(r.slots[0].item) && (!shape || shape->time_led)) {
        const size_t q = is_mark(in, j, ",") ? j + 1 : j;
        if (is_number(in, q) && !in_exponent(in, q)) {
          const Item it = item_at(in, q);
          if (!(dims_of(it) == dims_of(r.slots[0].item))) {
            r.time_led = true;
            r.slots.push_back(Slot{j, it});
            break;
          }
        }
      }
      if (shape && shape->time_led) break;
      // "grain diameter 64 µm, yield strength 150 MPa; grain diameter 25 µm, ...": a comma
      // and the name of the next value join it, where every measurement names it alike.
      if (!copula && is_mark(in, j, ",") && plain_word(j + 1)) {
        size_t q = j + 1;
        while (q - j - 1 < kLongestPhrase && plain_word(q)) ++q;
        if (!is_number(in, q) || in_exponent(in, q)) break;
        if (shape) {
          const Slot& named = shape->slots[r.slots.size()];
          if (!is_mark(in, named.joiner, ",") || text_of(in, named.joiner, named.item.at) != text_of(in, j, q)) break;
        }
        r.phrased = true;
        r.slots.push_back(Slot{j, item_at(in, q)});
        continue;
      }
      const size_t arrow = copula ? 0 : arrow_length(j);
      if (!arrow && !is_kind(in, j, TokenKind::Word)) break;
      const bool conjunction = !arrow && in[j].text == "and";
      if (!arrow && !conjunction && !copula && !one_of(kPairWords, in[j].text)) break;
      if (shape && in[shape->slots[r.slots.size()].joiner].text != in[j].text &&
          !(copula && shape->named_after && one_of(kCopulas, in[shape->slots[r.slots.size()].joiner].text)))
        break;
      if (shape && copula != shape->named_after) break;
      size_t q = j + (arrow ? arrow : 1);
      while (q - j - 1 < kLongestPhrase && plain_word(q)) ++q;
      if (!is_number(in, q) || in_exponent(in, q)) break;
      const Item it = item_at(in, q);
      if (conjunction && !shape) {
        bool other_quantity = true;
        for (const Slot& s : r.slots) other_quantity = other_quantity && !(dims_of(s.item) == dims_of(it));
        if (!other_quantity) break;
      }
      r.phrased = r.phrased || q > j + 1;
      r.slots.push_back(Slot{j, it});
    }
    if (shape && r.slots.size() != shape->slots.size()) return std::nullopt;
    // "half of the 5 S/m at 300 K": the value is a share of the one written, read later.
    for (const Slot& s : r.slots)
      if (reference_of_share(in, s.item.at)) return std::nullopt;
    return r;
  }

  // Another value in the unit of the measured quantity, outside the measurements from
  // `from` to `to` ("...; at 750 °C and 100 MPa the rate is 2.2e-8 s^-1"): a measurement
  // written another way, so the lists would be short of it and pair the rest wrongly.
  // "How long does it take for 99% recrystallization?": a value in that unit with no value
  // of the other quantities in its sentence is no measurement; it is what is asked about.
  bool measured_elsewhere(const Record& first, size_t from, size_t to) const {
    const Item& measured = first.slots[0].item;
    const std::string unit = text_of(in, measured.at + 1, measured.end);
    if (unit.empty()) return false;
    auto sentence_end = [&](size_t k) {
      return is_mark(in, k, ".") || is_mark(in, k, "?") || is_mark(in, k, "!") || is_mark(in, k, ";");
    };
    auto paired_in_sentence = [&](size_t at) {
      size_t begin = at, end = at;
      while (begin > 0 && !sentence_end(begin - 1)) --begin;
      while (end < in.size() && !sentence_end(end)) ++end;
      for (size_t k = begin; k < end; ++k) {
        if (k == at || !is_number(in, k) || in_exponent(in, k)) continue;
        const Item it = item_at(in, k);
        for (size_t s = 1; s < first.slots.size(); ++s)
          if (dims_of(it) == dims_of(first.slots[s].item)) return true;
      }
      return false;
    };
    for (size_t k = 0; k < in.size(); ++k) {
      if (k == from) k = to;
      if (k >= in.size()) break;
      if (!is_number(in, k) || in_exponent(in, k)) continue;
      const Item it = item_at(in, k);
      if (text_of(in, it.at + 1, it.end) == unit && paired_in_sentence(k)) return true;
    }
    return false;
  }

  // "0.0105 min^-1 at 102 °C and 0.0485 min^-1 at 127 °C", "80 min at 400 °C and 25 min at
  // 425 °C": a rate or a time measured at two temperatures, nothing else with it, is one
  // quantity at two states, read as written; two-point lists of them fit nothing (a fit of
  // rates takes the stress each was measured under too). So is a length measured at two
  // times, "0.039 mm after 30 min and 0.066 mm after 90 min": a grain diameter after each of
  // two anneals, which no list of lengths against times is.
  bool two_states_of_a_time(const std::vector<Record>& records) const {
    if (records.size() != 2 || records[0].slots.size() != 2) return false;
    const eng::Dimensions time = eng::Dimensions::of(0, 0, 1), rate = eng::Dimensions::of(0, 0, -1);
    const eng::Dimensions temperature = eng::Dimensions::of(0, 0, 0, 0, 1), length = eng::Dimensions::of(0, 1, 0);
    for (const Record& r : records) {
      const std::optional<eng::Dimensions> measured = dims_of(r.slots[0].item), at = dims_of(r.slots[1].item);
      if (!measured || !at) return false;
      const bool timed = (*measured == time || *measured == rate) && *at == temperature;
      if (!timed && !(*measured == length && *at == time)) return false;
    }
    return true;
  }

  // The words written before the first value of a measurement that each later one writes
  // again: "y =" of "y = 0.2 at 60 s and y = 0.8 at 150 s", "after" of "after 40 s the
  // fraction is 0.2 and after 90 s it is 0.7". Where the next measurement starts past them.
  size_t past_lead(size_t first, size_t next) const {
    // "y = 0.2": a symbol and its sign.
    if (first >= 2 && is_mark(in, first - 1, "=") && is_kind(in, first - 2, TokenKind::Word) &&
        is_kind(in, next, TokenKind::Word) && in[next].raw == in[first - 2].raw && is_mark(in, next + 1, "="))
      return next + 2;
    // "after 40 s": the joining word.
    if (first >= 1 && is_kind(in, first - 1, TokenKind::Word) && one_of(kPairWords, in[first - 1].text) &&
        is_word(in, next, in[first - 1].text))
      return next + 1;
    return next;
  }

  // A value right before the comma at k - 1 of a quantity a measurement at i holds: the
  // list goes on one written otherwise ("120 MPa at d = 0.1 mm, 165 MPa at 25 um").
  bool goes_on_list(size_t i) const {
    if (!is_mark(in, i - 1, ",")) return true;
    const std::optional<Record> r = record_at(i, nullptr);
    if (!r) return true;
    for (size_t k = i - 1; k-- > 0;) {
      if (!is_number(in, k)) continue;
      const Item before = item_at(in, k);
      if (before.end != i - 1) return false;
      for (const Slot& s : r->slots)
        if (dims_of(s.item) == dims_of(before)) return true;
      return false;
    }
    return false;
  }

  // The value of slot s written in the smallest of its units ("s" of "90 s" and "4 min").
  static const Item& finest_unit(const std::vector<Record>& records, size_t s) {
    const Item* finest = &records[0].slots[s].item;
    for (const Record& r : records) {
      const Item& it = r.slots[s].item;
      if (it.unit && finest->unit && it.unit->unit.factor < finest->unit->unit.factor) finest = &it;
    }
    return *finest;
  }

  // The number of `it` in the unit of `head`, a unit of the same kind; a mark, which nothing
  // reads as a value, where the converted number is out of range.
  Token in_unit_of(const Item& it, const Item& head) const {
    const Token& number = in[it.at];
    if (!it.unit || !head.unit || it.unit->unit_text == head.unit->unit_text) return number;
    std::optional<Token> converted =
        number_of(float_value(converted_number(number.value, it.unit->unit, head.unit->unit)), number.spaced);
    return converted ? *converted : unread_copy(number);
  }

  // The words from k up to a list separator, at most kLongestTrail of them; k when none.
  size_t trail_end(size_t k, size_t longest = kLongestTrail) const {
    size_t q = k;
    while (q - k < longest && plain_word(q)) ++q;
    return q;
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      // Measurements start a list, never go on one written otherwise: in "120 MPa at d =
      // 0.1 mm, 165 MPa at 25 um and 230 MPa at 8 um" the last two are not the whole list.
      // "At 350 °C, 10% recrystallizes in 100 s": after a comma, a value of another quantity
      // than the measurement's is a condition, not a measurement before it.
      const bool continues = i > 0 && (is_mark(in, i - 1, ",") || is_word(in, i - 1, "and") || is_mark(in, i - 1, ";")) &&
                             (!is_mark(in, i - 1, ",") || goes_on_list(i));
      std::optional<Record> first = continues ? std::nullopt : record_at(i, nullptr);
      if (!first || first->slots.size() < 2) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      std::vector<Record> records{*first};
      // The name before the first value ("grain diameter 64 µm, ...") opens each
      // measurement after it the same way.
      size_t label = 0;
      while (label < kLongestPhrase && label < i && plain_word(i - label - 1)) ++label;
      const std::string label_text = text_of(in, i - label, i);
      // Words after a measurement's last value ("5 mm below the surface") are the same
      // after each.
      size_t trail_from = first->end(), trail_to = first->end();
      while (true) {
        const size_t last = records.back().end();
        // What happened by a time-led measurement's time may take a clause to say.
        const size_t words_end = trail_end(last, first->time_led ? kLongestClause : kLongestTrail);
        if (records.size() > 1 && !first->time_led && text_of(in, last, words_end) != text_of(in, trail_from, trail_to))
          break;
        std::optional<size_t> next = separator_at(in, words_end, true);
        if (!next) break;
        const bool labelled = label > 0 && !is_number(in, *next) && text_of(in, *next, *next + label) == label_text;
        if (labelled) {
          *next += label;
        } else if (!is_number(in, *next)) {
          // "A metal has a true stress of 345 MPa at ... and a true stress of 410 MPa at
          // ...": the later measurements repeat only the end of the words before the first,
          // its name, not the sentence's subject before it.
          for (size_t words = label; words-- > 1;)
            if (is_number(in, *next + words) && text_of(in, *next, *next + words) == text_of(in, i - words, i)) {
              *next += words;
              break;
            }
        }
        const std::optional<Record> r = record_at(past_lead(i, *next), &records[0]);
        if (!r) break;
        if (records.size() == 1 && !first->time_led) trail_to = words_end;
        records.push_back(*r);
      }
      size_t end = records.back().end();
      // "...; after 7 h, 70 % has.": the last time-led measurement's words repeat the first's
      // (or begin them), which stand once for all.
      if (first->time_led) {
        const size_t first_words = first->end();
        const std::string said = text_of(in, first_words, trail_end(first_words, kLongestClause));
        const std::string again = text_of(in, end, trail_end(end, kLongestClause));
        if (records.size() > 1 && !again.empty() && said.starts_with(again)) end = trail_end(end, kLongestClause);
      }
      // The words after the first measurement are after the last one too ("5 mm below the
      // surface and 10 mm below the surface"); other words there ("10 mm above the
      // surface") say the values are not of one kind.
      bool same_trail = true;
      if (trail_to > trail_from) {
        same_trail = text_of(in, end, trail_end(end)) == text_of(in, trail_from, trail_to);
        end += trail_to - trail_from;
      }
      const size_t slots = first->slots.size();
      bool phrased = trail_to > trail_from;
      for (const Record& r : records) phrased = phrased || r.phrased;
      // Each quantity in one unit (or none) is one list.
      auto one_unit = [&](size_t s) {
        const Item& head = records[0].slots[s].item;
        for (const Record& r : records) {
          const Item& it = r.slots[s].item;
          if (text_of(in, it.at + 1, it.end) != text_of(in, head.at + 1, head.end)) return false;
        }
        return true;
      };
      // "20 % after 90 s and 75 % after 4 min": values of one quantity in units of one kind,
      // none counted from a zero of its own as °C is, are one list in the finest of them.
      auto one_kind = [&](size_t s) {
        const Item& head = records[0].slots[s].item;
        if (!head.unit || head.unit->unit.offset != 0.0 || head.unit->unit.dims == eng::Dimensions{}) return false;
        for (const Record& r : records) {
          const Item& it = r.slots[s].item;
          if (!it.unit || it.unit->unit.offset != 0.0 || !(it.unit->unit.dims == head.unit->unit.dims)) return false;
        }
        return true;
      };
      bool grouped = records.size() >= 2 && same_trail;
      for (size_t s = 0; s < slots && grouped; ++s) grouped = one_unit(s) || one_kind(s);
      for (size_t s = 0; s < slots && grouped; ++s)
        for (const Record& r : records) grouped = grouped && in_unit_of(r.slots[s].item, finest_unit(records, s)).kind == TokenKind::Number;
      // A pair with mixed units on a side, written plainly, is a run that the next pass
      // reads in one unit, which needs three values to be a list.
      const bool plain_pairs = slots == 2 && !phrased && in[first->slots[1].joiner].text != "and" &&
                               !arrow_length(first->slots[1].joiner);
      if (grouped && measured_elsewhere(records[0], i, end)) grouped = false;
      if (grouped && two_states_of_a_time(records)) grouped = false;
      if (!grouped && !(plain_pairs && records.size() >= 3)) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      if (grouped) {
        // Words about the first value ("20 % transformed after 100 s") name its list: they
        // go before it, so that the joining word follows the list's unit as it does in the
        // measurements after the first.
        // Words before a verb that joins the next value ("the fraction transformed is")
        // name that value's list and stay before it.
        const Slot& first_slot = records[0].slots[0];
        const bool named_after = records[0].named_after;
        if (!named_after) copy(first_slot.item.end, records[0].slots[1].joiner);
        for (size_t s = 0; s < slots; ++s) {
          const Slot& head = records[0].slots[s];
          if (s == 1 && named_after) copy(first_slot.item.end, head.joiner);
          if (s > 0) copy(head.joiner, head.item.at);  // the joining word and the phrase
          const Item& unit = finest_unit(records, s);
          std::vector<Token> numbers;
          for (const Record& r : records) numbers.push_back(in_unit_of(r.slots[s].item, unit));
          out.push_back(group_of(numbers, true));
          copy(unit.at + 1, unit.end);
        }
        copy(trail_from, trail_to);
        // The words after the first time-led measurement say what its values are of.
        if (first->time_led) copy(first->end(), trail_end(first->end(), kLongestClause));
        i = end;
        continue;
      }
      auto emit = [&](size_t s) {
        for (size_t p = 0; p < records.size(); ++p) {
          const bool last = p + 1 == records.size();
          if (p > 0) out.push_back(make(last ? TokenKind::Word : TokenKind::Mark, last ? "and" : ",", last));
          const Item& it = records[p].slots[s].item;
          Token number = in[it.at];
          number.spaced = true;
          out.push_back(std::move(number));
          copy(it.at + 1, it.end);
        }
      };
      emit(0);
      out.push_back(make(TokenKind::Word, in[first->slots[1].joiner].text, true));
      emit(1);
      i = end;
    }
    return std::move(out);
  }
};

}  // namespace

Tokens split_measured_pairs(const Tokens& in, std::vector<std::string>& unread) { return PairPass{{in, {}, unread}}.run(); }

}  // namespace zy::ask::forms
