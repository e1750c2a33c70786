#include "ask/question/backwards_reading.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "ask/words/content_words.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/search/index_cache.h"
#include "ask/words/meaning_words.h"
#include "ask/placement/stated_compositions_shared.h"
#include "ask/question/procedure_reading.h"
#include "ask/reader.h"
#include "ask/question/relation_symbols.h"
#include "ask/question_memo.h"
#include "ask/replies/replies.h"
#include "ask/question/root_choice.h"
#include "ask/words/vocabulary.h"
#include "engine/request.h"
#include "engine/solve_for.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

bool is_number_input(const eng::InputSpec& in) { return in.type.empty() || in.type == "number" || in.type == "integer"; }

// A result that can be stated as a value: a quantity of a kind, or a pure number whose
// symbol spells no unit (a fraction, a ratio); a number in a unit its symbol spells
// ("sigma_c_MPa") is the twin of the result in its kind.
bool can_be_stated(const eng::ProcedureSpec& spec, const eng::OutputSpec& out) {
  if (out.kind != "number") return true;
  std::vector<std::string> others;
  for (const eng::OutputSpec& o : spec.outputs)
    if (&o != &out) others.push_back(o.symbol);
  return !eng::symbol_unit(out.symbol, others);
}

bool names_any(const WordSet& question, const std::vector<std::string>& words) {
  for (const std::string& w : words)
    if (question.count(w)) return true;
  return false;
}

// The capability with `asked` as its one result and `stated` as one more input.
eng::ProcedureSpec turned(const eng::ProcedureSpec& spec, const eng::InputSpec& asked, const eng::OutputSpec& stated) {
  eng::ProcedureSpec t = spec;
  t.inputs.clear();
  for (const eng::InputSpec& in : spec.inputs)
    if (in.symbol != asked.symbol) t.inputs.push_back(in);
  t.inputs.push_back(eng::stated_output_input(stated));
  eng::OutputSpec result;
  result.symbol = asked.symbol;
  result.display = asked.display;
  result.kind = asked.kind;
  result.meaning = asked.meaning;
  result.words = asked.words;
  t.outputs = {std::move(result)};
  t.primary = asked.symbol;
  t.equations.clear();
  t.conditions.clear();
  return t;
}

struct Backwards {
  const eng::ProcedureSpec* spec = nullptr;
  std::string asked;
  std::string stated;
  CandidateReading reading;
  size_t named = 0;  // how many words of the stated result the question writes
};

// Each token's word pieces, normalised; none for a token that is no word. Worked out once a
// question: every pair tried looks through them twice.
std::vector<std::vector<std::string>> normalized_token_pieces(const std::vector<Token>& tokens) {
  std::vector<std::vector<std::string>> out(tokens.size());
  for (size_t at = 0; at < tokens.size(); ++at) {
    if (tokens[at].kind != TokenKind::Word) continue;
    for (const std::string& piece : question_word_pieces(std::span(tokens).subspan(at, 1)))
      out[at].push_back(normalize_word(piece));
  }
  return out;
}

// The first token that writes a word of `words` that `others` lacks; the end when none does.
size_t first_named(const std::vector<std::vector<std::string>>& pieces, const std::vector<std::string>& words,
                   const std::vector<std::string>& others) {
  for (size_t at = 0; at < pieces.size(); ++at)
    for (const std::string& w : pieces[at])
      if (std::find(words.begin(), words.end(), w) != words.end() &&
          std::find(others.begin(), others.end(), w) == others.end())
        return at;
  return pieces.size();
}

// Whether the number at `at` is the one a given input was read from: written so, or a
// percent read as its fraction ("60 %" given as 0.6).
bool writes_given(const std::vector<Token>& tokens, size_t at, const std::string& number) {
  if (tokens[at].kind != TokenKind::Number) return false;
  if (tokens[at].raw == number) return true;
  if (at + 1 >= tokens.size() || tokens[at + 1].raw != "%") return false;
  char* end = nullptr;
  const double given = std::strtod(number.c_str(), &end);
  return end != number.c_str() && *end == '\0' && tokens[at].value / 100.0 == given;
}

// Where another given input is of the stated result's kind ("an initial stress of 10 MPa
// ... relaxes to 5 MPa"), which value is the result's is told only by the words that end a
// change before it ("to", "reach"); a value named by the result's words alone ("the
// critical length of 12 µm fibres") may be the other one's.
bool told_apart(const eng::ModelData& data, const eng::ProcedureSpec& turned_spec, const CandidateReading& r,
                const eng::OutputSpec& out, const std::vector<Token>& tokens) {
  auto dims_of = [&](const std::string& kind) -> std::optional<eng::Dimensions> {
    auto it = data.kinds.find(kind);
    if (it == data.kinds.end()) return std::nullopt;
    return it->second.dims;
  };
  const std::optional<eng::Dimensions> stated = dims_of(out.kind);
  std::string stated_text;
  bool rival = false;
  for (const eng::GivenInput& g : r.inputs) {
    if (g.first == out.symbol) {
      stated_text = eng::input_text(g.second);
      continue;
    }
    // A pure number's kind says nothing of what it counts: a composition in wt% is no
    // rival of a phase's mass fraction, which the reading told apart by their words.
    for (const eng::InputSpec& in : turned_spec.inputs)
      if (in.symbol == g.first && ((in.kind == out.kind && in.kind != "number") || (stated && dims_of(in.kind) == stated)))
        rival = true;
  }
  if (!rival) return true;
  const std::string number = stated_text.substr(0, stated_text.find(' '));
  static constexpr std::string_view kEndWords[] = {"to", "reach", "reaches", "reached", "reaching"};
  for (size_t at = 1; at < tokens.size(); ++at) {
    if (!writes_given(tokens, at, number)) continue;
    const std::string& before = tokens[at - 1].text;
    if (std::find(std::begin(kEndWords), std::end(kEndWords), before) != std::end(kEndWords)) return true;
  }
  return false;
}

// The words just before the stated value name the stated result, never the asked input
// ("Young's modulus 45 GPa" is E's value, whatever else the question asks).
bool named_for(const std::vector<Token>& tokens, const CandidateReading& r, const eng::OutputSpec& out,
               const eng::InputSpec& asked) {
  std::string stated_text;
  for (const eng::GivenInput& g : r.inputs)
    if (g.first == out.symbol) stated_text = eng::input_text(g.second);
  const std::string number = stated_text.substr(0, stated_text.find(' '));
  const std::vector<std::string>& out_words = meaning_words(out);
  const std::vector<std::string>& asked_words = meaning_words(asked);
  bool seen = false;
  for (size_t at = 0; at < tokens.size(); ++at) {
    if (!writes_given(tokens, at, number)) continue;
    seen = true;
    for (size_t back = 1; back <= 6 && back <= at; ++back) {
      const Token& t = tokens[at - back];
      if (t.kind == TokenKind::Number || t.raw == "," || t.raw == ";" || t.raw == ".") break;
      if (t.kind != TokenKind::Word) continue;
      for (const std::string& piece : question_word_pieces(std::span(tokens).subspan(at - back, 1))) {
        const std::string w = normalize_word(piece);
        const bool of_asked = std::find(asked_words.begin(), asked_words.end(), w) != asked_words.end();
        const bool of_out = std::find(out_words.begin(), out_words.end(), w) != out_words.end();
        if (of_asked && !of_out) return false;
      }
    }
  }
  return seen;
}

// A share of one phase ("mass fraction of phase 1") is that phase's only where the clause
// that states it names the phase the reading took as phase 1, and no other: "the liquid
// is 60 % of the mass" after the α phase's composition is the second phase's share.
bool phase_agrees(const SearchIndex& index, const eng::ProcedureSpec& turned_spec, const CandidateReading& r,
                  const eng::OutputSpec& out, const std::vector<Token>& tokens) {
  const int number = phase_number(out.meaning);
  if (number == 0) return true;
  std::string phase;
  for (const eng::InputSpec& in : turned_spec.inputs)
    if (in.symbol != out.symbol && phase_number(in.meaning) == number)
      for (const auto& [symbol, named] : r.phases)
        if (symbol == in.symbol) phase = named;
  if (phase.empty()) return false;
  std::string stated_text;
  for (const eng::GivenInput& g : r.inputs)
    if (g.first == out.symbol) stated_text = eng::input_text(g.second);
  const std::string value = stated_text.substr(0, stated_text.find(' '));
  bool seen = false;
  for (size_t at = 0; at < tokens.size(); ++at) {
    if (!writes_given(tokens, at, value)) continue;
    seen = true;
    auto bound = [&](const Token& t) { return sentence_end(t) || t.raw == "," || t.raw == ";"; };
    size_t from = at, to = at + 1;
    while (from > 0 && !bound(tokens[from - 1])) --from;
    while (to < tokens.size() && !bound(tokens[to])) ++to;
    bool own = false;
    for (size_t k = from; k < to; ++k) {
      const std::string named = phase_name(index.phase_names, tokens[k]);
      if (named.empty()) continue;
      if (named != phase) return false;
      own = true;
    }
    if (!own) return false;
  }
  return seen;
}

// A formula of the model that holds both the stated result's quantity and the asked input's:
// a question about them is the formula's, solved in closed form, or its sibling
// capability's, read forwards. A formula that holds the result alone (as one more of
// its symbols) says nothing of the asked input the capability computes the result from.
// The words of every formula symbol's description by the symbol's kind, each with the
// formula it is of: every result and input of every capability a question may be asked
// backwards is compared with them. Built once per model and shared by every thread.
struct FormulaSymbolWords {
  size_t formula;
  std::vector<std::string> words;
};
using DescriptionsByKind = std::unordered_map<std::string, std::vector<FormulaSymbolWords>>;
const DescriptionsByKind& formula_descriptions(const eng::ModelData& data) {
  static std::mutex mutex;
  static std::deque<std::pair<std::pair<const eng::ModelData*, uint64_t>, DescriptionsByKind>> built;
  const std::pair<const eng::ModelData*, uint64_t> id{&data, model_fingerprint(data)};
  std::lock_guard<std::mutex> lock(mutex);
  for (const auto& [key, descriptions] : built)
    if (key == id) return descriptions;
  DescriptionsByKind& descriptions = built.emplace_back(id, DescriptionsByKind()).second;
  for (size_t f = 0; f < data.relations.size(); ++f)
    for (const eng::RelationSymbol& sym : data.relations[f].symbols)
      descriptions[sym.kind].push_back(FormulaSymbolWords{f, model_phrase_words(sym.desc)});
  return descriptions;
}

// The formulas with a symbol of `kind` that every word of its name names: a name that
// shares only its last word with another ("the x length", "the y length") is another quantity.
std::vector<size_t> formulas_holding(const DescriptionsByKind& descriptions, const std::string& kind,
                                     const std::vector<std::string>& words) {
  std::vector<size_t> out;
  const auto of_kind = descriptions.find(kind);
  if (of_kind == descriptions.end()) return out;
  for (const FormulaSymbolWords& desc : of_kind->second)
    if (!desc.words.empty() && std::all_of(desc.words.begin(), desc.words.end(), [&](const std::string& w) {
          return is_stop_word(w) || std::find(words.begin(), words.end(), w) != words.end();
        }))
      out.push_back(desc.formula);
  return out;
}

bool related_by_formula(const eng::ModelData& data, const eng::OutputSpec& out, const eng::InputSpec& in) {
  const DescriptionsByKind& descriptions = formula_descriptions(data);
  const std::vector<size_t> of_out = formulas_holding(descriptions, out.kind, meaning_words(out));
  if (of_out.empty()) return false;
  for (size_t f : formulas_holding(descriptions, in.kind, meaning_words(in)))
    if (std::find(of_out.begin(), of_out.end(), f) != of_out.end()) return true;
  return false;
}

// The unit the answer writes the asked input in: the one the question wrote a value of its
// dimensions in (the stated result first: "b = 0.2725 nm" gives a in nm), else the one the
// capability's documented question gives it in, else its kind's SI unit.
std::string root_unit(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::InputSpec& asked,
                      const std::vector<eng::GivenInput>& given, const std::string& stated) {
  const auto kind = data.kinds.find(asked.kind);
  if (kind == data.kinds.end()) return {};
  auto unit_of = [&](std::string_view text) -> std::string {
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) return {};
    const std::string unit(text.substr(space + 1));
    const eng::MessageOr<eng::Unit> u = eng::parse_unit(unit);
    return u.ok() && u->dims == kind->second.dims ? unit : std::string();
  };
  std::vector<const eng::GivenInput*> ordered;
  for (const eng::GivenInput& g : given)
    if (g.first == stated) ordered.insert(ordered.begin(), &g);
    else ordered.push_back(&g);
  for (const eng::GivenInput* g : ordered)
    if (std::string unit = unit_of(eng::input_text(g->second)); !unit.empty()) return unit;
  for (const json::Value& form : data.forms) {
    const json::Value* key = form.find("key");
    const json::Value* inputs = form.find("inputs");
    if (key == nullptr || !key->is_string() || key->text() != spec.key || inputs == nullptr || !inputs->is_object())
      continue;
    if (const json::Value* v = inputs->find(asked.symbol); v != nullptr && v->is_string())
      if (std::string unit = unit_of(v->text()); !unit.empty()) return unit;
  }
  return {};
}

size_t named_count(const WordSet& question, const std::vector<std::string>& words) {
  WordSet seen;
  for (const std::string& w : words)
    if (question.count(w)) seen.insert(w);
  return seen.size();
}

// `range_pick` is a bound or range of the asked input the question writes, its words
// already taken out of `tokens`.
std::optional<json::Value> answer_backwards_with(const eng::Model& model, const SearchIndex& index,
                                                 const std::vector<Token>& tokens,
                                                 std::span<const eng::ProcedureSpec* const> procedures,
                                                 const std::string& range_pick) {
  WordSet question;
  for (const std::string& piece : question_word_pieces(tokens)) question.insert(normalize_word(piece));

  std::vector<Backwards> found;
  std::vector<Backwards> unread;  // the pairs tried whose reading is not complete
  // Each turned capability lives until the question is read: the readers' memos know a
  // capability by its address.
  std::deque<eng::ProcedureSpec> turned_specs;
  // Every pair is found first and read side by side; the readings are then weighed in the
  // order the pairs were found.
  struct Pair {
    const eng::ProcedureSpec* spec;
    const eng::InputSpec* in;
    const eng::OutputSpec* out;
  };
  std::vector<Pair> pairs;
  std::vector<const eng::ProcedureSpec*> to_read;
  // A result of a kind with a unit is stated only with a unit of its dimensions: where the
  // question writes none, the pair is not worth a reading. Angles and temperatures are
  // written bare often enough ("2θ = 44.5", "at 300") to be read as they always were.
  const StatedUnits stated = stated_units(tokens);
  auto stated_in_its_unit = [&](const eng::OutputSpec& out) {
    const auto kind = model.data.kinds.find(out.kind);
    if (kind == model.data.kinds.end()) return true;
    const eng::Dimensions& dims = kind->second.dims;
    int named = 0;
    for (int i = 0; i < eng::kDimensionCount; ++i)
      if (i != 4 && i != 7 && dims[i] != eng::Ratio{}) ++named;
    if (named == 0) return true;
    return std::find(stated.dims.begin(), stated.dims.end(), kind->second.dims) != stated.dims.end();
  };
  for (const eng::ProcedureSpec* spec : procedures) {
    // A formula the procedure computes is solved for any of its symbols in closed form: it
    // stays the answer, and its reading the one that says why where it has none.
    if (std::any_of(model.data.relations.begin(), model.data.relations.end(),
                    [&](const eng::RelationSpec& f) { return procedure_computes_formula(*spec, f); }))
      continue;
    for (const eng::OutputSpec& out : spec->outputs) {
      // The capability's main result only: its other results are often the same quantity
      // by another formula or in a part ("the approximate built-in potential").
      if (out.symbol != spec->primary && !spec->primary.starts_with(out.symbol + "_")) continue;
      if (!can_be_stated(*spec, out) || !names_any(question, meaning_words(out)) || !stated_in_its_unit(out)) continue;
      for (const eng::InputSpec& in : spec->inputs) {
        if (!is_number_input(in) || !names_any(question, meaning_words(in))) continue;
        if (related_by_formula(model.data, out, in)) continue;
        to_read.push_back(&turned_specs.emplace_back(turned(*spec, in, out)));
        pairs.push_back(Pair{spec, &in, &out});
      }
    }
  }
  std::vector<CandidateReading> readings = read_procedures_apart(model.data, index, to_read, tokens);
  const std::vector<std::vector<std::string>> pieces = pairs.empty() ? std::vector<std::vector<std::string>>()
                                                                    : normalized_token_pieces(tokens);
  for (size_t p = 0; p < pairs.size(); ++p) {
    const eng::ProcedureSpec* spec = pairs[p].spec;
    const eng::InputSpec& in = *pairs[p].in;
    const eng::OutputSpec& out = *pairs[p].out;
    const eng::ProcedureSpec& t = *to_read[p];
    CandidateReading r = std::move(readings[p]);
    if (const char* flag = std::getenv("ZY_ASK_DEBUG"); flag && std::string_view(flag) == "1") {
      const std::string line = "backwards " + in.symbol + " from " + out.symbol + ": " + format_debug_line(r);
      std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // The stated result is named in the asked clause ("the time for the strain to reach
    // 0.003"): after the asked input, that is how a backwards question reads.
    const std::string named_stated = "the asked quantity is the input " + out.symbol;
    if (first_named(pieces, meaning_words(in), meaning_words(out)) < first_named(pieces, meaning_words(out), meaning_words(in)))
      r.doubts.erase(std::remove(r.doubts.begin(), r.doubts.end(), named_stated), r.doubts.end());
    // An optional input left at its default is an assumption the question did not make
    // (the effective masses of a semiconductor it does not name).
    bool defaulted = false;
    // One the stated result is not computed from (the alloy's mass of a phase fraction)
    // assumes nothing of it.
    auto computed_from = [&](const eng::InputSpec& other) {
      return out.from.empty() || std::find(out.from.begin(), out.from.end(), other.symbol) != out.from.end();
    };
    for (const eng::InputSpec& other : spec->inputs)
      if (!other.required && &other != &in && (other.type.empty() || other.type == "number") && computed_from(other) &&
          std::none_of(r.inputs.begin(), r.inputs.end(), [&](const eng::GivenInput& g) { return g.first == other.symbol; }))
        defaulted = true;
    const size_t named = named_count(question, meaning_words(out));
    const bool placed = std::any_of(r.inputs.begin(), r.inputs.end(),
                                    [&](const eng::GivenInput& g) { return g.first == out.symbol; });
    if (!r.complete() || r.main_result_unnamed || !r.target || *r.target != in.symbol || !placed ||
        !r.from_data.empty() || defaulted || !told_apart(model.data, t, r, out, tokens) ||
        !phase_agrees(index, t, r, out, tokens) ||
        !named_for(tokens, r, out, in)) {
      unread.push_back(Backwards{spec, in.symbol, out.symbol, {}, named});
      continue;
    }
    found.push_back(Backwards{spec, in.symbol, out.symbol, std::move(r), named});
  }
  if (found.empty()) return std::nullopt;
  // Of two results the value may be of, the one the question names in more words
  // ("the creep strain" over "the fraction of the final strain").
  // One that reads less well than another it names as fully is a doubt on both.
  size_t most = 0;
  for (const Backwards& f : found) most = std::max(most, f.named);
  for (const Backwards& u : unread)
    if (u.spec == found[0].spec && u.asked == found[0].asked && u.named >= most) return std::nullopt;
  found.erase(std::remove_if(found.begin(), found.end(), [&](const Backwards& f) { return f.named < most; }),
              found.end());
  // One capability and one asked input, or no answer: two readings that both place every
  // value are two questions.
  for (const Backwards& b : found)
    if (b.spec != found[0].spec || b.asked != found[0].asked) return std::nullopt;
  // Two results named by one value ("the stress" of a stress in Pa and its twin in MPa) are
  // one statement where they give one root; the first is taken.
  const Backwards& b = found[0];

  eng::SolveForRequest request;
  request.key = b.spec->key;
  request.unknown = b.asked;
  request.output = b.stated;
  for (const eng::GivenInput& g : b.reading.inputs) {
    if (g.first == b.stated)
      request.target = g.second;
    else
      request.inputs.push_back(g);
  }
  for (const eng::InputSpec& in : b.spec->inputs)
    if (in.symbol == b.asked) request.root_unit = root_unit(model.data, *b.spec, in, b.reading.inputs, b.stated);
  // A textbook's digits: the value found is said as the question's values are.
  request.root_digits = 4;
  // Where several roots give the stated value, the one the question's words choose.
  request.pick = range_pick;
  for (const eng::InputSpec& in : b.spec->inputs)
    if (in.symbol == b.asked && request.pick.empty()) request.pick = word_choice(tokens, meaning_words(in), in.symbol);
  const eng::SolvedFor solved = eng::solve_for(model, request);
  for (size_t i = 1; i < found.size(); ++i) {
    if (found[i].stated == b.stated) continue;
    // Another result read the same value: it must give the same root.
    eng::SolveForRequest other = request;
    other.output = found[i].stated;
    for (const eng::GivenInput& g : found[i].reading.inputs)
      if (g.first == found[i].stated) other.target = g.second;
    const eng::SolvedFor again = eng::solve_for(model, other);
    if (again.answer.outcome != solved.answer.outcome || again.answer.value != solved.answer.value) return std::nullopt;
  }

  const CapabilityTitle title = capability_title(model.data, b.spec->key);
  json::Value inputs = inputs_object(b.reading.inputs);
  json::Object req;
  req.emplace_back("key", json::Value::string(b.spec->key));
  req.emplace_back("inputs", inputs_object(request.inputs));
  req.emplace_back("target", json::Value::null());
  json::Object o;
  o.emplace_back("capability", json::Value::string(b.spec->key));
  o.emplace_back("name", json::Value::string(title.name));
  o.emplace_back("kind", json::Value::string(title.kind));
  o.emplace_back("inputs", std::move(inputs));
  o.emplace_back("target", json::Value::string(b.asked));
  o.emplace_back("request", json::Value::object(std::move(req)));
  o.emplace_back("reading", json::Value::string("backwards"));
  o.emplace_back("outcome", json::Value::string(solved.answer.outcome));
  o.emplace_back("message", json::Value::string(solved.answer.message));
  o.emplace_back("answer", eng::answer_to_json(solved.answer));
  return json::Value::object(std::move(o));
}

}  // namespace

std::optional<json::Value> answer_backwards(const eng::Model& model, const SearchIndex& index,
                                            const std::vector<Token>& tokens,
                                            std::span<const eng::ProcedureSpec* const> procedures) {
  if (std::optional<json::Value> answer = answer_backwards_with(model, index, tokens, procedures, ""))
    return answer;
  // "What is β, if it is greater than 90°?": a bound on the asked input is no stated value
  // of the capability; read without it, it chooses among the roots.
  if (std::optional<RangeChoice> choice = range_choice(tokens))
    return answer_backwards_with(model, index, choice->rest, procedures, choice->pick);
  return std::nullopt;
}

}  // namespace zy::ask
