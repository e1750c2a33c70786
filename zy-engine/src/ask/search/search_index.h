// The search index: the one precomputed view of a model's capabilities that the
// capability search and the question reader both work from. Built in one pass, never
// changed afterwards, shared through shared_search_index (index_cache.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/words/content_words.h"
#include "ask/search/documented_questions.h"
#include "ask/numbers/number_forms.h"
#include "ask/words/word_records.h"
#include "pack/model_data.h"

namespace zy::ask {

struct WeightedField {
  float weight = 0.0f;
  WordSet words;  // the union of the content words of the field's texts; may be empty
};

struct SearchDoc {
  std::string key;
  std::string name;
  std::string topic;  // for display: "_" written as spaces; "other" / "formulas" when empty
  std::vector<WeightedField> fields;  // 7 for a procedure, 6 for a relation
  std::vector<std::string> snippet_texts;  // templates, questions, method (relation: examples, equation)
  std::string method;  // a relation's equation
  std::string kind;    // "procedure" or "formula"
};

struct TitleWords {
  std::vector<std::string> words;  // content words of the name, sorted by bytes, distinct
  float norm = 0.0f;               // the sum of their idf in list order; 0 without words
};

// The sorted (type, kind) pairs of a procedure's inputs.
using InputSignature = std::vector<std::pair<std::string, std::string>>;
using SignatureGroups = std::map<InputSignature, std::vector<std::string>>;

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Words with the keys of the capabilities whose quantities they name (reading_checks_evidence).
using KeysByWord = std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>>;

// A textbook phrase of two words or more of some capability's input or result, its words
// as a question's are read (content words, split at dashes, normalised), with the symbol
// and kind of the quantity it names.
struct QuantityPhrase {
  std::string symbol;
  std::string kind;
  std::vector<std::string> words;
};

// A capability's quantities' content words, the textbook phrases' first and then the
// meaning's, as the reading checks compare them with the asked phrase; `stating` holds every
// input's words and lower-cased symbol.
struct QuantityWords {
  std::vector<std::string> words;
  WordSet set;
};
struct ProcedureWords {
  const eng::ProcedureSpec* spec = nullptr;  // the spec they were read from
  std::vector<QuantityWords> inputs, outputs;
  WordSet stating;
};
ProcedureWords procedure_words(const eng::ProcedureSpec& spec);

struct QuantityNames {
  KeysByWord heads;
  KeysByWord result_words;
  KeysByWord title_words;  // words of a capability's name, key and documented titles
  KeysByWord own_words;    // meaning words of a capability's inputs and results
  KeysByWord own_symbols;  // its inputs' and results' symbols, lower-cased and normalised
  KeysByWord name_words;   // distinctive words of a capability's name that the name writes as they are
  // Every capability's phrases, found by their first word: a value's words are matched
  // against them for each value of each reading, so they are split once here.
  std::vector<QuantityPhrase> phrases;
  std::unordered_map<std::string, std::vector<uint32_t>, TextHash, std::equal_to<>> phrases_by_first_word;
  std::unordered_map<std::string, ProcedureWords, TextHash, std::equal_to<>> procedure_words;  // by key
};

// Whether `keys` of the word in `words` hold `key`.
bool word_has_key(const KeysByWord& words, std::string_view word, std::string_view key);

// Where a term stands: the document and the largest weight of its fields holding the term.
struct TermPosting {
  uint32_t doc = 0;
  float weight = 0.0f;
};

struct BeyondRecords;
// An element that forms anions in ionic compounds, with its symbol and the word that says
// a compound is of that anion ("oxygen", "O", "oxide"): a record of the model's.
struct AnionFormer {
  std::string element, symbol, compound;
};

// A crystal with two forms that structure words tell apart (iron: BCC and FCC), a record
// of the model's: the structures' words, lower-case; the element's names; the Greek
// letters and the names of its phases, each with the index of its structure; the words
// that join a value to a form written before it, and that may follow a form written
// after a value.
struct PolymorphRecord {
  std::vector<std::string> structures;  // two
  std::vector<std::string> element;
  std::vector<std::pair<std::string, int>> letters, names;
  std::vector<std::string> joining, after;
};

// The phases of a phase diagram, a record of the model's: each phase by the names read in
// any case ("liquid", "ferrite") and the letters and formulas read only as written ("L",
// "α", "Fe3C"); and the letters whose subscript a phase may be ("C_L", "Wα").
struct PhaseNames {
  struct Phase {
    std::string phase;
    std::vector<std::string> names, letters;
  };
  std::vector<Phase> phases;
  std::vector<std::string> symbol_letters;
  // The phase a word names, or empty: "liquid", "L", "α", "Fe₃C".
  std::string phase_of(std::string_view raw) const;
  // The phase a symbol writes as its subscript, with the letter before it: "C_L" and "CL"
  // (C, liquid), "Wα" (W, alpha), "W_Fe3C" (W, cementite); empty otherwise.
  std::pair<std::string, std::string> subscripted(std::string_view raw) const;
};

// The model's capabilities whose results a symbol text writes, first ones only, found for
// a text the first time a question asks by it: the answer is the model's, never the
// question's, so it is kept for the model's life rather than worked out again each question.
struct SymbolWriters {
  std::mutex lock;
  std::unordered_map<std::string, std::vector<uint32_t>, TextHash, std::equal_to<>> known;  // positions in procedures
};

struct SearchIndex {
  std::vector<SearchDoc> docs;  // relations first, then procedures, in package order
  std::vector<std::string> vocabulary;  // every term, ascending by bytes
  std::vector<DocumentedQuestion> documented_questions;
  std::vector<TitleWords> titles;  // parallel to docs
  std::unordered_map<std::string, float, TextHash, std::equal_to<>> idf;
  WordSet symbols;  // lower-cased input symbols and relation symbol names
  QuantityNames quantity_names;
  // What the model's terms say about the ways its field writes values: the phrases that,
  // written right after a share, make it where a point lies between two others ("0.3 of
  // the way"), and the records of its conventions (ask/numbers/number_forms.h).
  FormWords form_words;
  // The anion formers of the terms' "compounds" records, in the order written.
  std::vector<AnionFormer> anion_formers;
  // The "two_forms" records of the terms' "structure_names".
  std::vector<PolymorphRecord> polymorphs;
  // The terms' "diagram_names": the phases of a phase diagram by name.
  PhaseNames phase_names;
  // The terms' "word_records": the words of the field the question readers look for.
  WordRecords word_records;
  SignatureGroups signature_groups;
  // Where the model ends: the records of what it does not compute and when its capabilities
  // do not hold (ask/evidence/beyond_records).
  std::shared_ptr<const BeyondRecords> beyond;
  // Filled while questions are read; shared by every copy of the index.
  std::shared_ptr<SymbolWriters> symbol_writers = std::make_shared<SymbolWriters>();

  // The same terms by position in `vocabulary`, so that ranking walks postings instead of
  // testing every field of every document. Derived from the fields; never observed apart.
  std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>> term_ids;
  std::vector<float> term_idf;
  std::vector<std::vector<TermPosting>> postings;

  // The term's position in the vocabulary, or -1.
  int64_t term_id(std::string_view term) const;
  float idf_of(std::string_view term) const;  // 0 for a term not in the index
};

SearchIndex build_search_index(const eng::ModelData& model);

// Appends a field of `weight` holding the content words of every text (even when none).
void add_index_field(std::vector<WeightedField>& fields, float weight, const std::vector<std::string>& texts);

// The (type, kind) pairs of the inputs, an empty type read as "number", sorted; with
// `required_only` the optional inputs are left out.
InputSignature input_signature(const std::vector<eng::InputSpec>& inputs, bool required_only);

// The group stored for `signature`, created empty when missing. Only the build writes.
std::vector<std::string>& find_signature_group(SignatureGroups& groups, const InputSignature& signature);

// The capabilities taking `signature`, or nullptr: the readers' lookup, which never writes.
const std::vector<std::string>* signature_group(const SearchIndex& index, const InputSignature& signature);

}  // namespace zy::ask
