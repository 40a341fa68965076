// The one-line failure of the programs: "PROGRAM: message" on standard
// error, whatever line ends the message held.
#ifndef FAVORIS_COMMUN_ECHEC_H_
#define FAVORIS_COMMUN_ECHEC_H_

#include <string>

namespace favoris_commun {

// Prints the line and returns statut, the exit status it calls for.
int echec(const char* programme, int statut, const std::string& message);

// Why a call failed that set errno to erreur: the system's message, or
// "input/output error" where it set none.
std::string raison(int erreur);

// Running out of memory, the same in every program: the line "PROGRAM: out
// of memory" and then suite (" for the threads", say), and exit status 4.
constexpr int STATUT_MEMOIRE = 4;
int echec_de_memoire(const char* programme, const std::string& suite = "");

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_ECHEC_H_
