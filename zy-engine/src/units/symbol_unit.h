// Units that a symbol spells after its name: sigma_c_MPa, rho_gcc, V_nm3, toughness_MJ_m3.
// The question reader asks whether two outputs are one quantity in two units; the
// desktop copies such a value with the unit its name gives it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zy::eng {

// The unit a symbol's suffix spells, as a text parse_unit reads, or nothing. Pieces between
// underscores are units, each later one dividing ("MJ_m3" is MJ/m^3); trailing digits are a
// power ("nm3" is nm^3); "per" divides by what follows ("per_nm2" is 1/nm^2); "sqrt"
// multiplies by the square root of the next piece ("MPa_sqrt_m" is MPa*m^(1/2)). "gcc"
// (g/cm^3) and "kJmol" (kJ/mol) are read whole: the unit reader cannot split them; "hours"
// is h and "percent" is %.
std::optional<std::string> suffix_unit(std::string_view suffix);

// The unit a whole symbol spells after its name. When one of `others` (the symbols beside
// it, such as the other outputs of one answer) followed by "_" begins the symbol, the rest
// is the suffix (sigma_t beside sigma_t_MPa: "t_MPa" alone would read as tonnes per MPa);
// otherwise the longest run of trailing pieces that reads as a unit. Nothing when neither
// gives one, and nothing for a logarithm (log10_t_hours).
std::optional<std::string> symbol_unit(std::string_view symbol, std::span<const std::string> others);

}  // namespace zy::eng
