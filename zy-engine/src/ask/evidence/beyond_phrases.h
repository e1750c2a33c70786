// How a question's words meet the records of where the model ends: the records' phrases
// found in the question's tokens, and where each one stands (asked, stated, denied, counting
// a number). Shared by the reading of the records and the reply that refuses.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/evidence/beyond_records.h"
#include "ask/words/tokens.h"
#include "pack/model_data.h"
#include "platform/json.h"

namespace zy::ask::beyond {

// An occurrence of a record's phrase in the question: its first and last token.
struct Occurrence {
  size_t phrase;  // index into BeyondRecords::phrases
  size_t first, last;
};

// A word and its inflections ("yield", "yielding", "yielded"; "transforms", "transformation"):
// past a phrase's first word, a record's words stand for their family, so that a condition
// written "past the yield" is also stated "past yielding". The first word is matched as
// written: alone, "melts" is a condition where "melting point" is none.
std::string_view word_stem(std::string_view w);

std::vector<Occurrence> occurrences(const BeyondRecords& records, std::span<const Token> tokens);

bool word_at(std::span<const Token> tokens, size_t i, std::initializer_list<std::string_view> words);

// Whether the phrase stands where the question asks: with or right after an asking word, in
// the asking clause before any preposition, or, outside it, as the words that end a question
// after its values ("…: fatigue life?"); never naming a value the question states.
bool asked_at(std::span<const Token> tokens, const Occurrence& o);

// "a life of 1e6 reversals": a phrase written straight after a number counts or measures
// that stated number, however near the asking words it stands; it is never what is asked.
bool counts_a_number(std::span<const Token> tokens, const Occurrence& o);

// Whether an asked qualifier qualifies what the question asks: in the asking clause, not a
// count's ("one electron per atom") nor a stated value's ("the true stress is 460 MPa", the
// qualifier read with the two words after it).
bool qualifier_asked_at(std::span<const Token> tokens, const Occurrence& o);

// "What is its hardness in HRC?", "... on the Rockwell scale?": a qualifier after "in" or
// "on" that ends the asking clause says what the asked result is wanted as, like a unit.
bool wanted_as(std::span<const Token> tokens, const Occurrence& o);

// Whether the question sets a bound that an extreme is asked at ("the largest load ... if it
// must stretch no more than 1 mm"): then the extreme is the value at the bound.
bool bounded(const BeyondRecords& records, const std::vector<Occurrence>& found, size_t record);

// "not quenched", "without a limited source": a condition the question denies.
bool denied(std::span<const Token> tokens, size_t first);

// Whether `phrase` names the result written `result`: every word of its head is the
// result's, ending in the same noun, and the rest of its words, materials set aside, are the
// result's rest ("the thermal conductivity of glass" names a thermal conductivity; "the
// density of states at the Fermi level" names no density).
bool names_result(std::string_view phrase, std::string_view result);

std::string words_of(std::span<const Token> tokens, const Occurrence& o);

// The first number written in an input's text as the reply gives it ("20 MPa", "[300, 350] MPa").
std::optional<double> first_number(std::string_view text);

bool same_number(double a, double b);

// The numbers the qualifier is written with: the one just before it ("40 at%") and the first
// after it in its clause ("an engineering stress of 300 MPa").
std::vector<double> qualified_numbers(std::span<const Token> tokens, const Occurrence& o);

bool after_any(std::span<const Token> tokens, size_t first, const std::vector<PhrasePieces>& before);

// The phrases a procedure's output or a formula's symbol is written as.
// `own_labels`: of a formula's symbol, only the labels of its own role, not the kind's
// general ones ("engineering stress" is a plain label of every stress, so it says nothing of
// which stress a formula gives).
// `only`, where given: the phrases of that capability alone, which spares a reply's check
// every other formula's symbols against every label.
template <typename F>
void each_result_phrase(const eng::ModelData& data, F&& f, bool formulas = true, bool own_labels = false,
                        const std::string* only = nullptr) {
  for (const eng::ProcedureSpec& p : data.procedures) {
    if (only && p.key != *only) continue;
    for (const eng::OutputSpec& o : p.outputs) {
      f(p.key, o.symbol, o.meaning);
      for (const std::string& w : o.words) f(p.key, o.symbol, w);
    }
  }
  if (!formulas) return;
  for (const eng::RelationSpec& r : data.relations) {
    if (only && r.key != *only) continue;
    for (const eng::RelationSymbol& s : r.symbols) {
      if (!s.desc.empty()) f(r.key, s.name, s.desc);
      for (const auto& [label, reading] : data.labels)
        if (reading.kind == s.kind && (own_labels ? reading.role == s.role && s.role != "plain"
                                                  : reading.role == "plain" || reading.role == s.role))
          f(r.key, s.name, label);
    }
  }
}

inline const json::Value* answer_member(const json::Value& reply, std::string_view key) {
  const json::Value* answer = reply.find("answer");
  return answer && answer->is_object() ? answer->find(key) : nullptr;
}

// An input's value in SI from an answer's "si" list of [symbol, number] pairs; none where the
// list holds no number for it.
inline std::optional<double> si_input(const json::Value& si, std::string_view input) {
  for (const json::Value& pair : si.items())
    if (pair.is_array() && pair.size() == 2 && pair.items()[0].is_string() && pair.items()[0].text() == input &&
        pair.items()[1].is_number())
      return pair.items()[1].as_double();
  return std::nullopt;
}

}  // namespace zy::ask::beyond
