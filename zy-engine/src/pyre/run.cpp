#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "pyre/engine.h"

namespace zy::py::re_detail {

namespace {

// The interpreter's and the JIT's step limit: a pattern that backtracks without end
// gives up with an error instead of holding the thread.
constexpr uint32_t kMatchLimit = 10'000'000;
// Deeply nested or long repetitions need more than the JIT's default 32 KiB stack.
constexpr size_t kJitStackMax = 8u << 20;
// The interpreter (a pattern the JIT does not take, such as one with thousands of groups)
// keeps one backtracking frame per open choice, each as large as all the group offsets
// together; the step limit does not count the copying of those frames, so their memory
// is bounded as well, to what the JIT's stack allows.
constexpr uint32_t kHeapLimitKiB = 8u << 10;

struct MatchEnv {
  pcre2_match_context* ctx = nullptr;
  pcre2_jit_stack* jit_stack = nullptr;
  pcre2_match_data* data = nullptr;
  uint32_t pairs = 0;

  MatchEnv() {
    ctx = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(ctx, kMatchLimit);
    pcre2_set_heap_limit(ctx, kHeapLimitKiB);
    jit_stack = pcre2_jit_stack_create(32u << 10, kJitStackMax, nullptr);
    if (jit_stack) pcre2_jit_stack_assign(ctx, nullptr, jit_stack);
  }
  ~MatchEnv() {
    pcre2_match_data_free(data);
    pcre2_jit_stack_free(jit_stack);
    pcre2_match_context_free(ctx);
  }
  MatchEnv(const MatchEnv&) = delete;
  MatchEnv& operator=(const MatchEnv&) = delete;

  pcre2_match_data* data_for(uint32_t need) {
    if (need > pairs) {
      pcre2_match_data_free(data);
      data = pcre2_match_data_create(need, nullptr);
      pairs = need;
    }
    return data;
  }
};

}  // namespace

Result<std::optional<GroupSpans>> run_form(const CompiledPattern& p, const pcre2_real_code_8* form,
                                           std::string_view text, size_t from, bool check_utf) {
  thread_local MatchEnv env;
  uint32_t slots = static_cast<uint32_t>(p.group_count) + 1;
  pcre2_match_data* md = env.data_for(slots);
  int rc = pcre2_match(form, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from,
                       check_utf ? 0u : PCRE2_NO_UTF_CHECK, md, env.ctx);
  if (rc == PCRE2_ERROR_NOMATCH) return std::optional<GroupSpans>();
  // Running out of frames is the same giving up as running out of steps.
  if (rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT) return pcre2_error(PCRE2_ERROR_MATCHLIMIT);
  if (rc < 0) return pcre2_error(rc);
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
  GroupSpans spans(slots);
  for (uint32_t g = 0; g < slots; ++g) {
    PCRE2_SIZE a = ov[2 * g], b = ov[2 * g + 1];
    // Only the first rc pairs are set by this match; the rest may hold stale offsets.
    if (g < static_cast<uint32_t>(rc) && a != PCRE2_UNSET) spans[g] = {true, a, b};
  }
  return std::optional<GroupSpans>(std::move(spans));
}

}  // namespace zy::py::re_detail
