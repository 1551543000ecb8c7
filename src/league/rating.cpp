#include "league/rating.h"

#include <algorithm>
#include <cmath>

namespace gibtal::league {

namespace {

constexpr double kBeta = 25.0 / 6.0;
constexpr double kKappa = 0.0001;
constexpr double kTau = 25.0 / 300.0;

}  // namespace

std::vector<Skill> RateMap(std::span<const Skill> before, std::span<const std::int64_t> frags) {
  const std::size_t n = before.size();
  std::vector<Skill> after(before.begin(), before.end());
  if (n < 2) return after;
  // Step 1: the added variance.
  std::vector<double> sigma(n);
  for (std::size_t i = 0; i < n; ++i) {
    sigma[i] = std::sqrt(before[i].Sigma * before[i].Sigma + kTau * kTau);
  }
  // Step 2: c, summed in the players' order.
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) sum += sigma[i] * sigma[i] + kBeta * kBeta;
  const double c = std::sqrt(sum);
  // Step 3: S_q over the players placed as q or worse (frags at most q's),
  // A_q the players placed as q; summed in the players' order.
  std::vector<double> e(n);
  for (std::size_t i = 0; i < n; ++i) e[i] = std::exp(before[i].Mu / c);
  std::vector<double> s(n, 0.0);
  std::vector<double> a(n, 0.0);
  for (std::size_t q = 0; q < n; ++q) {
    for (std::size_t k = 0; k < n; ++k) {
      if (frags[k] <= frags[q]) s[q] += e[k];
      if (frags[k] == frags[q]) a[q] += 1.0;
    }
  }
  // Step 4: q runs over the players placed as i or better (frags at least
  // i's).
  for (std::size_t i = 0; i < n; ++i) {
    double omega = 0.0;
    double delta = 0.0;
    for (std::size_t q = 0; q < n; ++q) {
      if (frags[q] < frags[i]) continue;
      const double p = e[i] / s[q];
      omega += ((q == i ? 1.0 : 0.0) - p) / a[q];
      delta += p * (1.0 - p) / a[q];
    }
    const double variance = sigma[i] * sigma[i];
    after[i].Mu = before[i].Mu + variance / c * omega;
    const double gamma = sigma[i] / c;
    after[i].Sigma =
        sigma[i] * std::sqrt(std::max(1.0 - variance / (c * c) * gamma * delta, kKappa));
  }
  return after;
}

}  // namespace gibtal::league
