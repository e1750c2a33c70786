// The question reader under libFuzzer: any text typed into the ask box gets a whole reply,
// never a crash, a stall or an exception, and no input of the reply holds a value nobody
// wrote (a null or a non-finite number). Built by `make fuzz` (clang, with AddressSanitizer
// and UndefinedBehaviorSanitizer); `make fuzz-replay` times a corpus in a release build.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ask/number_forms.h"
#include "ask/reader.h"
#include "ask/tokens.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

using namespace zy;

[[noreturn]] void fail(const char* what, std::string_view question) {
  std::fprintf(stderr, "ask fuzz: %s for the question: %.*s\n", what, static_cast<int>(question.size()),
               question.data());
  std::abort();
}

// A number's JSON text as it reads, or null: what an input must never hold.
bool holds_unwritten_value(const json::Value& v) {
  if (v.is_null()) return true;
  if (v.is_number()) return !std::isfinite(v.as_double());
  if (v.is_string()) return v.text() == "None" || v.text() == "nan" || v.text() == "inf";
  for (const json::Value& item : v.items())
    if (holds_unwritten_value(item)) return true;
  for (const json::Member& m : v.members())
    if (holds_unwritten_value(m.second)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const eng::Model& model = ms::builtin_model();
  const std::string_view question(reinterpret_cast<const char*>(data), size);
  // The number forms and the units they read are where a question's text turns into
  // arithmetic; read alone they take a small part of a whole reading. Every question goes
  // through them, and one in four (by its first byte) through the whole reader as well.
  if (question.size() <= ask::kLongestQuestion) (void)ask::read_stated_forms(ask::tokenize(question));
  if (size > 0 && data[0] % 4 != 0) return 0;
  const json::Value reply = ask::ask_question(model, question);
  if (!reply.is_object()) fail("a reply that is no object", question);
  const json::Value* outcome = reply.find("outcome");
  const json::Value* message = reply.find("message");
  if (!outcome || !outcome->is_string() || outcome->text().empty()) fail("a reply without an outcome", question);
  if (!message || !message->is_string() || message->text().empty()) fail("a reply without a message", question);
  if (const json::Value* inputs = reply.find("inputs"); inputs && holds_unwritten_value(*inputs))
    fail("an input nobody wrote", question);
  return 0;
}
