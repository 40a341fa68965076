// Writing an output whole or not at all (commun/sortie.h): a new file or an
// old one replaced only once the output is whole, nothing left beside it,
// standard output and devices written in place, links followed, and a
// failure known at the first step that meets it and said at every one after.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "commun/sortie.h"
#include "tests/support.h"

namespace {

namespace fcm = favoris_commun;
using favoris_test::folder_names;
using favoris_test::FreshFolder;
using favoris_test::read_file;
using favoris_test::write_file;

// Bytes that a text stream would change: CR LF, a lone CR, a NUL.
const std::string kBytes = std::string("a\r\nb\rc\0d\n", 9);

TEST(CommunSortie, WritesANewFileWholeAndNothingBesideIt) {
  const FreshFolder fresh;
  const std::string out = fresh.path + "/out.csv";
  EXPECT_EQ(fcm::ecrire_tout(out, kBytes), "");
  EXPECT_EQ(read_file(out, true), kBytes);
  EXPECT_EQ(folder_names(fresh.path), std::vector<std::string>{"out.csv"});
  // And nothing at all: an empty file.
  EXPECT_EQ(fcm::ecrire_tout(fresh.path + "/empty", ""), "");
  EXPECT_TRUE(std::filesystem::exists(fresh.path + "/empty"));
  EXPECT_EQ(read_file(fresh.path + "/empty", true), "");
}

// Piece by piece, the old file stays as it was until terminer(), then is
// the new one whole, shorter or not.
TEST(CommunSortie, AnOldFileIsReplacedOnlyOnceTheOutputIsWhole) {
  const FreshFolder fresh;
  const std::string out = fresh.path + "/out";
  write_file(out, "an old file, longer than the new one");
  {
    fcm::Sortie sortie(out);
    EXPECT_EQ(sortie.erreur(), "");
    EXPECT_EQ(sortie.ecrire("new "), "");
    EXPECT_EQ(sortie.ecrire(""), "");
    EXPECT_EQ(sortie.ecrire("file"), "");
    EXPECT_EQ(read_file(out, true), "an old file, longer than the new one");
    EXPECT_EQ(sortie.terminer(), "");
    EXPECT_EQ(read_file(out, true), "new file");
  }
  EXPECT_EQ(read_file(out, true), "new file");
  EXPECT_EQ(folder_names(fresh.path), std::vector<std::string>{"out"});
}

// Destroyed before terminer(), a Sortie leaves the folder as it was.
TEST(CommunSortie, AnOutputLeftUnfinishedLeavesTheFolderAsItWas) {
  const FreshFolder fresh;
  const std::string old = fresh.path + "/old", none = fresh.path + "/none";
  write_file(old, "before");
  {
    fcm::Sortie a(old), b(none);
    EXPECT_EQ(a.ecrire("after"), "");
    EXPECT_EQ(b.ecrire("after"), "");
  }
  EXPECT_EQ(read_file(old, true), "before");
  EXPECT_EQ(folder_names(fresh.path), std::vector<std::string>{"old"});
}

// An output that cannot be made is known before any of it is written, and
// every call after gives the same reason.
TEST(CommunSortie, AnOutputThatCannotBeMadeIsKnownAtOnceAndSaidAgain) {
  const FreshFolder fresh;
  const struct {
    const char* what;
    std::string chemin;
    int erreur;
  } cases[] = {
      {"no name", "", ENOENT},
      {"a missing folder", fresh.path + "/none/out", ENOENT},
      {"a folder", fresh.path, EISDIR},
  };
  for (const auto& c : cases) {
    fcm::Sortie sortie(c.chemin);
    const std::string raison = std::strerror(c.erreur);
    EXPECT_EQ(sortie.erreur(), raison) << c.what;
    EXPECT_EQ(sortie.ecrire("x"), raison) << c.what;
    EXPECT_EQ(sortie.terminer(), raison) << c.what;
    EXPECT_EQ(sortie.erreur(), raison) << c.what;
    EXPECT_EQ(fcm::ecrire_tout(c.chemin, "x"), raison) << c.what;
  }
  EXPECT_TRUE(folder_names(fresh.path).empty());
}

TEST(CommunSortie, DashIsStandardOutput) {
  const std::string printed = favoris_test::capture_stdout([] {
    fcm::Sortie sortie("-");
    EXPECT_EQ(sortie.ecrire("on "), "");
    EXPECT_EQ(sortie.ecrire("standard output\n"), "");
    EXPECT_EQ(sortie.terminer(), "");
  });
  EXPECT_EQ(printed, "on standard output\n");
}

#if !defined(_WIN32)

// A device is written in place: /dev/null stays the device, and on Linux
// /dev/full's failure comes when the output is flushed, with its reason.
TEST(CommunSortie, ADeviceIsWrittenInPlace) {
  struct stat s {};
  EXPECT_EQ(fcm::ecrire_tout("/dev/null", kBytes), "");
  ASSERT_EQ(stat("/dev/null", &s), 0);
  EXPECT_TRUE(S_ISCHR(s.st_mode));
#if defined(__linux__)
  fcm::Sortie full("/dev/full");
  EXPECT_EQ(full.erreur(), "");
  EXPECT_EQ(full.ecrire("x"), "");  // held in the stream's buffer
  const std::string raison = std::strerror(ENOSPC);
  EXPECT_EQ(full.terminer(), raison);
  EXPECT_EQ(full.ecrire("x"), raison);
  EXPECT_EQ(full.terminer(), raison);
#endif
}

// Through a link the file it names is written, made where the link
// dangles, and the link stays; a file replaced keeps its permissions.
TEST(CommunSortie, WritesThroughALinkAndKeepsAFilesPermissions) {
  const FreshFolder fresh;
  const std::string link = fresh.path + "/link", target = fresh.path + "/t";
  ASSERT_EQ(symlink("t", link.c_str()), 0);
  EXPECT_EQ(fcm::ecrire_tout(link, "made"), "");
  EXPECT_EQ(read_file(target, true), "made");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(fcm::ecrire_tout(link, "replaced"), "");
  EXPECT_EQ(read_file(target, true), "replaced");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(folder_names(fresh.path), (std::vector<std::string>{"link", "t"}));

  const std::string kept = fresh.path + "/kept";
  write_file(kept, "old");
  ASSERT_EQ(chmod(kept.c_str(), 0640), 0);
  EXPECT_EQ(fcm::ecrire_tout(kept, "new"), "");
  struct stat s {};
  ASSERT_EQ(stat(kept.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0640u);
  EXPECT_EQ(read_file(kept, true), "new");
}

// Past ulimit -f a write fails with EFBIG, said as any failed write, where
// SIGXFSZ would end the process; the old file stays. In a child process,
// whose limit ends with it.
TEST(CommunSortie, PastTheLimitOnFileSizeAWriteFailsWithItsReason) {
  const FreshFolder fresh;
  const std::string out = fresh.path + "/out";
  write_file(out, "old");
  const auto ecrire_au_dela = [&out] {
    rlimit limite{};
    limite.rlim_cur = limite.rlim_max = 4096;
    setrlimit(RLIMIT_FSIZE, &limite);
    fcm::taille_limitee_en_erreur();
    const std::string r = fcm::ecrire_tout(out, std::string(8192, 'x'));
    std::fprintf(stderr, "[%s]", r.c_str());
    std::exit(r == std::strerror(EFBIG) ? 0 : 1);
  };
  EXPECT_EXIT(ecrire_au_dela(), testing::ExitedWithCode(0),
              std::string("\\[") + std::strerror(EFBIG));
  EXPECT_EQ(read_file(out, true), "old");
  EXPECT_EQ(folder_names(fresh.path), std::vector<std::string>{"out"});
}

#endif

}  // namespace
