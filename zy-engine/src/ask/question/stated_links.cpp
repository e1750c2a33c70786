// How stated values lean on their neighbours: a unit written once after two numbers, the
// two ends of a change ("from 350 mm^2 to 240 mm^2", "stretched to 250.6 mm") and of a range
// ("between 280 MPa and -70 MPa"). Each is read from the words around the values alone.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/question/relation_reading_shared.h"
#include "ask/words/content_words.h"
#include "ask/words/elements_written.h"

namespace zy::ask::relations {

void share_written_units(std::vector<StatedQuantity>& stated, const std::vector<Token>& tokens) {
  // "an electron mobility of 0.14 and a hole mobility of 0.05 m^2/(V s)": a bare number named
  // by the same noun as the next value, joined to it by "and", is written in that value's unit.
  auto noun_before = [&](size_t at) -> std::string {
    size_t k = at;
    while (k > 0 && (tokens[k - 1].raw == "=" || tokens[k - 1].raw == ":" ||
                     (tokens[k - 1].kind == TokenKind::Word && (tokens[k - 1].text == "of" || tokens[k - 1].text == "is"))))
      --k;
    return k > 0 && k < at && tokens[k - 1].kind == TokenKind::Word ? tokens[k - 1].text : std::string();
  };
  // "n is 3 and 60 % of the austenite has transformed": a value followed by its verb is the
  // subject of a clause of its own, and "and" joins the clauses, not two numbers.
  auto opens_a_clause = [&](const StatedQuantity& value) {
    static constexpr std::string_view kVerbs[] = {"has", "have", "had", "is", "was", "are", "were", "will", "remains"};
    size_t k = value.at + value.unit_tokens + 1;
    if (k < tokens.size() && tokens[k].kind == TokenKind::Word && tokens[k].text == "of")
      for (size_t words = 0; words < 4 && k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Word; ++words) {
        ++k;
        if (std::find(std::begin(kVerbs), std::end(kVerbs), tokens[k].text) != std::end(kVerbs)) return true;
      }
    return k < tokens.size() && tokens[k].kind == TokenKind::Word &&
           std::find(std::begin(kVerbs), std::end(kVerbs), tokens[k].text) != std::end(kVerbs);
  };
  for (size_t k = 0; k + 1 < stated.size(); ++k) {
    StatedQuantity& bare = stated[k];
    const StatedQuantity& next = stated[k + 1];
    const size_t after = bare.at + 1;
    if (bare.unit_tokens != 0 || next.unit_tokens == 0 || after >= next.at || tokens[after].kind != TokenKind::Word ||
        tokens[after].text != "and")
      continue;
    bool words_only = true;
    for (size_t i = after; i < next.at; ++i) words_only = words_only && tokens[i].kind == TokenKind::Word;
    const std::string noun = noun_before(bare.at);
    // "are 40.08 and 19.00 g/mol", "radii of 0.102 and 0.181 nm": two numbers joined by "and"
    // alone share the unit written after the second.
    const bool pair = after + 1 == next.at;
    if (!words_only || (!pair && (noun.empty() || is_stop_word(noun) || noun != noun_before(next.at)))) continue;
    if (opens_a_clause(next)) continue;
    const size_t space = next.text.find(' ');
    if (space == std::string::npos) continue;
    bare.text += next.text.substr(space);
    bare.dims = next.dims;
  }
  // "resistivities of 1.6e-8, 1.1e-8 and 0.2e-8 ohm m": a list of bare numbers, apart by
  // commas and closed by "and" before the one with the unit, is in that unit throughout.
  // Only a number whose next has the unit by that sharing is of the list.
  for (size_t k = stated.size(); k-- > 1;) {
    StatedQuantity& bare = stated[k - 1];
    const StatedQuantity& next = stated[k];
    const size_t comma = bare.at + 1;
    if (bare.unit_tokens != 0 || next.unit_tokens != 0 || bare.text.find(' ') != std::string::npos ||
        comma + 1 != next.at || tokens[comma].raw != ",")
      continue;
    const size_t space = next.text.find(' ');
    if (space == std::string::npos) continue;
    bare.text += next.text.substr(space);
    bare.dims = next.dims;
  }
  // "(Cs 132.91, Cl 35.45 g/mol)": values each written after the element they are of, the
  // unit once after the last, are all in that unit; the first is never a bare count.
  auto of_element = [&](size_t at) { return at > 0 && !element_written(tokens[at - 1]).empty(); };
  for (size_t k = stated.size(); k-- > 1;) {
    StatedQuantity& bare = stated[k - 1];
    const StatedQuantity& next = stated[k];
    const size_t after = bare.at + 1;
    if (bare.unit_tokens != 0 || after + 2 != next.at || !of_element(bare.at) ||
        !of_element(next.at) || !(tokens[after].raw == "," || (tokens[after].kind == TokenKind::Word && tokens[after].text == "and")))
      continue;
    const size_t space = next.text.find(' ');
    if (space == std::string::npos) continue;
    bare.text += next.text.substr(space);
    bare.dims = next.dims;
  }
}

void share_units_along_symbols(std::vector<StatedQuantity>& stated, const std::vector<Token>& tokens,
                               const RelationTables& tables) {
  // "μ_e = 0.38, μ_h = 0.18 m²/V·s", "a = 0.41 and c = 0.53 nm": symbols given their values
  // one after another, joined by a comma or "and" alone, with a unit written only after the
  // last: each bare value is in that unit, but only where every formula that has its symbol
  // takes a quantity of the unit's kind there ("T = 300, t = 10 h" leaves T bare). A value
  // of the run with a unit of its own of that kind but another leaves which unit is meant
  // unsaid.
  auto separator = [&](size_t at) {
    return tokens[at].raw == "," || tokens[at].raw == ";" || (tokens[at].kind == TokenKind::Word && tokens[at].text == "and");
  };
  // The value before `next` in the run: its symbol token stands after a separator that
  // follows the value's own tokens.
  auto joined = [&](const StatedQuantity& before, const StatedQuantity& next) {
    if (before.symbol.empty() || next.symbol.empty()) return false;
    const size_t end = before.at + before.unit_tokens + 1;
    const bool linked = next.at >= 1 && (tokens[next.at - 1].raw == "=" || tokens[next.at - 1].raw == ":");
    const size_t symbol_at = next.at - (linked ? 2 : 1);
    return end + 1 == symbol_at && separator(end) && tokens[symbol_at].kind == TokenKind::Word;
  };
  auto takes = [&](const StatedQuantity& sq, const eng::Dimensions& dims) {
    bool named = false;
    for (size_t r = 0; r < sq.symbol_in.size(); ++r) {
      if (!sq.symbol_in[r]) continue;
      const eng::Dimensions* own = tables.symbols[r][*sq.symbol_in[r]].dims;
      if (!own || !(*own == dims)) return false;
      named = true;
    }
    return named;
  };
  auto unit_text = [](const StatedQuantity& sq) {
    const size_t space = sq.text.find(' ');
    return space == std::string::npos ? std::string() : sq.text.substr(space);
  };
  for (size_t last = stated.size(); last-- > 1;) {
    const StatedQuantity& with_unit = stated[last];
    if (with_unit.unit_tokens == 0 || with_unit.in_percent || with_unit.dims == eng::Dimensions{} ||
        !joined(stated[last - 1], with_unit) || !takes(with_unit, with_unit.dims))
      continue;
    const std::string unit = unit_text(with_unit);
    if (unit.empty()) continue;
    size_t first = last;
    while (first > 0 && joined(stated[first - 1], stated[first])) --first;
    bool clear = true;
    for (size_t k = first; k < last && clear; ++k) {
      const StatedQuantity& sq = stated[k];
      if (sq.unit_tokens != 0)
        clear = !(sq.dims == with_unit.dims) || unit_text(sq) == unit;
      else
        clear = !sq.in_percent && sq.dims == eng::Dimensions{} && sq.text.find(' ') == std::string::npos;
    }
    if (!clear) continue;
    // Only the bare values next before the unit's own take it: "a = 2 nm, b = 3, c = 4 nm"
    // has b in nm, a keeps its own.
    for (size_t k = last; k-- > first && stated[k].unit_tokens == 0;)
      if (!takes(stated[k], with_unit.dims)) {
        clear = false;
        break;
      }
    if (!clear) continue;
    for (size_t k = last; k-- > first && stated[k].unit_tokens == 0;) {
      stated[k].text += unit;
      stated[k].dims = with_unit.dims;
      stated[k].share_of.clear();  // a share is a bare number; this one has its unit now
    }
  }
}

void read_change_ends(const eng::ModelData& data, const RelationTables& tables, const std::vector<Token>& tokens,
                      const std::vector<char>& initial, const std::vector<size_t>& from_at,
                      std::vector<StatedQuantity>& stated) {
  // "cold rolled from 350 mm^2 to 240 mm^2": the verb before "from" names the state the
  // value after "to" is of, as in "rolled to 240 mm^2"; the value after "from" is the one
  // before it. A verb of a change is left alone: the step below reads it.
  for (size_t k = 0; k + 1 < stated.size(); ++k) {
    if (!initial[k] || from_at[k] == 0 || tokens[from_at[k] - 1].kind != TokenKind::Word) continue;
    const std::string verb = normalize_word(tokens[from_at[k] - 1].text);
    if (is_stop_word(verb) || tables.change_verbs.contains(verb)) continue;
    StatedQuantity& start = stated[k];
    StatedQuantity& end = stated[k + 1];
    start.own_words.erase(verb);
    start.span_words.erase(verb);
    std::erase_if(start.near_words, [&](const ContextWord& w) { return w.word == verb; });
    end.own_words.insert(verb);
    end.span_words.insert(verb);
    end.near_words.push_back(ContextWord{verb, 1.0f});
  }
  // "stretched to 250.6 mm", "expands to 100.2 mm": the amount after "to" is the state the
  // change reaches, never the change its verb names; so too with the manner said between
  // ("stretches elastically to 2.0015 m", "is drawn uniformly to").
  for (StatedQuantity& sq : stated) {
    // "its length becomes 50.04 mm": the state a quantity comes to, whatever changed it;
    // "becomes 0.34 mm shorter" says by how much it changed, by the word of a change after it.
    const size_t after = sq.at + sq.unit_tokens + 1;
    const bool change_after = after < tokens.size() && tokens[after].kind == TokenKind::Word &&
                              tables.change_verbs.contains(normalize_word(tokens[after].text));
    if (sq.at >= 1 && tokens[sq.at - 1].kind == TokenKind::Word && !change_after &&
        (tokens[sq.at - 1].text == "becomes" || tokens[sq.at - 1].text == "became" ||
         tokens[sq.at - 1].text == "become")) {
      sq.reached = true;
      continue;
    }
    // "stretched to a length of 250.35 mm": the quantity reached named between.
    const auto word_at = [&](size_t k, std::string_view w) {
      return k < tokens.size() && tokens[k].kind == TokenKind::Word && tokens[k].text == w;
    };
    size_t to = sq.at - 1;
    if (sq.at >= 5 && word_at(sq.at - 1, "of") && tokens[sq.at - 2].kind == TokenKind::Word &&
        (word_at(sq.at - 3, "a") || word_at(sq.at - 3, "an") || word_at(sq.at - 3, "the")) && word_at(sq.at - 4, "to"))
      to = sq.at - 4;
    if (to < 1 || !word_at(to, "to")) continue;
    size_t v = to - 1;
    while (v > 0 && to - v <= 2 && tokens[v].kind == TokenKind::Word && tokens[v].text.size() > 4 &&
           tokens[v].text.ends_with("ly"))
      --v;
    const Token& verb = tokens[v];
    if (verb.kind != TokenKind::Word) continue;
    const std::string n = normalize_word(verb.text);
    if (!tables.change_verbs.contains(n)) continue;
    sq.own_words.erase(n);
    sq.span_words.erase(n);
    std::erase_if(sq.near_words, [&](const ContextWord& w) { return w.word == n; });
    sq.reached = true;
  }
  // "stretches from 500 mm to 500.6 mm", "is elongated from 2.000 m to 2.002 m": the change
  // verb before "from" names neither end; the value after "to" is the state reached and the
  // one after "from" the state it starts at, so neither is the change (their difference).
  // Whatever the verb ("its length goes from 1.000 m to 1.0036 m"), the end is no change,
  // unless the two ends make one of a kind that has changes ("from 20 °C to 1000 °C").
  auto ends_make_a_change = [&](const eng::Dimensions& dims) {
    return std::any_of(data.kinds.begin(), data.kinds.end(),
                       [&](const auto& kind) { return kind.second.difference && kind.second.dims == dims; });
  };
  for (size_t k = 0; k + 1 < stated.size(); ++k) {
    if (!initial[k] || from_at[k] == 0) continue;
    if (!ends_make_a_change(stated[k].dims)) stated[k + 1].reached = true;
    size_t v = from_at[k] - 1;
    while (v > 0 && from_at[k] - v <= 3 && tokens[v].kind == TokenKind::Word && tokens[v].text.size() > 4 &&
           tokens[v].text.ends_with("ly"))
      --v;
    if (tokens[v].kind != TokenKind::Word) continue;
    const std::string n = normalize_word(tokens[v].text);
    if (!tables.change_verbs.contains(n)) continue;
    for (StatedQuantity* sq : {&stated[k], &stated[k + 1]}) {
      sq->own_words.erase(n);
      sq->span_words.erase(n);
      std::erase_if(sq->near_words, [&](const ContextWord& w) { return w.word == n; });
    }
    stated[k + 1].reached = true;
  }
  // "a cycle between 280 MPa and -70 MPa": the two ends of one range, in one unit, are its
  // maximum and its minimum, as if the words said so.
  for (size_t k = 0; k + 1 < stated.size(); ++k) {
    StatedQuantity& first = stated[k];
    StatedQuantity& second = stated[k + 1];
    const size_t joint = first.at + first.unit_tokens + 1;
    if (first.at < 1 || tokens[first.at - 1].kind != TokenKind::Word || tokens[first.at - 1].text != "between" ||
        joint + 1 != second.at || tokens[joint].kind != TokenKind::Word || tokens[joint].text != "and" ||
        !(first.dims == second.dims) || first.unit_tokens != second.unit_tokens)
      continue;
    const size_t first_unit = first.text.find(' '), second_unit = second.text.find(' ');
    if (first_unit == std::string::npos || second_unit == std::string::npos ||
        first.text.substr(first_unit) != second.text.substr(second_unit))
      continue;
    char* end_first = nullptr;
    char* end_second = nullptr;
    const std::string a = tokens[first.at].raw, b = tokens[second.at].raw;
    const double va = std::strtod(a.c_str(), &end_first), vb = std::strtod(b.c_str(), &end_second);
    if (*end_first != '\0' || *end_second != '\0' || !std::isfinite(va) || !std::isfinite(vb) || va == vb) continue;
    for (auto [sq, word] : {std::pair{va > vb ? &first : &second, "maximum"}, std::pair{va > vb ? &second : &first, "minimum"}}) {
      sq->own_words.insert(word);
      sq->span_words.insert(word);
      sq->near_words.push_back(ContextWord{word, 1.0f});
    }
  }
}

std::optional<QuestionFacts> two_values_as_difference(const eng::ModelData& data, const RelationTables& tables,
                                                      size_t relation_at, const QuestionFacts& q) {
  const auto& symbols = data.relations[relation_at].symbols;
  const std::vector<SymbolWords>& words = tables.symbols[relation_at];
  std::optional<size_t> change;
  // A kind of changes (a temperature difference) or a quantity the formula takes as the
  // difference across something ("concentration difference across the layer", whose kind is
  // the concentration's own).
  for (size_t k = 0; k < symbols.size(); ++k) {
    if (!(words[k].difference || symbols[k].role == "difference") || !words[k].dims) continue;
    if (change) return std::nullopt;
    change = k;
  }
  if (!change) return std::nullopt;
  const eng::Dimensions& dims = *words[*change].dims;
  for (size_t k = 0; k < symbols.size(); ++k)
    if (k != *change && words[k].dims && *words[k].dims == dims) return std::nullopt;
  std::vector<size_t> pair;
  for (size_t r = 0; r < q.stated.size(); ++r) {
    if (!(q.stated[r].dims == dims)) continue;
    if (q.stated[r].change || q.stated[r].reached || pair.size() == 2) return std::nullopt;
    pair.push_back(r);
  }
  if (pair.size() != 2) return std::nullopt;
  const StatedQuantity& first = q.stated[pair[0]];
  const StatedQuantity& second = q.stated[pair[1]];
  const bool directed = first.own_words.contains("initial");
  if (!directed && symbols[*change].role != "difference") return std::nullopt;
  // Side by side means within a few words ("at 150 °C and 50 °C", "400 °C from one at
  // 100 °C"): a melting point stated a clause away from a working temperature is no pair.
  // Two places said alike, each "at" its value, the second right after the first ("the inner
  // face is at 20 °C and the outer face at -10 °C", "one face at 60 °C and the other at
  // 20 °C"), are one pair however many words name the second place.
  const auto at_its_value = [](const StatedQuantity& sq) {
    return !sq.clause_pieces.empty() && sq.clause_pieces.back() == "at";
  };
  // The second's clause starts after the first's unit ("c" of "°C"), at the "and".
  const auto joint = std::find(second.clause_pieces.begin(),
                               second.clause_pieces.begin() + std::min<std::ptrdiff_t>(3, std::ssize(second.clause_pieces)), "and");
  const bool said_alike = second.clause_after_value && joint != second.clause_pieces.end() &&
                          second.clause_pieces.end() - joint <= 6 && at_its_value(first) && at_its_value(second);
  if (!directed && !said_alike && second.at > first.at + first.unit_tokens + 5) return std::nullopt;
  auto si = [](const std::string& text) -> std::optional<double> {
    const std::optional<eng::Quantity> quantity = eng::read_quantity(eng::given::Str{text}, "");
    if (!quantity || quantity->unit.empty()) return std::nullopt;
    const eng::MessageOr<eng::Unit> unit = eng::parse_unit(quantity->unit);
    if (!unit.ok()) return std::nullopt;
    return eng::to_si(quantity->number, *unit, false);
  };
  const std::optional<double> a = si(first.text), b = si(second.text);
  const auto kind = data.kinds.find(symbols[*change].kind);
  if (!a || !b || kind == data.kinds.end()) return std::nullopt;
  // A difference across a layer ("falls from 1.2 to 0.8 kg/m³ over 5 mm") is its size, which
  // way it falls whatever: only a change in time keeps the sign of its direction.
  const bool signed_change = directed && symbols[*change].role != "difference";
  const double difference = signed_change ? *b - *a : std::fabs(*a - *b);
  QuestionFacts merged = q;
  StatedQuantity joined = second;
  joined.text = num::float_repr(num::round_to_12_digits(difference)) + " " + kind->second.unit;
  // Marked as the symbol's kind reads it: a change where the kind is one of changes, else a
  // plain value of the kind, which a symbol of that kind takes.
  joined.change = words[*change].difference;
  joined.second_of = SIZE_MAX;  // the pair is one change now, no second state
  joined.symbol.clear();
  joined.symbol_in.assign(joined.symbol_in.size(), std::nullopt);
  for (const ContextWord& w : first.near_words) joined.near_words.push_back(w);
  joined.own_words.insert(first.own_words.begin(), first.own_words.end());
  joined.own_words.insert("difference");
  joined.span_words.insert(first.span_words.begin(), first.span_words.end());
  merged.stated.erase(merged.stated.begin() + static_cast<std::ptrdiff_t>(pair[1]));
  merged.stated[pair[0]] = std::move(joined);
  return merged;
}

}  // namespace zy::ask::relations
