#ifndef TOMEDESK_TESTS_FAILURE_OF_H_
#define TOMEDESK_TESTS_FAILURE_OF_H_

#include <optional>

#include "text/failure.h"

// The failure that action raised, or nothing when it ran through.
template <typename Action>
std::optional<RunFailure> FailureOf(Action action) {
  try {
    action();
  } catch (const RunFailure& failure) {
    return failure;
  }
  return std::nullopt;
}

#endif  // TOMEDESK_TESTS_FAILURE_OF_H_
