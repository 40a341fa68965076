// The writer's new files' names: which process on which machine made one,
// and the removal of those whose writer has ended, and of no other file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commun/temporaire.h"

namespace {

namespace fcm = favoris_commun;

// This machine's part of a name, read back from one.
std::string host() {
  const std::string nom = fcm::nom_temporaire("out", 7);
  const std::string debut =
      "out.favoris-" + std::to_string(fcm::ce_processus()) + "-7-";
  EXPECT_EQ(nom.rfind(debut, 0), 0u) << nom;
  EXPECT_EQ(nom.substr(nom.size() - 4), ".tmp") << nom;
  return nom.substr(debut.size(), nom.size() - debut.size() - 4);
}

TEST(CommunTemporaire, ANameSaysItsProcessAndMachineAndNothingElseIsOne) {
  const std::string h = host();
  ASSERT_FALSE(h.empty());
  for (const char c : h)
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '.' ||
                c == '_')
        << h;
  const struct {
    std::string nom, fichier;
    long auteur;
  } cases[] = {
      {"out.favoris-12-0-" + h + ".tmp", "out", 12},
      {"out.favoris-4194303-99-" + h + ".tmp", "out", 4194303},
      {"a.csv.favoris-7-1-" + h + ".tmp", "a.csv", 7},
      {"out.favoris-12-0-" + h + ".tmp", "ou", -1},
      {"out.favoris-12-0-" + h + ".tmp", "out.favoris-12", -1},
      {"out.favoris-12-0-" + h + "x.tmp", "out", -1},
      {"out.favoris-12-0-other" + h + ".tmp", "out", -1},
      {"out.favoris-12-" + h + ".tmp", "out", -1},
      {"out.favoris-1x-0-" + h + ".tmp", "out", -1},
      {"out.favoris--0-" + h + ".tmp", "out", -1},
      {"out.favoris-12-0-" + h + ".tmp.bak", "out", -1},
      {"out.favoris-1234567890-0-" + h + ".tmp", "out", -1},
      {"out.12-0.tmp", "out", -1},
      {"out", "out", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fcm::auteur_du_reste(c.nom, c.fichier), c.auteur) << c.nom;
  EXPECT_EQ(fcm::auteur_du_reste(fcm::nom_temporaire("out", 3), "out"),
            fcm::ce_processus());
}

// Beside out: a name of an ended writer (no process has so high a number
// here), this process's own, another machine's, another file's, and files
// of other names. Only the ended writer's goes.
TEST(CommunTemporaire, OnlyTheNamesOfEndedWritersHereAreRemoved) {
  namespace fs = std::filesystem;
  const fs::path dossier =
      fs::path(testing::TempDir()) /
      ("favoris_temporaire_" + std::to_string(fcm::ce_processus()));
  fs::remove_all(dossier);
  fs::create_directories(dossier);
  const std::string h = host();
  ASSERT_FALSE(fcm::vivant(999999999));
  ASSERT_TRUE(fcm::vivant(fcm::ce_processus()));
  const std::string fini = "out.favoris-999999999-0-" + h + ".tmp";
  const std::vector<std::string> restent = {
      "out",
      "out.bak",
      "out.favoris-" + std::to_string(fcm::ce_processus()) + "-0-" + h + ".tmp",
      "out.favoris-999999999-0-elsewhere" + h + ".tmp",
      "other.favoris-999999999-0-" + h + ".tmp",
      "out.favoris-999999999-0-" + h + ".tmp.keep",
  };
  for (const std::string& n : restent) std::ofstream(dossier / n) << "x";
  std::ofstream(dossier / fini) << "x";
  fcm::effacer_les_restes((dossier / "out").string());
  std::vector<std::string> noms;
  for (const auto& e : fs::directory_iterator(dossier))
    noms.push_back(e.path().filename().string());
  std::sort(noms.begin(), noms.end());
  std::vector<std::string> attendus = restent;
  std::sort(attendus.begin(), attendus.end());
  EXPECT_EQ(noms, attendus);
  // Missing or unreadable, a folder changes nothing and throws nothing.
  fcm::effacer_les_restes((dossier / "none" / "out").string());
  fs::remove_all(dossier);
}

}  // namespace
