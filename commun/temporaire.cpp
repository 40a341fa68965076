/*
 * Builds names for new files from the process number, the attempt and the cleaned machine name,
 * then parses such names to delete files whose process has ended. Building and parsing share
 * cette_machine() and the ".favoris-" layout, so the two must change together. The sweep asks
 * auteur_du_reste for each name's process and vivant whether it still runs; a process that cannot
 * be ruled out keeps its file.
 */
#include "commun/temporaire.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace favoris_commun {

namespace {

// The characters any file system takes in a name.
std::string nettoye(std::string t) {
  // isalnum is undefined for negative values other than EOF, hence the cast.
  for (char& c : t)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') c = '_';
  return t.empty() ? std::string("_") : t;
}

#if defined(_WIN32)

std::string nom_de_machine() {
  char texte[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD n = sizeof texte;
  return GetComputerNameA(texte, &n) ? std::string(texte, n) : "";
}

#else

std::string nom_de_machine() {
  // Zero filled and offered one byte short, so a truncated name still ends in a zero.
  char texte[256] = {};
  return gethostname(texte, sizeof texte - 1) == 0 ? texte : "";
}

#endif

const std::string& cette_machine() {
  static const std::string nom = nettoye(nom_de_machine());
  return nom;
}

bool chiffres(const std::string& t) {
  // Nine digits stay below 2147483647, so stol cannot overflow even a 32-bit long.
  return !t.empty() && t.size() <= 9 &&
         std::all_of(t.begin(), t.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

#if defined(_WIN32)

long ce_processus() { return static_cast<long>(_getpid()); }

bool vivant(long pid) {
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // Only this error means that no such process exists; a denied access, for one, counts as
  // running.
  if (h == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  const bool tourne = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return tourne;
}

#else

long ce_processus() { return static_cast<long>(getpid()); }

bool vivant(long pid) {
  // Signal 0 delivers nothing and only tests the target; EPERM means it exists under another user.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

#endif

std::string nom_temporaire(const std::string& chemin, int essai) {
  return chemin + ".favoris-" + std::to_string(ce_processus()) + "-" +
         std::to_string(essai) + "-" + cette_machine() + ".tmp";
}

long auteur_du_reste(const std::string& nom, const std::string& fichier) {
  const std::string debut = fichier + ".favoris-",
                    fin = "-" + cette_machine() + ".tmp";
  // The length test comes first: it keeps prefix and suffix from overlapping and the subtractions
  // below from wrapping.
  if (nom.size() <= debut.size() + fin.size() || nom.rfind(debut, 0) != 0 ||
      nom.compare(nom.size() - fin.size(), fin.size(), fin) != 0)
    return -1;
  const std::string milieu =
      nom.substr(debut.size(), nom.size() - debut.size() - fin.size());
  // For "a.csv.favoris-412-0-pc.tmp" beside "a.csv" on machine "pc", the middle is "412-0" and the
  // result 412.
  const std::size_t tiret = milieu.find('-');
  if (tiret == std::string::npos || !chiffres(milieu.substr(0, tiret)) ||
      !chiffres(milieu.substr(tiret + 1)))
    return -1;
  return std::stol(milieu.substr(0, tiret));
}

void effacer_les_restes(const std::string& chemin) {
  namespace fs = std::filesystem;
  try {
    const fs::path lui(chemin);
    const fs::path dossier =
        lui.has_parent_path() ? lui.parent_path() : fs::path(".");
    const std::string nom = lui.filename().string();
    std::error_code ec;
    for (fs::directory_iterator i(dossier, ec), fin; !ec && i != fin;
         i.increment(ec)) {
      const std::string reste = i->path().filename().string();
      const long pid = auteur_du_reste(reste, nom);
      // The sign test must precede vivant, since kill(-1, 0) would address every process rather
      // than one.
      if (pid >= 0 && pid != ce_processus() && !vivant(pid))
        std::remove((dossier / reste).string().c_str());
    }
  } catch (const std::exception&) {
    // A name the platform cannot convert: left as it is.
  }
}

}  // namespace favoris_commun
