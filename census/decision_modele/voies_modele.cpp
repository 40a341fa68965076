/*
 * Sets up once what a build's entry reads for every batch of seeds: jump rows handed out by the
 * draw they make, offset sets, and buffers sized for the widest build, with spare bytes that
 * aligne consumes.
 */
#include "census/decision_modele/voies_modele.h"

#include <algorithm>
#include <memory>

namespace favoris_census {

namespace fm = favoris_modele;

VoiesModele::VoiesModele(const fm::Reglages& r, Corps corps)
    : r_(r), corps_(corps) {
  const fm::Disposition d = fm::disposition(r);
  std::vector<Sauts> rangs = sauts_par_place(r);
  for (int i = 0; i < r.souples; i++) {
    souples_.push_back(std::move(rangs[indice(d.souples + i)]));
    sens_.push_back(std::move(rangs[indice(d.sens + i)]));
  }
  if (r.durs > 1) {
    dur_ = std::move(rangs[indice(d.dur)]);
    for (int i = 0; i < r.acceptees; i++)
      acceptees_.push_back(std::move(rangs[indice(d.acceptees + i)]));
  }
  if (r.durs > 1 && r.acceptees > 1) decalages_ = liste_decalages(r);
  // An even number of candidates, then room to align to 64 bytes.
  const std::size_t mots = (indice(r.individus) + 1) / 2 * 2 * LARGEUR_MAX +
                           64 / sizeof(std::uint32_t);
  // For 5 individuals: 6 candidates x 16 lanes + 16 spare words = 112.
  cles_.assign(mots, 0);
  genres_.assign(mots, 0);
  // Four candidates to two words of each lane, the last ones 0.0's.
  hauts_.assign((indice(r.individus) + 3) / 4 * 2 * LARGEUR_MAX + 16,
                0x80008000u);
}

std::vector<std::uint32_t> VoiesModele::liste_decalages(const fm::Reglages& r) {
  const int valeurs = std::min(r.acceptees, r.durs);
  std::vector<std::uint32_t> d;
  // Bit 0 stays clear, as offset 0 is v0 itself, in every set; H = 3, P = 2 keeps 0, 2 and 4.
  for (std::uint32_t o = 0; o < 1u << r.durs; o += 2)
    if (__builtin_popcount(o) < valeurs) d.push_back(o);
  return d;
}

int VoiesModele::types(const fm::Reglages& r) {
  // H = 5 needs 25 bits, H = 6 would need 36.
  if (r.durs * r.durs > 32) return 0;
  return std::min(r.acceptees, r.durs) *
         static_cast<int>(liste_decalages(r).size());
}

std::uint32_t* VoiesModele::aligne(std::vector<std::uint32_t>& v) {
  void* p = v.data();
  std::size_t reste = v.size() * sizeof(std::uint32_t);
  // Aligning skips at most 63 bytes, so all but 64 fit; a buffer under 64 bytes would wrap the
  // subtraction.
  return static_cast<std::uint32_t*>(std::align(64, reste - 64, p, reste));
}

}  // namespace favoris_census
