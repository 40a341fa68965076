// favoris-census: for every seed of a range (every population by default),
// the count that favoris prints last, tallied by count for one table size
// or several; or the seeds of one count; or the report of one seed; or the
// check of its decider on every seed against a second computation.
// Exit status 0 when done, 2 for bad usage, 1 when the output could not be
// written, 3 when the check finds a difference, 4 out of memory, 130, 143
// or 129 when stopped by Ctrl-C, SIGTERM or SIGHUP (the shell's own
// statuses for them); every failure is one line on standard error.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "census/demande.h"
#include "census/fusion.h"
#include "census/machine.h"
#include "census/progression.h"
#include "census/recensement.h"
#include "census/registre.h"
#include "commun/arret.h"
#include "commun/echec.h"
#include "commun/lecture.h"
#include "commun/sortie.h"
#include "programs/favoris-census/options.h"
#include "programs/favoris-census/rapport.h"
#include "programs/favoris-census/verdict.h"

namespace fc = favoris_census;

namespace {

// The threads the census was asked to run, for the message of running out
// of memory.
int fils_demandes = 1;

// " under ... --threads" where a limit on virtual memory may be what ran
// out: every thread reserves a stack and an arena of the allocator's.
std::string faute_des_fils() {
  if (fils_demandes < 2 || !fc::memoire_virtuelle_limitee()) return "";
  return " under the limit on virtual memory (ulimit -v), of which each of "
         "the " +
         std::to_string(fils_demandes) +
         " threads reserves its own share: fewer --threads may fit";
}

int echec(int statut, const std::string& message) {
  return favoris_commun::echec("favoris-census", statut, message);
}

// Bad usage: one line on standard error, exit status 2.
int usage(const std::string& message) {
  return echec(2, message + " (see --help)");
}

// The report of a seed, with the model's switches.
int rapport(const fc::Requete& requete) {
  std::uint32_t graine = 0;
  favoris_modele::Reglages r;
  if (const std::string e = fc::valider_rapport(requete, &r, &graine);
      !e.empty())
    return usage(e);
  const std::string e = fc::ecrire_rapport(graine, r);
  return e.empty() ? 0 : echec(1, "the report could not be written: " + e);
}

// The seeds from debut to fin, one a line.
std::string en_lignes(const std::uint32_t* debut, const std::uint32_t* fin) {
  std::string texte;
  texte.reserve(static_cast<std::size_t>(fin - debut) * 11);
  char chiffres[16];
  for (const std::uint32_t* p = debut; p != fin; p++) {
    const std::uint32_t g = *p;
    const auto [bout, err] = std::to_chars(chiffres, chiffres + 16, g);
    static_cast<void>(err);
    texte.append(chiffres, bout);
    texte += '\n';
  }
  return texte;
}

// The message of an output that could not be written.
int echec_d_ecriture(const fc::Options& o, const std::string& raison) {
  const std::string vers = o.output.empty() ? "\"\"" : o.output;
  return echec(1, "the census could not be written" +
                      (o.output == "-" ? "" : " to " + vers) + ": " + raison);
}

// The censuses of --merge added up and written, whole or not at all; a
// stop leaves the output as it was.
int fusionner(const fc::Options& o) {
  const std::atomic<bool>& arret = favoris_commun::intercepter_interruption();
  fc::Fusion f;
  if (const std::string e = fc::fusionner(o.merge, o.partial, &f, &arret);
      !e.empty())
    return echec(2, e);
  if (arret) return favoris_commun::echec_d_arret("favoris-census");
  if (!f.manque.empty())
    std::fprintf(stderr, "favoris-census: --partial: no file counts %s\n",
                 f.manque.c_str());
  favoris_commun::Sortie sortie(o.output);
  std::string erreur = sortie.erreur();
  if (erreur.empty())
    fc::ecrire_la_fusion(f, fc::en_texte(o.csv, [&](const std::string& texte) {
                              if (arret) return false;
                              erreur = sortie.ecrire(texte);
                              return erreur.empty();
                            }).get());
  if (erreur.empty() && arret)
    return favoris_commun::echec_d_arret("favoris-census");
  if (erreur.empty()) erreur = sortie.terminer();
  return erreur.empty() ? 0 : echec_d_ecriture(o, erreur);
}

// The tally, or the list, written to the output as it is made; a file is
// given its name only once it is whole.
int ecrire(const fc::Construction& c, const fc::Options& o,
           const fc::Demande& d, const fc::Suivi& suivi,
           fc::Progression* progression) {
  // Opened first, so that an output that cannot be made fails at once; on
  // any failure or Ctrl-C it is left as it was.
  favoris_commun::Sortie sortie(o.output);
  auto en_echec = [&](const std::string& raison) {
    return echec_d_ecriture(o, raison);
  };
  if (!sortie.erreur().empty()) return en_echec(sortie.erreur());
  std::string erreur;
  const auto ecrire_texte = [&](const std::string& texte) {
    erreur = sortie.ecrire(texte);
    return erreur.empty();
  };
  // A sample's list comes in batches of millions of seeds: written a piece
  // at a time, as text that would take thrice the batch's memory.
  const auto ecrire_lignes = [&](const std::vector<std::uint32_t>& graines) {
    constexpr std::size_t PIECE = std::size_t{1} << 16;
    for (std::size_t i = 0; i < graines.size(); i += PIECE) {
      const std::uint32_t* debut = graines.data() + i;
      if (!ecrire_texte(
              en_lignes(debut, debut + std::min(PIECE, graines.size() - i))))
        return false;
    }
    return true;
  };
  const bool fini =
      d.liste ? fc::lister_demande(c, d, ecrire_lignes, suivi)
              : fc::recenser_demande(c, d, suivi,
                                     fc::en_texte(o.csv, ecrire_texte).get());
  if (progression) progression->effacer();
  if (!erreur.empty()) return en_echec(erreur);
  if (!fini) return favoris_commun::echec_d_arret("favoris-census");
  erreur = sortie.terminer();
  if (!erreur.empty()) return en_echec(erreur);
  return 0;
}

int recenser(int argc, char** argv) {
  fc::Options o;
  if (const int statut = fc::lire_ligne_de_commande(argc, argv, &o);
      statut >= 0)
    return statut;
  if (o.requete.donne(fc::Champ::report)) return rapport(o.requete);
  favoris_commun::flux_binaires();
  if (o.fusion) return fusionner(o);
  fc::Demande d;
  if (const std::string e = fc::valider(o.requete, &d); !e.empty())
    return usage(e);
  std::string erreur;
  const fc::Construction* c = fc::construction_choisie(d, &erreur);
  if (c == nullptr) return echec(2, erreur);
  const fc::Construction* contre = nullptr;
  if (!o.contre.empty()) {
    contre = fc::construction_nommee(o.contre);
    if (contre == nullptr || !contre->modele || d.de_favoris)
      return usage("--check-against: \"" + o.contre +
                   "\" names no build of the model that this CPU runs, or "
                   "the census is not of the model");
  }

  fils_demandes = d.fils;
  fc::Suivi suivi;
  suivi.arret = &favoris_commun::intercepter_interruption();
  std::unique_ptr<fc::Progression> progression;
  if (!o.no_progress && fc::erreur_est_un_terminal()) {
    progression = std::make_unique<fc::Progression>(d.populations());
    suivi.progres = [&](std::uint64_t faites) { progression->montrer(faites); };
  }
  if (d.verification) {
    const fc::Combinaison k = d.premiere();
    return fc::verdict(
        *fc::decideur(*c, k.reglages, k.tailles, d.mesure, contre), d.graines,
        k.tailles, d.fils, suivi, progression.get());
  }
  return ecrire(*c, o, d, suivi, progression.get());
}

}  // namespace
int main(int argc, char** argv) {
  favoris_commun::taille_limitee_en_erreur();
  try {
    return recenser(argc, argv);
  } catch (const std::bad_alloc&) {
    // Any file half made is gone with the unwinding.
    return favoris_commun::echec_de_memoire("favoris-census", faute_des_fils());
  } catch (const std::system_error& e) {
    // No memory for one more thread's stack, or another failure.
    if (e.code() != std::errc::resource_unavailable_try_again)
      return echec(1, e.what());
    const std::string fils = faute_des_fils();
    return favoris_commun::echec_de_memoire(
        "favoris-census",
        " for the threads" +
            (fils.empty() ? ": fewer --threads may fit" : fils));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "favoris-census: %s\n", e.what());
    return 1;
  }
}
