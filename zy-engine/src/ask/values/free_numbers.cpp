// Free numbers: values stated without "X =", placed by the words around them, by the names
// listed before them, by their roles and by their unit. The steps run in the order
// place_free_numbers lists them; each reads and narrows the state they share.
#include "ask/values/free_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"
#include "ask/numbers/second_values.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/values/part_words.h"
#include "ask/words/vocabulary.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

namespace {

// Whether an input's words name the fibre or the matrix of a composite (part_words.h).
bool names_composite_phase(const WordSet& words) {
  const PartWords& p = part_words();
  return std::any_of(p.reinforcing.begin(), p.reinforcing.end(), [&](const std::string& w) { return words.contains(w); }) ||
         std::any_of(p.holding.begin(), p.holding.end(), [&](const std::string& w) { return words.contains(w); });
}

}  // namespace

bool FreeNumbers::fits(const Row& row, const Column& col) const {
  const Token& tok = st.tokens[row.at];
  if (col.own_unit && has_dims(row)) return row.change == 0 && !row.ratio && row.unit->unit.dims == col.own_unit->dims;
  if (row.change != 0 && !col.difference) return false;  // a change is no value of an absolute input
  // "the temperature rises to 130 °F", "heated to 820 °C", "fixed at 80 °C", "@ 20 °C": the
  // end of a change, or the temperature something is at, is a temperature, never the change.
  if (col.difference && row.change == 0 && is_temperature(row.unit) && row.at > 0 &&
      (st.tokens[row.at - 1].text == "to" || st.tokens[row.at - 1].text == "at" || st.tokens[row.at - 1].raw == "@"))
    return false;
  // "a fibre-to-matrix volume ratio of 2/3" is relative to the matrix: no volume fraction.
  if (row.ratio && !col.ratio) return false;
  // "the matrix taking 35 vol%", "matrix volume fraction 0.35": a share of one phase of a
  // composite is no share of the other.
  if (!row.share_of.empty() && !col.words.contains(row.share_of) && names_composite_phase(col.words)) return false;
  if (row.percent)
    return (!col.dims || is_dimensionless(*col.dims)) && col.input->type != "integer" &&
           percent_value(col.share, tok.value, row.percent->kind).has_value();
  if (col.dims) {
    if (!row.unit || !(row.unit->unit.dims == *col.dims)) return false;
    // "a modulus of 45 GPa along the fibres", "7 GPa across them": a value measured in a
    // direction of the fibres is the composite's, never the fibre's or the matrix's own.
    // A length "100 µm across" is a size, measured in no direction of the fibres.
    if (row.measured_along && col.input->kind != "length" && names_composite_phase(col.words)) return false;
    // "a tensile strength of 520 MPa" is that strength's, never a yield strength's.
    if (!row.property.empty() && !bears_property_name(row.property, col.words)) return false;
    // "planes with an interplanar spacing of 0.127 nm": a value named as another quantity
    // of the input's kind is that quantity's, whatever else its unit fits.
    if (std::find(row.named.kinds.begin(), row.named.kinds.end(), col.input->kind) != row.named.kinds.end() &&
        std::none_of(row.named.words.begin(), row.named.words.end(),
                     [&](const std::string& w) { return !is_stop_word(w) && col.words.contains(w); }))
      return false;
  } else if (row.unit && !is_dimensionless(row.unit->unit.dims) && !(col.in_degrees && is_degree_unit(*row.unit))) {
    return false;
  }
  if (col.input->type == "integer") return fits_integer(tok.value);
  return true;
}

bool FreeNumbers::conjoined(const Row& first, const Row& second) const {
  size_t k = first.at + 1 + tokens_after(first);
  // "343 K for copper and 428 K for aluminium": a value qualified by what it is of still
  // stands beside the next.
  if (k < second.at && (st.tokens[k].text == "for" || st.tokens[k].text == "in")) {
    size_t words = 0;
    for (++k; k < second.at && words < 2 && st.tokens[k].kind == TokenKind::Word && st.tokens[k].text != "and" &&
              st.tokens[k].text != "or";
         ++k)
      ++words;
    if (words == 0) return false;
  }
  if (k >= second.at) return false;
  for (; k < second.at; ++k)
    if (st.tokens[k].raw != "," && st.tokens[k].text != "and" && st.tokens[k].text != "or") return false;
  return true;
}

bool FreeNumbers::side_by_side(size_t r) const {
  const size_t k = rows[r].at + 1 + tokens_after(rows[r]);
  return k + 1 == rows[r + 1].at && (st.tokens[k].text == "and" || st.tokens[k].raw == ",");
}

bool FreeNumbers::row_decided(size_t r) const {
  return std::any_of(decided.begin(), decided.end(), [r](const Pair& p) { return p.first == r; });
}

bool FreeNumbers::column_decided(size_t c) const {
  return std::any_of(decided.begin(), decided.end(), [c](const Pair& p) { return p.second == c; });
}

void FreeNumbers::decide(size_t r, size_t c) {
  std::fill(table[r].begin(), table[r].end(), 0.0f);
  for (std::vector<float>& scores : table) scores[c] = 0.0f;
  decided.emplace_back(r, c);
}

namespace {

// "30 vol% E-glass fibres in a polyester resin ... the modulus of E-glass is 72.5 GPa":
// a material the question names as a fibre or as the matrix stands for that role's noun
// wherever else it is written.
// Only the words before the value name it so: after it ("230 GPa in an epoxy matrix") a
// material is most often the next thing described. The letter of such a name ("E" of
// E-glass, "S" of S-glass) is no symbol of a quantity.
void with_material_roles(const ReadingState& st, std::vector<ContextWord>& words, size_t before) {
  const size_t named = std::min(before, words.size());
  std::vector<char> letter(named, 0);
  for (size_t k = 0; k < named; ++k) {
    std::string role = material_role(st, words[k].word);
    if (role.empty()) continue;
    if (k > 0 && words[k - 1].word.size() == 1) letter[k - 1] = 1;
    const bool said = std::any_of(words.begin(), words.end(), [&](const ContextWord& w) { return w.word == role; });
    if (!said) words.push_back({std::move(role), words[k].weight});
  }
  for (size_t k = named; k-- > 0;)
    if (letter[k]) words.erase(words.begin() + static_cast<std::ptrdiff_t>(k));
}

}  // namespace

// The phase of a composite a word names: "fibre" for a fibre, "matrix" for the matrix or a
// resin, and for a material the role the question gives it ("glass fibres"); empty else.
std::string phase_named(std::span<const Token> tokens, const Token& t) {
  if (t.kind != TokenKind::Word) return {};
  const std::string word = normalize_word(t.text);
  if (std::string part = part_words().part_named(word); !part.empty()) return part;
  // "the volume fraction of fibres" gives "of" no role to read elsewhere.
  if (is_stop_word(word)) return {};
  std::string role = material_role(tokens, word);
  return role.empty() ? role : normalize_word(role);
}

namespace {

// "The matrix of a carbon fibre composite makes up 0.4 of its volume": a share that is what
// its clause's subject makes up, occupies or is belongs to that subject, the first phase the
// subject names ("the volume fraction of fibres is 0.4" names the fibres), whatever phase
// its own attachments name nearer the value. Empty where no such verb comes right before the
// value in its clause, or where the subject names no phase.
std::string subject_owner(std::span<const Token> tokens, size_t at, bool& copula) {
  static constexpr std::string_view kVerbs[] = {"makes", "make", "occupies", "occupy", "constitutes", "constitute",
                                                "forms", "form", "accounts", "account", "takes", "take",
                                                "represents", "represent", "is", "are", "was", "were"};
  static constexpr std::string_view kClauseWords[] = {"which", "that", "where", "whose", "while", "when", "if", "and"};
  size_t verb = SIZE_MAX, start = 0;
  for (size_t i = at; i-- > 0;) {
    const Token& t = tokens[i];
    // "glass fibres (E = 72 GPa) make up": what brackets hold is an aside.
    if (t.raw == ")") {
      while (i > 0 && tokens[i].raw != "(") --i;
      continue;
    }
    if (t.raw == ";" || t.raw == ":" || t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == "," || t.raw == "=" ||
        t.raw == "(" || std::find(std::begin(kClauseWords), std::end(kClauseWords), t.text) != std::end(kClauseWords)) {
      start = i + 1;
      break;
    }
    if (verb == SIZE_MAX && std::find(std::begin(kVerbs), std::end(kVerbs), t.text) != std::end(kVerbs)) verb = i;
  }
  // The share completes the verb: "makes up 0.4", "occupies 45 %", "accounts for 30 vol%",
  // never "what is the strength ... with a fraction of 0.4".
  static constexpr std::string_view kBetween[] = {"up", "for", "about", "approximately", "roughly", "only", "just", "some"};
  if (verb == SIZE_MAX || verb <= start) return {};
  copula = tokens[verb].text == "is" || tokens[verb].text == "are" || tokens[verb].text == "was" || tokens[verb].text == "were";
  for (size_t i = verb + 1; i < at; ++i)
    if (std::find(std::begin(kBetween), std::end(kBetween), tokens[i].text) == std::end(kBetween)) return {};
  for (size_t i = start; i < verb; ++i) {
    if (tokens[i].raw == "(") {
      while (i + 1 < verb && tokens[i].raw != ")") ++i;
      continue;
    }
    // "in a unidirectional composite the matrix occupies": a phrase of where sets the scene.
    if (tokens[i].text == "in" || tokens[i].text == "for") {
      while (i + 1 < verb && tokens[i + 1].text != "the" && tokens[i + 1].text != "its") ++i;
      continue;
    }
    if (std::string phase = phase_named(tokens, tokens[i]); !phase.empty()) return phase;
  }
  return {};
}

}  // namespace

// Whose share a number without a unit of its own is: the subject of the verb of making up
// it completes ("the matrix makes up 70 wt% of a glass fibre composite"), else the phase its
// words after it name ("35 vol% matrix", "30 vol% of continuous boron fibres", never a phase
// that only qualifies the whole: "of a glass fibre composite"), else the subject of "is"
// ("the matrix volume fraction is 0.35"), else the nearest one named before it in its
// clause ("the matrix taking 35 vol%", "matrix volume fraction 0.35"). A phase something
// sits in ("fibres in a matrix at 40 vol%") is where, not whose.
std::string share_owner(std::span<const Token> tokens, size_t at, size_t after) {
  // After "is" the words after the share say what it is a share of ("the composite is 40
  // vol% fibres", "is twice the matrix volume fraction"); after a verb of making up, the
  // subject says whose it is.
  bool copula = false;
  const std::string subject = subject_owner(tokens, at, copula);
  if (!subject.empty() && !copula) return subject;
  auto article = [](const Token& t) { return t.text == "a" || t.text == "an" || t.text == "the" || t.text == "of"; };
  static constexpr std::string_view kLinks[] = {"and", "or",    "in",    "with",  "at",   "is",   "are",
                                                "for", "by",    "to",    "whose", "which", "that", "where"};
  std::string named;
  for (size_t k = at + 1 + after, words = 0; k < tokens.size() && words < 4 && tokens[k].kind == TokenKind::Word; ++k) {
    if (std::find(std::begin(kLinks), std::end(kLinks), tokens[k].text) != std::end(kLinks)) break;
    if (part_words().names_whole(normalize_word(tokens[k].text))) {
      named.clear();
      break;
    }
    if (named.empty() && words < 3) named = phase_named(tokens, tokens[k]);
    if (!article(tokens[k])) ++words;
  }
  if (!named.empty()) return named;
  if (!subject.empty()) return subject;
  for (size_t i = at, seen = 0; i-- > 0 && seen < 5; ++seen) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Number || t.raw == "," || t.raw == ";" || t.raw == ":" || t.raw == "(" || t.raw == ")" ||
        t.raw == "." || t.raw == "?" || t.raw == "=")
      break;
    std::string phase = phase_named(tokens, t);
    if (phase.empty()) continue;
    // "in an epoxy matrix": the words between the preposition and its noun name the phase.
    bool where = false;
    for (size_t j = i, words = 0; j-- > 0 && words < 3 && tokens[j].kind == TokenKind::Word; ++words) {
      const std::string& w = tokens[j].text;
      if (w == "in" || w == "into" || w == "within") {
        where = true;
        break;
      }
    }
    if (!where) return phase;
  }
  return {};
}

namespace {

// "40 GPa in the fibre direction", "7 GPa across the fibres": the words after a value
// (its unit ending before `from`) name the direction it is measured in, not whose value it
// is (the fibre's own modulus).
bool direction_follows(const ReadingState& st, size_t from) {
  static constexpr std::string_view kAlong[] = {"across", "along", "parallel", "perpendicular", "transverse"};
  for (size_t i = from, words = 0; i < st.size() && words < 4; ++i) {
    const Token& t = st.tokens[i];
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Group || t.raw == "," || t.raw == "." || t.raw == "?" ||
        t.raw == ";" || t.text == "and")
      return false;
    if (t.kind != TokenKind::Word) continue;
    // "boron fibres of modulus 400 GPa aligned in one direction": how the fibres lie, not
    // the direction the value is measured in.
    if (words == 0 && (t.text == "aligned" || t.text == "oriented" || t.text == "arranged" || t.text == "laid"))
      return false;
    if (t.text == "direction" || t.text == "directions" ||
        (words == 0 && std::find(std::begin(kAlong), std::end(kAlong), t.text) != std::end(kAlong)))
      return true;
    ++words;
  }
  return false;
}

// The stated numbers no earlier step took, with what the words around each say of it.
void collect_rows(FreeNumbers& f) {
  ReadingState& st = f.st;
  const size_t n = st.size();
  std::vector<size_t> run_ends;  // the last values of runs of symbols whose unit serves them all
  for (size_t t = 0; t < n; ++t) {
    if (!is_stated_number(st, t) || st.used[t]) continue;
    if (labels_inputs(st, t)) {
      st.used[t] = 1;
      continue;
    }
    if (glued_to_word(st, t)) {
      ++st.reading.unplaced;
      continue;
    }
    Row row{t, st.units[t], percent_after(st, t)};
    if (row.percent) row.unit.reset();
    if (!row.unit && !row.percent)
      if (const std::optional<SharedUnit> shared = unit_of_last_assignment(st, t, true)) {
        row.unit = shared->unit;
        row.percent = shared->percent;
        row.in_symbol_run = true;
        run_ends.push_back(shared->last);
      }
    // "are 0.946 and 0.855 g/cm³": the unit of the second of two values joined by "and"
    // is the first's, which has none of its own; its tokens stay the second's.
    if (!row.unit && !row.percent && t + 2 < n && st.tokens[t + 1].text == "and" && is_stated_number(st, t + 2) &&
        !st.used[t + 2] && st.units[t + 2] && !is_dimensionless(st.units[t + 2]->unit.dims) &&
        !percent_after(st, t + 2)) {
      row.unit = st.units[t + 2];
      row.unit->tokens_used = 0;
    }
    const size_t after = f.tokens_after(row);
    row.change = change_sign(st, t, after, is_temperature(row.unit));
    // The kind of a percent ("wt" of "0.45 wt%") is a word about the value.
    const bool kind_word = row.percent && row.percent->kind != ShareKind::Any;
    row.measured_along = direction_follows(st, t + 1 + after);
    if (row.percent || !row.unit || is_dimensionless(row.unit->unit.dims)) row.share_of = share_owner(st.tokens, t, after);
    row.context = value_context(st, t, row.measured_along ? n : kind_word ? 0 : after);
    row.naming = value_context(st, t, n);
    const size_t before = row.naming.size();  // the words before the value come first in both
    with_material_roles(st, row.context, before);
    with_material_roles(st, row.naming, before);
    row.ratio = named_as_ratio(st, row.naming, t + 1 + after);
    row.named = quantity_named(st, t);
    row.property = property_naming(st, t);
    f.rows.push_back(std::move(row));
  }
  for (Row& row : f.rows)
    if (std::find(run_ends.begin(), run_ends.end(), row.at) != run_ends.end()) row.in_symbol_run = true;
}

// "a 0.412, b 0.533, c 0.671 nm", "C0 40, Cα 18.3, Cβ 97.8 wt% Sn": in a run whose one unit
// serves every value, each value's symbol names its input as "=" would, whatever words
// stand around the run.
void place_symbol_runs(FreeNumbers& f) {
  for (size_t r = 0; r < f.rows.size(); ++r) {
    const Row& row = f.rows[r];
    if (!row.in_symbol_run || f.row_decided(r)) continue;
    size_t before = row.at;
    if (f.st.tokens[before - 1].raw == "=" || f.st.tokens[before - 1].raw == ":") --before;
    const eng::InputSpec* input = input_by_word(f.st.spec, f.st.tokens[before - 1]);
    for (size_t c = 0; c < f.columns.size(); ++c)
      if (f.columns[c].input == input && !f.columns[c].filled && !f.column_decided(c) && f.fits(row, f.columns[c]))
        f.decide(r, c);
  }
}

// The input's words less the proper names of the capability's own name that stand in its
// phrases only before another word ("Debye" of "Debye temperature" in "Molar heat capacity
// of a solid (Debye model)"), and the last words of its phrases. Made once per thread,
// capability and input.
std::pair<WordSet, WordSet> read_words_past_the_name(const eng::ProcedureSpec& spec, const eng::InputSpec& input,
                                                     const WordSet& words) {
  // A capitalised word past the first of the name is a proper name: a model's or a law's.
  WordSet named;
  size_t start = 0;
  bool first = true;
  const std::string& name = spec.name;
  while (start < name.size()) {
    size_t end = start;
    while (end < name.size() && name[end] != ' ' && name[end] != '(' && name[end] != ')' && name[end] != ',') ++end;
    if (end > start && !first && name[start] >= 'A' && name[start] <= 'Z')
      for (const std::string& w : content_words(name.substr(start, end - start))) named.insert(w);
    if (end > start) first = false;
    start = end + 1;
  }
  WordSet heads;
  auto head_of = [&](const std::string& phrase) {
    const std::vector<std::string> pieces = content_words(phrase);
    if (!pieces.empty()) heads.insert(pieces.back());
  };
  head_of(input.meaning);
  for (const std::string& phrase : input.words) head_of(phrase);
  WordSet kept;
  for (const std::string& w : words)
    if (!named.contains(w) || heads.contains(w)) kept.insert(w);
  return {std::move(kept), std::move(heads)};
}

const std::pair<WordSet, WordSet>& words_past_the_name(const eng::ProcedureSpec& spec, const eng::InputSpec& input,
                                                       const WordSet& words) {
  thread_local ThreadMemo<std::pair<WordSet, WordSet>, 4096, false, true> memo;
  return memo.get(spec.key + '\0' + input.symbol, [&] { return read_words_past_the_name(spec, input, words); });
}

void collect_columns(FreeNumbers& f) {
  ReadingState& st = f.st;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (is_list_type(input.type)) f.list_words.emplace_back(input_words(input), !st.filled.contains(input.symbol));
    if (!is_number_type(input.type)) continue;
    Column c{&input, input_words(input), {}, {}, st.input_dimensions(input)};
    std::tie(c.naming, c.heads) = words_past_the_name(st.spec, input, c.words);
    c.in_degrees = st.measured_in_degrees(input);
    c.filled = st.filled.contains(input.symbol);
    c.difference = is_difference_input(st, input);
    c.undercooling = c.difference && is_undercooling_input(input);
    c.target = is_target_input(input);
    c.ratio = c.words.contains("ratio");
    c.own_unit = unit_in_symbol(input);
    c.counts = counted_things(input);
    // A formula's fraction has a kind of no dimensions: "40 vol%" is still a hundredth of it.
    if (!c.dims || is_dimensionless(*c.dims)) c.share = input_share(input);
    f.columns.push_back(std::move(c));
  }
  for (const eng::OutputSpec& o : st.spec.outputs) f.outputs.push_back(output_words(o));
}

// "t for 95%?", "t(99%)?": a value right after the symbol of the result wanted at it, the
// two opening the question and the value closing its asking line, is the point that result
// is asked at, whatever words of the measured data follow in the next line.
bool asked_at_result_symbol(const FreeNumbers& f, const Row& row, const Column& col) {
  const ReadingState& st = f.st;
  if (!col.target || row.at == 0) return false;
  size_t k = row.at - 1;
  const Token& joint = st.tokens[k];
  if (joint.raw == "(" || joint.text == "for" || joint.text == "at") {
    if (k == 0) return false;
    --k;
  }
  if (k != 0 || st.tokens[k].kind != TokenKind::Word) return false;
  const std::string& written = st.tokens[k].raw;
  const bool names_result = std::any_of(st.spec.outputs.begin(), st.spec.outputs.end(), [&](const eng::OutputSpec& o) {
    return result_at(o, *col.input) &&
           (o.symbol == written || std::find(o.symbols.begin(), o.symbols.end(), written) != o.symbols.end());
  });
  if (!names_result) return false;
  size_t end = row.at + 1 + f.tokens_after(row);
  if (joint.raw == "(" && end < st.size() && st.tokens[end].raw == ")") ++end;
  return end < st.size() && st.tokens[end].raw == "?";
}

// How well the words around each value name each input it fits.
void score_by_words(FreeNumbers& f) {
  const ReadingState& st = f.st;
  // A target is filled only by words that ask for it: words that describe the measured
  // values better make the number one of them. While the measured list is still unread,
  // words that describe it as well do too ("a true strain of 0.05 needs 330 MPa, 0.10
  // needs 400 MPa" states data, not the strain a result is wanted at).
  auto asks_for_target = [&](const Row& row, float score) {
    for (const auto& [measured, empty] : f.list_words) {
      const float said = context_score(row.context, measured, st.index.idf);
      if (said > score || (empty && said > 0.0f && said >= score)) return false;
    }
    return true;
  };
  auto shares_of_kind = [&](size_t c, ShareKind kind) {
    return std::find(f.columns[c].share.kinds.begin(), f.columns[c].share.kinds.end(), kind) !=
           f.columns[c].share.kinds.end();
  };
  f.table.assign(f.rows.size(), std::vector<float>(f.columns.size(), 0.0f));
  for (size_t r = 0; r < f.rows.size(); ++r) {
    // "ρ 1.38 g/cm3, ρc 1.455 g/cm3": a value written right after a symbol that names one
    // input is that input's, and no rival for the inputs whose words merely share the
    // symbol's letter.
    bool symbol_named = false;
    for (size_t c = 0; c < f.columns.size() && !symbol_named; ++c)
      symbol_named = f.fits(f.rows[r], f.columns[c]) && named_by_symbol_before(st, f.rows[r].at, *f.columns[c].input) > 0.0f;
    for (size_t c = 0; c < f.columns.size(); ++c) {
      if (!f.fits(f.rows[r], f.columns[c])) continue;
      if (symbol_named && !(named_by_symbol_before(st, f.rows[r].at, *f.columns[c].input) > 0.0f)) continue;
      // An input given already takes the value again only where the words before the
      // value name it ("a Young's modulus of 210 GPa"); a word after it may be its unit's.
      const Row& row = f.rows[r];
      const std::vector<ContextWord>& context = f.columns[c].filled ? row.naming : row.context;
      const bool beside_head = context_score(context, f.columns[c].heads, st.index.idf) > 0.0f;
      float score = context_score(context, beside_head ? f.columns[c].words : f.columns[c].naming, st.index.idf);
      // "heated by", "falls by": the words of a change name the input that is one.
      if (row.change != 0) score += 1.0f;
      if (score == 0.0f) score = named_by_symbol_before(st, row.at, *f.columns[c].input);
      if (asked_at_result_symbol(f, row, f.columns[c])) {
        f.table[r][c] = std::max(score, 1.0f);
        continue;
      }
      // "contains 2 kg of α": the words before name the alloy, the value a phase's mass.
      if (f.columns[c].input->kind == "mass" && amount_of_subject(f, row) == Amount::OfPart) score = 0.0f;
      if (!f.columns[c].target || asks_for_target(row, score)) f.table[r][c] = score;
    }
  }
  // "contains 25 mol% styrene": a mole percent that no words name otherwise is the value of
  // the one input that is a mole fraction. Weight and atomic percents are compositions,
  // which the element names beside them place.
  for (size_t r = 0; r < f.rows.size(); ++r) {
    const Row& row = f.rows[r];
    if (!row.percent || row.percent->kind != ShareKind::Mole ||
        std::any_of(f.table[r].begin(), f.table[r].end(), [](float x) { return x > 0.0f; }))
      continue;
    std::optional<size_t> only;
    size_t count = 0;
    for (size_t c = 0; c < f.columns.size(); ++c)
      if (shares_of_kind(c, row.percent->kind)) {
        ++count;
        only = c;
      }
    if (count == 1 && !f.columns[*only].filled && f.fits(row, f.columns[*only])) f.table[r][*only] = 1.0f;
  }
}

// "a chain of 2000 bonds": a number that counts the very things an input is the number
// of is that input's, whatever other words around it say, and no other input's.
void score_counts(FreeNumbers& f) {
  for (size_t r = 0; r < f.rows.size(); ++r) {
    if (f.rows[r].percent) continue;
    const std::string noun = counted_noun(f.st, f.rows[r].at);
    if (noun.empty()) continue;
    size_t counting = 0, only = 0;
    for (size_t c = 0; c < f.columns.size(); ++c)
      if (!f.columns[c].counts.empty() && f.columns[c].counts == noun) {
        ++counting;
        only = c;
      }
    if (counting != 1) continue;
    // A count is no value of anything else, even where it is no whole count ("2000.5 bonds").
    const float own = f.fits(f.rows[r], f.columns[only]) ? std::max(f.table[r][only], 1.0f) : 0.0f;
    std::fill(f.table[r].begin(), f.table[r].end(), 0.0f);
    f.table[r][only] = own;
  }
}

// Each value to the input its words name best, by a margin over the next; the pairs the
// steps before decided stand outside it.
void assign_by_words(FreeNumbers& f) {
  f.a = assign_by_margin(f.table, 1.5f, true);
  for (const auto& [r, c] : f.decided) {
    std::erase(f.a.rows_left, r);
    std::erase(f.a.columns_left, c);
  }
  for (size_t r : f.held) std::erase(f.a.rows_left, r);
}

// One value left with no words for any input, and one required input of no kind still
// empty whose meaning is a plain count or symbol: the value is that input's.
void place_lone_required(FreeNumbers& f) {
  if (f.a.rows_left.size() != 1) return;
  const size_t r = f.a.rows_left[0];
  size_t required = 0, only = 0;
  for (size_t c : f.a.columns_left)
    if (!f.columns[c].filled && f.columns[c].input->required) {
      ++required;
      only = c;
    }
  bool all_zero = true;
  for (float s : f.table[r]) all_zero = all_zero && s == 0.0f;
  if (required != 1 || !all_zero) return;
  const Row& row = f.rows[r];
  const eng::InputSpec& input = *f.columns[only].input;
  bool ok = !f.columns[only].dims && (!row.unit || is_dimensionless(row.unit->unit.dims)) && f.fits(row, f.columns[only]);
  if (ok)
    for (const std::string& w : content_words(input.meaning))
      if (!is_data_noun(w) && uni::char_count(w) != 1) ok = false;
  if (ok)
    for (const WordSet& o : f.outputs)
      if (context_score(row.context, o, f.st.index.idf) != 0.0f) ok = false;
  if (ok) {
    f.a.pairs.emplace_back(r, only);
    f.a.rows_left.clear();
  }
}

// The symbol of the other state: "D1" of "D2"; empty for a symbol without a state number.
std::string other_state_symbol(const std::string& symbol) {
  if (symbol.size() < 2 || (symbol.back() != '1' && symbol.back() != '2')) return {};
  return symbol.substr(0, symbol.size() - 1) + (symbol.back() == '1' ? '2' : '1');
}

// "4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s": a value stated as the one before it again, in
// another condition, is that quantity at a second state. It fills the input of the other
// state of the first value's ("D2" beside "D1"), or none: never another input its unit
// fits, as the pre-exponential factor beside a diffusion coefficient.
void hold_second_values(FreeNumbers& f) {
  const std::vector<std::pair<size_t, size_t>> seconds = second_values(f.st.tokens);
  if (seconds.empty()) return;
  std::vector<size_t> held;
  std::erase_if(f.a.pairs, [&](const Pair& p) {
    const auto second = std::find_if(seconds.begin(), seconds.end(), [&](const std::pair<size_t, size_t>& s) {
      return s.second == f.rows[p.first].at;
    });
    if (second == seconds.end()) return false;
    const std::string twin = other_state_symbol(f.columns[p.second].input->symbol);
    if (!twin.empty()) {
      for (const Pair& q : f.a.pairs)
        if (f.rows[q.first].at == second->first && f.columns[q.second].input->symbol == twin) return false;
      // The first state named by its symbol ("D1 = 4.8e-14 m²/s at 500 °C and ...").
      if (f.st.filled.count(twin) && std::none_of(f.a.pairs.begin(), f.a.pairs.end(),
                                                   [&](const Pair& q) { return f.rows[q.first].at == second->first; }))
        return false;
    }
    held.push_back(p.first);
    return true;
  });
  f.held.insert(f.held.end(), held.begin(), held.end());
}

// Gives every placed value to its input, in the input's unit or as a signed change.
void give_placed(FreeNumbers& f) {
  for (const auto& [r, c] : f.a.pairs) {
    const Row& row = f.rows[r];
    const Token& tok = f.st.tokens[row.at];
    const Column& col = f.columns[c];
    const double sign = row.change < 0 && !col.undercooling ? -1.0 : 1.0;
    eng::InputValue value;
    if (col.own_unit && FreeNumbers::has_dims(row)) {
      value = eng::input_float(converted_number(tok.value, row.unit->unit, *col.own_unit));
    } else if (row.percent && (!col.dims || is_dimensionless(*col.dims))) {
      value = eng::input_float(*percent_value(col.share, tok.value, row.percent->kind));
    } else if (col.dims && row.change != 0) {
      value = eng::input_str(signed_text(tok.raw, row.change, col.undercooling) + " " + row.unit->unit_text);
    } else if (col.dims) {
      value = eng::input_str(number_with_unit(tok, *row.unit));
    } else if (col.input->type == "integer") {
      value = eng::input_int(static_cast<int64_t>(tok.value));  // whole and within 2^53 by fits_integer
    } else if (col.undercooling) {
      value = eng::input_float(std::fabs(tok.value));
    } else {
      value = eng::input_float(sign * tok.value);
    }
    give(f.st, *col.input, std::move(value));
  }
}

}  // namespace

std::string word_before_value(const ReadingState& st, const Row& row) {
  size_t k = row.at;
  while (k > 0 && (st.tokens[k - 1].raw == "=" || st.tokens[k - 1].raw == ":" || st.tokens[k - 1].raw == "(" ||
                   st.tokens[k - 1].text == "of" || st.tokens[k - 1].text == "is" || st.tokens[k - 1].text == "was"))
    --k;
  if (k == 0 || st.tokens[k - 1].kind != TokenKind::Word) return {};
  return normalize_word(without_apostrophes(st.tokens[k - 1].text));
}

}  // namespace zy::ask::values

namespace zy::ask {

// The order the free numbers are placed in: each step places what the ones before left.
void place_free_numbers(ReadingState& st) {
  using namespace values;
  FreeNumbers f{st};
  collect_rows(f);
  if (f.rows.empty()) return;
  collect_columns(f);
  score_by_words(f);
  score_counts(f);
  place_symbol_runs(f);
  claim_asked_conditions(f);
  place_named_in_order(f);
  place_subject_composition(f);
  assign_by_words(f);
  place_lone_required(f);
  drop_doubtful_pairs(f);
  place_by_name(f);
  place_by_roles(f);
  place_last_composition(f);
  place_by_unit(f);
  doubt_values_named_otherwise(f);
  hold_second_values(f);
  give_placed(f);
  report_left_over(f);
}

}  // namespace zy::ask
