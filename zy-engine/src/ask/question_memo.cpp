#include "ask/question_memo.h"

namespace zy::ask {

namespace {

thread_local uint64_t reading = 0;
thread_local uint64_t last_started = 0;

}  // namespace

uint64_t question_in_reading() { return reading; }

QuestionScope::QuestionScope() : outer_(reading) { reading = ++last_started; }

QuestionScope::~QuestionScope() { reading = outer_; }

}  // namespace zy::ask
