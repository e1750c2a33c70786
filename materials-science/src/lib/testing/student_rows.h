// The question texts of the student-question files (key, style, expected inputs, question
// per line), file by file in name order, as a benchmark or a test reads them all.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ms::testing {

std::vector<std::string> student_question_texts(const std::filesystem::path& folder);

}  // namespace ms::testing
