// The names the atomic writer (commun/sortie.h) gives its new files, and
// the removal of those that a kill left: the only names it makes beside an
// output, each saying which process on which machine made it.
#ifndef FAVORIS_COMMUN_TEMPORAIRE_H_
#define FAVORIS_COMMUN_TEMPORAIRE_H_

#include <string>

namespace favoris_commun {

// The essai-th new file of this process beside chemin:
// "chemin.favoris-PID-ESSAI-HOST.tmp", HOST this machine's name with any
// character but letters, digits and '.' made '_'.
std::string nom_temporaire(const std::string& chemin, int essai);

// The process that made the file nom, if nom is nom_temporaire(fichier,
// ...)'s on this machine (names without their folder), else -1.
long auteur_du_reste(const std::string& nom, const std::string& fichier);

// Removes the new files left beside chemin by writers of this machine
// that have ended. Whatever fails here (an unreadable folder) leaves them.
void effacer_les_restes(const std::string& chemin);

// This process's number, and whether the process pid runs on this machine.
long ce_processus();
bool vivant(long pid);

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_TEMPORAIRE_H_
