// favoris's own census as a decider: one build of
// constructions_noyaux.h over consecutive seeds, checked against the second
// count of controle.h at every size by the path that sorts and at the
// census's one or two sizes by the path that does not.
#ifndef FAVORIS_CENSUS_NOYAUX_DECIDEUR_NOYAUX_H_
#define FAVORIS_CENSUS_NOYAUX_DECIDEUR_NOYAUX_H_

#include <memory>
#include <mutex>
#include <vector>

#include "census/decideur.h"
#include "census/noyaux/constructions_noyaux.h"

namespace favoris_census {

// REQUIRES of every call: the seeds are a range, not a sample; a check's
// sizes are one or two.
class DecideurNoyaux : public Decideur {
 public:
  explicit DecideurNoyaux(const ConstructionNoyaux& impl) : impl_(impl) {}

  std::string nom() const override;
  std::string reference() const override { return "the check"; }
  std::string accord(const std::vector<int>& tailles) const override;
  std::uint64_t morceau(bool verification) const override;
  std::unique_ptr<Fil> fil(const std::vector<int>& tailles) const override;
  bool decomptes_different(Ecart* e) const override;

 private:
  struct Controle;
  class FilNoyaux;
  // Takes a thread's check tallies, which the next decomptes_different
  // adds up.
  void inscrire(std::shared_ptr<const Controle> c) const;

  const ConstructionNoyaux& impl_;
  mutable std::mutex garde_;
  mutable std::vector<std::shared_ptr<const Controle>> controles_;
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_NOYAUX_DECIDEUR_NOYAUX_H_
