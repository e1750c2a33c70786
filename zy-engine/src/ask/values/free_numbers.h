// The placement of free numbers, values stated without "X =": the rows (the values), the
// columns (the inputs that take a number) and the score table the steps share. The steps
// run in the order place_free_numbers (ask/values/free_numbers.cpp) lists them; each
// family of placement lives in its own file.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ask/values/values.h"

namespace zy::ask::values {

// A stated value not yet placed.
struct Row {
  size_t at;
  std::optional<UnitReading> unit;  // none where a percent is written after the number
  std::optional<WrittenPercent> percent;
  int change = 0;    // the sign of a number stated as a change, 0 for a value
  std::vector<ContextWord> context;
  std::vector<ContextWord> naming;  // the words before it alone
  bool ratio = false;               // named a ratio of two parts
  NamedQuantity named;              // the quantity the words right before it name
  std::vector<std::string> property;  // the strength or limit that names it ("tensile strength")
  bool in_symbol_run = false;         // one of "a 0.412, b 0.533, c 0.671 nm", named by its symbol
  bool measured_along = false;        // "45 GPa along the fibres": measured in a direction
  std::string share_of;               // "fibre" or "matrix": whose share a pure number is
};

// An input that takes a number, also one an assignment filled: a number whose words name
// such an input is that input's value again, the same or a different one.
struct Column {
  const eng::InputSpec* input;
  WordSet words;
  // Its words less the proper names that name the whole capability ("Debye" of "Debye
  // temperature" in the Debye model): alone they tell what the question is about, not which
  // value is this input's; beside a head word of the input's phrases they name it.
  WordSet naming;
  WordSet heads;
  std::optional<eng::Dimensions> dims;
  bool in_degrees = false;
  bool filled = false;
  bool difference = false;
  bool undercooling = false;
  bool target = false;
  bool ratio = false;  // the input is itself a ratio: "Poisson's ratio", "V_ratio"
  // The unit its symbol ends in ("d_target_um"): a pure number is in it, a value of its
  // kind is converted to it.
  std::optional<eng::Unit> own_unit;
  InputShare share;
  std::string counts;  // the things it is the number of
};

using Pair = std::pair<size_t, size_t>;  // (row, column)

struct FreeNumbers {
  ReadingState& st;
  std::vector<Row> rows;
  std::vector<Column> columns;
  // Of the list inputs: the words of measured values, and whether the list is still empty.
  std::vector<std::pair<WordSet, bool>> list_words;
  ScoreTable table;
  std::vector<WordSet> outputs;  // the words of each result
  // Pairs the steps before the assignment by words decided; no later step moves them.
  std::vector<Pair> decided;
  std::vector<size_t> held;  // rows no later step places
  Assignment a;

  // The tokens after the number that its unit or percent takes.
  size_t tokens_after(const Row& row) const {
    return row.percent ? row.percent->tokens : (row.unit ? row.unit->tokens_used : 0);
  }
  static bool has_dims(const Row& row) { return row.unit && !is_dimensionless(row.unit->unit.dims); }
  bool fits(const Row& row, const Column& col) const;
  // "240 K and 320 K": the second value follows the first and its unit with only a
  // conjunction between them.
  bool conjoined(const Row& first, const Row& second) const;
  // Whether rows[r] and rows[r + 1] are written side by side, apart by one "and" or ",".
  bool side_by_side(size_t r) const;
  // Whether the row or the column is one a step before the assignment decided.
  bool row_decided(size_t r) const;
  bool column_decided(size_t c) const;
  // Takes the pair out of the assignment by words: the row names no other input, the
  // column takes no other value.
  void decide(size_t r, size_t c);
  // Which columns the assignment by words has given a value, by column.
  std::vector<char> taken_columns() const {
    std::vector<char> taken(columns.size(), 0);
    for (const auto& pair : a.pairs) taken[pair.second] = 1;
    return taken;
  }
};

// The word right before a value, past "of", "=", "is": "spacing" of "planes of spacing 0.2 nm".
std::string word_before_value(const ReadingState& st, const Row& row);

// named_other.cpp: a value named right before it by a quantity this capability lacks.
void doubt_values_named_otherwise(FreeNumbers& f);
// The steps, in their files.
// context.cpp: values asked at ("the diffusion coefficient at 550 °C").
void claim_asked_conditions(FreeNumbers& f);
// named_in_order.cpp: names listed before as many values go with them in order.
void place_named_in_order(FreeNumbers& f);
// shares.cpp: the composition the question gives its subject, and the last concentration
// left over.
void place_subject_composition(FreeNumbers& f);
void place_last_composition(FreeNumbers& f);
// free_numbers.cpp: the assignment by words and what holds its pairs back.
void drop_doubtful_pairs(FreeNumbers& f);
// names.cpp: a value told apart by one input's own word.
void place_by_name(FreeNumbers& f);
// roles.cpp: two values of the cation's and the anion's inputs named by their elements.
void place_by_roles(FreeNumbers& f);
// by_unit.cpp: a value no words placed goes where only its unit fits.
void place_by_unit(FreeNumbers& f);

// What a mass is of, by the words right after it: the material the question is about
// ("2 kg of a Cu–Ni alloy"), a part of it ("2 kg of α"), or neither said.
enum class Amount { None, OfSubject, OfPart };
Amount amount_of_subject(const FreeNumbers& f, const Row& row);
// context.cpp: values left over, context or unplaced.
void report_left_over(FreeNumbers& f);

}  // namespace zy::ask::values
