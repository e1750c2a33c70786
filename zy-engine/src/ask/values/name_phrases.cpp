// The phrase that names a value right before it ("a spacing of", "the yield strength is"),
// the quantity such a phrase names, and the free numbers placed by those names.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/numbers/index_notation.h"
#include "ask/question/procedure_steps.h"
#include "ask/question_memo.h"
#include "ask/search/search_index.h"
#include "ask/words/spellings.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/values/free_numbers.h"
#include "ask/values/values.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

namespace {

// The kinds of the quantities each textbook phrase of the model names ("interplanar
// spacing" a length), by the phrase's words joined by spaces. Built once per model and
// thread.
const std::unordered_map<std::string, std::vector<std::string>>& quantity_phrases(const eng::ModelData& data) {
  thread_local const eng::ModelData* built_for = nullptr;
  thread_local std::unordered_map<std::string, std::vector<std::string>> phrases;
  if (built_for == &data) return phrases;
  phrases.clear();
  auto add = [&](const std::string& phrase, const std::string& kind) {
    if (kind == "number" || kind == "text") return;
    std::string key;
    for (const std::string& w : phrase_words(phrase)) key += (key.empty() ? "" : " ") + w;
    std::vector<std::string>& kinds = phrases[key];
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  };
  for (const eng::ProcedureSpec& spec : data.procedures) {
    for (const eng::InputSpec& input : spec.inputs)
      for (const std::string& w : input.words) add(w, input.kind);
    for (const eng::OutputSpec& output : spec.outputs)
      for (const std::string& w : output.words) add(w, output.kind);
  }
  built_for = &data;
  return phrases;
}

// The percent after the number at `at` as written ("wt%", "at %").
std::string text_of_percent(const ReadingState& st, size_t at) {
  std::string text;
  const std::optional<WrittenPercent> percent = percent_after(st, at);
  for (size_t k = at + 1; percent && k <= at + percent->tokens && k < st.size(); ++k) text += st.tokens[k].raw;
  return text;
}

// "=", ":", "is", "was", "equals": the words that join a quantity's name to its value.
bool links_value(const Token& t) {
  return t.raw == "=" || t.raw == ":" || t.text == "is" || t.text == "was" || t.text == "equals";
}

// "d(110) = 0.2027 nm", "d for (111) is 0.208 nm", "d110 = 0.2 nm": a plane's spacing written
// by its symbol and the plane's indices, right before the value and its linking words.
bool plane_spacing_symbol_before(const ReadingState& st, size_t at) {
  size_t k = at;
  while (k > 0 && links_value(st.tokens[k - 1])) --k;
  if (k == at || k == 0) return false;
  // "d(110) of BCC iron is 0.2027 nm", "d for (111) in copper = 0.208 nm": a few words
  // saying what the plane is of stand between the symbol and its linking words.
  for (size_t q = k, words = 0; q > 0 && words <= 3; --q) {
    const Token& t = st.tokens[q - 1];
    if (t.kind != TokenKind::Word) break;
    if (words > 0 && (t.text == "of" || t.text == "in" || t.text == "for")) {
      k = q - 1;
      break;
    }
    ++words;
  }
  // "Of copper is 0.2 nm": what the value is of opens the question, and no symbol stands before it.
  if (k == 0) return false;
  auto spacing_symbol = [](const Token& t) {
    return t.kind == TokenKind::Word && (t.raw == "d" || t.text == "dhkl" || t.text == "d_hkl");
  };
  const Token& last = st.tokens[k - 1];
  if (last.kind == TokenKind::Word && glued_index_symbol(last.raw) > 0)
    return last.raw.substr(0, glued_index_symbol(last.raw)) == "d";
  // The plane's indices end right before: find where they open.
  for (size_t open = k; open-- > 0 && k - open <= 12;) {
    const std::optional<IndexNotation> notation = index_notation_at(st.tokens, open);
    if (!notation || open + notation->tokens_used != k || st.tokens[open].raw.empty() || st.tokens[open].raw.front() != '(')
      continue;
    size_t q = open;
    if (q > 0 && (st.tokens[q - 1].text == "for" || st.tokens[q - 1].text == "of")) --q;
    return q > 0 && spacing_symbol(st.tokens[q - 1]);
  }
  return false;
}

NamedQuantity quantity_of_phrase(const ReadingState& st, const std::string& phrase) {
  NamedQuantity named;
  if (phrase.empty()) return named;
  const std::vector<std::string> words = phrase_words(phrase);
  const auto& phrases = quantity_phrases(st.data);
  for (size_t from = 0; from < words.size(); ++from) {
    std::string key;
    for (size_t k = from; k < words.size(); ++k) key += (key.empty() ? "" : " ") + words[k];
    const auto it = phrases.find(key);
    if (it == phrases.end()) continue;
    // Only the phrase's own words: "Cu Kα X-rays strike planes spaced" names a spacing,
    // and its "rays" is no word of the wavelength it would otherwise let the value fill.
    named.kinds = it->second;
    for (size_t k = from; k < words.size(); ++k) named.words.push_back(normalize_word(words[k]));
    return named;
  }
  return named;
}

// "The Burgers vector of a BCC metal is 0.2725 nm": the quantity is named before a few
// words saying what it is of, and those words end right at the linking word.
std::string phrase_before_owner(const ReadingState& st, size_t at) {
  size_t k = at;
  while (k > 0 && links_value(st.tokens[k - 1])) --k;
  if (k == at) return {};
  for (size_t q = k, words = 0; q > 0 && words <= 4; --q, ++words) {
    const Token& t = st.tokens[q - 1];
    if (t.kind != TokenKind::Word) return {};
    if (words > 0 && (t.text == "of" || t.text == "for" || t.text == "in")) return label_phrase(st, q - 1);
  }
  return {};
}

}  // namespace

// "a=0.412 b=0.533 c=0.671 nm", "a 5.01, c 5.47 Å", "C0 40, Cα 18.3, Cβ 97.8 wt% Sn": a unit
// or a percent written after the last of several assignments serves them all, where none
// before it has one and every symbol's input takes that kind ("T 300, t 10 h": the h is not
// T's). A symbol that names no input here is no evidence of a kind; it is passed over only
// where "=" or ":" ties it to its value, and only where `strict` is false. The shared unit
// for the number at `v` written without one; nothing where the run is not written so.
std::optional<SharedUnit> unit_of_last_assignment(const ReadingState& st, size_t v, bool strict) {
  const size_t n = st.size();
  auto linked = [&](size_t k) { return st.tokens[k].raw == "=" || st.tokens[k].raw == ":"; };
  // The symbols of the run with whether "=" or ":" ties each to its value.
  std::vector<std::pair<size_t, bool>> symbols;
  {
    size_t s = v;
    if (s > 0 && linked(s - 1)) --s;
    if (s == 0 || st.tokens[s - 1].kind != TokenKind::Word || st.in_unit[s - 1]) return std::nullopt;
    symbols.emplace_back(s - 1, s != v);
  }
  std::optional<SharedUnit> shared;
  for (size_t k = v + 1; k < n && !shared;) {
    if (st.tokens[k].raw == "," || st.tokens[k].raw == ";" || st.tokens[k].text == "and") ++k;
    if (k + 1 >= n || st.tokens[k].kind != TokenKind::Word || st.in_unit[k]) return std::nullopt;
    const bool link = linked(k + 1);
    const size_t at = k + (link ? 2 : 1);
    if (at >= n || !is_stated_number(st, at)) return std::nullopt;
    symbols.emplace_back(k, link);
    if (const std::optional<UnitReading>& unit = st.units[at]) shared = SharedUnit{unit, std::nullopt, at};
    else if (const std::optional<WrittenPercent> percent = percent_after(st, at))
      shared = SharedUnit{std::nullopt, percent, at};
    k = at + 1;
  }
  if (!shared) return std::nullopt;
  // "a 0.412 Å, b 0.533, c 0.671 nm": where a value before the run has a unit of its own of
  // the same kind as the last's but another, which of the two the bare values are in is not
  // written. One of another kind ("ra=0.181 nm Ac=132.91 Aa=35.45 g/mol") ends a run of
  // its own.
  const std::string written = shared->unit ? shared->unit->unit_text : text_of_percent(st, shared->last);
  for (size_t s = symbols.front().first; s > 0;) {
    size_t j = s;
    if (st.tokens[j - 1].raw == "," || st.tokens[j - 1].raw == ";" || st.tokens[j - 1].text == "and") --j;
    std::optional<size_t> before;
    for (size_t p = j > 8 ? j - 8 : 0; p < j; ++p) {
      if (!is_stated_number(st, p)) continue;
      const std::optional<WrittenPercent> percent = percent_after(st, p);
      const size_t used = percent ? percent->tokens : st.units[p] ? st.units[p]->tokens_used : 0;
      if (p + 1 + used == j) before = p;
    }
    if (!before) break;
    const std::optional<WrittenPercent> percent = percent_after(st, *before);
    if (percent || st.units[*before]) {
      const bool same_kind = percent ? shared->percent.has_value()
                                     : shared->unit && st.units[*before]->unit.dims == shared->unit->unit.dims;
      const std::string own = percent ? text_of_percent(st, *before) : st.units[*before]->unit_text;
      if (same_kind && own != written) return std::nullopt;
      break;
    }
    size_t k = *before;
    if (k > 0 && linked(k - 1)) --k;
    if (k == 0 || st.tokens[k - 1].kind != TokenKind::Word) break;
    s = k - 1;
  }
  // The shared percent stands after the last value only: the others have no tokens of it.
  if (shared->percent) shared->percent->tokens = 0;
  if (shared->unit) shared->unit->tokens_used = 0;
  for (const auto& [k, link] : symbols) {
    const eng::InputSpec* input = input_by_word(st.spec, st.tokens[k]);
    if (!input) {
      if (strict || !link) return std::nullopt;
      continue;
    }
    const std::optional<eng::Dimensions> dims = st.input_dimensions(*input);
    if (shared->unit) {
      if (!dims || !(*dims == shared->unit->unit.dims)) return std::nullopt;
    } else if ((dims && !is_dimensionless(*dims)) || !is_number_type(input->type) || input->type == "integer" ||
               !percent_value(input_share(*input), 1.0, shared->percent->kind)) {
      return std::nullopt;
    }
  }
  return shared;
}

// "number of backbone bonds": the plural noun an input counts, normalised; empty for an
// input that is no count of things.
std::string counted_things(const eng::InputSpec& input) {
  if (input.type != "integer") return {};
  const std::vector<std::string>& words = model_phrase_words(input.meaning);
  if (words.size() < 3 || words[0] != "number" || words[1] != "of") return {};
  return normalize_word(words.back());
}

// "a chain of 2000 bonds", "3 phases": the noun written right after a bare number is what
// it counts.
std::string counted_noun(const ReadingState& st, size_t at) {
  if (at + 1 >= st.size() || st.units[at]) return {};
  size_t k = at + 1;
  if (st.tokens[k].kind != TokenKind::Word || !st.tokens[k].spaced) return {};
  // "5000 C–C bonds", "10,000 carbon–carbon bonds", "2000 backbone bonds": the kind of the
  // things counted, written before them, is no noun of its own.
  auto qualifier = [&](size_t q) {
    const Token& t = st.tokens[q];
    if (t.kind == TokenKind::Mark) return (t.raw == "-" || t.raw == "–") && !t.spaced;
    if (t.kind != TokenKind::Word) return false;
    return is_element_symbol(t.raw) || t.text.find('-') != std::string::npos ||
           t.text.find("–") != std::string::npos || t.text == "backbone" || t.text == "skeletal";
  };
  for (size_t q = k; q < st.size() && q < k + 4 && qualifier(q); ++q)
    if (q + 1 < st.size() && st.tokens[q + 1].kind == TokenKind::Word && !qualifier(q + 1)) k = q + 1;
  const Token& next = st.tokens[k];
  if (next.kind != TokenKind::Word || is_stop_word(next.text)) return {};
  return normalize_word(next.text);
}

// The words that qualify a value right after it, up to the next stop: "0.124 nm for BCC
// iron", "0.1292 nm in its FCC form". `next` is set to the first word after a joining
// "and", "or" or comma, where the qualifier goes on to another value's ("for BCC and FCC").
std::vector<std::string> qualifier_after(const ReadingState& st, size_t from, std::string& next) {
  std::vector<std::string> words;
  next.clear();
  size_t k = from;
  for (; k < st.size() && words.size() < 4; ++k) {
    const Token& t = st.tokens[k];
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Group || t.text == "and" || t.text == "or" ||
        (t.kind == TokenKind::Mark && (t.raw == "," || t.raw == "." || t.raw == ";" || t.raw == "?" || t.raw == "!")))
      break;
    if (t.kind == TokenKind::Word && !is_stop_word(t.text)) words.push_back(normalize_word(t.text));
  }
  if (k < st.size() && (st.tokens[k].text == "and" || st.tokens[k].text == "or" || st.tokens[k].raw == ","))
    for (size_t j = k + 1; j < st.size() && j < k + 4; ++j)
      if (st.tokens[j].kind == TokenKind::Word && !is_stop_word(st.tokens[j].text)) {
        next = normalize_word(st.tokens[j].text);
        break;
      }
  return words;
}

// The words right before a value with no word joining them to it, as labels are written
// ("tensile strength 350 MPa"); empty where a mark or a word of a clause stands between.
std::string label_phrase(const ReadingState& st, size_t at) {
  std::vector<std::string> words;
  size_t k = at;
  while (k > 0 && words.size() < 6) {
    const Token& t = st.tokens[k - 1];
    if (t.kind != TokenKind::Word || is_stop_word(t.text) || is_clause_word(t.text)) break;
    words.push_back(t.text);
    --k;
  }
  std::string phrase;
  for (size_t i = words.size(); i-- > 0;) phrase += (phrase.empty() ? "" : " ") + words[i];
  return phrase;
}

// The noun phrase that names a value right before it, as written: "a stress of 52 MPa" is
// named "stress", "the critical resolved shear stress is 1 MPa" by its four words.
std::string naming_phrase(const ReadingState& st, size_t at) {
  size_t k = at;
  while (k > 0 && (links_value(st.tokens[k - 1]) || st.tokens[k - 1].text == "of" || st.tokens[k - 1].text == "be")) --k;
  if (k == at) return {};
  return label_phrase(st, k);
}

// Whether one of the input's textbook names is the phrase, word for word.
bool named_by_phrase(const eng::InputSpec& input, const std::string& phrase) {
  if (phrase.empty()) return false;
  const std::vector<std::string> written = phrase_words(phrase);
  for (const std::string& name : input.words)
    if (model_phrase_words(name) == written) return true;
  return false;
}

bool labels_inputs(const ReadingState& st, size_t at) {
  const Token& t = st.tokens[at];
  if (at == 0 || t.kind != TokenKind::Number || !is_whole(t.value) || t.value < 1.0 || t.value > 9.0 || st.units[at])
    return false;
  const Token& noun = st.tokens[at - 1];
  if (noun.kind != TokenKind::Word || !t.spaced || is_stop_word(noun.text)) return false;
  // "direction 1 (u1 = 1, ...)", "plane 2 is h2 = 0 ...": the meanings of the inputs write
  // the same label.
  const std::string label = noun.text + " " + t.raw;
  for (const eng::InputSpec& input : st.spec.inputs) {
    const size_t found = input.meaning.find(label);
    if (found == std::string::npos) continue;
    const size_t end = found + label.size();
    if ((found == 0 || input.meaning[found - 1] == ' ') && (end == input.meaning.size() || input.meaning[end] == ' ' ||
                                                            input.meaning[end] == ')' || input.meaning[end] == ','))
      return true;
  }
  return false;
}

// "planes spaced 0.1431 nm apart", "planes 0.181 nm apart", "separated by 2 nm": a length
// said to lie between things is a spacing, never a wavelength or a cell edge.
bool said_apart(const ReadingState& st, size_t at) {
  if (!st.units[at]) return false;
  const size_t after = at + 1 + st.units[at]->tokens_used;
  if (after < st.size() && st.tokens[after].text == "apart") return true;
  size_t k = at;
  if (k > 0 && st.tokens[k - 1].text == "by") --k;
  return k > 0 && (st.tokens[k - 1].text == "spaced" || st.tokens[k - 1].text == "separated");
}

NamedQuantity quantity_named(const ReadingState& st, size_t at) {
  if (said_apart(st, at) || plane_spacing_symbol_before(st, at))
    return {{"length"}, {"spacing", "spaced", "distance", "separation", "apart"}};
  NamedQuantity named = quantity_of_phrase(st, naming_phrase(st, at));
  if (named.kinds.empty()) named = quantity_of_phrase(st, phrase_before_owner(st, at));
  return named;
}

// Two inputs of one kind told apart by one word ("atomic radius in the BCC form" and "in
// the FCC form"), where the words they share tie: a value qualified right after it by
// the word of one of them ("0.124 nm for BCC iron") is that one's. Not where values are
// stated side by side, nor where the qualifier goes on to the other's word ("0.124 nm
// and 0.127 nm for BCC and FCC iron"): which is which is then not said.
// A value named right before it by one input's textbook name ("a stress of 52 MPa")
// is that input's where the words it shares with another tie.
void place_by_name(FreeNumbers& f) {
  const ReadingState& st = f.st;
  const std::vector<Row>& rows = f.rows;
  const std::vector<Column>& columns = f.columns;
  Assignment& assignment = f.a;
  std::vector<char> taken = f.taken_columns();
  std::vector<std::pair<size_t, size_t>> found;
  std::vector<size_t> claims(columns.size(), 0);
  // "a stress of 52 MPa", and as lists write it, "fibre strength 3.5 GPa, bond strength
  // 40 MPa": the textbook name right before each value.
  std::vector<std::string> phrases(rows.size());
  for (size_t r : assignment.rows_left) {
    phrases[r] = naming_phrase(st, rows[r].at);
    if (phrases[r].empty()) phrases[r] = label_phrase(st, rows[r].at);
  }
  // The one open input a row's name is the textbook name of, or none.
  auto named_column = [&](size_t r) {
    size_t named = columns.size(), count = 0;
    for (size_t c = 0; c < columns.size(); ++c)
      if (!columns[c].filled && !taken[c] && f.fits(rows[r], columns[c]) &&
          named_by_phrase(*columns[c].input, phrases[r])) {
        named = c;
        ++count;
      }
    return count == 1 ? named : columns.size();
  };
  for (size_t r : assignment.rows_left) {
    const Row& row = rows[r];
    std::vector<size_t> open;
    for (size_t c = 0; c < columns.size(); ++c)
      if (!columns[c].filled && !taken[c] && f.fits(row, columns[c])) open.push_back(c);
    if (open.size() < 2) continue;
    bool side_by_side = false;
    for (size_t other : assignment.rows_left)
      side_by_side = side_by_side || (other != r && (f.conjoined(row, rows[other]) || f.conjoined(rows[other], row)));
    if (side_by_side) continue;
    // The words of each open input that no other open input has.
    std::vector<WordSet> own(open.size());
    for (size_t i = 0; i < open.size(); ++i)
      for (const std::string& w : columns[open[i]].words) {
        bool shared = false;
        for (size_t j = 0; j < open.size() && !shared; ++j) shared = j != i && columns[open[j]].words.contains(w);
        if (!shared) own[i].insert(w);
      }
    std::string next;
    const std::vector<std::string> qualifier = qualifier_after(st, row.at + 1 + f.tokens_after(row), next);
    std::vector<size_t> qualified, named_in_context, named;
    const std::string& phrase = phrases[r];
    for (size_t i = 0; i < open.size(); ++i) {
      bool q = false, ctx = false;
      for (const std::string& w : qualifier) q = q || own[i].contains(w);
      for (const ContextWord& cw : row.context) ctx = ctx || own[i].contains(cw.word);
      if (!next.empty() && own[i].contains(next)) ctx = true;
      if (q) qualified.push_back(open[i]);
      if (ctx) named_in_context.push_back(open[i]);
      if (named_by_phrase(*columns[open[i]].input, phrase)) named.push_back(open[i]);
    }
    size_t c = columns.size();
    bool by_name = false;
    if (qualified.size() == 1 && named_in_context.size() == 1 && named_in_context[0] == qualified[0]) {
      c = qualified[0];
    } else if (qualified.empty() && named.size() == 1 &&
               (named_in_context.empty() || (named_in_context.size() == 1 && named_in_context[0] == named[0]))) {
      c = named[0];
      by_name = true;
    }
    if (c == columns.size() || f.table[r][c] <= 0.0f) continue;
    // A name alone gives the value only where no other value left has words for the input,
    // unless that value is itself named as another input ("bond strength 40 MPa").
    bool rival = false;
    for (size_t other : assignment.rows_left) {
      if (other == r || f.table[other][c] <= 0.0f) continue;
      const size_t its = named_column(other);
      rival = rival || its == columns.size() || its == c;
    }
    if (by_name && rival) continue;
    ++claims[c];
    found.emplace_back(r, c);
  }
  for (const auto& pair : found) {
    if (claims[pair.second] != 1) continue;
    assignment.pairs.push_back(pair);
    std::erase(assignment.rows_left, pair.first);
  }
}

}  // namespace zy::ask::values
