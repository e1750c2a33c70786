// The question reader's one entry: a question in words in, a JSON reply out, saying which
// capability it was read as, with which inputs and asked quantity, and either the answer
// or one sentence on why there is none.
#pragma once

#include <string_view>

#include <string>
#include <vector>

#include "ask/question/reading.h"
#include "engine/model.h"
#include "platform/json.h"

namespace zy::ask {

inline constexpr size_t kLongestQuestion = 2000;  // characters
inline constexpr size_t kMostQuestionTokens = 399;
// The most capabilities a reply offers as alternatives.
inline constexpr size_t kMostAlternatives = 4;

// Never fails; runs entirely on the caller's thread. Reads `model` (procedures, relations,
// documented forms) and its shared search index. With ZY_ASK_DEBUG=1 the candidate
// readings are printed to the standard error stream.
json::Value ask_question(const eng::Model& model, std::string_view question);

// The decision among readings already ordered best first (relation preference applied):
// out of scope, needs input, ambiguous or the best complete reading solved. `ranked` holds
// the keys of the best-ranked capabilities (at most four are offered); `notes` are the
// relation reader's notes on the question.
json::Value decide(const eng::Model& model, const std::vector<CandidateReading>& readings,
                   const std::vector<std::string>& ranked, const std::vector<std::string>& notes);

// Score descending, then key in byte order; stable. Insertion up to 20 readings.
void order_readings(std::vector<CandidateReading>& readings);

// One debug line of a reading: key padded to 40, score with three decimals in seven,
// completeness, needs, unplaced count, doubts and target, ending in a line break.
std::string format_debug_line(const CandidateReading& reading);
// The first eight readings' debug lines, on the standard error stream, when
// ZY_ASK_DEBUG is exactly "1"; nothing otherwise.
void print_debug_lines(const std::vector<CandidateReading>& readings);

}  // namespace zy::ask
