// Reading an input whole (commun/lecture.h): its bytes as they are, the
// reason it cannot be read, and the cap, fixed or set by its first two
// lines, past which it is refused.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "commun/lecture.h"
#include "tests/support.h"

namespace {

namespace fcm = favoris_commun;
using favoris_test::FreshFolder;
using favoris_test::write_file;

constexpr std::size_t MiB = 1u << 20;

TEST(CommunLecture, ReadsAFileWholeByteForByte) {
  const FreshFolder fresh;
  const std::string in = fresh.path + "/in";
  const std::string bytes = std::string("a\r\nb\rc\0d\n\x1A", 10) +
                            std::string(200000, 'e');  // some blocks long
  write_file(in, bytes);
  std::string texte = "what was there", erreur;
  EXPECT_TRUE(fcm::lire_tout(in, bytes.size(), &texte, &erreur)) << erreur;
  EXPECT_TRUE(texte == bytes);
  write_file(in, "");
  EXPECT_TRUE(fcm::lire_tout(in, 0, &texte, &erreur)) << erreur;
  EXPECT_EQ(texte, "");
}

TEST(CommunLecture, AFileThatCannotBeOpenedGivesTheSystemsReason) {
  const FreshFolder fresh;
  std::string texte, erreur;
  EXPECT_FALSE(fcm::lire_tout(fresh.path + "/none", MiB, &texte, &erreur));
  EXPECT_EQ(erreur, std::strerror(ENOENT));
}

// At most max bytes: max is read, one more is refused in MiB.
TEST(CommunLecture, MoreThanTheCapIsRefused) {
  const FreshFolder fresh;
  const std::string in = fresh.path + "/in";
  std::string texte, erreur;
  write_file(in, std::string(MiB, 'x'));
  EXPECT_TRUE(fcm::lire_tout(in, MiB, &texte, &erreur)) << erreur;
  EXPECT_EQ(texte.size(), MiB);
  write_file(in, std::string(MiB + 1, 'x'));
  EXPECT_FALSE(fcm::lire_tout(in, MiB, &texte, &erreur));
  EXPECT_EQ(erreur, "expected an input of at most 1 MiB, got more");
  write_file(in, std::string(3 * MiB, 'x'));
  EXPECT_FALSE(fcm::lire_tout(in, 2 * MiB, &texte, &erreur));
  EXPECT_EQ(erreur, "expected an input of at most 2 MiB, got more");
}

// The cap that the first line sets ("2" for 2 MiB) holds once the input
// has two line ends; before that the cap of an empty start holds.
TEST(CommunLecture, TheFirstLinesSetTheCap) {
  const FreshFolder fresh;
  const std::string in = fresh.path + "/in";
  const auto plafond = [](const std::string& debut) -> std::size_t {
    if (debut.find('\n') == debut.rfind('\n')) return 8 * MiB;
    return static_cast<std::size_t>(debut[0] - '0') * MiB;
  };
  const std::string lignes = "\n" + std::string(MiB, 'x') + "\n";
  std::string texte, erreur;
  write_file(in, "2" + lignes);
  EXPECT_TRUE(fcm::lire_tout(in, plafond, &texte, &erreur)) << erreur;
  EXPECT_EQ(texte, "2" + lignes);
  write_file(in, "1" + lignes);
  EXPECT_FALSE(fcm::lire_tout(in, plafond, &texte, &erreur));
  EXPECT_EQ(erreur, "expected an input of at most 1 MiB, got more");
  // One line end only: the cap of the start.
  write_file(in, "1\n" + std::string(3 * MiB, 'x'));
  EXPECT_TRUE(fcm::lire_tout(in, plafond, &texte, &erreur)) << erreur;
}

// The cap is asked of what was read at the start and after each block that
// ends one of the first two lines, never after: here three lines of one
// block of 64 KiB each.
TEST(CommunLecture, TheCapIsAskedUntilTheSecondLineEnd) {
  const FreshFolder fresh;
  const std::string in = fresh.path + "/in";
  const std::size_t bloc = 1 << 16;
  const std::string ligne = std::string(bloc - 1, 'x') + "\n";
  write_file(in, ligne + ligne + ligne + "end");
  std::vector<std::size_t> asked;
  const auto plafond = [&asked](const std::string& debut) {
    asked.push_back(debut.size());
    return std::size_t{4 * bloc};
  };
  std::string texte, erreur;
  EXPECT_TRUE(fcm::lire_tout(in, plafond, &texte, &erreur)) << erreur;
  EXPECT_EQ(texte.size(), 3 * bloc + 3);
  EXPECT_EQ(asked, (std::vector<std::size_t>{0, bloc, 2 * bloc}));
}

}  // namespace
