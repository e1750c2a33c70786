// The words that name the parts of a whole made of two materials (the model's "part_names"
// records: the part that reinforces, the part that holds it, other nouns of a part and the
// names of the whole, and the verbs that place one part in the other), normalised once for each lexicon registered: they are compared for
// every value against every input.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zy::ask {

struct PartWords {
  // Each part's names, normalised; the first names the part's role ("fibre", "matrix").
  std::vector<std::string> reinforcing;
  std::vector<std::string> holding;
  // Other nouns that name a part ("resin" is the matrix), with the part's role.
  std::vector<std::pair<std::string, std::string>> by_other_nouns;
  // The names of the whole ("composite", "laminate").
  std::vector<std::string> wholes;
  // Participles after which, with "in", the holding part is named ("fibres embedded in an
  // epoxy"), lower-case as written.
  std::vector<std::string> embedding;
  // Verbs whose object is the holding part where its own value follows it in brackets
  // ("fibres reinforce an aluminium alloy (E = 70 GPa)"), lower-case as written.
  std::vector<std::string> reinforcing_verbs;
  // Participles whose subject, followed by "with" or "by", is the holding part where its own
  // value stands in brackets before them, lower-case as written.
  std::vector<std::string> passive_holding_participles;

  bool names_reinforcing(std::string_view w) const;
  // Whether the word names either part.
  bool names_part(std::string_view w) const;
  // The role of the part a word names: the word itself where it is a part's name, the part's
  // role for another noun of it, empty else.
  std::string part_named(std::string_view w) const;
  bool names_whole(std::string_view w) const;
  bool embeds(std::string_view w) const;
  bool reinforces(std::string_view w) const;
  bool names_held_part(std::string_view w) const;
  const std::string& reinforcing_role() const;
  const std::string& holding_role() const;
};

const PartWords& part_words();

}  // namespace zy::ask
