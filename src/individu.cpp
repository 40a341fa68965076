#include "individu.h"

#include "random.h"

namespace favoris {

Car_Dures::Car_Dures() : valeur(0) {}

Car_Souples::Car_Souples() {
  for (i = 0; i < NB_CAR_SOUPLES; i++) valeurs[i] = rgen();
}

Pref_Dures::Pref_Dures() {
  for (i = 0; i < NB_PREF_DURES; i++) acceptees[i] = 0;
}

bool Pref_Dures::exist(int v) {
  for (i = 0; i < NB_PREF_DURES; i++) {
    if (acceptees[i] == v) return true;
  }
  return false;
}

Pref_Souples::Pref_Souples() {
  for (i = 0; i < NB_CAR_SOUPLES; i++) sens[i] = rand() % 2;
}

float Pref_Souples::val(Car_Souples cs) {
  // Each term lies in [-1, 1]; the running sum is kept in float on purpose,
  // since that rounding is part of the score.
  float sum = 0.0f;
  for (i = 0; i < NB_CAR_SOUPLES; i++) {
    const double term =
        2.0 * (static_cast<double>(cs.valeurs[i]) - 0.5) * (2 * sens[i] - 1);
    sum = static_cast<float>(sum + term);
  }
  // Maps [-NB_CAR_SOUPLES, NB_CAR_SOUPLES] onto [0, 1].
  return static_cast<float>(static_cast<double>(sum) / (2.0 * NB_CAR_SOUPLES) +
                            0.5);
}

}  // namespace favoris
