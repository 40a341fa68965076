// How an output gets its name, whatever stops the program. The new file
// is written nameless where Linux allows it (O_TMPFILE), else under a name
// of its own; a new FILE is linked straight in, but an old one can only
// be replaced by a rename, and no call links a nameless file over a name,
// so the new file is first linked to a name of its own beside FILE. That
// name, "FILE.favoris-PID-N-HOST.tmp", is this writer's alone: every
// signal that can be caught is held off from the link to the rename, so
// only a kill that cannot be caught (SIGKILL, a power cut, a process ended
// on Windows) leaves one, and the next output to the same FILE removes it
// as it starts, once no process PID runs on HOST. A test holds the writer
// in that instant: FAVORIS_SORTIE_PAUSE=PATH makes it create PATH there and
// wait until PATH is gone (at most a minute); it is read only there, once
// an output is whole, so it costs an ordinary run nothing.
#include "commun/sortie.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif
#include <sys/stat.h>

#include "commun/echec.h"
#include "commun/temporaire.h"

namespace favoris_commun {

namespace {

// A FILE that exists and is neither a regular file nor a folder (a device,
// a pipe, /dev/stdout) is written in place.
bool ni_fichier_ni_dossier(const std::string& chemin) {
  struct stat s {};
  return stat(chemin.c_str(), &s) == 0 && (s.st_mode & S_IFMT) != S_IFREG &&
         (s.st_mode & S_IFMT) != S_IFDIR;
}

// The new file beside chemin: its descriptor, or -1 with errno set.
int creer_temporaire(std::string* chemin, std::string* temporaire);
// All of donnees to fd: "" or the reason.
std::string ecrire_fd(int fd, std::string_view donnees);
// Syncs and closes fd, then renames temporaire to chemin: "" or the reason.
std::string valider(int fd, const std::string& temporaire,
                    const std::string& chemin);
int fermer(int fd);
int effacer(const std::string& chemin);
}  // namespace

Sortie::Sortie(const std::string& chemin) : chemin_(chemin) {
  struct stat s {};
  if (chemin.empty()) {
    erreur_ = raison(ENOENT);
  } else if (stat(chemin.c_str(), &s) == 0 && (s.st_mode & S_IFMT) == S_IFDIR) {
    erreur_ = raison(EISDIR);  // which no rename could replace
  } else if (chemin == "-") {
    standard_ = true;
    flux_ = stdout;
  } else if (ni_fichier_ni_dossier(chemin)) {
    flux_ = std::fopen(chemin.c_str(), "wb");
    if (flux_ == nullptr) erreur_ = raison(errno);
  } else {
    fd_ = creer_temporaire(&chemin_, &temporaire_);
    if (fd_ < 0) erreur_ = raison(errno);
  }
}

Sortie::~Sortie() { abandonner(); }

void Sortie::abandonner() {
  if (flux_ != nullptr && !standard_) std::fclose(flux_);
  if (!standard_) flux_ = nullptr;
  if (fd_ >= 0) {
    fermer(fd_);
    if (!temporaire_.empty()) effacer(temporaire_);  // else it had no name
    fd_ = -1;
  }
}

std::string Sortie::ecrire(std::string_view donnees) {
  if (!erreur_.empty()) return erreur_;
  if (flux_ != nullptr) {
    errno = 0;
    if (std::fwrite(donnees.data(), 1, donnees.size(), flux_) != donnees.size())
      erreur_ = raison(errno);
  } else {
    erreur_ = ecrire_fd(fd_, donnees);
  }
  if (!erreur_.empty()) abandonner();
  return erreur_;
}

std::string Sortie::terminer() {
  if (!erreur_.empty()) return erreur_;
  if (flux_ != nullptr) {
    errno = 0;
    bool ecrit = std::fflush(flux_) == 0 && !std::ferror(flux_);
    int erreur = errno;
    if (!standard_) {
      if (std::fclose(flux_) != 0 && ecrit) {
        ecrit = false;
        erreur = errno;
      }
      flux_ = nullptr;
    }
    if (!ecrit) erreur_ = raison(erreur);
  } else if (fd_ >= 0) {
    erreur_ = valider(fd_, temporaire_, chemin_);
    fd_ = -1;  // closed, and on failure removed
  }
  return erreur_;
}

std::string ecrire_tout(const std::string& chemin, std::string_view donnees) {
  Sortie sortie(chemin);
  sortie.ecrire(donnees);
  return sortie.terminer();
}

void taille_limitee_en_erreur() {
#if defined(SIGXFSZ)
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

namespace {

#if defined(_WIN32)

std::string raison_systeme(DWORD code) {
  char texte[256];
  DWORD n =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, texte, sizeof texte, nullptr);
  while (n > 0 && (texte[n - 1] == '\r' || texte[n - 1] == '\n' ||
                   texte[n - 1] == ' ' || texte[n - 1] == '.'))
    n--;
  return n > 0 ? std::string(texte, n) : "error " + std::to_string(code);
}

int creer_temporaire(std::string* chemin, std::string* temporaire) {
  effacer_les_restes(*chemin);
  int fd = -1;
  for (int essai = 0; fd < 0 && essai < 100; essai++) {
    *temporaire = nom_temporaire(*chemin, essai);
    fd = _open(temporaire->c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
               _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

std::string ecrire_fd(int fd, std::string_view donnees) {
  std::size_t fait = 0;
  while (fait < donnees.size()) {
    const std::size_t morceau =
        std::min<std::size_t>(donnees.size() - fait, 1u << 30);
    const int n =
        _write(fd, donnees.data() + fait, static_cast<unsigned>(morceau));
    if (n <= 0) return raison(n < 0 ? errno : ENOSPC);
    fait += static_cast<std::size_t>(n);
  }
  return "";
}

std::string valider(int fd, const std::string& temporaire,
                    const std::string& chemin) {
  int erreur = 0;
  if (_commit(fd) != 0) erreur = errno;
  if (_close(fd) != 0 && erreur == 0) erreur = errno;
  if (erreur != 0) {
    _unlink(temporaire.c_str());
    return raison(erreur);
  }
  if (!MoveFileExA(temporaire.c_str(), chemin.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    _unlink(temporaire.c_str());
    return raison_systeme(code);
  }
  return "";
}

int fermer(int fd) { return _close(fd); }
int effacer(const std::string& chemin) { return _unlink(chemin.c_str()); }

#else

// Where a symbolic link chemin points, made or not yet: its target, read
// against the link's own folder when it is relative. Links of links are
// followed up to a few.
void suivre_les_liens(std::string* chemin) {
  for (int n = 0; n < 8; n++) {
    struct stat s {};
    if (lstat(chemin->c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return;
    std::string cible(static_cast<std::size_t>(s.st_size) + 256, '\0');
    const ssize_t lu = readlink(chemin->c_str(), cible.data(), cible.size());
    if (lu <= 0) return;
    cible.resize(static_cast<std::size_t>(lu));
    const std::size_t barre = chemin->rfind('/');
    *chemin = cible[0] == '/' || barre == std::string::npos
                  ? cible
                  : chemin->substr(0, barre + 1) + cible;
  }
}

// An unnamed file in chemin's folder, which no stop can leave behind: it
// is given a name by linking it through /proc once whole. -1 where the
// file system or the kernel has no such files, or /proc is not there.
int creer_sans_nom(const std::string& chemin) {
#if defined(O_TMPFILE)
  if (access("/proc/self/fd", X_OK) != 0) return -1;
  const std::size_t barre = chemin.rfind('/');
  const std::string dossier = barre == std::string::npos ? "."
                              : barre == 0               ? "/"
                                           : chemin.substr(0, barre);
  return open(dossier.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
  static_cast<void>(chemin);
  return -1;
#endif
}

int creer_temporaire(std::string* chemin, std::string* temporaire) {
  // Through a symbolic link, the file it points to is replaced, not the
  // link, or made when the link dangles.
  if (char* vrai = realpath(chemin->c_str(), nullptr)) {
    *chemin = vrai;
    std::free(vrai);
  } else {
    suivre_les_liens(chemin);
  }
  effacer_les_restes(*chemin);
  temporaire->clear();
  int fd = creer_sans_nom(*chemin);
  for (int essai = 0; fd < 0 && essai < 100; essai++) {
    *temporaire = nom_temporaire(*chemin, essai);
    fd = open(temporaire->c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC,
              0600);
    if (fd < 0 && errno != EEXIST) return -1;
  }
  if (fd < 0) return -1;
  // Either file is readable by its owner alone; the output gets the
  // permissions of the file it replaces, or those of any new file.
  const mode_t masque = umask(0);
  umask(masque);
  struct stat avant {};
  const mode_t mode = stat(chemin->c_str(), &avant) == 0 ? avant.st_mode & 07777
                                                         : 0666 & ~masque;
  if (fchmod(fd, mode) != 0) {
    const int erreur = errno;
    close(fd);
    if (!temporaire->empty()) unlink(temporaire->c_str());
    errno = erreur;
    return -1;
  }
  return fd;
}

std::string ecrire_fd(int fd, std::string_view donnees) {
  std::size_t fait = 0;
  while (fait < donnees.size()) {
    const ssize_t n = write(fd, donnees.data() + fait, donnees.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return raison(n < 0 ? errno : ENOSPC);
    fait += static_cast<std::size_t>(n);
  }
  return "";
}

// Every signal that can be caught and is not a fault is held off while
// one lives: from the link to the rename, a stop can only come after.
class SignauxRetenus {
 public:
  SignauxRetenus() {
    sigset_t tous;
    sigfillset(&tous);
    for (const int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT})
      sigdelset(&tous, s);
    pthread_sigmask(SIG_BLOCK, &tous, &avant_);
  }
  ~SignauxRetenus() { pthread_sigmask(SIG_SETMASK, &avant_, nullptr); }
  SignauxRetenus(const SignauxRetenus&) = delete;
  SignauxRetenus& operator=(const SignauxRetenus&) = delete;

 private:
  sigset_t avant_;
};

// The tests' hold between link and rename (the comment at the top).
void pause_d_essai() {
  const char* marque = std::getenv("FAVORIS_SORTIE_PAUSE");
  if (marque == nullptr || *marque == '\0') return;
  const int fd = open(marque, O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) close(fd);
  for (int i = 0; i < 6000 && access(marque, F_OK) == 0; i++) usleep(10000);
}

// Gives the unnamed file fd the name chemin: linked straight to it where
// it is new, else linked to a name of its own beside it and renamed over
// the old file, so that chemin is the old file or the new one, whole.
// Returns 0 or an errno.
int nommer(int fd, const std::string& chemin) {
  const std::string lien = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, lien.c_str(), AT_FDCWD, chemin.c_str(),
             AT_SYMLINK_FOLLOW) == 0)
    return 0;
  if (errno != EEXIST) return errno;
  const SignauxRetenus retenus;
  for (int essai = 0; essai < 100; essai++) {
    const std::string nom = nom_temporaire(chemin, essai);
    if (linkat(AT_FDCWD, lien.c_str(), AT_FDCWD, nom.c_str(),
               AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    pause_d_essai();
    if (std::rename(nom.c_str(), chemin.c_str()) == 0) return 0;
    const int erreur = errno;
    unlink(nom.c_str());
    return erreur;
  }
  return EEXIST;
}

std::string valider(int fd, const std::string& temporaire,
                    const std::string& chemin) {
  // Synced before it is named, so that a crash cannot leave a file cut
  // short under its final name.
  int erreur = 0;
  if (fsync(fd) != 0) erreur = errno;
  if (erreur == 0 && temporaire.empty()) erreur = nommer(fd, chemin);
  if (close(fd) != 0 && erreur == 0) erreur = errno;
  if (temporaire.empty()) return erreur == 0 ? "" : raison(erreur);
  if (erreur == 0 && std::rename(temporaire.c_str(), chemin.c_str()) != 0)
    erreur = errno;
  if (erreur != 0) {
    unlink(temporaire.c_str());
    return raison(erreur);
  }
  return "";
}

int fermer(int fd) { return close(fd); }
int effacer(const std::string& chemin) { return unlink(chemin.c_str()); }

#endif

}  // namespace

}  // namespace favoris_commun
