// What the files of the reading checks share: small questions about the question and the
// capability that more than one check asks, and what a question counts. Only the reading
// checks include it; the rest of the reader sees the checks through procedure_steps.h.
#pragma once

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"

namespace zy::ask {

std::vector<std::string> split_at(std::string_view text, char sep);
void add_content_words(WordSet& set, std::string_view text);
void add_symbol_pieces(WordSet& set, const std::string& symbol);
const eng::OutputSpec* find_output(const eng::ProcedureSpec& spec, const std::string& symbol);
std::optional<size_t> own_document(const ReadingState& st);
bool idf_at_least(const ReadingState& st, const std::string& word, float threshold);
const std::vector<Token>& asked_tokens(const ReadingState& st, std::vector<Token>& storage);
size_t display_unit_at(const ReadingState& st, size_t at);
bool asks_yes_or_no(const ReadingState& st);
bool states_values_only(const ReadingState& st);
bool opens_with_own_title(const ReadingState& st);
bool opens_with_own_title_words(const ReadingState& st);
bool asked_by_symbol(const ReadingState& st, const std::vector<Token>& asking);
// The question asks which of named alternatives ("is it A or B?", "whether ... A or B",
// "what kind of"): why, or nothing.
std::optional<std::string> asked_choice(std::span<const Token> tokens);
// The question writes one of the output's own phrases, word for word.
bool says_output_words(std::span<const Token> tokens, const eng::OutputSpec& output);

// What a question counts: "how many styrene units" (the words after "how many", up to the
// plural noun counted, within four), "the number of atoms per cubic metre", "the average
// number of repeat units" (the words after "number of", up to the plural). `words` are
// normalised, `written` names the thing as the question does; both empty where it counts
// nothing, or asks a measure by its unit ("how many hours", "how many degrees"). A count per
// a unit ("atoms per cubic metre", "per nm") is of the unit's reciprocal, `per`.
struct Counted {
  std::vector<std::string> words;
  std::string written;  // "how many atoms", "the number of atoms"
  std::optional<eng::Dimensions> per;
};

Counted counted_things(const SearchIndex& index, const std::vector<Token>& tokens);
std::optional<eng::Dimensions> measured_dimensions(const eng::ModelData& data, const eng::ProcedureSpec& spec,
                                                   const eng::OutputSpec& output);
bool answers_count(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::OutputSpec& output,
                   const Counted& counted);
bool asks_how_many(std::span<const Token> tokens);
const eng::OutputSpec* only_count_answering(const eng::ModelData& data, const eng::ProcedureSpec& spec,
                                            const Counted& counted);
void check_counted(ReadingState& st, const std::vector<Token>& asking);

// The evidence table's questions that the other checks of evidence ask too.
std::vector<std::string> lowered_question_pieces(const ReadingState& st);
const std::vector<std::string>& absent_phrases(const ReadingState& st);
bool own_quantity_word(const ReadingState& st, const std::string& word);

template <size_t N>
bool listed(const std::string_view (&list)[N], std::string_view w) {
  return std::find(std::begin(list), std::end(list), w) != std::end(list);
}

}  // namespace zy::ask
