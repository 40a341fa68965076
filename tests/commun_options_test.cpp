// The command line as the programs read it (commun/options.h): bad usage
// as one line in the programs' words and exit status 2, --help and
// --version on standard output and status 0, and -1 to go on.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "commun/options.h"
#include "tests/support.h"

namespace {

namespace fcm = favoris_commun;

// A program of a flag, an option of one value, and none positional.
struct Programme {
  CLI::App app{"A program to test its options."};
  bool csv = false;
  std::string seeds;
  Programme() {
    app.add_flag("--csv", csv, "Write CSV");
    app.add_option("--seeds", seeds, "The seeds");
  }
  // lire_options on words after the program's name, standard error in
  // *erreur.
  int lire(std::vector<std::string> mots, std::string* erreur) {
    mots.insert(mots.begin(), "prog");
    std::vector<char*> argv;
    argv.reserve(mots.size());
    for (std::string& m : mots) argv.push_back(m.data());
    testing::internal::CaptureStderr();
    const int statut = fcm::lire_options(app, static_cast<int>(argv.size()),
                                         argv.data(), "prog", "1.2.3");
    *erreur = testing::internal::GetCapturedStderr();
#if defined(_WIN32)
    for (std::size_t i; (i = erreur->find("\r\n")) != std::string::npos;)
      erreur->erase(i, 1);
#endif
    return statut;
  }
};

TEST(CommunOptions, GoodUsageGoesOnWithTheValues) {
  Programme p;
  std::string erreur;
  EXPECT_EQ(p.lire({"--csv", "--seeds", "0..9"}, &erreur), -1);
  EXPECT_EQ(erreur, "");
  EXPECT_TRUE(p.csv);
  EXPECT_EQ(p.seeds, "0..9");
  Programme q;
  EXPECT_EQ(q.lire({"--seeds=5..7"}, &erreur), -1);
  EXPECT_EQ(q.seeds, "5..7");
  EXPECT_FALSE(q.csv);
}

TEST(CommunOptions, BadUsageIsOneLineInTheProgramsWordsAndStatusTwo) {
  const struct {
    std::vector<std::string> mots;
    std::string ligne;
  } cases[] = {
      {{"--csv=yes"}, "prog: --csv: expected no value, got \"yes\""},
      {{"--csv="}, "prog: --csv: expected no value, got \"\""},
      {{"--seeds"}, "prog: --seeds: expected a value, got none"},
      {{"--seeds", "1", "--seeds", "2"},
       "prog: --seeds: expected it once, got it 2 times"},
      {{"extra"}, "prog: expected an option, got \"extra\""},
      {{"first", "second"}, "prog: expected an option, got \"first\""},
      {{"/tmp/x.txt"}, "prog: expected an option, got \"/tmp/x.txt\""},
  };
  for (const auto& c : cases) {
    Programme p;
    std::string erreur;
    EXPECT_EQ(p.lire(c.mots, &erreur), 2) << c.ligne;
    EXPECT_EQ(erreur, c.ligne + " (see --help)\n");
  }
}

TEST(CommunOptions, HelpAndVersionAreOnStandardOutput) {
  std::string erreur;
  int statut = -1;
  const std::string version = favoris_test::capture_stdout([&] {
    Programme p;
    statut = p.lire({"--version"}, &erreur);
  });
  EXPECT_EQ(statut, 0);
  EXPECT_EQ(version, "prog 1.2.3\n");
  EXPECT_EQ(erreur, "");
  const std::string aide = favoris_test::capture_stdout([&] {
    Programme p;
    statut = p.lire({"--help"}, &erreur);
  });
  EXPECT_EQ(statut, 0);
  EXPECT_NE(aide.find("A program to test its options."), std::string::npos)
      << aide;
  EXPECT_NE(aide.find("--seeds"), std::string::npos) << aide;
  EXPECT_EQ(erreur, "");
}

}  // namespace
