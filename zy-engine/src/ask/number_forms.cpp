#include "ask/number_forms.h"

#include "ask/forms/passes.h"

namespace zy::ask {

// The passes in the order they run: each reads what the ones before it left. Numbers past
// the range of a double go first, names before numbers are joined or computed, arithmetic
// before units, units after a number before the header units that fill in the rest, runs
// paired once each is in one unit, values relative to another quantity once every unit is
// read, and the glue check last.
StatedForms read_stated_forms(const std::vector<Token>& tokens, std::string_view written,
                              std::span<const std::vector<std::string>> positions) {
  using namespace forms;
  StatedForms forms;
  Tokens t = read_half_time_symbols(ordinals_as_words(drop_abbreviation_periods(fold_superscripts(tokens))));
  t = read_at_signs(join_spaced_deltas(read_share_names(read_glued_shares(read_hyphenated_measures(read_glued_exponents(t))))));
  t = refuse_out_of_range(t, forms.refused);
  t = read_glued_indices(name_index_notations(t));
  t = read_two_theta(t, forms.unread);
  t = drop_name_digits(t, forms.unread);
  t = drop_bracket_uncertainty(t);
  t = join_thousands(read_thousand_suffixes(read_slash_lists(t)), forms.unread);
  t = read_word_numbers(t);
  t = read_phase_symbols(t);
  t = read_arithmetic(t, forms.unread, forms.refused);
  t = drop_electron_mass_symbols(t);
  t = pair_versus_lists(t, forms.unread);
  t = read_bracket_items(t, forms.refused);
  t = halve_internal_crack_lengths(t, forms.unread);
  t = read_units_after_numbers(t, forms.unread, forms.refused);
  t = drop_restated_values(t);
  t = read_values_at_points(t);
  t = read_header_units(t, forms.unread, forms.refused);
  t = split_point_pairs(t, forms.unread);
  t = split_measured_pairs(t, forms.unread);
  t = read_element_units(t, forms.unread, forms.refused);
  t = pair_runs(t, forms.unread);
  t = read_other_element_shares(t);
  t = mark_relative_values(read_survival_chances(drop_counted_populations(t)), forms.relative, written, positions);
  forms.tokens = check_glue(t, forms.unread, written);
  return forms;
}

}  // namespace zy::ask
