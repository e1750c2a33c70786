// What the files of the relation reader share: a stated quantity, the per-model tables,
// the facts read from a question, and the helpers more than one of them asks.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/search/index_cache.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "ask/numbers/number_forms.h"
#include "ask/placement/placement.h"
#include "ask/question/relation_symbols.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/replies/unread_doubts.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"
#include "num/number_text.h"
#include "platform/unicode.h"

namespace zy::ask::relations {

// What a missing text member reads as.
inline const std::string kEmpty;

struct StatedQuantity {
  std::string text;
  std::vector<ContextWord> near_words;
  eng::Dimensions dims;
  size_t at = 0;  // the number's token
  size_t unit_tokens = 0;
  WordSet own_words;  // its near words up to the asked phrase
  bool change = false;  // stated as a change ("an undercooling of 319 K", "cooled by 40 K")
  bool reached = false;  // the state a change reaches ("stretched to 250.6 mm"), never the change nor its start
  // Stated as the amount a size changed by: after "by" ("decreases by 0.2 mm") or before a
  // word of a change ("0.34 mm shorter"), never the size it changed from.
  bool amount_of_change = false;
  bool sizes_fibre = false;  // "12 µm aramid fibres": the fibres' diameter, whatever else is near
  bool in_percent = false;  // "30 wt%": a composition written in percent, read as the bare number
  bool by_weight = false;   // that percent is of the weight ("wt%"), a weight fraction's percent
  values::ShareKind percent_kind = values::ShareKind::Any;  // the basis written with that percent
  std::string percent_unit;  // that percent as a unit is written ("wt%", "at%", "%"), where in_percent
  // The words from the value before it (or the sentence's start, at most six) to it, and
  // the word after its unit: "fibre and matrix moduli of 230 GPa" names two quantities.
  WordSet span_words;
  // The word pieces of its clause before it, in order, back to the end of the sentence or
  // clause before or to the value before it: "A nonporous ceramic has a flexural strength of
  // 100 MPa" says the condition the value holds in, however far before it.
  std::vector<std::string> clause_pieces;
  bool clause_after_value = false;  // the clause before it starts right after another value
  // "5.3e-13 m²/s" of "4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s": the number token of the
  // value whose quantity it states again in another condition; SIZE_MAX for none.
  size_t second_of = SIZE_MAX;
  std::string symbol;  // "El" of "El = 140 GPa", "r*" of "r* = 1.5 nm": the symbol it is given to
  // An ion's radius written by its symbol ("rNa+ = 0.102 nm"): a quantity of that ion, never
  // one of the whole crystal.
  bool of_ion = false;
  std::vector<std::optional<size_t>> symbol_in;  // per relation, the symbol `symbol` names there
  // The part of a composite that names the value's bracket ("A (E = 230 GPa)" is
  // the part A's): the plain symbol is that part's one in a formula that tells the parts apart.
  std::string symbol_part;
  // The kinds its own words name by a label of its dimensions ("fibres of modulus 70 GPa"
  // names an elastic modulus): a value so named is never a symbol of another kind that
  // merely shares them, as a composite's moduli are not its strengths.
  std::vector<const std::string*> named_kinds;
  // The part the named material it is said of plays beside another ("reduced", "oxidized"),
  // a role of the model's symbols; empty where none (StatedForms::parts).
  std::string part;
  // The phase of a composite whose share a value without a unit is ("fibre", "matrix", "?"
  // for a share whose owner the words leave unknown); empty where its words name none.
  std::string share_of;
  // The phase the name listed in order with it names ("the densities of the glass and the
  // polyester are 2.58 and 1.38 g/cm^3"); "?" where the list leaves it unsure, empty where
  // it is listed with no name of a phase.
  std::string listed_phase;
  // The words of the name listed in order with it, normalised ("thermal" of "the thermal,
  // impurity and deformation resistivities are ..."); empty where it is listed with none.
  std::vector<std::string> listed_words;
};

// What every question reads of the model's relations and labels, built once per model
// data: a question tests up to forty relations, and none of this depends on it.
struct SymbolWords {
  const eng::Dimensions* dims = nullptr;  // of its kind; none when the kind is unknown
  const std::string* kind = nullptr;
  bool difference = false;                // its kind is a change ("temperature_difference")
  bool of_change = false;                 // its role is a change of its kind (an elongation)
  bool of_start = false;                  // its role is the state before a change (terms' "start_roles")
  bool fraction = false;                  // a share of one whole: its range ends at 1
  std::vector<values::ShareKind> share_kinds;  // the bases its description counts it by ("atom fraction")
  WordSet named;   // its description and the labels of its kind and role
  WordSet roles;   // the words of its role alone ("nonporous", "dense"), normalised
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
  // The labels by the first word of their phrase, each list in the order of `labels`: a
  // question holds the phrases of only those its words start.
  std::unordered_map<std::string, std::vector<uint32_t>> labels_by_first_word;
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
  // Every spelling of the relations' symbols, lower-cased too, and each letter of their
  // names, with the relations that have it: a written symbol is compared only with the
  // relations whose spellings it is or starts with.
  std::unordered_map<std::string, std::vector<size_t>> spelled_in;
  // The verbs that say a length or a volume changed ("stretch", "elongate", "expand"):
  // "stretch a 400 mm rod by 0.2 mm" states the change by "by".
  WordSet change_verbs;
  // The words that say a value is of the state before any change, the names of the start
  // roles (terms' "start_roles") and their role words that write those names ("original",
  // "originally", "initial"): "originally 12.8 mm in diameter" is no diameter reached later.
  WordSet start_words;
  // The words that say a size is of the state after a change ("after", "final", "at
  // fracture": terms' "after_change_words"), which is no change.
  WordSet after_change_words;
  // The roles of the symbols that are changes of a length or a volume (terms' "change_roles"),
  // and the words of thin parts whose length written before them is their diameter (terms'
  // "thin_parts"), where it is no wider than the widest such part (below).
  std::vector<std::string> change_roles;
  std::vector<std::string> thin_parts;
  // Per relation, the stems of the words that set a symbol's sign ("negative when
  // cooled", "negative in compression" give "cool" and "compress").
  std::vector<std::vector<std::string>> sign_stems;
  // The symbols the procedures write their results with ("L" of a final length), and the
  // dimensions of each.
  std::vector<std::pair<std::string, eng::Dimensions>> result_symbols;
  double thin_part_widest = 0.0;  // terms' "thin_part_widest_m"; 0 where they give none
  // What names_quantity_not_here asks of the whole model for every value of every formula
  // read, found once: each word of the relations' symbols' names with the symbols (relation,
  // symbol) that have it, and the capabilities' phrases of two words or more for an input
  // or a result, with its kind's dimensions.
  std::unordered_map<std::string, std::vector<std::pair<uint32_t, uint32_t>>> symbols_named_by;
  struct KindPhrase {
    const eng::Dimensions* dims = nullptr;
    std::vector<std::string> words;
  };
  std::vector<KindPhrase> capability_phrases;
  // The terms' wordings the reader does not read ("unsupported", and "sign" and "refine",
  // which a word starting with the phrase writes too), and its context phrases with their
  // tags, read once.
  struct NotePhrase {
    std::vector<std::string> words;
    bool prefix = false;
    std::string text;
  };
  std::vector<NotePhrase> note_phrases;
  std::vector<std::pair<std::vector<std::string>, std::string>> context_phrases;
  // Context phrases that write bars ("|RH|", a size): matched with the question's marks kept,
  // since its words alone would find "RH" with or without them.
  std::vector<std::pair<std::vector<std::string>, std::string>> context_marked_phrases;
};

// What the question says as a whole, read once for every relation.
struct QuestionFacts {
  std::vector<std::string> words;
  std::vector<std::string> notes;
  WordSet tags;
  std::vector<StatedQuantity> stated;
  WordSet asked;
  std::optional<eng::LabelReading> label;
  // The label's phrase where it is named only with a material's name taken out of the asked
  // phrase ("the mass of one polystyrene molecule"): words no capability's own result names
  // there, so a capability answers it only where one of its results is named by them.
  std::string label_inside_material;
  std::vector<std::string> leftover;
  std::string asked_symbol;  // "τc" of "τc for lc = 1.2 mm?"; empty where none is asked so
  std::vector<std::optional<size_t>> asked_in;  // per relation, the symbol `asked_symbol` names there
  std::vector<int64_t> plane_sums;  // h² + k² + l² of each cubic plane written by its indices
  // The kinds the question names anywhere by a label ("modulus", "tensile strength"), with
  // their dimensions: of two kinds that share them, a value fills only a kind it names.
  std::vector<std::pair<const std::string*, const eng::Dimensions*>> kinds_named;
  // Of those, the kinds named outside the asked phrase: the asked quantity's name states none.
  std::vector<const std::string*> kinds_named_stated;
  std::vector<size_t> clause_breaks;  // the tokens that end a clause, in order
  std::vector<std::string> asking_clause_words;  // the words of the asking clause, in lower case
  std::vector<size_t> sentence_breaks;  // the tokens that end a sentence, in order
};

const json::Value* member(const json::Value& terms, std::string_view name, json::Type type);
const std::string& text_member(const json::Value& object, std::string_view name);
bool occurs(const std::vector<std::string>& phrase, const std::vector<std::string>& words);

// Whether the question's word pieces state the situation `tag`, by the terms' context
// phrases ("carburizing" states a diffusion treatment).
bool situation_stated(const RelationTables& tables, const std::string& tag, const std::vector<std::string>& pieces);
bool occurs_or_prefixes(const std::vector<std::string>& phrase, const std::vector<std::string>& words);
const eng::Dimensions* kind_dims(const eng::ModelData& data, const std::string& kind);
bool all_zero(const eng::Dimensions& d);
bool sizes_a_fibre(const std::vector<Token>& tokens, size_t after, const eng::Dimensions& dims, double metres,
                   const RelationTables& tables);
WordSet content_set(std::string_view text);
std::string spaced(std::string text);
std::optional<std::string> negative_stem(const std::string& desc);
bool role_includes(const json::Value& terms, std::string_view role, std::string_view asked);
std::shared_ptr<const RelationTables> shared_tables(const eng::ModelData& data);
bool asked_by_a_purpose_verb(const std::vector<Token>& tokens);
// `material_words`: the folded words of the materials the question names, read out of the
// asked phrase where the phrase as written names no label.
QuestionFacts read_question_facts(const eng::ModelData& data, const RelationTables& tables,
                                  const std::vector<Token>& tokens,
                                  std::span<const std::string> material_words = {});
bool bounds_the_asked(const std::string& normalized);
// A bare number joined by "and" or a comma to the next value, named alike, takes its unit.
void share_written_units(std::vector<StatedQuantity>& stated, const std::vector<Token>& tokens);
// Symbols given their values in a run ("μ_e = 0.38, μ_h = 0.18 m²/V·s") share the unit written
// after the last, where each symbol's formulas take that kind.
void share_units_along_symbols(std::vector<StatedQuantity>& stated, const std::vector<Token>& tokens,
                               const RelationTables& tables);
// Marks the state a change reaches and the ends of a range among the stated values;
// `initial[k]` says value k opens a "from … to …" pair, `from_at[k]` the token of its "from".
void read_change_ends(const eng::ModelData& data, const RelationTables& tables, const std::vector<Token>& tokens,
                      const std::vector<char>& initial, const std::vector<size_t>& from_at,
                      std::vector<StatedQuantity>& stated);

// Whether the words of a stated change say it falls: decreases, drops, falls, shrinks,
// contracts, a decrease, a reduction; not where the symbol itself is named so.
bool names_a_fall(const WordSet& own_words, const std::string& desc);

// The value is given to a symbol that another relation has, of the value's dimensions.
bool names_other_relation_symbol(const RelationTables& tables, size_t relation_at, const StatedQuantity& sq);

// The value is given to the symbol a procedure writes a result of its dimensions with,
// and one that this formula has none of: "L = 3.003 m" names a final length, never the
// change in length the formula would otherwise give a length to.
bool names_result_not_here(const RelationTables& tables, const StatedQuantity& sq);

// A value whose own words name a quantity of its kind that another formula has and this one
// lacks ("a modulus perpendicular to the fibres of 6.5 GPa" where only the longitudinal
// modulus is) is no value this formula's words left over may take.
// So is one whose words hold the whole textbook phrase of a capability's quantity of its
// kind with a word this formula's quantities lack: "whose bulk modulus is 140 GPa" is no
// shear modulus, however near "modulus" brings it.
bool names_quantity_not_here(const eng::ModelData& data, const RelationTables& tables, size_t relation_at,
                             const StatedQuantity& sq);

// A formula whose placed quantity has a direction of its own ("longitudinal") that the
// question does not say, where the question says the direction another formula's quantity
// of that kind has ("At what fibre fraction does the transverse modulus reach 8 GPa?"), is
// asked of the other formula: the 8 GPa is no longitudinal modulus.
std::optional<std::string> says_other_role(const eng::ModelData& data, size_t relation_at, const std::vector<std::string>& words,
                                           const WordSet& asked, const std::vector<std::optional<std::string>>& values);

// "from 20 °C to 150 °C", "faces at 150 °C and 50 °C": a formula that takes a change of a
// kind (a temperature difference) and no value of that kind itself reads two stated values of
// it as the change between them. "From ... to" gives its direction, the later less the
// earlier; two values stated side by side give only a size, which a difference across
// something (the symbol's role "difference") takes and a change in time does not.
// Only a question's two values of that kind, neither stated as a change, are read so.
std::optional<QuestionFacts> two_values_as_difference(const eng::ModelData& data, const RelationTables& tables,
                                                      size_t relation_at, const QuestionFacts& q);

// Whether a symbol's words name a share of the weight.
bool weighs(const WordSet& words);

// Why a ranked formula gave no reading, on the error stream under ZY_ASK_DEBUG=1.
std::nullopt_t not_read(const eng::RelationSpec& relation, std::string_view why);

// What placing a question's stated values into one relation's symbols settled, for the checks
// and finishing that follow.
struct RelationPlacement {
  size_t target = 0;
  std::vector<size_t> others;                    // every symbol but the target, in order
  std::vector<std::pair<size_t, size_t>> pairs;  // (stated value, index into `others`)
  std::vector<std::optional<size_t>> given_to;   // the symbol a value was given by name or list
  std::vector<char> by_list;                     // the value took its symbol from a list's names
  std::vector<std::pair<std::string, std::string>> sign_words;  // (stem, word as written) not yet read
};

// Reads one relation for the symbol `target`: the question's stated values placed into its
// other symbols, then checked and finished; nothing where the relation does not read it.
std::optional<CandidateReading> read_relation_for(const eng::ModelData& data, const SearchIndex& index,
                                                  const RelationTables& tables, size_t relation_at,
                                                  const QuestionFacts& q, float score, size_t target);

// Checks the placement against the question and builds the reading's values, needs and doubts.
std::optional<CandidateReading> finish_relation_reading(const eng::ModelData& data, const SearchIndex& index,
                                                        const RelationTables& tables, size_t relation_at,
                                                        const QuestionFacts& q, float score, RelationPlacement& placement,
                                                        CandidateReading reading);

}  // namespace zy::ask::relations
