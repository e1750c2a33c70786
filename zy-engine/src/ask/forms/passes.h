// The passes that read the ways people write a number and its unit. Each takes the tokens
// the pass before it made and writes its own; the order they run in is written once, in
// read_stated_forms (ask/numbers/number_forms.cpp). Each pass lives in the file named after it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/forms/form_tokens.h"
#include "ask/forms/unit_words.h"
#include "ask/numbers/number_forms.h"

namespace zy::ask::forms {

// Texts of numbers left unread, as written; and phrases for values refused for a reason of
// their own (past the range of a number, under a header whose unit is not read).
using Unread = std::vector<std::string>;

// superscripts.cpp: "10⁻³", "cm⁻³": a run of superscripts is an exponent, "^" and a number.
Tokens fold_superscripts(const Tokens& in);

// reaction_electrons.cpp: "Fe → Fe²⁺ + 2e⁻": the electrons of a half-reaction, as many as
// its ion's charge, are no stated value.
Tokens drop_reaction_electrons(const Tokens& in);

// abbreviation_periods.cpp: "0.5 in. in diameter": the period of an abbreviated unit is no
// full stop; in "Pa.s" it is the product of two units.
Tokens drop_abbreviation_periods(const Tokens& in);

// glued_exponents.cpp: "1.1e-4m2/s", "5e16cm-3": an exponent with a unit typed against its
// digits is the number's own.
Tokens read_glued_exponents(const Tokens& in);

// hyphenated_measures.cpp: "a 1.5-m rod", "a 2-m-long tie": a number hyphened to its unit
// before a noun is the measure "1.5 m".
Tokens read_hyphenated_measures(const Tokens& in);

// glued_shares.cpp: "25at%", "0.45wt%C": the kind of a share and the element typed against
// the number and the percent.
Tokens read_glued_shares(const Tokens& in);

// share_names.cpp: "-> at%", "in wt% Ni?": a share's abbreviation with no value before it
// is the share's name, "atomic percent". `share_named` says where one is written at i: the
// kind's word and the token after the abbreviation.
struct ShareNamed {
  std::string_view kind;
  size_t end = 0;
};
std::optional<ShareNamed> share_named(const Tokens& t, size_t i);
Tokens read_share_names(const Tokens& in);

// point_values.cpp: "D(700 K) = 3e-16 m^2/s" is "D = 3e-16 m^2/s at 700 K".
Tokens read_values_at_points(const Tokens& in);

// at_signs.cpp: "@" is the word "at"; "&" between two numbers is "and".
Tokens read_at_signs(const Tokens& in);

// slash_lists.cpp: "402/435/451/470/498 MPa", "10k/30k/50k g/mol" are a list, as with
// commas; "60/40" is not.
Tokens read_slash_lists(const Tokens& in);

// spaced_deltas.cpp: "del T = 150 K", "delta T: 80 K": the change of one symbol, ΔT.
Tokens join_spaced_deltas(const Tokens& in);

// half_times.cpp: "t1/2", a symbol of the model's that writes a fraction glued to a
// letter, is that symbol, no number.
Tokens read_glued_symbols(const Tokens& in, std::span<const std::string> symbols);

// ordinals.cpp: "2nd", "3rd", "4th" are words, never the numbers 2, 3, 4.
Tokens ordinals_as_words(const Tokens& in);

// glued_indices.cpp: "d110", "F fcc 220", "2θ for 311": Miller indices typed without
// brackets after the symbol of a quantity of a plane or direction become bracketed indices;
// bare digits only in a question the model's words say is about a crystal.
Tokens read_glued_indices(const Tokens& in, const FormWords::BareIndices& words);

// index_notation_names.cpp: "-> [uvtw]", "to 3-index": the notation asked for is a word
// naming it, never a list or a count.
Tokens name_index_notations(const Tokens& in);

// number_range.cpp: "1e999", "2.3e-400", "[1e-400, 1]": a number past the range of a double
// is refused before any pass computes with it.
Tokens refuse_out_of_range(const Tokens& in, Unread& refused);

// two_theta.cpp: a stated 2θ becomes θ = half of it.
Tokens read_two_theta(const Tokens& in, Unread& unread);

// names.cpp: digits that belong to a name (references, years, designations by the model's
// words) are dropped.
Tokens drop_name_digits(const Tokens& in, Unread& unread, const FormWords::Designations& designations);

// bracket_uncertainty.cpp: "9.7(4)", "72(±3) GPa": the bracket is the value's uncertainty.
Tokens drop_bracket_uncertainty(const Tokens& in);

// phase_symbols.cpp: "W_L? C0 35 CL 31.5 Cα 42.5": the compositions of two phases written
// by the phases' symbols are C1 and C2 in the order written; W_L, m_α follow them.
Tokens read_phase_symbols(const Tokens& in);

// word_numbers.cpp: "four kilograms", "two hundred grams", "half an hour": a count in words
// before a unit written out is the number.
Tokens read_word_numbers(const Tokens& in);

// thousands.cpp: "15,000", "1 200 000" are one number.
Tokens join_thousands(const Tokens& in, Unread& unread);
// thousands.cpp: "20k, 40k, 60k g/mol": a glued k before a unit other than a temperature's
// is a thousand.
Tokens read_thousand_suffixes(const Tokens& in);

// glued_multiples.cpp: "at 100×": a number glued to the mark of one of the model's
// multiples, nothing multiplied after it, is that multiple, named by the record's words.
Tokens read_glued_multiples(const Tokens& in, std::span<const FormWords::Multiple> records);

// arithmetic.cpp: "2 × 10^-3", "sqrt(3)", "14½", "1 in 10000", "101°30′" are one number.
// A power of ten before a count of `counted` things ("8.5 10^28 atoms per m^3") is the value's.
Tokens read_arithmetic(const Tokens& in, Unread& unread, Unread& refused, CountedWords counted);

// range_units.cpp: "from 20 to 150 °C": the unit after the end of a change is its bare
// start's too.
Tokens share_range_units(const Tokens& in);

// currency_signs.cpp: "$0.80 per kg", "3.00 $/kg": the dollar sign is the unit USD written
// after the amount; an amount in another currency ("€3/kg", "15 EUR") is left unread.
Tokens read_currency_signs(const Tokens& in, Unread& unread);
// currency_signs.cpp: whether an unread text names another currency than the dollar.
bool other_currency_written(std::string_view text);

// mass_multiples.cpp: "0.067 m0", "1.08 mₑ": a multiple of the free electron's mass is the
// mass ratio.
Tokens drop_electron_mass_symbols(const Tokens& in);

// internal_cracks.cpp: a length stated of a thing whose input is a part of it ("internal
// cracks 4 µm long" state the half-length a = 2 µm), by the model's records of such things.
Tokens read_whole_lengths(const Tokens& in, Unread& unread, Unread& refused,
                          std::span<const FormWords::WholeLength> records);

// bracket_items.cpp: "[1 × 10^-7, 1.6·10⁻⁶]": a bracket list whose items are arithmetic.
Tokens read_bracket_items(const Tokens& in, Unread& refused, CountedWords counted);

// units_after_numbers.cpp: units in words or spaced factors after a number, compound
// times ("2 h 15 min") and uncertainties ("480 ± 6 MPa"); a count of `counted` things per a
// measure ("atoms per cubic metre") is a unit.
// A count of `area_counts` things per their fixed area is left a bare number ("45 X per
// square inch" of a picture).
Tokens read_units_after_numbers(const Tokens& in, Unread& unread, Unread& refused, CountedWords counted,
                                std::span<const AreaCount> area_counts = {});

// rectangle_areas.cpp: "a cross section 10 mm × 25 mm" is an area of 250 mm^2.
Tokens read_rectangle_areas(const Tokens& in);

// restated_values.cpp: "15,000 N (about 3370 lbf)": a bracket that says the value before
// it again, up to rounding, is dropped.
Tokens drop_restated_values(const Tokens& in);

// header_units.cpp: the unit of a header over values ("Temperature (°C):", "T/K",
// "Temperature/°C"); a header whose unit is not read stops its values.
Tokens read_header_units(const Tokens& in, Unread& unread, Unread& refused);

// measured_pairs.cpp: "0.10 after 30 s, 0.45 after 2 min", "2e-8 s^-1 under 80 MPa at
// 850 K, 5e-7 s^-1 under 160 MPa at 850 K" become a list per quantity.
Tokens split_measured_pairs(const Tokens& in, Unread& unread);

// point_pairs.cpp: "(0.001, 70 MPa), (0.002, 140 MPa)", "(T, D): (773, 5.8e-13), …" are a
// list per side where the units or the names written with the points tell the sides apart.
Tokens split_point_pairs(const Tokens& in, Unread& unread);

// element_units.cpp: "30 s, 2 min and 5 min" is one list in one unit.
Tokens read_element_units(const Tokens& in, Unread& unread, Unread& refused);

// versus_lists.cpp: "D vs T: 2e-11, 1e-10 m^2/s vs 1000, 1100 K" names each list, in order.
Tokens pair_versus_lists(const Tokens& in, Unread& unread);

// paired_runs.cpp: "520 MPa and 610 MPa at strains of 0.05 and 0.12" are two lists.
Tokens pair_runs(const Tokens& in, Unread& unread);

// exponent_units.cpp: "k = 2.6e-6 s^-2.5" beside "n = 2.5": a constant whose unit is a time
// to the minus the stated exponent is the constant for that time, read without its unit (the
// model's "exponent_unit" records name the symbols and the times), and so is one whose unit
// is a record's factor times a length to the plus the exponent ("B = 7.32e-6 eV·nm^8" beside
// "n = 8"). Left as written where the power is not the one exponent the question states.
Tokens read_exponent_units(const Tokens& in, std::span<const FormWords::ExponentUnit> records);

// halfway_shares.cpp: "50 % complete after 80 s", "reaches 50 % in 100 s": a change half
// done at a stated time, written with the model's word for half (its "halfway" record), so
// that the time is read as the time to half the change. Not beside no time ("how long to
// 50 % completion?").
Tokens read_halfway_shares(const Tokens& in, std::span<const std::string> done, std::span<const std::string> reached,
                           const std::string& half);

// none_shares.cpp: "the iron initially contains none", among shares written in wt%, is
// "contains 0 wt%".
Tokens read_none_shares(const Tokens& in);

// other_element_shares.cpp: "a Cu–Ag alloy of 60 wt% Cu" among compositions written in
// wt% Ag is the alloy's 40 wt% Ag, where the two elements and the basis are plain.
Tokens read_other_element_shares(const Tokens& in);

// population_shares.cpp: "0.1 % of the seats may fail": a share of things counted is the
// fraction itself; the words naming them are dropped. A share of one of the model's
// `properties` ("75 % of the yield strengths") is no count's share.
Tokens drop_counted_populations(const Tokens& in, std::span<const std::string> properties);

// survival_chances.cpp: "95 % survival", "a survival probability of 0.999": a chance
// named by a word of the model's complements, written as the chance its other word names.
Tokens read_complement_chances(const Tokens& in, std::span<const FormWords::Complement> complements);

// relative_values.cpp: "80 % of its characteristic strength", "0.6 Tm" are shares of
// another quantity, never a value; they are named in `relative`.
// A share followed by one of `positions` ("0.3 of the way from α to β") is where a point
// lies between two others, relative as well. `properties` are the model's names of
// properties a share may be taken of, beside the English ones ("length", "temperature").
Tokens mark_relative_values(const Tokens& in, Unread& relative, std::string_view written,
                            std::span<const std::vector<std::string>> positions,
                            std::span<const std::string> properties);

// relative_values.cpp: whether the number at i is the value a share written before it is
// of ("half of the 5 S/m", "75 % of the 400 MPa"): never a value of its own, nor of a list.
bool reference_of_share(const Tokens& t, size_t i);

// glue_check.cpp: the text of tokens [from, to) as the question `written` has it, where
// both ends were read from it ("1.54 × 10-10 m"), else their own texts ("1.54 * 10-10 m").
std::string written_text(const Tokens& t, size_t from, size_t to, std::string_view written);

// glue_check.cpp: a number with text glued to it that no pass read is left unread, its
// whole written item named once, quoted from `written` (the question) where it can be.
Tokens check_glue(const Tokens& in, Unread& unread, std::string_view written);

}  // namespace zy::ask::forms
