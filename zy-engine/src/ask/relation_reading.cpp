#include "ask/relation_reading.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "ask/asked_output.h"
#include "ask/content_words.h"
#include "ask/index_cache.h"
#include "ask/index_notation.h"
#include "ask/meaning_words.h"
#include "ask/number_forms.h"
#include "ask/placement.h"
#include "ask/relation_symbols.h"
#include "ask/search_index.h"
#include "ask/stated_numbers.h"
#include "ask/unread_doubts.h"
#include "ask/values/values.h"
#include "ask/vocabulary.h"
#include "num/number_text.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

constexpr size_t kMostRanked = 40;
constexpr float kClaimFactor = 1.5f;

const std::string kEmpty;

// A member of the terms object when it has the expected JSON type, else nothing.
const json::Value* member(const json::Value& terms, std::string_view name, json::Type type) {
  const json::Value* v = terms.is_object() ? terms.find(name) : nullptr;
  return v && v->type() == type ? v : nullptr;
}

const std::string& text_member(const json::Value& object, std::string_view name) {
  const json::Value* v = object.is_object() ? object.find(name) : nullptr;
  return v && v->is_string() ? v->text() : kEmpty;
}

bool occurs(const std::vector<std::string>& phrase, const std::vector<std::string>& words) {
  if (phrase.empty() || phrase.size() > words.size()) return false;
  for (size_t s = 0; s + phrase.size() <= words.size(); ++s) {
    bool all = true;
    for (size_t k = 0; k < phrase.size() && all; ++k) all = words[s + k] == phrase[k];
    if (all) return true;
  }
  return false;
}

bool occurs_or_prefixes(const std::vector<std::string>& phrase, const std::vector<std::string>& words) {
  if (occurs(phrase, words)) return true;
  if (phrase.size() != 1 || phrase[0].size() < 6) return false;
  for (const std::string& w : words)
    if (w.size() >= phrase[0].size() && w.starts_with(phrase[0])) return true;
  return false;
}

struct StatedQuantity {
  std::string text;
  std::vector<ContextWord> near_words;
  eng::Dimensions dims;
  size_t at = 0;  // the number's token
  size_t unit_tokens = 0;
  WordSet own_words;  // its near words up to the asked phrase
  bool change = false;  // stated as a change ("an undercooling of 319 K", "cooled by 40 K")
  bool reached = false;  // the state a change reaches ("stretched to 250.6 mm"), never the change nor its start
  bool sizes_fibre = false;  // "12 µm aramid fibres": the fibres' diameter, whatever else is near
  // The words from the value before it (or the sentence's start, at most six) to it, and
  // the word after its unit: "fibre and matrix moduli of 230 GPa" names two quantities.
  WordSet span_words;
  std::string symbol;  // "El" of "El = 140 GPa", "r*" of "r* = 1.5 nm": the symbol it is given to
  std::vector<std::optional<size_t>> symbol_in;  // per relation, the symbol `symbol` names there
  // The kinds its own words name by a label of its dimensions ("fibres of modulus 70 GPa"
  // names an elastic modulus): a value so named is never a symbol of another kind that
  // merely shares them, as a composite's moduli are not its strengths.
  std::vector<const std::string*> named_kinds;
};

const eng::Dimensions* kind_dims(const eng::ModelData& data, const std::string& kind) {
  auto it = data.kinds.find(kind);
  return it == data.kinds.end() ? nullptr : &it->second.dims;
}

bool all_zero(const eng::Dimensions& d) {
  for (const eng::Ratio& r : d.exps)
    if (r.num != 0) return false;
  return true;
}

// "12 µm aramid fibres", "7-µm carbon filaments": a length written before the fibres it
// describes, at most two words before them, is their diameter, whatever name stands before
// the value ("the critical length of 12 µm aramid fibres").
bool sizes_a_fibre(const std::vector<Token>& tokens, size_t after, const eng::Dimensions& dims) {
  if (!(dims == eng::Dimensions::of(0, 1, 0))) return false;
  static constexpr std::string_view kThin[] = {"fibre", "fibres", "fiber", "fibers", "filament", "filaments"};
  static constexpr std::string_view kJoins[] = {"for", "of", "in", "with", "and", "or", "the", "a", "an",
                                                "to", "at", "on", "per", "from", "by", "as"};
  for (size_t k = after; k < tokens.size() && k < after + 3; ++k) {
    if (tokens[k].kind != TokenKind::Word ||
        std::find(std::begin(kJoins), std::end(kJoins), tokens[k].text) != std::end(kJoins))
      return false;
    if (std::find(std::begin(kThin), std::end(kThin), tokens[k].text) != std::end(kThin)) return true;
  }
  return false;
}

WordSet content_set(std::string_view text) {
  WordSet set;
  for (std::string& w : content_words(text)) set.insert(std::move(w));
  return set;
}

std::vector<std::string> underscore_pieces(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t cut = text.find('_', start);
    if (cut == std::string::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, cut - start));
    start = cut + 1;
  }
}

std::string spaced(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

// What every question reads of the model's relations and labels, built once per model
// data: a question tests up to forty relations, and none of this depends on it.
struct SymbolWords {
  const eng::Dimensions* dims = nullptr;  // of its kind; none when the kind is unknown
  const std::string* kind = nullptr;
  bool difference = false;                // its kind is a change ("temperature_difference")
  bool of_change = false;                 // its role is a change of its kind (an elongation)
  bool of_start = false;                  // its role is the state before a change (terms' "start_roles")
  WordSet named;   // its description and the labels of its kind and role
  WordSet asked;   // its description, kind and role: the words an asked quantity may use
};

struct LabelEntry {
  std::vector<std::string> words;  // phrase words, not normalised
  std::vector<std::string> forms;  // the same, normalised
  const eng::LabelReading* label = nullptr;
  const eng::Dimensions* dims = nullptr;
};

struct RelationTables {
  std::vector<LabelEntry> labels;  // in byte order of their phrases
  // The dimensions of the kinds that are changes, and the words that state a value as one
  // (the labels' own words that no absolute quantity's label shares, "undercool", "chang").
  std::vector<eng::Dimensions> change_dims;
  std::vector<std::string> change_stems;
  std::unordered_map<std::string, size_t> relation_of;  // key -> first relation with it
  std::vector<std::vector<SymbolWords>> symbols;        // per relation, per symbol
  // Per relation, per symbol: phrases of which the question must write one before a value
  // it does not give to the symbol by name may go to it (terms' "named_roles"); empty where
  // any value of its kind may.
  std::vector<std::vector<std::vector<std::vector<std::string>>>> naming;
  std::vector<std::vector<std::vector<std::string>>> spellings;  // per relation, per symbol
  std::vector<PreparedSpellings> prepared_spellings;             // per relation
  // The verbs that say a length or a volume changed ("stretch", "elongate", "expand"):
  // "stretch a 400 mm rod by 0.2 mm" states the change by "by".
  WordSet change_verbs;
  // Per relation, the stems of the words that set a symbol's sign ("negative when
  // cooled", "negative in compression" give "cool" and "compress").
  std::vector<std::vector<std::string>> sign_stems;
  // The symbols the procedures write their results with ("L" of a final length), and the
  // dimensions of each.
  std::vector<std::pair<std::string, eng::Dimensions>> result_symbols;
};

// The stem of the situation a symbol's description names as making it negative.
std::optional<std::string> negative_stem(const std::string& desc) {
  for (std::string_view lead : {"negative when ", "negative in "}) {
    const size_t at = desc.find(lead);
    if (at == std::string::npos) continue;
    std::string word;
    for (size_t i = at + lead.size(); i < desc.size() && std::isalpha(static_cast<unsigned char>(desc[i])); ++i)
      word += desc[i];
    for (std::string_view ending : {"ion", "ed", "ing"})
      if (word.size() > ending.size() + 3 && word.ends_with(ending)) {
        word.resize(word.size() - ending.size());
        break;
      }
    if (word.size() >= 4) return word;
  }
  return std::nullopt;
}

// The ways a question writes a symbol's name before its value ("σ0 = 400 MPa", "Nc =",
// "ΔT of", "λ ="): the name in lower case, with a Greek letter's name written as the
// letter, and a leading "d" of a change as "Δ"; each as the reader normalises words.
std::vector<std::string> symbol_name_words(const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& f : symbol_spellings(name)) {
    std::string n = normalize_word(uni::to_lower(f));
    if (!n.empty() && !is_stop_word(n)) out.push_back(std::move(n));
  }
  return out;
}

// Words that name the part a value belongs to by what that part is made of ("carbon fibres
// of 230 GPa in an epoxy of 3.5 GPa"), beside the words of the symbol's description and
// labels: the model's terms list them by role.
std::vector<std::string_view> role_words(const json::Value& terms, std::string_view role) {
  std::vector<std::string_view> out;
  const json::Value* roles = member(terms, "role_words", json::Type::Object);
  const json::Value* words = roles && !role.empty() ? roles->find(role) : nullptr;
  if (words && words->is_array())
    for (const json::Value& w : words->items())
      if (w.is_string()) out.push_back(w.text());
  return out;
}

// Whether a symbol of role `role` is also asked by a label of the narrower role `asked`: the
// model's terms list them ("carrier concentration" takes the asked "electron concentration").
bool role_includes(const json::Value& terms, std::string_view role, std::string_view asked) {
  const json::Value* roles = member(terms, "role_includes", json::Type::Object);
  const json::Value* narrower = roles && !role.empty() ? roles->find(role) : nullptr;
  if (narrower && narrower->is_array())
    for (const json::Value& w : narrower->items())
      if (w.is_string() && w.text() == asked) return true;
  return false;
}

RelationTables build_tables(const eng::ModelData& data) {
  RelationTables t;
  for (const eng::ProcedureSpec& p : data.procedures)
    for (const eng::OutputSpec& o : p.outputs) {
      const eng::Dimensions* dims = kind_dims(data, o.kind);
      if (!dims || all_zero(*dims)) continue;
      for (const std::string& written : o.symbols) t.result_symbols.emplace_back(written, *dims);
    }
  for (const auto& [name, kind] : data.kinds)
    if (kind.difference) t.change_dims.push_back(kind.dims);
  t.change_stems = {"undercool", "supercool", "subcool", "superheat", "overheat", "chang", "differ", "rise",
                    "rose", "risen", "increas", "decreas", "drop", "\u03B4", "dt"};
  for (const auto& [phrase, label] : data.labels) {
    const auto kind = data.kinds.find(label.kind);
    if (kind == data.kinds.end() || !kind->second.difference) continue;
    for (std::string& w : content_words(phrase)) {
      bool absolute = false;
      for (const auto& [other_phrase, other] : data.labels) {
        const auto other_kind = data.kinds.find(other.kind);
        if (other_kind == data.kinds.end() || other_kind->second.difference ||
            !(other_kind->second.dims == kind->second.dims))
          continue;
        for (const std::string& o : content_words(other_phrase)) absolute = absolute || o == w;
      }
      if (!absolute && std::find(t.change_stems.begin(), t.change_stems.end(), w) == t.change_stems.end())
        t.change_stems.push_back(std::move(w));
    }
  }
  std::vector<const std::pair<const std::string, eng::LabelReading>*> sorted;
  sorted.reserve(data.labels.size());
  for (const auto& entry : data.labels) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  for (const auto* entry : sorted) {
    LabelEntry l;
    l.words = phrase_words(entry->first);
    for (const std::string& w : l.words) l.forms.push_back(normalize_word(w));
    l.label = &entry->second;
    l.dims = kind_dims(data, entry->second.kind);
    t.labels.push_back(std::move(l));
  }
  for (std::string_view role : {"elongation", "change"})
    for (std::string_view word : role_words(data.terms, role)) t.change_verbs.insert(normalize_word(word));
  for (size_t r = 0; r < data.relations.size(); ++r) {
    t.relation_of.emplace(data.relations[r].key, r);
    std::vector<SymbolWords> words;
    for (const eng::RelationSymbol& s : data.relations[r].symbols) {
      SymbolWords w;
      w.dims = kind_dims(data, s.kind);
      w.kind = &s.kind;
      const auto kind = data.kinds.find(s.kind);
      w.difference = kind != data.kinds.end() && kind->second.difference;
      w.of_change = s.role == "elongation" || s.role == "change";
      if (const json::Value* starts = member(data.terms, "start_roles", json::Type::Array))
        for (const json::Value& role : starts->items()) w.of_start = w.of_start || (role.is_string() && role.text() == s.role);
      w.named = content_set(s.desc);
      for (std::string_view word : role_words(data.terms, s.role)) w.named.insert(normalize_word(word));
      for (std::string& form : symbol_name_words(s.name)) w.named.insert(std::move(form));
      for (const auto& [phrase, label] : data.labels)
        if (label.kind == s.kind && label.role == s.role)
          for (std::string& word : content_words(phrase)) w.named.insert(std::move(word));
      w.asked = content_set(s.desc);
      for (std::string& form : symbol_name_words(s.name)) w.asked.insert(std::move(form));
      for (const std::string& p : underscore_pieces(s.kind)) w.asked.insert(normalize_word(p));
      for (const std::string& p : underscore_pieces(s.role)) w.asked.insert(normalize_word(p));
      words.push_back(std::move(w));
    }
    t.symbols.push_back(std::move(words));
    std::vector<std::vector<std::vector<std::string>>> naming(data.relations[r].symbols.size());
    const json::Value* roles = member(data.terms, "named_roles", json::Type::Object);
    for (size_t k = 0; roles && k < naming.size(); ++k)
      if (const json::Value* phrases = roles->find(data.relations[r].symbols[k].role); phrases && phrases->is_array())
        for (const json::Value& phrase : phrases->items())
          if (phrase.is_string()) naming[k].push_back(model_phrase_words(phrase.text()));
    t.naming.push_back(std::move(naming));
    t.spellings.push_back(relation_symbol_spellings(data, data.relations[r]));
    t.prepared_spellings.push_back(prepare_spellings(data.relations[r], t.spellings.back()));
    std::vector<std::string> stems;
    for (const eng::RelationSymbol& s : data.relations[r].symbols)
      if (std::optional<std::string> stem = negative_stem(s.desc)) stems.push_back(std::move(*stem));
    t.sign_stems.push_back(std::move(stems));
  }
  return t;
}

struct TablesEntry {
  const eng::ModelData* model = nullptr;
  uint64_t fingerprint = 0;
  std::shared_ptr<const RelationTables> tables;
};

// As the search index is shared: found by the model data's address and fingerprint.
std::shared_ptr<const RelationTables> shared_tables(const eng::ModelData& data) {
  static std::mutex lock;
  static std::vector<TablesEntry> entries;  // oldest first
  const uint64_t fingerprint = model_fingerprint(data);
  {
    std::lock_guard<std::mutex> guard(lock);
    for (const TablesEntry& e : entries)
      if (e.model == &data && e.fingerprint == fingerprint) return e.tables;
  }
  auto tables = std::make_shared<const RelationTables>(build_tables(data));
  std::shared_ptr<const RelationTables> evicted;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (entries.size() >= kIndexCacheEntries) {
      evicted = std::move(entries.front().tables);
      entries.erase(entries.begin());
    }
    entries.push_back(TablesEntry{&data, fingerprint, tables});
  }
  return tables;
}

// Words that end the asked noun phrase as written: a verb ("What undercooling makes the
// critical radius 1.3 nm", "What Young's modulus goes with ...", "How much heat raises ..."), or a link to the
// situation ("... in a matrix", "... when"). "of", "per" and "between" stay in it:
// "sum of the squared Miller indices", "atoms per unit cell", "molar mass between
// crosslinks".
bool ends_asked_run(std::string_view w) {
  static const std::string_view kEnds[] = {
      "is", "are", "was", "were", "be", "been", "does", "do", "did", "will", "would", "should", "must", "can",
      "could", "may", "might", "has", "have", "had", "give", "gives", "make", "makes", "keep", "keeps", "go",
      "goes", "let", "lets", "put", "puts", "stretch", "stretches", "correspond", "corresponds", "produce",
      "produces", "reach", "reaches", "need", "needs", "needed", "required", "necessary", "wanted", "desired",
      "bring", "brings", "cause", "causes", "lead", "leads", "result", "results", "hold", "holds", "stretch",
      "stretches", "elongate", "elongates", "extend", "extends", "flow", "flows", "raise", "raises", "pass",
      "passes", "carry", "carries", "take", "takes", "leave", "leaves", "until", "in",
      "at", "with", "for", "to", "from", "under", "on", "by", "when", "if", "that", "which", "whose", "after",
      "before", "during", "through", "across", "into", "than", "and", "or", "so", "while", "where", "since",
      "inside", "within", "drive", "drives", "remain", "remains", "break", "breaks", "fails",
      "reduce", "reduces"};
  return std::find(std::begin(kEnds), std::end(kEnds), w) != std::end(kEnds);
}

// "What is the highest temperature a metal can be annealed at": an article after the asked
// noun starts the clause that says what the quantity belongs to; after "of", "per" or
// "between" it stays in the phrase ("the sum of the squared Miller indices").
bool starts_another_phrase(std::string_view w, std::string_view before) {
  if (w != "a" && w != "an" && w != "the") return false;
  return before != "of" && before != "per" && before != "between" && before != "how";
}

// The asked quantity's words as the question writes them, so that a label of several
// words names it whole: from the asking "how" (the labels hold "how long", "how many
// atoms") or the first head word of the asked noun phrase, to the word or mark that ends
// the phrase. Without a head word, the head words alone (none).
std::vector<std::string> asked_run(const std::vector<Token>& tokens, std::vector<char>& run_tokens) {
  run_tokens.assign(tokens.size(), 0);
  const std::vector<std::string> heads = asked_phrase_words(tokens);
  const auto [s, e] = find_asking_clause(tokens);
  std::vector<std::string> run;
  if (heads.empty() || s >= tokens.size()) return run;
  const std::string first = phrase_words(heads[0]).empty() ? heads[0] : phrase_words(heads[0])[0];
  const bool from_how = tokens[s].kind == TokenKind::Word && tokens[s].text == "how";
  bool started = false;
  std::vector<size_t> run_at;  // the token of each run word
  for (size_t i = s; i < e && i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) {
      if (!started) continue;
      // "the wavelength of light of frequency 6e14 Hz": the run reached a stated value, and
      // the words after its last "of" name that value, not the asked quantity.
      if (t.kind == TokenKind::Number)
        for (size_t k = run.size(); k-- > 1;) {
          if (run[k] != "of") continue;
          for (size_t d = k; d < run.size(); ++d) run_tokens[run_at[d]] = 0;
          run.resize(k);
          break;
        }
      break;
    }
    for (const std::string& piece : question_word_pieces(std::span(tokens).subspan(i, 1))) {
      if (!started) {
        started = (from_how && i == s) || piece == first;
        if (!started) continue;
      } else if ((piece == "are" || piece == "is") && i + 3 < e && tokens[i + 1].text == "there" &&
                 tokens[i + 2].text == "per" && tokens[i + 3].kind == TokenKind::Word && run[0] == "how") {
        // "how many free electrons are there per atom": the count is per the thing after
        // "there", as "free electrons per atom" says it.
        for (size_t k = i + 2; k <= i + 3; ++k) {
          run.push_back(tokens[k].text);
          run_at.push_back(k);
          run_tokens[k] = 1;
        }
        return run;
      } else if (ends_asked_run(piece) || starts_another_phrase(piece, run.back())) {
        // "What load stretches a rod of diameter 10 mm": the verb is the asked quantity's,
        // and names none of the values after it.
        if (!is_clause_word(piece)) run_tokens[i] = 1;
        return run;
      }
      run.push_back(piece);
      run_at.push_back(i);
      run_tokens[i] = 1;
    }
  }
  return run;
}

// "What stress must be applied to give a shear stress of 6.2 MPa?": the asking clause starts
// at an asking verb after "to" or a modal, with an asking word before it in its sentence.
// The verb says what the asked quantity does, so the words after it are no asked phrase,
// and a relation read from them would take the asked quantity's value for another's.
bool asked_by_a_purpose_verb(const std::vector<Token>& tokens) {
  const size_t s = find_asking_clause(tokens).first;
  if (s == 0 || s >= tokens.size() || tokens[s].kind != TokenKind::Word || tokens[s - 1].kind != TokenKind::Word) return false;
  if (tokens[s].text == "what" || tokens[s].text == "which" || tokens[s].text == "how") return false;
  static constexpr std::string_view kBefore[] = {"to", "will", "would", "must", "should", "can", "could", "may", "might"};
  if (std::find(std::begin(kBefore), std::end(kBefore), tokens[s - 1].text) == std::end(kBefore)) return false;
  for (size_t k = s - 1; k-- > 0;) {
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";")) return false;
    if (asks_at(tokens, k)) return true;
  }
  return false;
}

// What the question says as a whole, read once for every relation.
struct QuestionFacts {
  std::vector<std::string> words;
  std::vector<std::string> notes;
  WordSet tags;
  std::vector<StatedQuantity> stated;
  WordSet asked;
  std::optional<eng::LabelReading> label;
  std::vector<std::string> leftover;
  std::string asked_symbol;  // "τc" of "τc for lc = 1.2 mm?"; empty where none is asked so
  std::vector<std::optional<size_t>> asked_in;  // per relation, the symbol `asked_symbol` names there
  std::vector<int64_t> plane_sums;  // h² + k² + l² of each cubic plane written by its indices
  // The kinds the question names anywhere by a label ("modulus", "tensile strength"), with
  // their dimensions: of two kinds that share them, a value fills only a kind it names.
  std::vector<std::pair<const std::string*, const eng::Dimensions*>> kinds_named;
  // Of those, the kinds named outside the asked phrase: the asked quantity's name states none.
  std::vector<const std::string*> kinds_named_stated;
};

// A value of a kind a change shares its dimensions with (a temperature beside a
// temperature change) is a change only where its own words say so: "an undercooling of
// 319 K", "ΔT = 50 K", "cooled by 40 K", "319 K below the melting point". "At 900 K",
// "heated to 120 °C" and "melts at 1455 °C" state temperatures.
bool stated_as_change(const RelationTables& tables, const std::vector<Token>& tokens, const StatedQuantity& sq) {
  if (std::none_of(tables.change_dims.begin(), tables.change_dims.end(),
                   [&](const eng::Dimensions& d) { return d == sq.dims; }))
    return false;
  const size_t after = sq.at + sq.unit_tokens + 1;
  if (after < tokens.size() && tokens[after].kind == TokenKind::Word) {
    static const std::string_view kRelative[] = {"below", "above", "under", "undercooling", "supercooling"};
    if (std::find(std::begin(kRelative), std::end(kRelative), tokens[after].text) != std::end(kRelative)) return true;
  }
  const std::string_view before =
      sq.at > 0 && tokens[sq.at - 1].kind == TokenKind::Word ? std::string_view(tokens[sq.at - 1].text) : "";
  if (before == "by") return true;
  if (before == "at" || before == "to" || before == "from") return false;
  for (const std::string& w : sq.own_words)
    for (const std::string& stem : tables.change_stems)
      if (w.starts_with(stem)) return true;
  return false;
}

bool bounds_the_asked(const std::string& normalized);

// "T", "lc", "τc", "R_fcc", "r*", "LMP": with a capital, a digit, a subscript or a letter no
// English word has, or short; "temperature" of "At what temperature ...?" is a word.
bool looks_like_symbol(std::string_view text) {
  for (unsigned char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '*' || c >= 0x80) return true;
  // Lower-case letters alone: two at most ("lc", "dx"), or a Greek letter's name ("rho",
  // "eps"); "sum" and "age" are words.
  // "What is it?": a word of two letters may be no symbol at all.
  if (uni::char_count(text) <= 2) return !is_stop_word(std::string(text));
  static constexpr std::string_view kGreek[] = {"alpha", "beta", "gamma", "delta", "eps", "epsilon", "theta", "kappa",
                                                "lambda", "lam", "mu", "nu", "rho", "sigma", "tau", "phi"};
  for (std::string_view g : kGreek)
    if (text.starts_with(g) && text.size() <= g.size() + 2) return true;
  return false;
}

// "a? ρ = 8.9 g/cm3, ...", "a for d = 0.117 nm": a lone letter that is also an article asks as a
// symbol where a "?" or "for" follows it straight, which no sentence's article does.
bool letter_asked_straight(const std::vector<Token>& tokens, const std::string& symbol) {
  if (uni::char_count(symbol) != 1) return false;
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || tokens[i].raw != symbol) continue;
    const Token& next = tokens[i + 1];
    return (next.kind == TokenKind::Mark && next.raw == "?") || (next.kind == TokenKind::Word && next.text == "for");
  }
  return false;
}

// The symbol a value is given to, as written: "El = 140 GPa", "r* = 1.5 nm", "K_IC: 26 MPa√m".
// A symbol is short or subscripted; a word ("strength = 300 MPa") is none.
std::string symbol_given(const std::vector<Token>& tokens, size_t at) {
  // "D0 6.2e-7 m^2/s, Q 80 kJ/mol", "Vf? Et 6 GPa, ...": typed tersely, a symbol that
  // opens the question or a part of it (after the asked symbol's "?" too) stands straight
  // before its value.
  if (at >= 1 && tokens[at - 1].kind == TokenKind::Word && tokens[at - 1].raw != "=" &&
      (at == 1 || tokens[at - 2].raw == "," || tokens[at - 2].raw == ";" || tokens[at - 2].raw == "?")) {
    const std::string& raw = tokens[at - 1].raw;
    if (!is_stop_word(tokens[at - 1].text) && looks_like_symbol(raw) &&
        (uni::char_count(raw) <= 4 || raw.find('_') != std::string::npos))
      return raw;
  }
  if (at < 2 || (tokens[at - 1].raw != "=" && tokens[at - 1].raw != ":")) return {};
  size_t k = at - 2;
  const bool star = tokens[k].raw == "*" && k > 0;
  if (star) --k;
  if (tokens[k].kind != TokenKind::Word) return {};
  const std::string& raw = tokens[k].raw;
  const bool short_or_subscripted = uni::char_count(raw) <= 4 || raw.find('_') != std::string::npos;
  return short_or_subscripted ? raw + (star ? "*" : "") : std::string();
}

QuestionFacts read_question_facts(const eng::ModelData& data, const RelationTables& tables,
                                  const std::vector<Token>& tokens) {
  QuestionFacts q;
  const json::Value& terms = data.terms;
  q.words = question_word_pieces(tokens);

  const char* const note_lists[] = {"unsupported", "sign", "refine"};
  for (const char* name : note_lists) {
    const json::Value* list = member(terms, name, json::Type::Array);
    if (!list) continue;
    const bool prefix = std::string_view(name) != "unsupported";
    for (const json::Value& entry : list->items()) {
      if (!entry.is_string()) continue;
      const std::vector<std::string>& phrase = model_phrase_words(entry.text());
      if (prefix ? occurs_or_prefixes(phrase, q.words) : occurs(phrase, q.words))
        q.notes.push_back("the wording '" + entry.text() + "' is not read by this reader");
    }
  }

  if (const json::Value* context = member(terms, "context", json::Type::Array))
    for (const json::Value& entry : context->items())
      if (entry.is_object() && occurs(model_phrase_words(text_member(entry, "phrase")), q.words))
        q.tags.insert(text_member(entry, "tag"));

  for (size_t i = 0; i < tokens.size();) {
    const Token& t = tokens[i];
    // "(111)" is a plane, a list of indices, and never the quantity 111; the sum of its
    // squared indices is what a formula of a cubic spacing takes of it.
    if (t.kind == TokenKind::Mark)
      if (const std::optional<IndexNotation> notation = index_notation_at(tokens, i)) {
        if (const std::optional<int64_t> sum = cubic_plane_square_sum(tokens, i))
          q.plane_sums.push_back(*sum);
        else
          q.notes.push_back("a list of values");
        i += notation->tokens_used;
        continue;
      }
    if (t.kind == TokenKind::Number && (i == 0 || tokens[i - 1].raw != "^")) {
      StatedQuantity sq;
      size_t u = 0;
      if (const std::optional<UnitReading> unit = unit_after_value(tokens, i)) {
        sq.text = t.raw + " " + unit->unit_text;
        sq.dims = unit->unit.dims;
        u = unit->tokens_used;
      } else if (const std::optional<values::WrittenPercent> share = values::percent_after(tokens, i);
                 share && share->kind == values::ShareKind::Volume) {
        // "40 vol% fibres": a share of the volume, the percent a volume fraction is read in.
        sq.text = t.raw + " %";
        sq.dims = eng::Dimensions{};
        u = share->tokens;
      } else if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word &&
                 (tokens[i + 1].text == "degrees" || tokens[i + 1].text == "degree")) {
        // "25 degrees" is an angle as surely as "25°" is.
        sq.text = t.raw + " deg";
        sq.dims = eng::Dimensions::of(0, 0, 0, 0, 0, 0, 0, 1);
        u = 1;
      } else {
        sq.text = t.raw;
      }
      sq.near_words = number_context(tokens, i, u);
      sq.at = i;
      sq.symbol = symbol_given(tokens, i);
      sq.unit_tokens = u;
      q.stated.push_back(std::move(sq));
      i += u + 1;
      continue;
    }
    if (t.kind == TokenKind::Group) q.notes.push_back("a list of values");
    ++i;
  }

  // "an electron mobility of 0.14 and a hole mobility of 0.05 m^2/(V s)": a bare number named
  // by the same noun as the next value, joined to it by "and", is written in that value's unit.
  auto noun_before = [&](size_t at) -> std::string {
    size_t k = at;
    while (k > 0 && (tokens[k - 1].raw == "=" || tokens[k - 1].raw == ":" ||
                     (tokens[k - 1].kind == TokenKind::Word && (tokens[k - 1].text == "of" || tokens[k - 1].text == "is"))))
      --k;
    return k > 0 && k < at && tokens[k - 1].kind == TokenKind::Word ? tokens[k - 1].text : std::string();
  };
  for (size_t k = 0; k + 1 < q.stated.size(); ++k) {
    StatedQuantity& bare = q.stated[k];
    const StatedQuantity& next = q.stated[k + 1];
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
    const size_t space = next.text.find(' ');
    if (space == std::string::npos) continue;
    bare.text += next.text.substr(space);
    bare.dims = next.dims;
  }

  // "0.144 or 0.145 nm", "either 2 or 4 atoms": values offered as alternatives name one
  // quantity twice and say neither is it, so no formula reads them.
  for (size_t k = 0; k + 1 < q.stated.size(); ++k) {
    const size_t after = q.stated[k].at + q.stated[k].unit_tokens + 1;
    if (after + 1 == q.stated[k + 1].at && tokens[after].kind == TokenKind::Word && tokens[after].text == "or") {
      q.notes.push_back("the values '" + q.stated[k].text + "' and '" + q.stated[k + 1].text +
                        "' are alternatives: state the one meant");
      break;
    }
  }

  // "from 5 MPa to 2 MPa", "falls from 10 MPa to 3.7 MPa": the first of two values of one
  // kind is the initial one, whatever words stand before it.
  auto word_before = [&](size_t at) -> std::string_view {
    return at > 0 && tokens[at - 1].kind == TokenKind::Word ? std::string_view(tokens[at - 1].text) : std::string_view();
  };
  // "drawn from a diameter of 15.2 mm to 11.4 mm": a few words naming the quantity may
  // stand between "from" and the first value. The token of that "from", where there is one.
  auto from_before = [&](size_t at) -> std::optional<size_t> {
    for (size_t i = at, seen = 0; i-- > 0 && seen < 5; ++seen) {
      if (tokens[i].kind == TokenKind::Mark && tokens[i].raw == "-") continue;  // "cross-sectional"
      if (tokens[i].kind != TokenKind::Word) return std::nullopt;
      if (tokens[i].text == "from") return i;
    }
    return std::nullopt;
  };
  std::vector<char> initial(q.stated.size(), 0);
  std::vector<size_t> from_at(q.stated.size(), 0);
  for (size_t k = 0; k + 1 < q.stated.size(); ++k)
    if (const std::optional<size_t> from = from_before(q.stated[k].at);
        from && q.stated[k].dims == q.stated[k + 1].dims && word_before(q.stated[k + 1].at) == "to") {
      q.stated[k].near_words.insert(q.stated[k].near_words.begin(), ContextWord{"initial", 1.0f});
      initial[k] = 1;
      from_at[k] = *from;
    }

  if (!q.stated.empty())
    if (const json::Value* kind_tags = member(terms, "kind_tags", json::Type::Object))
      for (const json::Member& m : kind_tags->members()) {
        const eng::Dimensions* dims = kind_dims(data, m.first);
        if (!dims || all_zero(*dims)) continue;
        for (const StatedQuantity& sq : q.stated)
          if (sq.dims == *dims) {
            q.tags.insert(m.second.is_string() ? m.second.text() : kEmpty);
            break;
          }
      }

  if (const json::Value* defaults = member(terms, "role_default_tags", json::Type::Array))
    for (const json::Value& entry : defaults->items())
      if (q.tags.contains(entry.is_string() ? entry.text() : kEmpty))
        q.notes.push_back("the wording sets which state a stated quantity belongs to");

  // "D0 6.2e-7 m^2/s, Q 80 kJ/mol, T 900 K → ?": a symbol written straight before a value
  // names that value, as "D0 =" would; it asks for nothing.
  auto names_a_value = [&](const std::string& written) {
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
      if (tokens[i].kind == TokenKind::Word && (tokens[i].text == written || tokens[i].raw == written) &&
          (tokens[i + 1].kind == TokenKind::Number || tokens[i + 1].kind == TokenKind::Group))
        return true;
    return false;
  };
  if (const std::vector<std::string> symbols = asked_symbols(tokens);
      !symbols.empty() && (looks_like_symbol(symbols[0]) || letter_asked_straight(tokens, symbols[0])) &&
      !names_a_value(symbols[0]))
    q.asked_symbol = symbols[0];
  std::vector<char> run_tokens;
  const std::vector<std::string> asked_words = asked_run(tokens, run_tokens);
  // The words that name a stated value itself stop at the asked phrase: in "What rod
  // diameter gives an elongation of 0.1 mm", 0.1 mm is an elongation, not a diameter.
  // A value's unit and the word right after it are its own: in "72 GPa fibres in a 3 GPa
  // matrix", "fibres" names 72 GPa and says nothing of 3 GPa.
  // "10 mm in diameter and 150 mm long": "in diameter" is the 10 mm's, as "at fracture" is
  // the 60 mm^2's in "has 60 mm^2 at fracture" and "after fracture" the 62.5 mm's.
  std::vector<std::pair<size_t, std::string>> by_verbs;  // (value, the verb its "by" states the change of)
  std::vector<char> owned(tokens.size(), 0);
  for (StatedQuantity& sq : q.stated) {
    for (size_t i = sq.at; i <= sq.at + sq.unit_tokens + 1 && i < tokens.size(); ++i)
      owned[i] = tokens[i].kind == TokenKind::Word || i <= sq.at + sq.unit_tokens ? 1 : 0;
    if (const size_t after = sq.at + sq.unit_tokens + 1;
        after + 1 < tokens.size() && tokens[after].kind == TokenKind::Word &&
        (tokens[after].text == "in" || tokens[after].text == "at" || tokens[after].text == "after") &&
        tokens[after + 1].kind == TokenKind::Word) {
      owned[after + 1] = 1;
      for (std::string& w : content_words(tokens[after + 1].text)) sq.own_words.insert(std::move(w));
    }
  }
  for (size_t k = 0; k < q.stated.size(); ++k) {
    StatedQuantity& sq = q.stated[k];
    const size_t u = sq.unit_tokens;
    for (const ContextWord& w : number_context(tokens, sq.at, u, run_tokens))
      if (w.weight > 0.5f) sq.own_words.insert(w.word);  // not the words of the next value
    if (initial[k]) sq.own_words.insert("initial");
    if (sizes_a_fibre(tokens, sq.at + u + 1, sq.dims)) {
      sq.sizes_fibre = true;
      sq.own_words.insert("diameter");
      sq.near_words.push_back(ContextWord{"diameter", 1.0f});
    }
    // "... stretch an aluminium rod 400 mm long ... by 0.2 mm": the amount after "by" is
    // the change the sentence's verb names, past the sizes stated between them ("Stretch a
    // 4 m wire 3 mm in diameter by 2 mm").
    if (sq.at > 0 && tokens[sq.at - 1].kind == TokenKind::Word && tokens[sq.at - 1].text == "by")
      for (size_t i = sq.at - 1; i-- > 0;) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";" || t.raw == ":"))
          break;
        // "grows by 1.2 mm when heated by 100 °C": a verb before another value's "by" is
        // that value's.
        if (t.kind == TokenKind::Number && i > 0 && tokens[i - 1].kind == TokenKind::Word && tokens[i - 1].text == "by")
          break;
        if (t.kind != TokenKind::Word) continue;
        if (const std::string n = normalize_word(t.text); tables.change_verbs.contains(n)) {
          sq.own_words.insert(n);
          sq.near_words.push_back(ContextWord{n, 1.0f});
          by_verbs.emplace_back(k, n);
          break;
        }
      }
    // "rolled to 300 mm^2", "drawn to 11.4 mm": the verb before "to" names the state the
    // value is of, as a word before it would ("the rolled section of 300 mm^2"). A verb of
    // a change is dropped again below: its value is no change.
    if (sq.at > 1 && tokens[sq.at - 1].kind == TokenKind::Word && tokens[sq.at - 1].text == "to" &&
        tokens[sq.at - 2].kind == TokenKind::Word)
      if (const std::string verb = normalize_word(tokens[sq.at - 2].text); !is_stop_word(verb)) {
        sq.own_words.insert(verb);
        sq.near_words.push_back(ContextWord{verb, 1.0f});
      }
    sq.change = stated_as_change(tables, tokens, sq);
    auto add_words = [&](const Token& t) {
      if (t.kind == TokenKind::Word)
        for (std::string& w : content_words(t.text)) sq.span_words.insert(std::move(w));
    };
    size_t counted = 0;
    for (size_t i = sq.at; i-- > 0 && counted < 6;) {
      const Token& t = tokens[i];
      if (t.kind == TokenKind::Number || t.kind == TokenKind::Group || run_tokens[i] || owned[i] ||
          (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";")))
        break;
      counted += t.kind == TokenKind::Word ? 1 : 0;
      add_words(t);
    }
    if (sq.at + u + 1 < tokens.size()) add_words(tokens[sq.at + u + 1]);
  }
  // "cold rolled from 350 mm^2 to 240 mm^2": the verb before "from" names the state the
  // value after "to" is of, as in "rolled to 240 mm^2"; the value after "from" is the one
  // before it. A verb of a change is left alone: the step below reads it.
  for (size_t k = 0; k + 1 < q.stated.size(); ++k) {
    if (!initial[k] || from_at[k] == 0 || tokens[from_at[k] - 1].kind != TokenKind::Word) continue;
    const std::string verb = normalize_word(tokens[from_at[k] - 1].text);
    if (is_stop_word(verb) || tables.change_verbs.contains(verb)) continue;
    StatedQuantity& start = q.stated[k];
    StatedQuantity& end = q.stated[k + 1];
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
  for (StatedQuantity& sq : q.stated) {
    if (sq.at < 2 || tokens[sq.at - 1].kind != TokenKind::Word || tokens[sq.at - 1].text != "to") continue;
    size_t v = sq.at - 2;
    while (v > 0 && sq.at - v <= 3 && tokens[v].kind == TokenKind::Word && tokens[v].text.size() > 4 &&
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
  // "a cycle between 280 MPa and -70 MPa": the two ends of one range, in one unit, are its
  // maximum and its minimum, as if the words said so.
  for (size_t k = 0; k + 1 < q.stated.size(); ++k) {
    StatedQuantity& first = q.stated[k];
    StatedQuantity& second = q.stated[k + 1];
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
  // The verb is the amount's, not a name of the values between it and "by": in "stretch a
  // rod 400 mm long by 0.2 mm" the 400 mm is no elongation.
  for (const auto& [owner, verb] : by_verbs)
    for (size_t k = 0; k < q.stated.size(); ++k) {
      if (k == owner) continue;
      q.stated[k].own_words.erase(verb);
      q.stated[k].span_words.erase(verb);
      std::erase_if(q.stated[k].near_words, [&, verb = verb](const ContextWord& w) { return w.word == verb; });
    }
  for (StatedQuantity& sq : q.stated) {
    if (all_zero(sq.dims)) continue;
    for (const LabelEntry& entry : tables.labels) {
      if (!entry.dims || !(*entry.dims == sq.dims) || entry.forms.empty()) continue;
      bool all = true;
      for (size_t k = 0; k < entry.forms.size() && all; ++k)
        all = is_stop_word(entry.forms[k]) || sq.own_words.contains(entry.forms[k]) || sq.own_words.contains(entry.words[k]);
      if (all && std::find_if(sq.named_kinds.begin(), sq.named_kinds.end(),
                              [&](const std::string* k) { return *k == entry.label->kind; }) == sq.named_kinds.end())
        sq.named_kinds.push_back(&entry.label->kind);
    }
  }
  // The words outside the asked phrase, the phrase a gap no label spans.
  std::vector<std::string> stated_words;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (run_tokens[i]) {
      stated_words.emplace_back();
      continue;
    }
    for (std::string& piece : question_word_pieces(std::span(tokens).subspan(i, 1))) stated_words.push_back(std::move(piece));
  }
  for (const LabelEntry& entry : tables.labels) {
    if (!entry.dims || entry.words.empty() || !occurs(entry.words, q.words)) continue;
    if (std::none_of(q.kinds_named.begin(), q.kinds_named.end(), [&](const auto& k) { return *k.first == entry.label->kind; }))
      q.kinds_named.emplace_back(&entry.label->kind, entry.dims);
    if (occurs(entry.words, stated_words) &&
        std::none_of(q.kinds_named_stated.begin(), q.kinds_named_stated.end(), [&](const std::string* k) { return *k == entry.label->kind; }))
      q.kinds_named_stated.push_back(&entry.label->kind);
  }
  // The asked words proper are the head words of the asked noun phrase that stand in its
  // run ("Poisson's ratio of a metal" asks for a ratio, not a metal), and the asking "how".
  if (!asked_words.empty() && asked_words[0] == "how") q.asked.insert("how");
  for (const std::string& head : asked_phrase_words(tokens))
    for (const std::string& w : phrase_words(head)) {
      if (std::find(asked_words.begin(), asked_words.end(), w) == asked_words.end()) continue;
      std::string n = normalize_word(w);
      if (!is_stop_word(n)) q.asked.insert(std::move(n));
    }

  // Labels in byte order of their phrases: only the longest phrases found count, and two
  // of them naming different quantities leave the asked quantity unnamed.
  size_t best = 0;
  bool conflict = false;
  const std::vector<std::string>* label_words = nullptr;
  const auto find_label = [&](const std::vector<std::string>& words) {
    for (const LabelEntry& entry : tables.labels) {
      if (entry.words.size() < best || !occurs(entry.words, words)) continue;
      if (entry.words.size() > best) {
        q.label = *entry.label;
        label_words = &entry.words;
        best = entry.words.size();
        conflict = false;
      } else if (entry.label->kind != q.label->kind || entry.label->role != q.label->role) {
        conflict = true;
      }
    }
  };
  find_label(asked_words);
  // "the mass of zinc lost": the element a quantity is of stands inside the label's words
  // ("mass lost"); read without it where the words as written name no label.
  if (best == 0) {
    std::vector<std::string> without_element;
    for (size_t k = 0; k < asked_words.size(); ++k) {
      if (asked_words[k] == "of" && k + 1 < asked_words.size() && !element_symbol_named(asked_words[k + 1]).empty()) {
        ++k;
        continue;
      }
      without_element.push_back(asked_words[k]);
    }
    if (without_element.size() < asked_words.size()) find_label(without_element);
  }
  if (conflict) q.label.reset();
  // "h²+k²+l²?", "What is h² + k² + l²?": the sum of the squared indices written as its
  // formula, with no value after it, is asked as its name would ask it; "h² + k² + l² = 8"
  // states it.
  if (!q.label)
    for (size_t at = 0; at < tokens.size(); ++at) {
      const size_t sum = index_square_sum_at(tokens, at);
      if (sum == 0) continue;
      size_t next = at + sum;
      if (next < tokens.size() && (tokens[next].raw == "=" || tokens[next].raw == ":")) ++next;
      if (next < tokens.size() && tokens[next].kind == TokenKind::Number) break;
      if (const auto named = data.labels.find("sum of the squared miller indices"); named != data.labels.end()) {
        q.label = named->second;
        q.asked_symbol.clear();
        // Its letters are the label's own words, no other quantity asked beside it.
        for (size_t k = at; k < at + sum; ++k)
          if (tokens[k].kind == TokenKind::Word)
            for (const std::string& w : phrase_words(tokens[k].text)) q.asked.erase(normalize_word(w));
      }
      break;
    }
  // "How long can the wire be if ...", "how long may a crack be": the size of the thing
  // named is asked, not a time; a length the model labels by that thing ("crack") is it.
  if (const NounPhrase asked = asked_phrase(tokens); q.label && q.label->kind == "time" && asked.size == "long") {
    auto found = data.labels.find("length");
    for (const std::string& w : asked.of_words)
      if (const auto named = data.labels.find(normalize_word(w)); named != data.labels.end() && named->second.kind == "length")
        found = named;
    if (found != data.labels.end()) q.label = found->second;
  }
  // "How much must the bar be heated", "by how much must the temperature rise": the asked
  // quantity is the one the model's label "temperature change" names, named here by the
  // verb rather than by a noun.
  if (!q.label && asked_words.size() == 2 && asked_words[0] == "how" && asked_words[1] == "much") {
    static const std::string_view kWarming[] = {"heated", "cooled", "warmed", "rise",   "rises",
                                                "raised", "fall",   "lowered", "drop"};
    const auto change = data.labels.find("temperature change");
    const auto [s, e] = find_asking_clause(tokens);
    const size_t from = std::min(s, e);
    for (const std::string& w : question_word_pieces(std::span(tokens).subspan(from, e - from)))
      if (change != data.labels.end() && std::find(std::begin(kWarming), std::end(kWarming), w) != std::end(kWarming)) {
        q.label = change->second;
        break;
      }
  }

  // "What minimum K_IC must the alloy have ...": a symbol alone in the asked phrase, beside
  // words that bound it, asks as a short question's symbol does.
  if (!q.label && q.asked_symbol.empty()) {
    std::vector<std::string> rest;
    for (const std::string& w : asked_phrase_words(tokens))
      if (!bounds_the_asked(normalize_word(w)) && !is_phrase_filler(w)) rest.push_back(w);
    if (rest.size() == 1 && looks_like_symbol(rest[0]) && uni::char_count(rest[0]) >= 2 && !names_a_value(rest[0]))
      for (const Token& t : tokens)
        if (t.kind == TokenKind::Word && t.text == rest[0]) {
          q.asked_symbol = t.raw;  // as written, case kept
          break;
        }
  }

  WordSet label_forms;
  if (q.label && label_words)
    for (const std::string& w : *label_words) label_forms.insert(normalize_word(w));
  for (const std::string& w : q.asked)
    if (w != "how" && !label_forms.contains(w)) q.leftover.push_back(w);
  std::sort(q.leftover.begin(), q.leftover.end());
  // Which symbol each written one names, per relation, worked out once for every relation
  // that reads the question.
  auto named_in = [&](const std::string& written) {
    std::vector<std::optional<size_t>> out(data.relations.size());
    if (written.empty()) return out;
    const WrittenSymbol symbol = written_symbol(written);
    for (size_t r = 0; r < data.relations.size(); ++r)
      out[r] = relation_symbol_written_as(data.relations[r], tables.spellings[r], tables.prepared_spellings[r], symbol);
    return out;
  };
  q.asked_in = named_in(q.asked_symbol);
  for (StatedQuantity& sq : q.stated) sq.symbol_in = named_in(sq.symbol);
  return q;
}

// "What minimum yield strength ...", "the largest grain diameter allowed", "the maximum
// allowable crack length": a bound a design puts on the asked quantity is the value the
// relation gives where the other quantities stand at theirs.
bool bounds_the_asked(const std::string& normalized) {
  static const WordSet kBounds = [] {
    WordSet set;
    for (std::string_view w : {"minimum", "maximum", "min", "max", "largest", "smallest", "greatest", "least", "highest",
                               "lowest", "longest", "shortest", "allowable", "allowed", "permissible", "admissible",
                               "required", "needed", "necessary", "tolerable"})
      set.insert(normalize_word(w));
    return set;
  }();
  return kBounds.contains(normalized);
}

// Whether the words of a stated change say it falls: decreases, drops, falls, shrinks,
// contracts, a decrease, a reduction; not where the symbol itself is named so.
bool names_a_fall(const WordSet& own_words, const std::string& desc) {
  static constexpr std::string_view kFalls[] = {"decreas", "drop", "fall", "fell", "shrink", "shrank", "contract", "reduc"};
  for (const std::string& w : own_words)
    for (const std::string_view stem : kFalls)
      if (w.starts_with(stem) && desc.find(stem) == std::string::npos) return true;
  return false;
}

// The value is given to a symbol that another relation has, of the value's dimensions.
bool names_other_relation_symbol(const RelationTables& tables, size_t relation_at, const StatedQuantity& sq) {
  for (size_t r = 0; r < sq.symbol_in.size(); ++r) {
    if (r == relation_at) continue;
    const std::optional<size_t> k = sq.symbol_in[r];
    if (k && tables.symbols[r][*k].dims && *tables.symbols[r][*k].dims == sq.dims) return true;
  }
  return false;
}

// The value is given to the symbol a procedure writes a result of its dimensions with,
// and one that this formula has none of: "L = 3.003 m" names a final length, never the
// change in length the formula would otherwise give a length to.
bool names_result_not_here(const RelationTables& tables, const StatedQuantity& sq) {
  for (const auto& [written, dims] : tables.result_symbols)
    if (written == sq.symbol && dims == sq.dims) return true;
  return false;
}

// A value whose own words name a quantity of its kind that another formula has and this one
// lacks ("a modulus perpendicular to the fibres of 6.5 GPa" where only the longitudinal
// modulus is) is no value this formula's words left over may take.
// So is one whose words hold the whole textbook phrase of a capability's quantity of its
// kind with a word this formula's quantities lack: "whose bulk modulus is 140 GPa" is no
// shear modulus, however near "modulus" brings it.
bool names_quantity_not_here(const eng::ModelData& data, const RelationTables& tables, size_t relation_at,
                             const StatedQuantity& sq) {
  const std::vector<SymbolWords>& own = tables.symbols[relation_at];
  auto here = [&](const std::string& w) {
    return std::any_of(own.begin(), own.end(), [&](const SymbolWords& s) { return s.named.contains(w); });
  };
  // A quantity this formula has too, of the same kind and role, is no other quantity
  // whatever its words: "atoms per m^3" name the atomic sites of the vacancy formula as
  // they name the atom density another formula writes in other words.
  const std::vector<eng::RelationSymbol>& own_symbols = data.relations[relation_at].symbols;
  auto has_here = [&](const eng::RelationSymbol& other) {
    return other.role != "plain" && !other.role.empty() &&
           std::any_of(own_symbols.begin(), own_symbols.end(),
                       [&](const eng::RelationSymbol& s) { return s.kind == other.kind && s.role == other.role; });
  };
  for (const std::string& w : sq.own_words) {
    if (here(w)) continue;
    for (size_t r = 0; r < tables.symbols.size(); ++r) {
      if (r == relation_at) continue;
      for (size_t k = 0; k < tables.symbols[r].size(); ++k) {
        const SymbolWords& s = tables.symbols[r][k];
        if (s.dims && *s.dims == sq.dims && s.named.contains(w) && !has_here(data.relations[r].symbols[k])) return true;
      }
    }
  }
  auto names_phrase_of = [&](const std::string& kind, const std::vector<std::string>& phrases) {
    const eng::Dimensions* dims = kind_dims(data, kind);
    if (!dims || !(*dims == sq.dims)) return false;
    for (const std::string& phrase : phrases) {
      const std::vector<std::string> words = content_words(phrase);
      if (words.size() < 2) continue;
      const bool said = std::all_of(words.begin(), words.end(), [&](const std::string& w) { return sq.own_words.contains(w); });
      if (said && !std::all_of(words.begin(), words.end(), here)) return true;
    }
    return false;
  };
  for (const eng::ProcedureSpec& spec : data.procedures) {
    for (const eng::InputSpec& input : spec.inputs)
      if (names_phrase_of(input.kind, input.words)) return true;
    for (const eng::OutputSpec& output : spec.outputs)
      if (names_phrase_of(output.kind, output.words)) return true;
  }
  return false;
}

// A formula whose placed quantity has a direction of its own ("longitudinal") that the
// question does not say, where the question says the direction another formula's quantity
// of that kind has ("At what fibre fraction does the transverse modulus reach 8 GPa?"), is
// asked of the other formula: the 8 GPa is no longitudinal modulus.
std::optional<std::string> says_other_role(const eng::ModelData& data, size_t relation_at, const std::vector<std::string>& words,
                                           const WordSet& asked, const std::vector<std::optional<std::string>>& values) {
  // A word said once, in the asked phrase, names what is asked ("the percent elongation"),
  // not a value of another formula's quantity.
  auto said = [&](const std::string& w) {
    const auto count = std::count(words.begin(), words.end(), w);
    return count > 1 || (count == 1 && !asked.contains(w));
  };
  auto one_word = [](const std::string& role) { return role != "plain" && role.find('_') == std::string::npos; };
  const auto& own = data.relations[relation_at].symbols;
  for (size_t k = 0; k < own.size(); ++k) {
    if (!values[k] || !one_word(own[k].role) || std::find(words.begin(), words.end(), own[k].role) != words.end())
      continue;
    for (size_t r = 0; r < data.relations.size(); ++r) {
      if (r == relation_at) continue;
      for (const eng::RelationSymbol& s : data.relations[r].symbols) {
        if (s.kind != own[k].kind || !one_word(s.role) || !said(s.role)) continue;
        const bool here = std::any_of(own.begin(), own.end(), [&](const eng::RelationSymbol& o) { return o.role == s.role; });
        if (!here) return s.role;
      }
    }
  }
  return std::nullopt;
}

// Why a ranked formula gave no reading, on the error stream under ZY_ASK_DEBUG=1.
std::nullopt_t not_read(const eng::RelationSpec& relation, std::string_view why) {
  if (const char* flag = std::getenv("ZY_ASK_DEBUG"); flag && std::string_view(flag) == "1") {
    const std::string line = "formula not read: " + relation.key + " (" + std::string(why) + ")\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  return std::nullopt;
}

std::optional<CandidateReading> read_relation_for(const eng::ModelData& data, const SearchIndex& index,
                                                  const RelationTables& tables, size_t relation_at,
                                                  const QuestionFacts& q, float score, size_t target) {
  const eng::RelationSpec& relation = data.relations[relation_at];
  const auto& symbols = relation.symbols;
  const std::vector<SymbolWords>& words = tables.symbols[relation_at];

  CandidateReading reading;
  // A word that sets a sign ("a compressive stress of 100 MPa", "cooled by 40 K") is not
  // read into the value: the reading says so rather than answer with the wrong sign.
  for (const std::string& stem : tables.sign_stems[relation_at])
    for (const std::string& w : q.words)
      if (w.starts_with(stem)) {
        reading.doubts.push_back("the wording '" + w + "' is not read by this reader");
        break;
      }
  for (const std::string& tag : relation.requires_)
    if (!q.tags.contains(tag)) reading.doubts.push_back("the situation '" + spaced(tag) + "' is not stated");
  for (const std::string& tag : relation.excludes)
    if (q.tags.contains(tag)) return std::nullopt;

  std::vector<size_t> others;
  for (size_t k = 0; k < symbols.size(); ++k)
    if (symbols[k].name != symbols[target].name) others.push_back(k);

  // A change takes only a value stated as one and an absolute quantity only one that is
  // not: "a melting point of 1455 °C" is never the undercooling, whatever stands near it.
  // A value given to a symbol ("El = 140 GPa") is that symbol's. One given to the asked
  // quantity, or to a symbol another formula has and this one lacks, says the question is
  // not this relation's: "El" is no symbol of the transverse modulus.
  std::vector<std::optional<size_t>> given_to(q.stated.size());
  for (size_t r = 0; r < q.stated.size(); ++r) {
    if (q.stated[r].symbol.empty()) continue;
    given_to[r] = q.stated[r].symbol_in[relation_at];
    if (given_to[r] == target) return std::nullopt;
    if (!given_to[r] && (names_other_relation_symbol(tables, relation_at, q.stated[r]) ||
                         names_result_not_here(tables, q.stated[r])))
      return std::nullopt;
  }
  // A symbol given its value by name ("Ef = 230 GPa") takes no other value, and words
  // that name it say nothing against an unnamed value going elsewhere: "the longitudinal
  // modulus of a fibre composite reaches 100 GPa" beside "Ef = 230 GPa" is the composite's.
  std::vector<char> held(symbols.size(), 0);
  for (const std::optional<size_t>& k : given_to)
    if (k) held[*k] = 1;
  // A formula with a diameter among its symbols gives a fibre's size to it alone.
  const bool diameters = std::any_of(others.begin(), others.end(), [&](size_t k) { return words[k].named.contains("diameter"); });
  auto fits = [&](size_t r, size_t c) {
    const SymbolWords& w = words[others[c]];
    if (given_to[r] ? *given_to[r] != others[c] : held[others[c]] != 0) return false;
    // A question that names moduli and no strength states no strength: where it names
    // kinds of a value's dimensions and this formula has none of them, a value given to no
    // symbol fills none of its quantities of those dimensions.
    // A change of a kind (ΔT of two stated temperatures) is read by its own rules.
    if (!given_to[r] && w.dims && !w.difference) {
      // The asked quantity is no stated one: "The modulus of a ceramic at 12 % porosity is
      // 300 GPa. What is the modulus when fully dense?" names a modulus of 300 GPa, which
      // the asked modulus of Hooke's law cannot take, so the 300 GPa is no stress there.
      // A kind named only by the asked phrase names none of the values.
      bool named_any = false, named_here = false;
      for (const auto& [kind, dims] : q.kinds_named) {
        if (!(*dims == *w.dims)) continue;
        const bool stated = std::any_of(q.kinds_named_stated.begin(), q.kinds_named_stated.end(),
                                        [&, kind = kind](const std::string* k) { return *k == *kind; });
        if (*kind == symbols[target].kind && !stated) continue;
        named_any = true;
        for (size_t k = 0; k < symbols.size(); ++k) named_here = named_here || (k != target && symbols[k].kind == *kind);
      }
      if (named_any && !named_here) return false;
    }
    const std::vector<const std::string*>& named = q.stated[r].named_kinds;
    if (!named.empty() && w.kind &&
        std::none_of(named.begin(), named.end(), [&](const std::string* k) { return *k == *w.kind; }))
      return false;
    return w.dims && *w.dims == q.stated[r].dims && w.difference == q.stated[r].change &&
           !((w.of_change || w.of_start) && q.stated[r].reached) && (!q.stated[r].sizes_fibre || !diameters || w.named.contains("diameter"));
  };
  // What a value's own words say of a symbol, without the words of the next value.
  std::vector<std::vector<float>> own_score(q.stated.size(), std::vector<float>(others.size(), 0.0f));
  std::vector<size_t> same(q.stated.size(), 0);
  ScoreTable table(q.stated.size(), std::vector<float>(others.size(), 0.0f));
  if (!q.stated.empty() && !others.empty() && !data.kinds.empty()) {
    for (size_t r = 0; r < q.stated.size(); ++r) {
      std::vector<ContextWord> near;
      for (const ContextWord& w : q.stated[r].near_words)
        if (q.stated[r].own_words.contains(w.word)) near.push_back(w);
      for (size_t c = 0; c < others.size(); ++c) same[r] += fits(r, c) ? 1 : 0;
      for (size_t c = 0; c < others.size(); ++c) {
        if (!fits(r, c)) continue;
        table[r][c] = context_score(q.stated[r].near_words, words[others[c]].named, index.idf) + (same[r] == 1 ? 1.0f : 0.0f);
        own_score[r][c] = context_score(near, words[others[c]].named, index.idf);
      }
    }
  }
  // Words around a value that name two symbols of its kind ("fibre and matrix moduli of
  // 230 GPa and 3.5 GPa", "230 GPa carbon fibres in a 3.5 GPa epoxy") do not say which
  // one it is.
  // A word counts for the one symbol of the kind it names ("modulus" names them all).
  auto names_several = [&](size_t r) {
    size_t named = 0;
    for (size_t c = 0; c < others.size(); ++c) {
      if (!fits(r, c)) continue;
      auto only_this = [&](const std::string& w) {
        if (!words[others[c]].named.contains(w)) return false;
        for (size_t o = 0; o < others.size(); ++o)
          if (o != c && fits(r, o) && words[others[o]].named.contains(w)) return false;
        return true;
      };
      named += std::any_of(q.stated[r].span_words.begin(), q.stated[r].span_words.end(), only_this) ? 1 : 0;
    }
    return named >= 2;
  };
  // Of several symbols of one kind, the value's own words name the one it is: ahead of
  // every other, whatever order the question states them in.
  auto named_best = [&](size_t r, size_t column) {
    if (names_several(r)) return false;
    for (size_t c = 0; c < others.size(); ++c)
      if (c != column && fits(r, c) && own_score[r][c] >= own_score[r][column]) return false;
    return own_score[r][column] > 0.0f;
  };
  Assignment a = assign_by_margin(table, 1.25f, true);
  std::erase_if(a.pairs, [&](const std::pair<size_t, size_t>& p) {
    if (same[p.first] < 2 || named_best(p.first, p.second)) return false;
    a.rows_left.push_back(p.first);
    a.columns_left.push_back(p.second);
    return true;
  });
  std::sort(a.rows_left.begin(), a.rows_left.end());
  // A value left over whose own words name one symbol left over ahead of every other ("an
  // original area of 350 mm^2" beside "cold rolled to 240 mm^2") is that symbol's, where
  // no other value left over is named that symbol best too.
  for (size_t k = 0; k < a.rows_left.size();) {
    const size_t r = a.rows_left[k];
    std::optional<size_t> named;
    for (size_t c : a.columns_left)
      if (named_best(r, c)) named = c;
    const bool alone = named && std::none_of(a.rows_left.begin(), a.rows_left.end(), [&](size_t o) {
      return o != r && named_best(o, *named);
    });
    if (!alone || names_quantity_not_here(data, tables, relation_at, q.stated[r])) {
      ++k;
      continue;
    }
    a.pairs.emplace_back(r, *named);
    std::erase(a.columns_left, *named);
    a.rows_left.erase(a.rows_left.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // A value left over that fits only one symbol left over ("relaxes from 5 MPa to 2 MPa"
  // once 5 MPa is the initial stress; "a 250 mm long rod" beside its diameter asked) is
  // that symbol's: it is the one value of its kind the relation still lacks. Not where its
  // words name another symbol of its kind: the question then says it is not this one.
  for (size_t k = 0; k < a.rows_left.size();) {
    const size_t r = a.rows_left[k];
    size_t fitting = 0, column = 0;
    for (size_t c : a.columns_left)
      if (fits(r, c)) ++fitting, column = c;
    size_t rivals = 0;
    for (size_t other : a.rows_left) rivals += q.stated[other].dims == q.stated[r].dims ? 1 : 0;
    // A symbol already given a value its words name better is no rival: "a fibre strength
    // of 3.5 GPa and a bond strength of 20 MPa" names the bond strength by 20 MPa.
    auto claimed_better = [&](size_t c) {
      return std::any_of(a.pairs.begin(), a.pairs.end(), [&](const std::pair<size_t, size_t>& p) {
        return p.second == c && own_score[p.first][c] > own_score[r][c];
      });
    };
    // A value whose words name only a symbol already given ("the diameter was 11.5 mm" beside
    // "12.8 mm in diameter") is no value of the one left: its words name nothing of it.
    bool named_elsewhere = same[r] >= 2 && names_several(r);
    for (size_t c = 0; c < others.size() && !named_elsewhere; ++c)
      named_elsewhere = c != column && fits(r, c) && own_score[r][c] > 0.0f && own_score[r][c] >= own_score[r][column] &&
                        (!claimed_better(c) || own_score[r][column] == 0.0f);
    if (fitting != 1 || rivals != 1 || named_elsewhere || names_quantity_not_here(data, tables, relation_at, q.stated[r])) {
      ++k;
      continue;
    }
    a.pairs.emplace_back(r, column);
    std::erase(a.columns_left, column);
    a.rows_left.erase(a.rows_left.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // "two ions of valences 2 and 2": equal values that the question does not tell apart fill
  // the symbols they alone fit in either order, which gives the same answer.
  if (!a.rows_left.empty()) {
    const std::string& text = q.stated[a.rows_left[0]].text;
    const bool equal = std::all_of(a.rows_left.begin(), a.rows_left.end(), [&](size_t r) {
      return q.stated[r].text == text && !names_quantity_not_here(data, tables, relation_at, q.stated[r]);
    });
    std::vector<size_t> columns;
    for (size_t c : a.columns_left)
      if (std::any_of(a.rows_left.begin(), a.rows_left.end(), [&](size_t r) { return fits(r, c); })) columns.push_back(c);
    const bool all_fit = std::all_of(a.rows_left.begin(), a.rows_left.end(), [&](size_t r) {
      return std::all_of(columns.begin(), columns.end(), [&](size_t c) { return fits(r, c); });
    });
    if (equal && all_fit && a.rows_left.size() >= 2 && columns.size() == a.rows_left.size()) {
      for (size_t k = 0; k < columns.size(); ++k) a.pairs.emplace_back(a.rows_left[k], columns[k]);
      a.rows_left.clear();
    }
  }
  if (!a.rows_left.empty()) return not_read(relation, "a stated value fits none of its quantities alone");

  // The quantity asked is none the question states: a value of its dimensions whose words
  // name it at least as well as the symbol the value went to is its own ("D0 = 2.3e-5 m²/s
  // ...: diffusion coefficient?" asks for D, not for D0), and the relation is not read.
  if (const eng::Dimensions* target_dims = words[target].dims)
    for (const auto& [r, c] : a.pairs) {
      if (!(q.stated[r].dims == *target_dims)) continue;
      // A melting point is no undercooling below it, whatever words their names share: a
      // value placed into a quantity of another kind is not the asked one's.
      if (symbols[others[c]].kind != symbols[target].kind) continue;
      // Words of the asked phrase itself ("What rod diameter gives an elongation of 0.1 mm")
      // name the asked quantity, not the value.
      std::vector<ContextWord> near;
      for (const ContextWord& w : q.stated[r].near_words)
        if (q.stated[r].own_words.contains(w.word)) near.push_back(w);
      const float own = context_score(near, words[target].named, index.idf);
      if (own > 0.0f && own >= context_score(near, words[others[c]].named, index.idf))
        return not_read(relation, "the asked quantity is stated");
    }

  // A value the question names as another quantity of its dimensions ("a true strain of
  // 0.2" where the relation has only an engineering strain) is not this symbol's.
  for (const auto& [r, c] : a.pairs) {
    const eng::RelationSymbol& s = symbols[others[c]];
    const WordSet& near = q.stated[r].own_words;
    for (const LabelEntry& l : tables.labels) {
      if (l.forms.size() < 2 || l.label->role == "plain" || (l.label->kind == s.kind && l.label->role == s.role)) continue;
      if (!l.dims || !(*l.dims == q.stated[r].dims)) continue;
      bool named = true, own = true;
      for (const std::string& w : l.forms) {
        named = named && near.contains(w);
        own = own && words[others[c]].named.contains(w);
      }
      if (named && !own) return not_read(relation, "a value is named as another quantity");
    }
  }

  // "loaded to a stress of 300 MPa" says nothing of yielding: a yield strength takes a
  // stress only where the question speaks of yielding or names the symbol.
  for (const auto& [r, c] : a.pairs) {
    const std::vector<std::vector<std::string>>& naming = tables.naming[relation_at][others[c]];
    if (naming.empty() || given_to[r]) continue;
    if (std::none_of(naming.begin(), naming.end(), [&](const std::vector<std::string>& p) { return occurs_or_prefixes(p, q.words); }))
      return not_read(relation, "a value the question does not name as " + symbols[others[c]].desc);
  }

  std::vector<std::optional<std::string>> values(symbols.size());
  for (const auto& [r, c] : a.pairs) {
    values[others[c]] = q.stated[r].text;
    // "the volume decreases by 1.5 %", "a 2 % contraction": the size of a change that falls,
    // stated without its sign, is a negative change.
    const eng::RelationSymbol& s = symbols[others[c]];
    const bool a_change = words[others[c]].difference || s.desc.find("change") != std::string::npos;
    if (s.sign == "any" && a_change && !q.stated[r].text.starts_with("-") &&
        !q.stated[r].text.starts_with("\u2212") && names_a_fall(q.stated[r].own_words, s.desc))
      values[others[c]] = "-" + q.stated[r].text;
    // "ΔHf = −2.53 × 10⁹ J/m³": a size whose sign a course writes by its own convention
    // (heat given off on freezing) enters as the size the formula takes.
    if (s.either_sign_stated) {
      std::string& text = *values[others[c]];
      if (text.starts_with("-")) text.erase(0, 1);
      else if (text.starts_with("\u2212")) text.erase(0, std::string("\u2212").size());
    }
  }

  if (const json::Value* implied = member(data.terms, "implied", json::Type::Array)) {
    for (const json::Value& entry : implied->items()) {
      if (!entry.is_object() || !occurs(model_phrase_words(text_member(entry, "phrase")), q.words)) continue;
      const std::string& kind = text_member(entry, "kind");
      const json::Value* role_v = entry.find("role");
      const std::string role = role_v && role_v->is_string() ? role_v->text() : "plain";
      const json::Value* value_v = entry.find("value");
      const double value = value_v && value_v->is_number() ? value_v->as_double() : std::nan("");
      for (size_t k : others) {
        if (symbols[k].kind != kind || symbols[k].role != role || values[k]) continue;
        values[k] = num::float_repr(value) + " " + text_member(entry, "unit");
        break;
      }
    }
  }

  // "d(110) = 0.2027 nm; lattice parameter?": the one plane stated gives the sum of its
  // squared indices to the formula that takes that sum. Any other formula, or planes of
  // several sums, leaves the indices a list it does not read.
  if (!q.plane_sums.empty()) {
    const bool one_sum = std::all_of(q.plane_sums.begin(), q.plane_sums.end(),
                                     [&](int64_t s) { return s == q.plane_sums[0]; });
    bool taken = false;
    for (size_t k : others)
      if (one_sum && !values[k] && symbols[k].role == "index_sum") {
        values[k] = std::to_string(q.plane_sums[0]);
        taken = true;
        break;
      }
    if (!taken) reading.doubts.push_back("a list of values");
  }

  for (size_t k : others) {
    if (values[k]) continue;
    const auto& def = symbols[k].default_value;
    bool needed = !def;
    if (def)
      for (const std::string& tag : def->unless) needed = needed || q.tags.contains(tag);
    if (needed) reading.needs.push_back(symbols[k].name);
  }
  for (size_t k = 0; k < symbols.size(); ++k)
    if (values[k]) reading.inputs.emplace_back(symbols[k].name, eng::input_str(*values[k]));

  if (const auto role = says_other_role(data, relation_at, q.words, q.asked, values))
    reading.doubts.push_back("the question says '" + *role + "', a quantity of another formula");
  reading.doubts.insert(reading.doubts.end(), q.notes.begin(), q.notes.end());
  const eng::RelationSymbol& t = symbols[target];
  for (const std::string& w : q.leftover) {
    if (!q.asked_symbol.empty()) break;  // the symbol itself names what is asked
    if (words[target].asked.contains(w) || is_data_noun(w) || bounds_the_asked(w)) continue;
    // "the magnitude of the field" asks the quantity itself where it cannot be negative.
    if (t.sign == "positive" && w == normalize_word("magnitude")) continue;
    reading.doubts.push_back("the asked '" + w + "' is not part of " + t.desc);
    break;
  }

  reading.key = relation.key;
  reading.target = t.name;
  reading.score = score;
  return reading;
}

// "from 20 °C to 150 °C", "faces at 150 °C and 50 °C": a formula that takes a change of a
// kind (a temperature difference) and no value of that kind itself reads two stated values of
// it as the change between them. "From ... to" gives its direction, the later less the
// earlier; two values stated side by side give only a size, which a difference across
// something (the symbol's role "difference") takes and a change in time does not.
// Only a question's two values of that kind, neither stated as a change, are read so.
std::optional<QuestionFacts> two_values_as_difference(const eng::ModelData& data, const RelationTables& tables,
                                                      size_t relation_at, const QuestionFacts& q) {
  const auto& symbols = data.relations[relation_at].symbols;
  const std::vector<SymbolWords>& words = tables.symbols[relation_at];
  std::optional<size_t> change;
  for (size_t k = 0; k < symbols.size(); ++k) {
    if (!words[k].difference || !words[k].dims) continue;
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
  if (!directed && second.at > first.at + first.unit_tokens + 5) return std::nullopt;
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
  const double difference = directed ? *b - *a : std::fabs(*a - *b);
  QuestionFacts merged = q;
  StatedQuantity joined = second;
  joined.text = num::float_repr(num::round_to_12_digits(difference)) + " " + kind->second.unit;
  joined.change = true;
  joined.symbol.clear();
  joined.symbol_in.assign(joined.symbol_in.size(), std::nullopt);
  for (const ContextWord& w : first.near_words) joined.near_words.push_back(w);
  joined.own_words.insert(first.own_words.begin(), first.own_words.end());
  joined.span_words.insert(first.span_words.begin(), first.span_words.end());
  merged.stated.erase(merged.stated.begin() + static_cast<std::ptrdiff_t>(pair[1]));
  merged.stated[pair[0]] = std::move(joined);
  return merged;
}

// The target is the symbol of the asked label's kind and role; of several, the one whose
// description shares the most asked words. Where that leaves several (two radii, a time
// and a time constant), the asked one is the one the question does not state: each is
// tried, and a single reading among them stands.
std::optional<CandidateReading> read_relation(const eng::ModelData& data, const SearchIndex& index,
                                              const RelationTables& tables, size_t relation_at,
                                              const QuestionFacts& q, float score) {
  if (const std::optional<QuestionFacts> merged = two_values_as_difference(data, tables, relation_at, q))
    return read_relation(data, index, tables, relation_at, *merged, score);
  // A quantity asked by its symbol is that symbol, and a relation without it is not asked.
  if (!q.asked_symbol.empty()) {
    const std::optional<size_t> k = q.asked_in[relation_at];
    if (!k) return std::nullopt;
    return read_relation_for(data, index, tables, relation_at, q, score, *k);
  }
  const auto& symbols = data.relations[relation_at].symbols;
  if (!q.label) {
    // "At what separation is the attractive energy ... equal to ...": no label names the
    // asked word, but the one symbol whose own words (description, kind, role) hold every
    // asked word is the asked quantity.
    // Words only: "h+k+l?" writes letters that a description's formula holds too.
    if (q.asked.empty() || q.asked.contains("how") ||
        std::any_of(q.asked.begin(), q.asked.end(), [](const std::string& w) { return uni::char_count(w) < 3; }))
      return std::nullopt;
    const std::vector<SymbolWords>& words = tables.symbols[relation_at];
    std::optional<size_t> named;
    for (size_t k = 0; k < symbols.size(); ++k) {
      if (!std::all_of(q.asked.begin(), q.asked.end(), [&](const std::string& w) { return words[k].asked.contains(w); }))
        continue;
      if (named) return std::nullopt;
      named = k;
    }
    if (!named) return std::nullopt;
    // Read so, a formula answers only with every value it takes stated: the words that
    // named no label are too weak to say what such a question lacks.
    std::optional<CandidateReading> read = read_relation_for(data, index, tables, relation_at, q, score, *named);
    if (read && !read->needs.empty()) return std::nullopt;
    return read;
  }
  std::vector<std::pair<size_t, size_t>> scored;  // (score, symbol)
  for (size_t k = 0; k < symbols.size(); ++k)
    if (symbols[k].kind == q.label->kind &&
        (q.label->role == "plain" || symbols[k].role == q.label->role || role_includes(data.terms, symbols[k].role, q.label->role)))
      scored.emplace_back(count_common_words(q.asked, content_set(symbols[k].desc)), k);
  if (scored.empty()) return not_read(data.relations[relation_at], "no quantity of the asked label's kind and role");
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::optional<CandidateReading> found;
  for (const auto& [common, k] : scored) {
    if (common != scored[0].first) break;
    std::optional<CandidateReading> r = read_relation_for(data, index, tables, relation_at, q, score, k);
    if (!r) continue;
    if (found) return std::nullopt;
    found = std::move(r);
  }
  return found;
}

const eng::ProcedureSpec* find_procedure(const eng::ModelData& data, std::string_view key) {
  for (const eng::ProcedureSpec& p : data.procedures)
    if (p.key == key) return &p;
  return nullptr;
}

const eng::Dimensions kDimensionless{};

const eng::Dimensions& input_dims(const eng::ModelData& data, const eng::InputSpec& in) {
  const eng::Dimensions* d = kind_dims(data, in.kind);
  return d ? *d : kDimensionless;
}

bool takes_one_number(const eng::InputSpec& in) { return in.type == "number" || in.type == "integer"; }

bool holds_every(const WordSet& set, const std::vector<std::string>& words) {
  return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) { return set.contains(w); });
}

// The procedure takes the symbol as an input: one of its kind (for a pure number, which
// procedures file under "number", any pure number) whose name is the symbol's or whose
// meaning and textbook words hold every word of the symbol's description. An engineering
// strain is the strain a procedure takes; a characteristic strength is no applied stress,
// and a Larson-Miller parameter is not its constant.
bool takes_as_input(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::RelationSymbol& symbol,
                    const SymbolWords& words) {
  const bool pure_number = !words.dims || all_zero(*words.dims);
  const std::vector<std::string> desc = content_words(symbol.desc);
  for (const eng::InputSpec& in : spec.inputs) {
    const bool same_kind =
        in.kind == symbol.kind || (pure_number && takes_one_number(in) && all_zero(input_dims(data, in)));
    if (!same_kind) continue;
    if (in.symbol == symbol.name || holds_every(meaning_word_set(in), desc)) return true;
  }
  return false;
}

// The procedure computes the symbol: a result of its kind (for a pure number, any pure
// number) named by the symbol's name, or whose meaning and textbook words hold every word
// of the symbol's description, or whose meaning's words the symbol's own words all hold
// ("critical stress" of the critical stress for crack propagation).
bool gives_as_result(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::RelationSymbol& symbol,
                     const SymbolWords& words) {
  const bool pure_number = !words.dims || all_zero(*words.dims);
  const std::vector<std::string> desc = content_words(symbol.desc);
  for (const eng::OutputSpec& out : spec.outputs) {
    const eng::Dimensions* d = kind_dims(data, out.kind);
    const bool same_kind = out.kind == symbol.kind || (pure_number && (!d || all_zero(*d)));
    if (!same_kind) continue;
    if (out.symbol == symbol.name || holds_every(meaning_word_set(out), desc) ||
        holds_every(words.asked, content_words(out.meaning)))
      return true;
  }
  return false;
}

// Every value the formula reading places has an input of its kind in the procedure, one
// value to an input (a pure number to any input of a pure number): the procedure could
// have read them all.
bool could_hold(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::RelationSpec& relation,
                const CandidateReading& formula) {
  std::vector<char> taken(spec.inputs.size(), 0);
  for (const eng::GivenInput& given : formula.inputs) {
    const auto symbol = std::find_if(relation.symbols.begin(), relation.symbols.end(),
                                     [&](const eng::RelationSymbol& s) { return s.name == given.first; });
    if (symbol == relation.symbols.end()) return false;
    const eng::Dimensions* d = kind_dims(data, symbol->kind);
    const bool pure_number = !d || all_zero(*d);
    bool placed = false;
    for (size_t i = 0; i < spec.inputs.size() && !placed; ++i) {
      const eng::InputSpec& in = spec.inputs[i];
      if (taken[i] || !takes_one_number(in)) continue;
      if (in.kind == symbol->kind || (pure_number && all_zero(input_dims(data, in)))) taken[i] = placed = true;
    }
    if (!placed) return false;
  }
  return true;
}

}  // namespace

void settle_formula_readings(std::vector<CandidateReading>& readings, const eng::ModelData& data) {
  if (data.relations.empty()) return;
  const std::shared_ptr<const RelationTables> tables = shared_tables(data);
  auto relation_at = [&](const CandidateReading& r) -> std::optional<size_t> {
    const auto it = tables->relation_of.find(r.key);
    return it == tables->relation_of.end() ? std::nullopt : std::optional<size_t>(it->second);
  };
  bool procedure_read = false, procedure_complete = false;
  for (const CandidateReading& r : readings) {
    if (relation_at(r)) continue;
    procedure_read = true;
    procedure_complete = procedure_complete || r.complete();
  }
  if (!procedure_read) return;
  auto claimed = [&](const CandidateReading& formula, size_t at) {
    const eng::RelationSpec& relation = data.relations[at];
    const auto target = std::find_if(relation.symbols.begin(), relation.symbols.end(),
                                     [&](const eng::RelationSymbol& s) { return formula.target && s.name == *formula.target; });
    if (target == relation.symbols.end()) return true;
    const SymbolWords& words = tables->symbols[at][static_cast<size_t>(target - relation.symbols.begin())];
    for (const CandidateReading& r : readings) {
      if (relation_at(r)) continue;
      const eng::ProcedureSpec* spec = find_procedure(data, r.key);
      if (!spec || takes_as_input(data, *spec, *target, words) || !could_hold(data, *spec, relation, formula)) continue;
      // A procedure that computes the asked quantity from these values keeps the question
      // even when it doubts it or lacks a value: its reply says why, and the formula
      // answering in its place would skip that. Another procedure claims it when it
      // finds a result the question asks for and its words rank it near the formula.
      // A procedure that places none of the stated values the formula places every one of
      // reads the question less than the formula that answers what is asked ("h2+k2+l2=? d
      // .2087 nm, a .3615 nm" is no question of the intercepts of a plane, however its words
      // rank the procedure and whatever index it gives).
      if (r.inputs.empty() && !formula.inputs.empty() && r.unplaced > formula.unplaced) continue;
      if (gives_as_result(data, *spec, *target, words)) return true;
      // Nor does one whose own result the question states ("h²+k²+l² for a = 0.4049 nm,
      // d = 0.1431 nm?" gives the spacing a procedure computes), where it leaves stated
      // values unplaced that the formula places.
      const bool states_its_result = std::any_of(formula.inputs.begin(), formula.inputs.end(), [&](const eng::GivenInput& given) {
        for (size_t k = 0; k < relation.symbols.size(); ++k)
          if (relation.symbols[k].name == given.first) return gives_as_result(data, *spec, relation.symbols[k], tables->symbols[at][k]);
        return false;
      });
      if (states_its_result && r.unplaced > formula.unplaced) continue;
      // Not by rank alone where the question leaves two or more of its quantities unstated
      // and the formula reads every value: that is no question of the procedure with a value
      // forgotten ("A stress of 100 MPa ... E = 69 GPa. What is the strain?" states no time
      // and no viscosity of a creeping solid).
      if (r.needs.size() >= 2 && formula.complete()) continue;
      // Nor where the procedure's reading doubts what is asked and the formula reads it
      // whole: "the shear strain" is no word of the modulus of resilience, whose yield
      // strain would take a shear stress and a shear modulus.
      if (!r.doubts.empty() && formula.complete()) continue;
      if (r.target && r.score * kClaimFactor >= formula.score) return true;
    }
    return false;
  };
  auto answers = [&](const CandidateReading& r) {
    const std::optional<size_t> at = relation_at(r);
    return at && r.complete() && !claimed(r, *at);
  };
  if (!procedure_complete && std::any_of(readings.begin(), readings.end(), answers))
    std::erase_if(readings, [&](const CandidateReading& r) { return !answers(r); });
  else
    std::erase_if(readings, [&](const CandidateReading& r) { return relation_at(r).has_value(); });
}

RelationReadings read_relation_capability(const eng::ModelData& data, const SearchIndex& index,
                                          const std::vector<Token>& tokens,
                                          std::span<const std::pair<size_t, float>> ranked) {
  return read_relation_capability(data, index, read_stated_forms(tokens, {}, index.form_words), ranked);
}

RelationReadings read_relation_capability(const eng::ModelData& data, const SearchIndex& index,
                                          const StatedForms& forms,
                                          std::span<const std::pair<size_t, float>> ranked) {
  const std::shared_ptr<const RelationTables> tables = shared_tables(data);
  QuestionFacts q = read_question_facts(data, *tables, forms.tokens);
  if (asked_by_a_purpose_verb(forms.tokens)) {
    q.label.reset();
    q.asked_symbol.clear();
    q.asked.clear();
  }
  std::vector<std::string> unread;
  for (const std::string& text : forms.unread) unread.push_back(unread_doubt(text));
  for (const std::string& text : forms.relative) unread.push_back(relative_doubt(text));
  unread.insert(unread.end(), forms.refused.begin(), forms.refused.end());
  RelationReadings out;
  const size_t count = std::min(ranked.size(), kMostRanked);
  for (size_t i = 0; i < count; ++i) {
    const auto relation = tables->relation_of.find(index.docs[ranked[i].first].key);
    if (relation == tables->relation_of.end()) continue;
    if (std::optional<CandidateReading> r = read_relation(data, index, *tables, relation->second, q, ranked[i].second)) {
      r->doubts.insert(r->doubts.end(), unread.begin(), unread.end());
      out.readings.push_back(std::move(*r));
    }
  }
  // A quantity asked by its symbol names its relation where the words rank none: "ε for
  // εT = 0.4?" is the true strain's formula, whatever the search finds for "ε".
  if (!q.asked_symbol.empty()) {
    std::vector<char> seen(data.relations.size(), 0);
    for (size_t i = 0; i < count; ++i)
      if (const auto it = tables->relation_of.find(index.docs[ranked[i].first].key); it != tables->relation_of.end())
        seen[it->second] = 1;
    const float least = count > 0 ? ranked[count - 1].second : 1.0f;
    for (size_t r = 0; r < data.relations.size(); ++r) {
      if (seen[r] || tables->relation_of.at(data.relations[r].key) != r) continue;
      if (std::optional<CandidateReading> reading = read_relation(data, index, *tables, r, q, least)) {
        reading->doubts.insert(reading->doubts.end(), unread.begin(), unread.end());
        out.readings.push_back(std::move(*reading));
      }
    }
  }
  if (!q.label && q.asked_symbol.empty()) q.notes.push_back("the asked quantity is not named");
  out.notes = std::move(q.notes);
  return out;
}

std::optional<std::string> sign_word_stem(const std::string& desc) { return negative_stem(desc); }

}  // namespace zy::ask
