// Truth tables and Karnaugh maps of capabilities that take truth values as text, and
// genotype figures of capabilities that take genotypes.
#include <cmath>

#include "figures/chart.h"
#include "figures/kit.h"
#include "figures/plan.h"
#include "figures/text.h"
#include "figures/truth.h"
#include "num/number_text.h"

namespace zy::fig {

namespace {

// Booleans become 1 or 0, but a number keeps its value, so a cell can hold 0.5 or 2 and the
// captions speak of "nonzero" instead of "true".
std::optional<double> truth_number(const json::Value& v) {
  if (v.is_bool()) return v.as_bool() ? 1.0 : 0.0;
  return finite_number(v);
}

// The result points into outs and lives only as long as that vector; it is null when no output has
// the name.
const FigureOutput* first_named(const std::vector<FigureOutput>& outs, std::string_view name) {
  for (const auto& o : outs)
    if (o.name == name) return &o;
  return nullptr;
}

// A value in the style of the one it replaces: digit, one letter or word, and its case.
std::string styled_truth(std::string_view old, bool value) {
  std::string s;
  // "0" becomes "1", "T" becomes "F", "True" becomes "False" and "TRUE" becomes "FALSE". A longer
  // word such as "yes" is replaced by "true" or "false".
  if (old == "0" || old == "1") s = value ? "1" : "0";
  else if (old.size() == 1) s = value ? "t" : "f";
  else s = value ? "true" : "false";
  // The all-capitals test comes first, because "TRUE" would also pass the test for a leading
  // capital and end up as "False".
  bool all_upper = !old.empty() && std::all_of(old.begin(), old.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
  if (all_upper) {
    for (char& ch : s)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  } else if (!old.empty() && old[0] >= 'A' && old[0] <= 'Z' && s[0] >= 'a' && s[0] <= 'z') {
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
  }
  return s;
}

// Up to four variables give a table with every column. Beyond that only the last column is drawn,
// as a map, so callers must put the column that matters most at the end.
std::string draw_truth(const std::vector<std::string>& vars, const std::vector<TruthColumn>& cols, bool ring,
                       uint64_t row, std::string_view note) {
  if (vars.size() <= 4) return draw_truth_table(vars, cols, ring, row, note);
  return draw_karnaugh_map(vars, cols.back().cells, ring, row, note);
}

// Cells without a value are not counted, so the result can be lower than the number of rows minus
// the zeros.
size_t nonzero(const std::vector<std::optional<double>>& cells) {
  size_t n = 0;
  for (const auto& c : cells) n += c && *c != 0;  // NaN counts as nonzero
  return n;
}

}  // namespace

// Tries two readings of the text inputs. If one holds an assignment of truth values, each other
// assignment is solved in its place; only if none does are the texts read as formulas and their
// variables replaced by constants. Both need enough budget for the full table before they start
// it.
std::optional<FigureDraft> figure_truth_table(FigureBudget& budget, const FigureContext& c) {
  if (!c.inputs) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [name, value] : *c.inputs) {
    const PlanInput* p = nullptr;
    for (const auto& q : c.inputs_info)
      if (q.symbol == name) p = &q;
    // Only inputs that the plan declares as text can be rewritten, so the others are passed over
    // here.
    if (!p || p->type != "text") continue;
    if (auto t = input_value_text(value)) texts.emplace_back(name, *t);
  }
  std::string A;
  // The primary output is preferred; if it has no truth or number value, the first output that has
  // one takes its place.
  if (const FigureOutput* p = first_named(c.outputs, c.primary); p && truth_number(p->value)) A = p->name;
  else
    for (const auto& o : c.outputs)
      if (truth_number(first_named(c.outputs, o.name)->value)) {
        A = o.name;
        break;
      }
  if (A.empty()) return std::nullopt;

  // The first text that parses as an assignment decides the outcome: each path after that returns,
  // and later texts are not tried.
  for (const auto& [iname, S] : texts) {
    auto items = parse_truth_assignment(S);
    if (!items) continue;
    size_t n = items->size();
    uint64_t rows = uint64_t{1} << n;
    // The plus one stands for the user's own row, which is already answered: three variables make
    // 8 rows and need 7 solves.
    if (remaining_solves(budget) + 1 < rows) return std::nullopt;
    std::vector<std::string> vars;
    uint64_t u = 0;
    for (const auto& it : *items) {
      vars.push_back(it.name);
      std::string v = S.substr(it.value_start, it.value_end - it.value_start);
      for (char& ch : v)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
      // The first variable ends up in the highest bit, so values 1, 0, 1 give row 5. The loop over
      // the rows reads the bits back in the same order.
      u = (u << 1) | (v == "true" || v == "1" || v == "t" ? 1 : 0);
    }
    TruthColumn col{A, zeroed_cells(rows)};
    for (uint64_t k = 0; k < rows; ++k) {
      // The user's row is copied from the outputs on hand, which saves a solve and keeps the
      // ringed row equal to the answer shown.
      if (k == u) {
        col.cells[k] = truth_number(first_named(c.outputs, A)->value);
        continue;
      }
      std::string text;
      size_t at = 0;
      // Only the value spans are replaced; names, separators and spacing are copied from the
      // user's text, so the solver gets the notation it has already accepted.
      for (size_t j = 0; j < n; ++j) {
        const auto& it = (*items)[j];
        text += S.substr(at, it.value_start - at);
        text += styled_truth(std::string_view(S).substr(it.value_start, it.value_end - it.value_start), (k >> (n - 1 - j)) & 1);
        at = it.value_end;
      }
      // Copies what follows the last value.
      text += S.substr(at);
      auto answer = solve_within_budget(budget, inputs_with_text(*c.inputs, iname, text));
      // A row without an answer is left as it was set up and does not stop the table.
      if (!answer) continue;
      auto outs = answer_outputs(budget.model->data, budget.key, *answer);
      if (const FigureOutput* o = first_named(outs, A)) col.cells[k] = truth_number(o->value);
    }
    size_t present = 0;
    for (const auto& cell : col.cells) present += cell.has_value();
    // A single filled row is the user's own answer again, so no table is drawn for it.
    if (present < 2) return std::nullopt;
    size_t nz = nonzero(col.cells);
    FigureDraft d;
    d.body = draw_truth({vars}, {col}, true, u, c.answer_text);
    d.title = "Truth table: " + A + " for every value of " + shorten_text(join(vars, ", "), 40);
    auto user = truth_number(first_named(c.outputs, A)->value);
    std::string meaning = capitalize_first(strip_parenthetical(output_meaning(c.outputs, A)));
    d.caption = meaning + " for each of the " + std::to_string(rows) + " assignments of 0 and 1 to " + join(vars, ", ") +
                (n >= 5 ? " (cells ordered as a Karnaugh map)" : "") + ", each computed with that assignment as " + iname +
                " and your other inputs as entered; " + std::to_string(nz) + " of " + std::to_string(rows) +
                " give a nonzero value. " + (n >= 5 ? "Ringed cell" : "Ringed row") + ": your " + iname + " (" +
                shorten_text(S, 40) + ") gives " + A + " = " + (user ? num::format_sig(*user, 4) : std::string()) + ".";
    return d;
  }

  // Formula mode.
  std::string B;
  // Stricter than the choice above: the formula reading needs a real boolean output, and a number
  // will not do.
  if (const FigureOutput* p = first_named(c.outputs, c.primary); p && p->value.is_bool()) B = p->name;
  else
    for (const auto& o : c.outputs)
      if (o.value.is_bool()) {
        B = o.name;
        break;
      }
  if (B.empty()) return std::nullopt;
  // A text input that parsed as a formula, with the places where its variables occur in it.
  struct Formula {
    std::string name, text;
    FormulaVariables vars;
  };
  std::vector<Formula> formulas;
  for (const auto& [name, text] : texts) {
    // No more than three formulas are taken, in input order.
    if (formulas.size() == 3) break;
    if (auto fv = formula_variables(text)) formulas.push_back({name, text, std::move(*fv)});
  }
  if (formulas.empty()) return std::nullopt;
  std::vector<std::string> vars;
  for (const auto& f : formulas)
    for (const auto& o : f.vars.occurrences) vars.push_back(o.name);
  // Sorting and removing repeats gives the formulas one common list of variables, and a variable's
  // position in it fixes its bit in the row number.
  std::sort(vars.begin(), vars.end());
  vars.erase(std::unique(vars.begin(), vars.end()), vars.end());
  size_t n = vars.size();
  // Six variables already mean 64 rows for each column.
  if (n > 6) return std::nullopt;
  uint64_t rows = uint64_t{1} << n;
  if (remaining_solves(budget) < rows + 1) return std::nullopt;
  std::vector<std::string> fnames;
  for (const auto& f : formulas) fnames.push_back(f.name);
  std::string one, zero;
  std::optional<double> base;
  // Finds out which spelling of the constants the capability accepts, by setting the formula
  // inputs to true as "1" and then as "true". The first that gives an answer is used throughout,
  // and that answer becomes the reference value base.
  for (auto [t, f] : {std::pair<const char*, const char*>{"1", "0"}, {"true", "false"}}) {
    base = solve_for_assignment(*c.inputs, fnames, B, t, budget);
    if (base) {
      one = t;
      zero = f;
      break;
    }
  }
  if (!base) return std::nullopt;
  NamedInputs base_inputs = inputs_for_assignment(*c.inputs, fnames, one);
  // Gives the bit of a variable in row k, first variable highest: with p, q, r and k = 6 the bits
  // are 1, 1, 0. The inner lambda copies k because it outlives this call, while vars and n are
  // shared by reference.
  auto bit_of = [&](uint64_t k) {
    return [&, k](std::string_view name) {
      size_t i = static_cast<size_t>(std::find(vars.begin(), vars.end(), name) - vars.begin());
      return i < n ? static_cast<int>((k >> (n - 1 - i)) & 1) : 0;
    };
  };
  // Replaces the variables by constants inside the formula's own text: "p & q" at k = 2 becomes "1
  // & 0" when the constants are digits.
  auto rewrite = [&](const Formula& f, uint64_t k) {
    return replace_spans(f.text, f.vars.occurrences, bit_of(k), one, zero);
  };
  // A formula matters if turning it false, with the others held true, moves the answer away from
  // base. Only such a formula can have its truth value read off the output.
  std::vector<const Formula*> matter;
  for (const auto& f : formulas) {
    uint64_t r = remaining_solves(budget);
    r = r > 0 ? r - 1 : 0;
    // Sets aside the rows of the columns already accepted, of this one and of the combined one,
    // besides the solve for the test itself. With one accepted and 8 rows that is 3 * 8 + 1 = 25
    // solves.
    if ((matter.size() + 2) * rows > r) continue;
    auto v = solve_for_assignment(base_inputs, {f.name}, B, zero, budget);
    if (v && !(*v == *base)) matter.push_back(&f);  // NaN differs from everything
  }
  std::vector<TruthColumn> cols;
  for (const Formula* f : matter) {
    TruthColumn col{f->name, zeroed_cells(rows)};
    for (uint64_t k = 0; k < rows; ++k) {
      auto v = solve_for_assignment(base_inputs, {f->name}, B, rewrite(*f, k), budget);
      // The cell is 1 where the output equals its value for a true formula. This gives the
      // formula's own truth value even when the output is false for a true formula.
      if (v) col.cells[k] = *v == *base ? 1.0 : 0.0;
    }
    cols.push_back(std::move(col));
  }
  // With a single formula that matters its own column is enough. Otherwise a column for the output
  // is added, with the formulas replaced together in each row, and it goes last, where draw_truth
  // and the count of true rows look for it.
  if (!(formulas.size() == 1 && matter.size() == 1)) {
    TruthColumn col{B, zeroed_cells(rows)};
    for (uint64_t k = 0; k < rows; ++k) {
      NamedInputs in = *c.inputs;
      for (const auto& f : formulas) in = inputs_with_text(in, f.name, rewrite(f, k));
      auto answer = solve_within_budget(budget, in);
      if (!answer) continue;
      auto outs = answer_outputs(budget.model->data, budget.key, *answer);
      if (const FigureOutput* o = first_named(outs, B)) col.cells[k] = truth_number(o->value);
    }
    cols.push_back(std::move(col));
  }
  if (columns_single_valued(cols)) return std::nullopt;
  size_t true_count = nonzero(cols.back().cells);

  // Looks for an output that is itself an assignment, an object whose keys are all variables of
  // the formulas, and rings the row it describes. The first that fits is used.
  std::optional<std::pair<std::string, uint64_t>> ring;
  for (const auto& o : c.outputs) {
    if (!o.value.is_object()) continue;
    const auto& members = o.value.members();
    if (members.empty() || members.size() > n) continue;
    bool ok = true;
    for (const auto& [key, v] : members) ok = ok && std::find(vars.begin(), vars.end(), key) != vars.end();
    if (!ok) continue;
    uint64_t row = 0;
    for (size_t i = 0; i < n && ok; ++i) {
      const json::Value* v = o.value.find(vars[i]);
      int bit = 0;
      // A variable that the object does not mention counts as 0, while a value that is neither a
      // boolean nor a finite number rules the object out.
      if (v) {
        if (v->is_bool()) bit = v->as_bool();
        else if (v->is_number() && std::isfinite(v->as_double())) bit = v->as_double() != 0;
        else ok = false;
      }
      // Same bit order as bit_of, so the ring falls on the row computed for that assignment.
      row |= static_cast<uint64_t>(bit) << (n - 1 - i);
    }
    if (!ok) continue;
    ring = std::make_pair(o.name, row);
    break;
  }

  FigureDraft d;
  d.body = draw_truth(vars, cols, ring.has_value(), ring ? ring->second : 0, c.answer_text);
  d.title = "Truth table of " + shorten_text(join(fnames, " and "), 30) + " over " + shorten_text(join(vars, ", "), 30);
  std::string caption = "Every assignment of true (1) and false (0) to " + join(vars, ", ") + " (" + std::to_string(rows) +
                        (n <= 4 ? " rows" : " cells, ordered as a Karnaugh map") + "), each computed with the variables of " +
                        join(fnames, " and ") + " replaced by those values. ";
  std::vector<std::string> formula_columns;
  // The output's column is told from the formula columns by its name alone.
  for (const auto& col : cols)
    if (col.name != B) formula_columns.push_back(col.name);
  if (formula_columns.size() == 1 && cols.back().name != B) {
    caption += "Column " + formula_columns[0] + ": the formula's value in that row; " + std::to_string(true_count) + " of " +
               std::to_string(rows) + " rows make it true.";
  } else {
    // From five variables on the formula columns are not drawn, so the caption leaves them out
    // too.
    if (!formula_columns.empty() && n <= 4)
      caption += "Columns " + join(formula_columns, ", ") + ": each formula's value in that row; ";
    caption += "column " + B + " (" + lower_first_letter(output_meaning(c.outputs, B)) +
               "): the answer for that row's values alone; " + std::to_string(true_count) + " of " + std::to_string(rows) +
               " rows give true.";
  }
  if (ring) {
    std::vector<std::string> items = assignment_texts(vars, row_bits(n, ring->second));
    caption += " Ringed: " + ring->first + " (" + join(items, ", ") + ").";
  }
  d.caption = std::move(caption);
  return d;
}

// Offers up to two figures: bars that change one gene at a time in the last genotype input, and a
// grid that crosses the first genes of the first two inputs. Each checks the budget for itself, so
// one can appear without the other.
std::vector<FigureDraft> figure_genotypes(FigureBudget& budget, const FigureContext& c) {
  std::vector<FigureDraft> out;
  if (c.plotted.empty()) return out;
  const OutputRef& Q = c.plotted.front();
  GenotypeScan scan{&c};
  // The scan carries its position from call to call, and the loop runs until it finds no further
  // genotype.
  std::vector<GenotypeInput> G;
  while (auto g = genes_of_genotype(scan)) G.push_back(std::move(*g));
  if (G.size() < 2) return out;
  // The inputs must carry the same genes in the same order, compared without regard to case, or no
  // figure is drawn.
  for (const auto& g : G)
    if (lowercase_letters(g.genes) != lowercase_letters(G.front().genes)) return out;
  std::optional<double> user = output_number(c.outputs, Q);
  std::string label = output_label(c.outputs, Q), plain = strip_parenthetical(label);
  std::string qname = shown_entry_name(c.outputs, Q);
  std::string value_text = user ? num::format_sig(*user, 4) : std::string();
  // Solves with changed inputs and reads the plotted output; a failed solve and a missing number
  // both come back empty.
  auto value_at = [&](const NamedInputs& in) -> std::optional<double> {
    auto answer = solve_within_budget(budget, in);
    if (!answer) return std::nullopt;
    return output_number(answer_outputs(budget.model->data, budget.key, *answer), Q);
  };
  auto written = [](const std::pair<char, char>& g) { return std::string{g.first, g.second}; };

  const GenotypeInput& L = G.back();
  size_t g = L.genes.size();
  // Two solves for each gene, since the genotype the user entered reuses the known value: two
  // genes need 4.
  if (remaining_solves(budget) >= 2 * g) {
    std::vector<std::string> categories;
    std::vector<std::optional<double>> values;
    std::vector<size_t> highlights;
    for (size_t j = 0; j < g; ++j)
      for (const auto& t : genotype_text(L.genes[j].first, L.genes[j].second)) {
        categories.push_back(t);
        if (t == written(L.genes[j])) {
          // Taken right after the push, so the index is that of the bar just added. Each gene can
          // have its own highlighted bar.
          highlights.push_back(categories.size() - 1);
          values.push_back(user);
        } else {
          values.push_back(value_at(inputs_with_text(*c.inputs, L.input, gene_genotype_text(L.genes, j, t))));
        }
      }
    size_t present = 0;
    for (const auto& v : values) present += v.has_value();
    // One bar alone compares nothing.
    if (present >= 2) {
      FigureDraft d;
      d.body = draw_bars(categories, {BarSeries{"", values}}, highlights, "Genotype of one gene of " + L.input, label,
                         c.answer_text);
      d.title = shorten_text(capitalize_first(plain), 50) + " for each genotype of each gene of " + L.input;
      d.caption = "Each bar: " + lower_first_letter(plain) + " with one gene of " + L.input +
                  " changed to the genotype under it, every other gene and input as you entered them. Highlighted: your " +
                  L.input + " = " + L.genotype + ", which gives " + qname + " = " + value_text + ".";
      out.push_back(std::move(d));
    }
  }
  const GenotypeInput& A = G[0];
  const GenotypeInput& Bg = G[1];
  // The grid has 9 cells, and the one for the user's own pair needs no solve.
  if (remaining_solves(budget) >= 8) {
    auto rows = genotype_text(A.genes[0].first, A.genes[0].second);
    auto cols = genotype_text(Bg.genes[0].first, Bg.genes[0].second);
    // Cells start as NaN, so one that gets no answer stays distinct from a computed 0.
    Matrix grid(3, std::vector<double>(3, std::nan("")));
    size_t finite = 0;
    for (size_t r = 0; r < 3; ++r)
      for (size_t k = 0; k < 3; ++k) {
        std::optional<double> v;
        // Both genotypes must match the user's; a match in one alone is still a changed input and
        // has to be solved.
        if (rows[r] == written(A.genes[0]) && cols[k] == written(Bg.genes[0])) v = user;
        else
          v = value_at(inputs_with_text(inputs_with_text(*c.inputs, A.input, gene_genotype_text(A.genes, 0, rows[r])),
                                        Bg.input, gene_genotype_text(Bg.genes, 0, cols[k])));
        if (v) {
          grid[r][k] = *v;
          // A value that is present but not finite goes into the grid yet does not help to reach
          // the four cells needed to draw it.
          finite += std::isfinite(*v);
        }
      }
    if (finite >= 4) {
      std::vector<std::string> row_labels, col_labels;
      for (const auto& t : rows) row_labels.push_back(A.input + " " + t);
      for (const auto& t : cols) col_labels.push_back(Bg.input + " " + t);
      FigureDraft d;
      d.body = draw_heat_map(grid, row_labels, col_labels, c.answer_text);
      d.title = shorten_text(capitalize_first(plain), 40) + " for every genotype of the first gene of " + A.input + " and " +
                Bg.input;
      d.caption = "Each cell: " + lower_first_letter(plain) + " with the first gene of " + A.input + " (row) and of " +
                  Bg.input + " (column) as labelled, every other gene and input as you entered them (your " + A.input +
                  " = " + A.genotype + ", " + Bg.input + " = " + Bg.genotype + "; " + qname + " = " + value_text + ").";
      out.push_back(std::move(d));
    }
  }
  return out;
}

}  // namespace zy::fig
