#pragma once
// Runs a step when the scope ends, also when a failure leaves it: the final
// steps of a handler that must run in every case.

#include <utility>

template <typename F>
class Finally {
  public:
    explicit Finally(F step) : step_(std::move(step)) {}
    ~Finally() { step_(); }
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

  private:
    F step_;
};
