// A formula's quantity asked by its symbol ("τc for lc = 1.2 mm?", "T in °C for LMP =
// 23000 ...", "Pf? σ = 250 MPa ..."): the spellings a question may write each symbol in,
// and which symbol a written one is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pack/model_data.h"

namespace zy::ask {

// A symbol's name as a question writes it, case kept: without "_", a Greek letter's name
// as the letter ("tau_c": "tauc", "τc"; "lam": also "lambda"), a leading "d" of a change
// as "Δ" ("dT": "ΔT").
std::vector<std::string> symbol_spellings(std::string_view name);

// Per symbol of the relation, the ways it is written, case kept: its name's spellings, those
// of the other forms the relation lists for it ("E°cell"), and the symbols the procedures write the same quantity in
// (an input or a result of its kind whose words hold every word of its description:
// "K_IC" for the fracture toughness K, "Pf" for the probability of failure P).
std::vector<std::vector<std::string>> relation_symbol_spellings(const eng::ModelData& data,
                                                               const eng::RelationSpec& relation);

// The symbol of the relation that `written` names: one spelling equal to it, case kept;
// else, of the same spelling in any case, one; else a symbol's letter with a subscript
// whose letters are initials of its description or of its name's subscript ("σc" for the
// critical stress, "t_r" for the rupture time, "εT" for eps_true). Nothing where none or
// several symbols are named.
std::optional<size_t> relation_symbol_written_as(const eng::RelationSpec& relation,
                                                 const std::vector<std::vector<std::string>>& spellings,
                                                 std::string_view written);

// What relation_symbol_written_as compares a written symbol with, worked out once per
// model: the question names a symbol per stated value, and each is looked for in every
// relation. Per symbol, its spellings lower-cased and the spellings of its name's letter.
struct PreparedSpellings {
  std::vector<std::vector<std::string>> lower;
  std::vector<std::vector<std::string>> letters;
};
PreparedSpellings prepare_spellings(const eng::RelationSpec& relation,
                                    const std::vector<std::vector<std::string>>& spellings);
std::optional<size_t> relation_symbol_written_as(const eng::RelationSpec& relation,
                                                 const std::vector<std::vector<std::string>>& spellings,
                                                 const PreparedSpellings& prepared, std::string_view written);
// A written symbol as those spellings are compared with it, worked out once for all the
// relations it is looked for in: without its braces, underscores and trailing stars, and
// that lower-cased.
struct WrittenSymbol {
  std::string bare;
  std::string lower;
};
WrittenSymbol written_symbol(std::string_view written);
std::optional<size_t> relation_symbol_written_as(const eng::RelationSpec& relation,
                                                 const std::vector<std::vector<std::string>>& spellings,
                                                 const PreparedSpellings& prepared, const WrittenSymbol& written);

// The procedure whose inputs are the formula's right-hand symbols and whose result is its
// left-hand one, each of the same name and kind: the formula is that procedure's own
// equation, and what the procedure is given for a named material is the formula's too.
bool procedure_computes_formula(const eng::ProcedureSpec& spec, const eng::RelationSpec& relation);

}  // namespace zy::ask
