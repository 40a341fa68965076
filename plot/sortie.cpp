/*
 * Reads a whole input into memory and writes a finished result to standard output or to a file,
 * reporting errors as text. The writers return an empty string on success. A regular file is
 * replaced through a temporary one beside it, which is filled, synced and closed before it is
 * renamed, so a failed write leaves the old content in place; devices and pipes are written
 * directly. Windows and POSIX have their own versions of this sequence.
 */
#include "sortie.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#endif
#include <sys/stat.h>

namespace favoris_plot {

namespace {

// Standard I/O can fail without setting errno, hence the general wording for 0.
std::string raison(int erreur) {
  return erreur != 0 ? std::strerror(erreur) : "input/output error";
}

// A FILE that exists and is neither a regular file nor a folder (a device,
// a pipe, /dev/stdout) is written in place: renaming over it would replace
// the device itself.
bool ni_fichier_ni_dossier(const std::string& chemin) {
  // A path that does not exist makes stat fail and gives false, so a new file takes the
  // temporary-file route.
  struct stat s {};
  return stat(chemin.c_str(), &s) == 0 && (s.st_mode & S_IFMT) != S_IFREG &&
         (s.st_mode & S_IFMT) != S_IFDIR;
}

std::string ecrire_en_place(const std::string& chemin,
                            std::string_view donnees) {
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  if (f == nullptr) return raison(errno);
  // Cleared so that an older error is not reported as this one's cause.
  errno = 0;
  std::fwrite(donnees.data(), 1, donnees.size(), f);
  const bool ecrit = std::fflush(f) == 0 && !std::ferror(f);
  // Saved before fclose, which may overwrite errno. fclose runs in either case, and its own error
  // is used only if the writing went well.
  const int erreur = errno;
  if (std::fclose(f) != 0 || !ecrit) return raison(ecrit ? errno : erreur);
  return "";
}

}  // namespace

// "-" stands for standard input. On failure *texte may hold what was read so far.
bool lire_tout(const std::string& chemin, std::size_t max, std::string* texte,
               std::string* erreur) {
  const bool entree = chemin == "-";
  std::FILE* f = entree ? stdin : std::fopen(chemin.c_str(), "rb");
  if (f == nullptr) {
    *erreur = raison(errno);
    return false;
  }
  // Read straight into the text, a block at a time, up to one byte past
  // max.
  constexpr std::size_t BLOC = 1 << 16;
  texte->clear();
  // Starts as a full block so that the loop is entered; a shorter read means the end or an error.
  std::size_t n = BLOC;
  errno = 0;
  // A text of exactly max bytes gets one more read, which tells whether anything follows. The text
  // can therefore end up to one block beyond max.
  while (n == BLOC && texte->size() <= max) {
    const std::size_t avant = texte->size();
    texte->resize(avant + BLOC);
    n = std::fread(&(*texte)[avant], 1, BLOC, f);
    texte->resize(avant + n);
  }
  // Taken before fclose can change errno or invalidate f.
  const int lecture = std::ferror(f) ? errno : 0;
  const bool echec = std::ferror(f) != 0;
  if (!entree) std::fclose(f);
  if (echec) {
    *erreur = raison(lecture);
    return false;
  }
  if (texte->size() > max) {
    *erreur = "expected a report of at most " + std::to_string(max >> 20) +
              " MiB, got more";
    return false;
  }
  return true;
}

std::string ecrire_sortie(std::string_view donnees) {
  errno = 0;
  std::fwrite(donnees.data(), 1, donnees.size(), stdout);
  // Without the flush, an error on data still in the buffer would go unnoticed here.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return raison(errno);
  return "";
}

#if defined(_WIN32)

// In text mode Windows would turn CR LF into LF on input and LF into CR LF on output, and the
// report reader needs to see the real line ends.
void flux_binaires() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

namespace {

std::string raison_systeme(DWORD code) {
  char texte[256];
  DWORD n =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, texte, sizeof texte, nullptr);
  // System messages end in a full stop and a line break, removed so that the text fits inside a
  // longer message.
  while (n > 0 && (texte[n - 1] == '\r' || texte[n - 1] == '\n' ||
                   texte[n - 1] == ' ' || texte[n - 1] == '.'))
    n--;
  return n > 0 ? std::string(texte, n) : "error " + std::to_string(code);
}

}  // namespace

std::string ecrire_fichier(const std::string& chemin,
                           std::string_view donnees) {
  if (ni_fichier_ni_dossier(chemin)) return ecrire_en_place(chemin, donnees);
  std::string temporaire;
  int fd = -1;
  // Only a name already taken leads to another try; any other error would recur, so it ends the
  // loop.
  for (int essai = 0; fd < 0 && essai < 100; essai++) {
    temporaire = chemin + "." + std::to_string(_getpid()) + "-" +
                 std::to_string(essai) + ".tmp";
    fd = _open(temporaire.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
               _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return raison(errno);
  std::size_t fait = 0;
  int erreur = 0;
  while (fait < donnees.size() && erreur == 0) {
    const int n = _write(fd, donnees.data() + fait,
                         static_cast<unsigned>(donnees.size() - fait));
    // A write that makes no progress counts as a full disk; otherwise the loop would never end.
    if (n <= 0)
      erreur = n < 0 ? errno : ENOSPC;
    else
      fait += static_cast<std::size_t>(n);
  }
  if (erreur == 0 && _commit(fd) != 0) erreur = errno;
  // Closed even after an error, whose code is kept over a later one from the close.
  if (_close(fd) != 0 && erreur == 0) erreur = errno;
  if (erreur != 0) {
    _unlink(temporaire.c_str());
    return raison(erreur);
  }
  if (!MoveFileExA(temporaire.c_str(), chemin.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // Read before _unlink, which may change the last error.
    const DWORD code = GetLastError();
    _unlink(temporaire.c_str());
    return raison_systeme(code);
  }
  return "";
}

#else

void flux_binaires() {}

std::string ecrire_fichier(const std::string& lien, std::string_view donnees) {
  if (ni_fichier_ni_dossier(lien)) return ecrire_en_place(lien, donnees);
  // Through a symbolic link, the file it points to is replaced, not the
  // link.
  std::string chemin = lien;
  // realpath fails for a file that does not exist yet; the given path is then used as it is.
  if (char* vrai = realpath(lien.c_str(), nullptr)) {
    chemin = vrai;
    std::free(vrai);
  }
  // In the same folder as the target, because rename cannot move a file to another file system.
  std::string temporaire = chemin + ".XXXXXX";
  const int fd = mkstemp(temporaire.data());
  if (fd < 0) return raison(errno);
  // mkstemp makes the file readable by its owner alone; the picture gets
  // the permissions of any new file.
  const mode_t masque = umask(0);
  // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives the
  // file mode 0644.
  umask(masque);
  int erreur = 0;
  if (fchmod(fd, 0666 & ~masque) != 0) erreur = errno;
  std::size_t fait = 0;
  while (fait < donnees.size() && erreur == 0) {
    const ssize_t n = write(fd, donnees.data() + fait, donnees.size() - fait);
    // A signal interrupted the call before it wrote anything, so the same part is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      erreur = n < 0 ? errno : ENOSPC;
    else
      fait += static_cast<std::size_t>(n);
  }
  // Synced before the rename, so that a crash cannot leave a FILE cut
  // short under its final name.
  if (erreur == 0 && fsync(fd) != 0) erreur = errno;
  if (close(fd) != 0 && erreur == 0) erreur = errno;
  // Replaces the target in one step, and only if everything before it succeeded.
  if (erreur == 0 && std::rename(temporaire.c_str(), chemin.c_str()) != 0)
    erreur = errno;
  if (erreur != 0) {
    unlink(temporaire.c_str());
    return raison(erreur);
  }
  return "";
}

#endif

}  // namespace favoris_plot
