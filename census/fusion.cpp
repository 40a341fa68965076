/*
 * Adds up censuses counted in pieces, or says in a text why they do not fit together. Two
 * overloads of fusionner wrap file names and a reader into a supplier of parsed censuses; the
 * third folds each into a Lecture through ajouter. The checks on positions, doublon and then
 * la_reunion, wait for the last census because they need every run. An empty string means no
 * refusal, and the resulting Fusion goes out through en_valeurs or ecrire_la_fusion.
 */
#include "census/fusion.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "census/graines.h"
#include "census/resultats.h"
#include "commun/lecture.h"
#include "commun/lignes.h"
#include "commun/recensement_valeurs.h"

namespace favoris_census {

namespace {

namespace fcm = favoris_commun;

// The census in *r as its models, one a value of a sweep; a census of
// favoris's defaults says nothing of its seeds but that it is every
// population, to which the reader holds a file; one given as values is
// held to it here. Returns "" or why it cannot be added up.
std::string modeles(const std::string& nom, const fcm::Recensement& r,
                    std::vector<RecensementDUnModele>* m) {
  if (!r.provenance && r.total != POPULATIONS)
    return nom +
           ": a census of favoris's own model in three columns, which do not "
           "say which seeds it counted; make it again with --csv and "
           "--seeds FIRST..LAST or --share I/N";
  *m = fcm::par_modele(r);
  return "";
}

std::string les_tailles(const std::vector<int>& tailles) {
  std::string texte;
  for (const int t : tailles)
    texte += (texte.empty() ? "" : ",") + std::to_string(t);
  return texte;
}

// The range is named too, since one size and sampling seed draw other seeds from another range.
std::string l_echantillon(const fcm::Provenance& p) {
  return p.echantillon == 0 ? "no sample"
                            : "the sample of " + std::to_string(p.echantillon) +
                                  " from " + fcm::texte_des_graines(p) +
                                  " with sampling seed " + p.graine_echantillon;
}

// "" when model b of file nb can be added to model a of file na, else why
// not, naming both.
std::string accord(const MotsDeFusion& mots, const std::string& na,
                   const RecensementDUnModele& a, const std::string& nb,
                   const RecensementDUnModele& b) {
  const fcm::Provenance &p = a.provenance, &q = b.provenance;
  // x belongs to file na and y to nb, though the message names nb first.
  const auto ecart = [&](const std::string& quoi, const std::string& x,
                         const std::string& y) {
    return std::string(mots.fusion) + ": " + nb + " and " + na +
           " are censuses of different " + quoi + ", " + nb + ": " + y + "; " +
           na + ": " + x;
  };
  // "100 individuals, ...", without "The model: ".
  const auto modele = [](const fcm::Valeurs& v) {
    // Cuts after the first ": ", so it counts on le_modele writing one.
    const std::string m = fcm::le_modele(v);
    return m.substr(m.find(": ") + 2);
  };
  if (p.valeurs != q.valeurs)
    return ecart("models", modele(p.valeurs), modele(q.valeurs));
  if (p.mesure != q.mesure)
    return ecart("measures", fcm::nom_de(p.mesure), fcm::nom_de(q.mesure));
  // ajouter indexes a's distributions with b's dimensions and no check of its own, so it leans on
  // this agreement.
  if (a.tailles != b.tailles)
    return ecart("sizes", "tables of " + les_tailles(a.tailles),
                 "tables of " + les_tailles(b.tailles));
  // Without a sample the ranges may differ: 0..99 and 100..199 can be added. With one they must
  // match, as the positions are then draws, which mean nothing across ranges.
  const bool meme_echantillon = p.echantillon == q.echantillon &&
                                p.graine_echantillon == q.graine_echantillon &&
                                (p.echantillon == 0 || p.graines == q.graines);
  if (!meme_echantillon)
    return ecart("samples", l_echantillon(p), l_echantillon(q));
  return "";
}

// The positions a file counted, with its index among the files.
struct Morceau {
  // Both ends included; seeds, or the draws' indices when there is a sample.
  fcm::Bornes bornes;
  std::size_t fichier;
};

// What the files say of the whole they were cut from.
struct Entier {
  bool parts = true;      // every file is a share of ...
  fcm::Ensemble de;       // ... the same seeds (or sample) ...
  std::uint64_t en = 0;   // ... and into the same number, or 0
  fcm::Ensemble numeros;  // the shares' numbers the files hold
};

// The first file sets the reference and later ones can only break it. Shares 1 and 2 of 4 keep en
// at 4; a share of 8 then puts it at 0 for good, while parts stays true if the seeds are the same.
void noter(const fcm::Provenance& p, bool premier, Entier* e) {
  if (premier) {
    e->de = p.graines;
    e->en = p.parts;
  }
  if (p.parts == 0 || p.graines != e->de) e->parts = false;
  if (p.parts != e->en) e->en = 0;
  // Once either condition fails, numeros is left incomplete; la_reunion reads it only under the
  // same two conditions.
  if (e->parts && e->en != 0) e->numeros = fcm::reunion(e->numeros, p.numeros);
}

// The first two files that count one position, if any.
std::string doublon(const MotsDeFusion& mots, std::vector<Morceau> morceaux,
                    const std::vector<std::string>& noms, bool tirages) {
  // Sorted by first position, runs that overlap anywhere also overlap between some two neighbours,
  // so one pass is enough. The vector is a copy, free to reorder.
  std::sort(morceaux.begin(), morceaux.end(),
            [](const Morceau& a, const Morceau& b) {
              return a.bornes.premiere < b.bornes.premiere;
            });
  for (std::size_t i = 1; i < morceaux.size(); i++) {
    const Morceau &a = morceaux[i - 1], &b = morceaux[i];
    // Ends are inclusive: 0..9 and 10..20 pass, 0..9 and 9..20 share 9.
    if (b.bornes.premiere > a.bornes.derniere) continue;
    // b starts no earlier than a, so the overlap starts at b; the smaller end closes it, as 0..99
    // and 50..60 give 50..60.
    const fcm::Bornes x = {b.bornes.premiere,
                           std::min(a.bornes.derniere, b.bornes.derniere)};
    return std::string(mots.fusion) + ": " + noms[a.fichier] + " and " +
           noms[b.fichier] + " both count " +
           (tirages ? "the sample's draws " : "seeds ") +
           fcm::en_texte({x}, fcm::Ecriture::graines);
  }
  return "";
}

// Runs as text, the first few of many.
std::string quelques(const fcm::Ensemble& e, fcm::Ecriture ecriture) {
  constexpr std::size_t MONTRES = 8;
  // Eight runs are written whole; eleven give the first eight "and 3 runs more".
  if (e.size() <= MONTRES) return fcm::en_texte(e, ecriture);
  return fcm::en_texte(fcm::Ensemble(e.begin(), e.begin() + MONTRES),
                       ecriture) +
         " and " + std::to_string(e.size() - MONTRES) + " runs more";
}

// "1 model", "3 models".
std::string combien(std::size_t modeles) {
  return std::to_string(modeles) + (modeles == 1 ? " model" : " models");
}

// The files read so far: the first file's models, the others' counts
// added to theirs.
struct Lecture {
  const std::vector<std::string>& noms;
  const MotsDeFusion& mots;
  std::vector<RecensementDUnModele> modeles;
  // Kept beside reunion, which forgets the file of each run and hides overlaps.
  std::vector<Morceau> morceaux;
  Entier entier;
  fcm::Ensemble reunion;
};

// Census i, r, added to *l. Returns "" or why it cannot be added.
std::string ajouter(std::size_t i, const fcm::Recensement& r, Lecture* l) {
  const std::string& nom = l->noms[i];
  std::vector<RecensementDUnModele> lus;
  if (std::string e = modeles(nom, r, &lus); !e.empty()) return e;
  if (i == 0) l->modeles = lus;
  const std::string& premier = l->noms[0];
  if (lus.size() != l->modeles.size())
    return std::string(l->mots.fusion) + ": " + nom + " and " + premier +
           " are censuses of different sweeps, " + nom + ": " +
           combien(lus.size()) + "; " + premier + ": " +
           combien(l->modeles.size());
  // The first census is already the running total, so i > 0 keeps it from being added to itself. A
  // refusal at a later model leaves earlier ones summed, but fusionner then drops the whole
  // Lecture.
  for (std::size_t m = 0; i > 0 && m < lus.size(); m++) {
    if (std::string e = accord(l->mots, premier, l->modeles[m], nom, lus[m]);
        !e.empty())
      return e;
    for (std::size_t t = 0; t < lus[m].distributions.size(); t++)
      for (std::size_t c = 0; c < lus[m].distributions[t].size(); c++)
        l->modeles[m].distributions[t][c] += lus[m].distributions[t][c];
  }
  // One model speaks for the file's positions: entering them once a model would make a sweep look
  // like seeds counted twice.
  const fcm::Provenance& p = lus[0].provenance;
  noter(p, i == 0, &l->entier);
  const fcm::Ensemble compte = fcm::comptees(p);
  for (const fcm::Bornes& b : compte) l->morceaux.push_back({b, i});
  l->reunion = fcm::reunion(l->reunion, compte);
  return "";
}

// What the files counted together, as a census says it, into every model
// of *l; or why it cannot be said. *manque gets what is missing.
std::string la_reunion(const Lecture& l, bool partielle, fcm::Provenance* u,
                       std::string* manque) {
  const Entier& e = l.entier;
  const bool tirages = u->echantillon > 0;
  // The whole is every draw of the sample, the seeds the shares were cut from, or else the span
  // from the first to the last seed counted: 0..99 and 200..299 span 0..299 and lack 100..199.
  const fcm::Ensemble tout = tirages ? fcm::Ensemble{{0, u->echantillon - 1}}
                             : e.parts
                                 ? e.de
                                 : fcm::Ensemble{{l.reunion.front().premiere,
                                                  l.reunion.back().derniere}};
  const fcm::Ensemble absents = fcm::difference(tout, l.reunion);
  // u starts as the first file's provenance; its share is cleared so that a complete sum no longer
  // calls itself one.
  u->parts = 0;
  u->numeros.clear();
  if (absents.empty()) {
    // For a sample, tout holds draws and not seeds, so graines keeps the range drawn from.
    if (!tirages) u->graines = tout;
    return "";
  }
  *manque = (tirages ? "the sample's draws " : "seeds ") +
            quelques(absents, fcm::Ecriture::graines);
  // With shares 1, 2 and 4 of 4 in hand, the difference with 1..4 leaves share 3.
  if (e.parts && e.en != 0)
    *manque += (fcm::taille(fcm::difference({{1, e.en}}, e.numeros)) == 1
                    ? " (share "
                    : " (shares ") +
               quelques(fcm::difference({{1, e.en}}, e.numeros),
                        fcm::Ecriture::numeros) +
               " of " + std::to_string(e.en) + ")";
  if (!partielle)
    return std::string(l.mots.fusion) + ": no " + l.mots.fichier + " counts " +
           *manque + "; " + l.mots.option_partielle +
           " writes the census of the " + l.mots.fichier + "s' seeds alone";
  // A partial sum must still be expressible: as several shares of one number, such as 1 and 3 of
  // 4, or, without a sample, as plain runs of seeds.
  if (e.parts && e.en != 0) {
    u->graines = e.de;
    u->parts = e.en;
    u->numeros = e.numeros;
  } else if (tirages) {
    return std::string(l.mots.partielle) + ": the " + l.mots.fichier +
           "s hold shares of the sample cut in different numbers, which no "
           "census of shares of one number says";
  } else {
    u->graines = l.reunion;
  }
  return "";
}

}  // namespace

std::string fusionner(const std::vector<std::string>& noms, bool partielle,
                      Fusion* f, const std::atomic<bool>* arret) {
  return fusionner(
      noms,
      [&](std::size_t i, std::string* texte) {
        std::string erreur;
        if (fcm::lire_tout(noms[i], fcm::taille_max_d_entree, texte, &erreur))
          return std::string();
        // A refusal found here takes the place of the reading error.
        std::string refus;
        if (fcm::refus_avant_le_plafond(noms[i], texte, &refus, true))
          return refus;
        return noms[i] + ": " + erreur;
      },
      partielle, f, arret);
}

std::string fusionner(const std::vector<std::string>& noms, const Lire& lire,
                      bool partielle, Fusion* f,
                      const std::atomic<bool>* arret) {
  return fusionner(
      noms.size(),
      [&](std::size_t i, fcm::Recensement* r) {
        // The text lives for one census only, so the files are never all held in memory as text.
        std::string texte, erreur;
        if (std::string e = lire(i, &texte); !e.empty()) return e;
        if (!fcm::lire_recensement(noms[i], texte, r, &erreur, true))
          return erreur;
        return std::string();
      },
      noms, MotsDeFusion(), partielle, f, arret);
}

std::string fusionner(std::size_t n, const Donner& donner,
                      const std::vector<std::string>& noms,
                      const MotsDeFusion& mots, bool partielle, Fusion* f,
                      const std::atomic<bool>* arret) {
  *f = Fusion();
  if (n == 0)
    return std::string(mots.fusion) + ": expected the " + mots.fichier +
           "s to add up, got none";
  Lecture l{noms, mots, {}, {}, {}, {}};
  for (std::size_t i = 0; i < n; i++) {
    // A stop also returns "", with *f left empty: the caller must look at arret to tell it from a
    // finished sum.
    if (arret != nullptr && *arret) return "";
    fcm::Recensement r;
    if (std::string e = donner(i, &r); !e.empty()) return e;
    if (std::string e = ajouter(i, r, &l); !e.empty()) return e;
  }
  fcm::Provenance u = l.modeles[0].provenance;
  // Comes before la_reunion, whose union would hide a double count: 0..9 and 5..14 leave nothing
  // missing.
  if (std::string e = doublon(mots, l.morceaux, noms, u.echantillon > 0);
      !e.empty())
    return e;
  if (std::string e = la_reunion(l, partielle, &u, &f->manque); !e.empty())
    return e;
  // Runs that every row repeats, within the longest row a reader takes.
  const std::size_t runs =
      fcm::texte_des_graines(u).size() + fcm::texte_des_parts(u).size();
  if (fcm::RANGEE_MAX + runs > fcm::RANGEE_LUE_MAX)
    return std::string(mots.partielle) +
           ": expected runs of seeds and shares that fit a row of at most " +
           std::to_string(fcm::RANGEE_LUE_MAX) +
           " bytes, which the readers take, got " + std::to_string(runs) +
           " bytes of them; merge the missing pieces first";
  // Only the seeds and shares are replaced, so each model of a sweep keeps its own values.
  for (RecensementDUnModele& m : l.modeles) {
    m.provenance.graines = u.graines;
    m.provenance.parts = u.parts;
    m.provenance.numeros = u.numeros;
  }
  // Taken before the move below, which would leave no models to count.
  f->forme = fcm::forme_de(l.modeles.size(), u);
  f->modeles = std::move(l.modeles);
  return "";
}

fcm::Recensement en_valeurs(const Fusion& f) {
  fcm::Recensement r;
  r.forme = f.forme;
  for (const RecensementDUnModele& m : f.modeles) fcm::ajouter(m, &r);
  return r;
}

// Stops at the first false from the sink, which may by then have received some of the models.
bool ecrire_la_fusion(const Fusion& f, Puits* puits) {
  if (!puits->commencer(f.forme)) return false;
  for (const RecensementDUnModele& m : f.modeles)
    if (!puits->recevoir({f.forme, m.provenance, m.tailles, m.distributions}))
      return false;
  return true;
}

}  // namespace favoris_census
