#include "ask/question/relation_symbols.h"

#include <gtest/gtest.h>

namespace zy::ask {
namespace {

eng::RelationSymbol symbol(std::string name, std::string desc, std::vector<std::string> written = {}) {
  eng::RelationSymbol s;
  s.name = std::move(name);
  s.kind = "voltage";
  s.desc = std::move(desc);
  s.written = std::move(written);
  return s;
}

// A cell potential dV that courses also write E°cell, ΔV° or Ecell: each of those forms names
// dV, and the other symbols keep their own names.
TEST(RelationSymbols, OtherWrittenFormsNameTheirSymbol) {
  eng::RelationSpec cell;
  cell.key = "cell";
  cell.name = "Standard cell potential";
  cell.symbols = {symbol("dV", "cell potential", {"\u0394V\u00B0", "E\u00B0cell", "Ecell"}),
                  symbol("V2", "standard electrode potential of the metal reduced"),
                  symbol("V1", "standard electrode potential of the metal oxidized")};
  const eng::ModelData data;
  const std::vector<std::vector<std::string>> spellings = relation_symbol_spellings(data, cell);
  struct Case {
    std::string written;
    std::optional<size_t> expected;
  };
  const Case cases[] = {
      {"dV", 0},
      {"\u0394V", 0},
      {"\u0394V\u00B0", 0},
      {"E\u00B0cell", 0},
      {"E_cell", 0},  // the underscore of a subscript is dropped
      {"ECELL", 0},   // any case, where no other symbol is written so
      {"V1", 2},
      {"V2", 1},
      {"E", std::nullopt},  // the letter alone names nothing here
      {"E\u00B0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(relation_symbol_written_as(cell, spellings, c.written), c.expected) << c.written;

  // A relation without other forms is spelled as before: its names alone.
  eng::RelationSpec plain = cell;
  for (eng::RelationSymbol& s : plain.symbols) s.written.clear();
  const std::vector<std::vector<std::string>> own = relation_symbol_spellings(data, plain);
  EXPECT_EQ(relation_symbol_written_as(plain, own, "E\u00B0cell"), std::nullopt);
  EXPECT_EQ(relation_symbol_written_as(plain, own, "\u0394V"), std::optional<size_t>(0));
}

}  // namespace
}  // namespace zy::ask
