// The fixed words by which the readers find where a question asks for something and
// what: the asking words, the noun phrase after them, data nouns, arithmetic words, and
// small word operations over them. None of it parses English; it compares words.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ask/words/content_words.h"
#include "ask/words/tokens.h"

namespace zy::ask {

struct SearchDoc;

bool is_clause_word(std::string_view w);
bool is_phrase_filler(std::string_view w);
bool is_of_link(std::string_view w);
bool is_of_filler(std::string_view w);
bool is_asking_word(std::string_view w);
bool is_check_opener(std::string_view w);
bool is_data_noun(std::string_view w);
bool is_arithmetic_word(std::string_view w);
// Whether an arithmetic word and the word after it name a thing and ask no arithmetic
// ("the triple point", "a half-life"). Both lower case.
bool names_a_thing(std::string_view arithmetic_word, std::string_view next);
// "fraction", "percentage": a word that asks for a share of a whole. On a capability whose
// result is such a share it asks for that result, no arithmetic on results.
bool is_share_word(std::string_view w);
// Words that reverse or redirect a question's meaning (compared whole, after hyphens split).
bool is_direction_word(std::string_view w);
// What a question is about, not what it asks for: elements, alloys, compounds, polymers,
// ceramics and the common words for a material or a part ("steel", "rod", "specimen").
// Tested on a normalised word.
bool is_subject_word(std::string_view w);
// A chemical formula with a count in it, lower-cased: "c8h8", "al2o3", "sio2".
bool is_counted_formula(std::string_view w);

// The abbreviations of the cubic structures (simple, body-centred, face-centred cubic),
// normalised: a crystal so named is a cubic crystal.
bool is_cubic_structure(std::string_view w);

// A chemical element's symbol as it is written: "Zn", "C", "Ni"; never "zn", "ZN" or "At".
bool is_element_symbol(std::string_view written);

// The symbol of the element a lower-case name names ("tin" Sn, "aluminum" Al), or nothing.
std::string_view element_symbol_named(std::string_view name);

// Words that say which extent of a thing a length is ("10 mm thick", "a diameter of"),
// beside the plain "long" of any length: normalised.
bool is_measure_word(std::string_view w);

// "a 0.5 m aluminium bar", "a 15-m rail", "a 500 cm³ flask": a measure written between an
// article and the object it measures, which it measures as "0.5 m long" or "a volume of
// 500 cm³" would. The word that says so ("long", "volume") and the index of the object's
// noun; an empty word where the measure may be another extent (a small one of a wire may be
// its diameter), belongs to a comparison ("as long as a 1 m bar") or to another thing ("a
// 2 mm crack"). `after` is the first token after the value's unit.
struct MeasureBeforeNoun {
  std::string_view word;
  size_t noun = 0;
};
MeasureBeforeNoun measure_before_noun(std::span<const Token> tokens, size_t at, size_t after);
// The noun of the process a verb of the field names ("diffusing": "diffusion"); empty for
// any other word.
std::string_view process_noun(std::string_view w);

// Whether the Word at tokens[i] asks: an asking word that is not a noun after an article
// ("the state", "an estimate") nor the "which" of a clause after a comma ("aluminium,
// which is FCC").
bool asks_at(std::span<const Token> tokens, size_t i);
// Whether tokens[at] is an arrow: "→", "⇒", or "->" and "=>" written without a space.
bool is_arrow(std::span<const Token> tokens, size_t at);
// Whether tokens[i] ends an arrow ("→", "⇒", "->", "=>") that points at what a short
// question asks: "τc = 20 MPa → lc". Not between two structures ("BCC -> FCC"), and not
// where numbers or values follow it.
bool arrow_ends_at(std::span<const Token> tokens, size_t i);
// Whether tokens[i] is the mark that sets off what a question asks after stating its values:
// "…, Y = 1.12: critical crack length?", "… at 1150 K. Larson-Miller parameter?", "…: strain".
// A phrase of words (and the marks of symbols) up to a "?"; without the "?" only where it
// ends a question that asks nothing else. Never a material or a structure alone ("…, FCC?").
bool tail_asks_at(std::span<const Token> tokens, size_t i);
// Whether the asked phrase starts after tokens[i]: an asking word, an arrow or such a mark.
bool opens_asked_phrase(std::span<const Token> tokens, size_t i);
// The measure word of "how many", "how much", "how long" and "how far": part of the
// asking phrase, not a word about the quantity.
bool is_asking_measure(std::span<const Token> tokens, size_t i);

// The asked noun phrase. Its words are as written, apostrophes removed and a Latin plural
// made singular ("moduli"); of-words take an adverb as its adjective ("homogeneously").
// A past participle after an of-word ("a nucleus formed homogeneously") is no of-word, and
// a direction named after them ("in the transverse direction") is one.
struct NounPhrase {
  std::vector<std::string> head;      // at most 8 words, apostrophes removed, not normalised
  std::vector<std::string> of_words;  // at most 6 words after an of-link
  bool plural = false;                // the last head word is written as a plural ("moduli")
  std::string size;                   // "long" of "how long can the wire be": the size itself is asked
};

NounPhrase read_noun_phrase(std::span<const Token> tokens, size_t start, size_t end);

// (start, end): from the last asking word (0 without one) to the first clause end after it.
std::pair<size_t, size_t> find_asking_clause(std::span<const Token> tokens);

// Where the asking word at `i` opens a choice joined on by "and" after a quantity already
// asked ("... and state which electrode corrodes"), the position of that "and" (or of the
// comma before it); none where the choice states a number of its own.
std::optional<size_t> joined_choice_at(std::span<const Token> tokens, size_t i);

// The head words of the asked noun phrase, or nothing.
std::vector<std::string> asked_phrase_words(std::span<const Token> tokens);
// The asked noun phrase whole, head words and of-words, read as asked_phrase_words reads it.
NounPhrase asked_phrase(std::span<const Token> tokens);
// "How large a temperature rise ...", "how big a load ...": the quantity after the size
// adjective and its article, asked as "what" would ask it; nothing where the words from `s`
// (the asking clause's start, `e` its end) say no such thing or a thing that has a size of
// its own follows ("how large a nucleus" asks its size).
std::optional<NounPhrase> asked_amount(std::span<const Token> tokens, size_t s, size_t e);
// Its of-words: what the asked quantity is of ("the modulus of the fibres").
std::vector<std::string> asked_of_words(std::span<const Token> tokens);

// Normalised words (and hyphen pieces), stop words and data nouns dropped; repeats kept.
std::vector<std::string> asked_terms(std::span<const std::string> words);

WordSet distinctive_words(std::string_view text);
void insert_distinctive_word(WordSet& set, std::string_view word);
std::vector<std::string> keep_distinctive(std::span<const std::string> words, const WordSet& excluded);

// Lower-cased, "-" and "_" as spaces, the word pieces in order; nothing normalised.
std::vector<std::string> phrase_words(std::string_view text);
// phrase_words of a text of the model (a term list's phrase, an assumption's opposite),
// worked out once per thread: every reading asks for the same few hundred of them.
const std::vector<std::string>& model_phrase_words(const std::string& text);

// The pieces of `word` split at "-", each normalised; empty pieces stay.
std::vector<std::string> normalized_pieces(std::string_view word);

bool doc_has_word(std::span<const SearchDoc> docs, size_t doc, const std::string& word);

size_t count_common_words(const WordSet& a, const WordSet& b);

// The question's word pieces: each Word's text split at "-", empty pieces dropped,
// apostrophes removed.
std::vector<std::string> question_word_pieces(std::span<const Token> tokens);

// `text` without its apostrophes.
std::string without_apostrophes(std::string_view text);

}  // namespace zy::ask
