#pragma once
// Random numbers for the games: a new generator per game activation.
#include <functional>
#include <memory>
#include <random>

namespace platform {

class Random {
 public:
  virtual ~Random() = default;
  // A whole number from a to b, both included (the bounds may come in either order).
  virtual int InRange(int a, int b);

 private:
  std::mt19937 engine_{std::random_device{}()};
};

std::unique_ptr<Random> NewRandom();

// Tests make generators that return scripted values.
using RandomFactory = std::function<std::unique_ptr<Random>()>;
void SetRandomFactory(RandomFactory factory);

}  // namespace platform
