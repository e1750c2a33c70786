/*
 * Numbers the questions each thread reads, so memos can tell them apart, and restores the
 * enclosing question's number when a nested scope ends.
 */
#include "ask/question_memo.h"

namespace zy::ask {

namespace {

thread_local uint64_t reading = 0;
thread_local uint64_t outermost = 0;
// Only counts up, from 1: a reused number would let a memo return an earlier question's answers.
thread_local uint64_t last_started = 0;

}  // namespace

uint64_t question_in_reading() { return reading; }

uint64_t outermost_question_in_reading() { return outermost; }

QuestionScope::QuestionScope() : outer_(reading) {
  reading = ++last_started;
  if (outer_ == 0) outermost = reading;
}

QuestionScope::~QuestionScope() {
  reading = outer_;
  if (outer_ == 0) outermost = 0;
}

}  // namespace zy::ask
