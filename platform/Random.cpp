/*
 * Hands out generators from the factory that tests set, or else default ones seeded from the
 * random device.
 */
#include "platform/Random.h"

#include <utility>

namespace platform {

namespace {
RandomFactory& Factory() {
  static RandomFactory factory;
  return factory;
}
}  // namespace

int Random::InRange(int a, int b) {
  // Swapping lets InRange(6, 1) draw from 1 to 6, because the distribution needs a <= b.
  if (a > b) std::swap(a, b);
  return std::uniform_int_distribution<int>(a, b)(engine_);
}

std::unique_ptr<Random> NewRandom() {
  if (Factory()) return Factory()();
  return std::make_unique<Random>();
}

void SetRandomFactory(RandomFactory factory) { Factory() = std::move(factory); }

}  // namespace platform
