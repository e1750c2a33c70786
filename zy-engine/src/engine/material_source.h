// What a model knows about named materials ("copper", "α-iron", "NaCl", "PMMA", "Cu Kα",
// "carbon in γ-iron"): where a text names them, and the inputs of a capability their data
// gives. The reader and the window reach the model's data only through this interface.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zy::eng {

// One material a text names: its span in the text (bytes) and its name as the model
// reads it back (the text itself, or the phase of a couple the text leaves to its
// temperature resolved into it: "carbon in γ-iron").
struct MaterialMention {
  size_t begin = 0;
  size_t end = 0;
  std::string name;
  // The text writes an element by a symbol that also spells another word ("Sc", the SC of a
  // simple cubic cell; "In", the inch) and its context reads it as the element ("the atomic
  // radius of Sc"): `name` is the element's, which the reader reads in the symbol's place.
  bool by_symbol = false;
  // The symbol stands where its context leaves it to the other word ("a Sc cell"): no
  // material, named so that a reading of the other word can say which way it was read.
  bool aside = false;
};

struct MaterialValue {
  std::string input;   // the capability's input symbol
  std::string value;   // the input's text: "3.61 angstrom", "FCC", "C2H4"
  std::string source;  // where the number comes from, as the reply cites it
  // Filled only where the question names this quantity as the one to use: the density
  // of a metal gives its lattice parameter by another way than its radius does.
  bool when_named = false;
  // Filled only where the asked result is computed from this quantity: a value that completes
  // a reading whose result does not need it would let a misplaced stated value pass unnoticed.
  bool when_asked = false;
};

// The coordination a text states for a cation's and an anion's radius: 0 where it states
// none, -1 where it states one without saying clearly for which ion.
struct StatedCoordination {
  int cation = 0;
  int anion = 0;
  // The question asks the hard-sphere model ("hard sphere", "ideal c/a"): an HCP metal whose
  // measured c/a is a little off the ideal is still packed so.
  bool hard_spheres = false;
};

struct MaterialInputs {
  enum class Fit {
    None,       // the capability takes no named material, or the name is no material of the data
    OtherKind,  // the material is of another kind than the capability is about (NaCl for a metal's density)
    Fits,
  };
  Fit fit = Fit::None;
  std::string material;  // as the reply names it: "copper", "γ-iron", "NaCl", "Cu Kα"
  std::string kind;      // "element", "ceramic", "polymer", "semiconductor", "radiation", "diffusion", "ion"
  std::vector<MaterialValue> values;  // only the inputs the data holds for this material and situation
  // Why the data gives nothing for the situation the text states, in words: a phase the
  // text names outside its range ("the built-in data for α-iron holds from 0 to 912 °C,
  // not at the temperature stated"); empty otherwise.
  std::string withheld;
  // The inputs the capability takes from a material of this kind that the data of this one
  // does not give here ("me" and "mh" of a semiconductor whose masses it does not hold).
  std::vector<std::string> lacking;
  // Inputs the data holds but whose sources disagree beyond their rounding: never filled, each
  // with the sentence that names both values. It holds up only a reading that needs the input.
  struct Disputed {
    std::string input;
    std::string why;
  };
  std::vector<Disputed> disputed;
};

class MaterialSource {
 public:
  virtual ~MaterialSource() = default;
  // The materials `text` names, in order, never overlapping; none where the text names
  // something that is not one material ("steel", "an Al-4Cu alloy"). Mentions marked
  // `aside` name no material.
  virtual std::vector<MaterialMention> mentions(std::string_view text) const = 0;
  // The inputs of `capability` the data gives for `name`, at the stated temperatures
  // (kelvin; empty when none is stated). A temperature outside the range a value holds
  // for leaves that value out. An ion's radius is the one at the stated coordination, the
  // six-coordinated one where none is stated, and none where the stated one is unclear.
  virtual MaterialInputs inputs(std::string_view capability, std::string_view name,
                                std::span<const double> temperatures_k,
                                StatedCoordination coordination = {}) const = 0;
  // The inputs of `capability` that two named materials give together, where the data says
  // which of the two plays which part (of two metals in a galvanic cell, the one higher in
  // the emf series is reduced); Fit::None where the capability takes no such pair, and
  // Fit::OtherKind, with `withheld` saying why, where the two cannot play its parts together
  // (two different metals are no concentration cell of one metal).
  virtual MaterialInputs pair_inputs(std::string_view capability, std::string_view first, std::string_view second,
                                     std::span<const double> temperatures_k) const {
    (void)capability;
    (void)first;
    (void)second;
    (void)temperatures_k;
    return {};
  }
  // The part each of the named materials plays where they are two that play two parts
  // together, one word per name in order (of two metals of a galvanic cell, a metal or its
  // ion, "reduced" for the one higher in the emf series and "oxidized" for the other: the
  // roles of the model's symbols of each); empty where the names are no such pair.
  virtual std::vector<std::string> parts_played(std::span<const std::string> names) const {
    (void)names;
    return {};
  }
  // Whether a named material can fill some input of `capability` (the window's Material box).
  virtual bool takes_material(std::string_view capability) const = 0;
  // A value the data records of the material `name` itself, whatever capability asks ("Tm",
  // the melting point of an element), as `input` holds `field`; none where the data records
  // none for it or disputes it.
  virtual std::optional<MaterialValue> property(std::string_view name, std::string_view field) const {
    (void)name;
    (void)field;
    return std::nullopt;
  }
};

}  // namespace zy::eng
