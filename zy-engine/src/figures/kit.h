// Smaller pieces the figure kinds share: naming outputs, listing numbers, comparing
// units, cutting texts into tokens, genotypes, and drawing truth tables and
// Karnaugh maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "figures/chart.h"
#include "figures/context.h"
#include "figures/outputs.h"

namespace zy::fig {

// "{meaning or name}, entry {k+1} ({unit})", the base capitalised and cut to 48 characters.
std::string output_label(const std::vector<FigureOutput>& outputs, const OutputRef& ref);
// A one-series bar chart with at most one category picked out.
void draw_bars_highlighting(std::string& body, const std::vector<std::string>& categories, BarSeries series,
                            std::optional<size_t> highlighted, std::string_view x_title, std::string_view y_title,
                            std::string_view note);
// "{choice}: {value to 4 figures}" or "{choice}: no answer".
std::vector<std::string> choice_result_texts(const std::vector<std::string>& choices,
                                             const std::vector<std::optional<double>>& values);

// "z" for a whole output, "z[1]" for its first entry.
std::string entry_name(const OutputRef& ref);
// The same with the output's name as a textbook writes it ("σ₀", "the second of t").
std::string shown_entry_name(const std::vector<FigureOutput>& outputs, const OutputRef& ref);
std::vector<std::string> number_texts(const std::vector<double>& values);
struct UnitRef {
  std::string name;
  bool is_output = true;
};
bool same_unit(const FigureContext& context, std::string_view unit, const UnitRef& ref);

// Pieces of a text cut at commas, semicolons and spaces, each trimmed; empty pieces skipped.
struct TokenScan {
  std::string_view text;
  size_t position = 0;
};
std::optional<std::string> next_token(TokenScan& state);

struct GenotypeInput {
  std::string input;
  std::string genotype;
  std::vector<std::pair<char, char>> genes;
};
struct GenotypeScan {
  const FigureContext* context = nullptr;
  size_t position = 0;
};
std::optional<GenotypeInput> genes_of_genotype(GenotypeScan& state);
// Dominant, mixed and recessive forms of one gene.
std::vector<std::string> genotype_text(char first, char second);
std::string gene_genotype_text(const std::vector<std::pair<char, char>>& genes, size_t k, std::string_view replacement);
std::string lowercase_letters(const std::vector<std::pair<char, char>>& genes);

struct TruthColumn {
  std::string name;
  std::vector<std::optional<double>> cells;  // by assignment number
};
std::string draw_truth_table(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                             bool mark, uint64_t user_row, std::string_view note);
std::string draw_karnaugh_map(const std::vector<std::string>& variables, const std::vector<std::optional<double>>& cells,
                              bool mark, uint64_t user_row, std::string_view note);
std::string bits_text(uint64_t value, unsigned count);

}  // namespace zy::fig
