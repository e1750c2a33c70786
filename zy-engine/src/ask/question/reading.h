// One reading of a typed question as one capability: what the procedure and relation
// readers produce and the question reader ranks, decides between and replies with.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/solve.h"

namespace zy::ask {

// Named inputs in the order a reading or a form placed them.
using NamedInputs = std::vector<eng::GivenInput>;

struct FilledFromData {
  std::string input;
  std::string value;     // as filled: "3.61 Å", "FCC"
  std::string material;  // "copper", "γ-iron", "Cu Kα"
  std::string source;
};

struct CandidateReading {
  std::string key;
  NamedInputs inputs;
  std::vector<std::string> needs;   // required inputs the question did not give
  std::vector<std::string> doubts;  // reasons, in words, why the reading may be wrong
  std::optional<std::string> target;
  uint32_t unplaced = 0;  // stated values no input took
  // Conditions the question states that no input takes ("at 1250 °C" of a lever rule), as
  // written: reported, never holding the answer up.
  std::vector<std::string> not_needed;
  // Inputs filled from a named material's built-in data, with the material and source.
  std::vector<FilledFromData> from_data;
  // Optional inputs the named material's data lacks, left at the capability's default
  // (`value`, as the input's meaning writes it; no source).
  std::vector<FilledFromData> defaults_used;
  // The question names no result: its main one is asked, found by the stated values alone.
  bool main_result_unnamed = false;
  // Inputs the question names with a value that could not be read ("α = 23 ppm/K"): the
  // question has its own value for them, so no material's data stands in for it.
  std::vector<std::string> stated_unread;
  // Items the number forms left unread that this reading read whole itself, as written (a
  // molar ratio beside a copolymer's two units, "50:50 mol"): what doubt they raise is the
  // other readings'.
  std::vector<std::string> read_items;
  // The phase the question named each placed composition by ("C1" of "31.5 wt% Ni in the
  // liquid" is the liquid's): a page names the phase as the question did.
  std::vector<std::pair<std::string, std::string>> phases;
  // Lists placed as written in an input that takes any unit, by input, with the unit
  // written after them ("MPa"): a result in the unit of that input's data is in it.
  std::vector<std::pair<std::string, std::string>> list_units;
  // The asked quantity is of the kind of values the question wrote in a percent and that
  // the formula takes as their bare numbers ("Cα = 20 wt%" of a lever rule): its result is a
  // number in that percent ("wt%"), never a fraction of one.
  std::string result_percent;
  // The question asks how much of the target a body gives up ("how much heat is released"),
  // the negative of the quantity the formula counts as taken in.
  bool result_given_up = false;
  // The question writes the asked quantity as the very symbol this formula's target is
  // written with ("ε = ?"): a formula read so answers what is asked by name.
  bool asked_by_symbol = false;
  float score = 0.0f;
  float adjustment = 0.0f;

  bool complete() const { return needs.empty() && unplaced == 0 && doubts.empty(); }
};

// A deep copy: texts and JSON values are copied whole (a JSON value shares nothing
// mutable with its source once copied).
NamedInputs clone_named_inputs(std::span<const eng::GivenInput> inputs);

}  // namespace zy::ask
