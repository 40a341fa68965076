#include "census/graines.h"

#include "commun/parts.h"

namespace favoris_census {

namespace {

// SplitMix64's finalizer: every bit of the result depends on every bit of x.
std::uint64_t melanger(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9u;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

}  // namespace

Echantillon::Echantillon(Plage plage, std::uint64_t taille,
                         std::uint64_t graine)
    : plage_(plage), taille_(taille), graine_(graine) {
  int bits = 2;
  while ((std::uint64_t{1} << bits) < plage.nombre()) bits += 2;
  moitie_ = bits / 2;
  masque_ = (std::uint64_t{1} << moitie_) - 1;
  for (std::uint64_t k = 0; k < 6; k++)
    cles_[k] = melanger(graine + 0x9E3779B97F4A7C15u * (k + 1));
}

std::uint64_t Echantillon::permuter(std::uint64_t x) const {
  std::uint64_t gauche = x >> moitie_, droite = x & masque_;
  for (const std::uint64_t cle : cles_) {
    const std::uint64_t f = melanger(droite ^ cle) & masque_;
    const std::uint64_t nouvelle = gauche ^ f;
    gauche = droite;
    droite = nouvelle;
  }
  return gauche << moitie_ | droite;
}

std::uint32_t Echantillon::graine(std::uint64_t i) const {
  // A walk from i stays within i's own cycle of the permutation, so it
  // meets a value below the range's size; the images of distinct i are
  // distinct.
  std::uint64_t x = permuter(i);
  while (x >= plage_.nombre()) x = permuter(x);
  return static_cast<std::uint32_t>(plage_.premiere + x);
}

Graines Graines::de_la_part(Part p) const {
  Graines g = *this;
  g.part = p;
  const favoris_commun::Bornes b =
      favoris_commun::bornes_de_part(nombre(), p.numero, p.nombre);
  if (echantillon) {
    g.premier_tirage = b.premiere;
    g.tirages = b.derniere - b.premiere + 1;
  } else {
    g.plage.premiere = static_cast<std::uint32_t>(plage.premiere + b.premiere);
    g.plage.derniere = static_cast<std::uint32_t>(plage.premiere + b.derniere);
  }
  return g;
}

}  // namespace favoris_census
