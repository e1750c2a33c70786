// Every capability's page as a student reads it (its description is typeset, and checked
// with the formulas): the input labels, the values and meanings of its worked example's answer, the explanation, the
// figures' titles, captions and texts, and the line of values read from its documented
// question hold nothing written as a program prints it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "app/scripts.h"
#include "compute/answer_figures.h"
#include "compute/request_bridge.h"
#include "data/capability_form.h"
#include "data/catalog.h"
#include "pages/layout.h"
#include "pages/material_box.h"
#include "search/question_bridge.h"

namespace qd {
namespace {

const ModelEntry& ours() { return model_table()[0]; }

bool letter_or_digit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// What a text shows as a program prints it, or nothing: "log10", "2-theta", a caret power,
// "um" and "deg" as units, a hyphen-minus as a sign, a subscript after an underscore.
std::string program_print(const std::string& text) {
  for (const char* mark : {"log10", "Log10", "2-theta", "^"})
    if (text.find(mark) != std::string::npos) return mark;
  for (const char* word : {"um", "deg"}) {
    const std::string w = word;
    for (size_t at = text.find(w); at != std::string::npos; at = text.find(w, at + 1))
      if ((at == 0 || !letter_or_digit(text[at - 1])) &&
          (at + w.size() == text.size() || !letter_or_digit(text[at + w.size()])))
        return w;
  }
  // A hyphen inside a name is no sign: the bar of a space group's "Fd-3m".
  for (size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 1)) {
    if (at + 1 >= text.size()) break;
    const char after = text[at + 1];
    if (std::isdigit(static_cast<unsigned char>(after)) && (at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]))))
      return "-digit";
    // A sign before a symbol or a bracket: "exp(-Q/RT)", "= -n".
    if ((std::isalpha(static_cast<unsigned char>(after)) || after == '(') &&
        (at == 0 || std::string_view(" ([=/").find(text[at - 1]) != std::string_view::npos))
      return "-symbol";
  }
  // A symbol's subscript written with an underscore: "sigma_y", "N_A".
  for (size_t at = text.find('_'); at != std::string::npos; at = text.find('_', at + 1))
    if (at > 0 && at + 1 < text.size() && letter_or_digit(text[at - 1]) && letter_or_digit(text[at + 1])) return "_";
  return {};
}

struct Shown {
  std::string where;
  std::string text;
};

std::vector<Shown> page_texts(const std::string& key, const CapData& cap) {
  std::vector<Shown> out;
  std::optional<CapabilityForm> form = capability_form(key);
  if (!form) return out;
  for (const FormRow& row : form->rows) out.push_back({"input " + row.name, shown_input_label(row.label, row.required)});
  const ComputeResult result = run_request(ours(), *form).first;
  for (const OutputRow& row : result.rows) {
    out.push_back({"meaning of " + row.name, shown_output_label(row.label)});
    out.push_back({"value of " + row.name, shown_number(row.shown)});
  }
  if (result.explanation) out.push_back({"explanation", *result.explanation});
  const std::string figures = figure_array_text(ours().model(), write_request(*form).text);
  zy::json::ParseResult parsed = zy::json::parse(figures);
  if (parsed.ok() && parsed.value->is_array()) {
    static const std::regex svg_text(R"re(<text[^>]*>([^<]*)</text>)re");
    for (const zy::json::Value& f : parsed.value->items()) {
      out.push_back({"figure title", shown_figure_text(f.find("title")->text())});
      out.push_back({"figure caption", shown_figure_text(f.find("caption")->text())});
      const std::string svg = f.find("svg")->text();
      for (auto it = std::sregex_iterator(svg.begin(), svg.end(), svg_text); it != std::sregex_iterator(); ++it)
        out.push_back({"figure text", (*it)[1].str()});
    }
  }
  if (!cap.question.empty()) {
    const QuestionAnswer answer = read_question(cap.question);
    if (const auto* reading = std::get_if<QuestionReading>(&answer))
      out.push_back({"read from the question", read_from_question_line(reading->inputs)});
  }
  return out;
}

TEST(DisplayedTexts, NoPageShowsATextAsAProgramPrintsIt) {
  const bool verbose = std::getenv("QUORLEN_DISPLAYED_TEXTS_VERBOSE") != nullptr;
  size_t pages = 0, texts = 0, faults = 0;
  for (const auto& [key, cap] : catalog_for(0).caps) {
    ++pages;
    for (const Shown& s : page_texts(key, cap)) {
      ++texts;
      if (verbose) std::printf("%s | %s | %s\n", key.c_str(), s.where.c_str(), s.text.c_str());
      // As the window draws it: a subscript's underscore is no character drawn, and a
      // lowered piece stands apart from its base ("log" and a lowered "10").
      std::string drawn;
      for (const ui::ScriptPiece& piece : ui::script_pieces(s.text)) drawn += (piece.lowered ? "\u2193" : "") + piece.text;
      const std::string fault = program_print(drawn);
      faults += !fault.empty();
      EXPECT_EQ(fault, "") << key << ", " << s.where << ": " << s.text;
    }
  }
  // Every capability and every formula of the model has its page here.
  const zy::eng::ModelData& data = ours().model().data;
  EXPECT_EQ(pages, data.procedures.size() + data.relations.size());
  std::printf("displayed texts: %zu on %zu pages, %zu written as a program prints them\n", texts, pages, faults);
}

}  // namespace
}  // namespace qd
