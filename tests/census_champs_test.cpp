// The fields' names in each front end's words, and text as a message
// quotes it: whole when short, its start and length when long.
#include <gtest/gtest.h>

#include <string>

#include "census/champs.h"

namespace {

namespace fc = favoris_census;
using fc::Champ;
using fc::Facade;

TEST(CensusChamps, EachFieldHasItsOptionKeywordAndLabel) {
  struct Cas {
    Champ champ;
    const char *option, *mot_cle, *etiquette;
  };
  const Cas cas[] = {
      {fc::interrupteur(favoris_commun::POPULATION), "--population",
       "population", "population"},
      {fc::interrupteur(favoris_commun::ACCEPTEES), "--accepted", "accepted",
       "accepted"},
      {Champ::favourites, "--favourites", "favourites", "favourites"},
      {Champ::measure, "--measure", "measure", "count"},
      {Champ::seeds, "--seeds", "seeds", "seeds"},
      {Champ::sample, "--sample", "sample", "sample"},
      {Champ::sample_seed, "--sample-seed", "sample_seed", "sample seed"},
      {Champ::share, "--share", "share", "share"},
      {Champ::list, "--list", "count", "seeds of count"},
      {Champ::threads, "--threads", "threads", "threads"},
      {Champ::report, "--report", "seed", "seed"},
  };
  for (const Cas& c : cas) {
    EXPECT_STREQ(fc::nom_de(c.champ, Facade::ligne_de_commande), c.option);
    EXPECT_STREQ(fc::option_de(c.champ), c.option);
    EXPECT_STREQ(fc::nom_de(c.champ, Facade::python), c.mot_cle);
    EXPECT_STREQ(fc::nom_de(c.champ, Facade::page), c.etiquette);
  }
}

TEST(CensusChamps, ALongTextIsQuotedByItsStartAndLength) {
  EXPECT_EQ(fc::citer_texte(""), "\"\"");
  EXPECT_EQ(fc::citer_texte("1..8,20"), "\"1..8,20\"");
  const std::string soixante(60, '7');
  EXPECT_EQ(fc::citer_texte(soixante), "\"" + soixante + "\"");
  EXPECT_EQ(fc::citer_texte(std::string(60000, '7')),
            "\"" + std::string(40, '7') + "...\" (60000 characters)");
  // No character is cut in two, and each counts once: "é" is two bytes,
  // the 40th and 41st.
  const std::string accents =
      std::string(39, 'a') + "\xC3\xA9" + std::string(30, 'b');
  EXPECT_EQ(fc::citer_texte(accents),
            "\"" + std::string(39, 'a') + "...\" (70 characters)");
}

}  // namespace
