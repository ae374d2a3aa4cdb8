/*
 * Works out the coefficients that carry a recursive filter or an exponential average over eight
 * samples at once. A weighting filter's sections are chained into a single state-space step, and
 * powers of its matrix give the group's outputs and end states as sums over the starting states
 * and the inputs. The arithmetic runs in long double and is rounded to double only when stored.
 */
#include "analyser/analysis/meter_coefficients.h"

#include <cmath>

#include "analyser/analysis/level_weighting.h"
#include "analyser/analysis/time_weighting.h"

namespace {

using Exact = long double;
constexpr unsigned states = GroupFilter::states;
constexpr unsigned sections = states / 2;

// A value as a sum of the states' and the input's multiples.
struct Form {
  Exact state[states] = {};
  Exact input = 0;
};

Form operator*(Exact k, const Form& f) {
  Form r;
  for (unsigned i = 0; i < states; ++i) r.state[i] = k * f.state[i];
  r.input = k * f.input;
  return r;
}

Form operator+(const Form& f, const Form& g) {
  Form r;
  for (unsigned i = 0; i < states; ++i) r.state[i] = f.state[i] + g.state[i];
  r.input = f.input + g.input;
  return r;
}

Form stateForm(unsigned i) {
  Form f;
  f.state[i] = 1;
  return f;
}

// One sample of the sections in state-space form: next = a s + b x,
// y = c s + d x.
struct StateSpace {
  Exact a[states][states], b[states], c[states], d;
};

StateSpace stateSpaceOf(const std::array<FilterSection, sections>& filter) {
  Form u;
  u.input = 1;
  Form next[states];
  for (unsigned k = 0; k < sections; ++k) {
    // All forms refer to the states before the sample, so writing one next state never disturbs
    // another.
    const FilterSection& s = filter[k];
    // As FilterSection::step: y = b0 u + s1; s1 = b1 u - a1 y + s2; s2 = b2 u - a2 y.
    const Form y = Exact(s.b0) * u + stateForm(2 * k);
    next[2 * k] = Exact(s.b1) * u + Exact(-s.a1) * y + stateForm(2 * k + 1);
    next[2 * k + 1] = Exact(s.b2) * u + Exact(-s.a2) * y;
    // Each section feeds the next, so after the loop u is the whole filter's output and supplies c
    // and d.
    u = y;
  }
  StateSpace m;
  for (unsigned r = 0; r < states; ++r) {
    for (unsigned i = 0; i < states; ++i) m.a[r][i] = next[r].state[i];
    m.b[r] = next[r].input;
    m.c[r] = u.state[r];
  }
  m.d = u.input;
  return m;
}

// Whether state r after a group is 0 whatever the states and the inputs.
bool noneReaches(const GroupFilter& g, unsigned r) {
  // The test is for exact zeros: a coefficient however small keeps its state in use.
  for (unsigned i = 0; i < states; ++i)
    if (g.stateState[i][r] != 0) return false;
  for (unsigned j = 0; j < meterGroup; ++j)
    if (g.stateInput[j][r] != 0) return false;
  return true;
}

GroupFilter groupFilterOf(const std::array<FilterSection, sections>& filter) {
  const StateSpace m = stateSpaceOf(filter);
  // powers[k] = a^k, k = 0 .. 8.
  Exact powers[meterGroup + 1][states][states] = {};
  for (unsigned i = 0; i < states; ++i) powers[0][i][i] = 1;
  for (unsigned k = 1; k <= meterGroup; ++k)
    for (unsigned r = 0; r < states; ++r)
      for (unsigned i = 0; i < states; ++i)
        for (unsigned j = 0; j < states; ++j) powers[k][r][i] += m.a[r][j] * powers[k - 1][j][i];
  auto cTimesPower = [&](unsigned k, unsigned i) {
    Exact sum = 0;
    for (unsigned r = 0; r < states; ++r) sum += m.c[r] * powers[k][r][i];
    return sum;
  };
  auto powerTimesB = [&](unsigned k, unsigned r) {
    Exact sum = 0;
    for (unsigned i = 0; i < states; ++i) sum += powers[k][r][i] * m.b[i];
    return sum;
  };
  GroupFilter g{};
  for (unsigned k = 0; k < meterGroup; ++k) {
    for (unsigned i = 0; i < states; ++i) g.outState[i][k] = static_cast<double>(cTimesPower(k, i));
    for (unsigned j = 0; j < meterGroup; ++j) {
      Exact w = 0;
      // Input j reaches output k directly through d when j == k. An earlier one enters the states
      // through b and is stepped k - 1 - j times before c reads it: j = 2, k = 5 gives c a^2 b.
      // Later inputs keep weight 0.
      if (j == k) w = m.d;
      if (j < k)
        for (unsigned i = 0; i < states; ++i) w += cTimesPower(k - 1 - j, i) * m.b[i];
      g.outInput[j][k] = static_cast<double>(w);
    }
  }
  for (unsigned r = 0; r < states; ++r) {
    for (unsigned i = 0; i < states; ++i)
      g.stateState[i][r] = static_cast<double>(powers[meterGroup][r][i]);
    // The last input has only just entered the states (power 0), while the first has been stepped
    // seven times since.
    for (unsigned j = 0; j < meterGroup; ++j)
      g.stateInput[j][r] = static_cast<double>(powerTimesB(meterGroup - 1 - j, r));
  }
  while (g.used > 0 && noneReaches(g, g.used - 1)) --g.used;
  // Only unreached states at the top end are trimmed; one below a reached state still counts as
  // used.
  return g;
}

GroupAverage groupAverageOf(double timeConstant, double sampleRate) {
  const ExponentialAverage average(timeConstant, sampleRate);
  // Taken again in long double so that the powers below don't start from a rounded factor.
  const Exact keep = std::exp(Exact(-1) / (Exact(timeConstant) * sampleRate));
  GroupAverage g{};
  g.share = average.share();
  g.keep = average.keep();
  g.keep2 = static_cast<double>(keep * keep);
  g.keep4 = static_cast<double>(keep * keep * keep * keep);
  Exact power = 1;
  // Multiplied before it is stored: keepPowers[0] is keep and keepPowers[7] is keep^8, as the old
  // value has already decayed once by the first sample.
  for (unsigned k = 0; k < meterGroup; ++k) g.keepPowers[k] = static_cast<double>(power *= keep);
  return g;
}

}  // namespace

WeightingGroups weightingGroups(double sampleRate) {
  return {groupFilterOf(WeightingFilter(FrequencyWeighting::a, sampleRate)
                            .paddedSections<GroupFilter::states / 2>()),
          groupFilterOf(WeightingFilter(FrequencyWeighting::c, sampleRate)
                            .paddedSections<GroupFilter::states / 2>())};
}

AverageGroups averageGroups(double sampleRate) {
  return {groupAverageOf(fastTimeConstant, sampleRate),
          groupAverageOf(slowTimeConstant, sampleRate)};
}
