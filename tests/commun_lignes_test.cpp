// The readers' walk through a text line by line (commun/lignes.h): pieces
// shown in messages, digits and numbers read as %d writes them, and lines
// of one kind of end, each refusal naming the input and its line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "commun/lignes.h"

namespace {

namespace fcm = favoris_commun;

// The cut counts bytes of the piece, not characters of what is shown: 59 x's, a line end and a z
// keep the 60th byte as a whole \x0A, then give "..." for the z. Quotes and backslashes are
// escaped too, so a shown piece can't be mistaken for its own closing quote or for an escape.
TEST(CommunLignes, APieceIsShownQuotedEscapedAndCutShort) {
  const std::string sixty(60, 'x');
  const struct {
    std::string piece, shown;
  } cases[] = {
      {"", "\"\""},
      {"favourites,count", "\"favourites,count\""},
      {" ~", "\" ~\""},
      {"a\"b\\c", "\"a\\x22b\\x5Cc\""},
      {"\r\n\t", "\"\\x0D\\x0A\\x09\""},
      {std::string("\0\x7F", 2), "\"\\x00\\x7F\""},
      {"\xB0", "\"\\xB0\""},
      {sixty, "\"" + sixty + "\""},
      {sixty + "y", "\"" + sixty + "...\""},
      {sixty + "\n", "\"" + sixty + "...\""},
      {std::string(59, 'x') + "\n" + "z",
       "\"" + std::string(59, 'x') + "\\x0A...\""},
  };
  for (const auto& c : cases) EXPECT_EQ(fcm::montre(c.piece), c.shown);
}

// Both helpers move the view's start past what they take, so a row is parsed by calling them in
// turn on one view. Where nothing matches, the view stays as it was and another reading can be
// tried.
TEST(CommunLignes, DigitsAndWordsAreTakenOffTheStart) {
  std::string_view reste = "1234,5";
  EXPECT_EQ(fcm::chiffres(&reste), "1234");
  EXPECT_EQ(reste, ",5");
  EXPECT_EQ(fcm::chiffres(&reste), "");
  EXPECT_EQ(reste, ",5");
  EXPECT_TRUE(fcm::prefixe(&reste, ","));
  EXPECT_EQ(reste, "5");
  EXPECT_EQ(fcm::chiffres(&reste), "5");
  EXPECT_EQ(reste, "");
  EXPECT_EQ(fcm::chiffres(&reste), "");

  reste = "favourites,count";
  // One character longer than what is left: the comparison must stop at the view's end and take
  // nothing.
  EXPECT_FALSE(fcm::prefixe(&reste, "favourites,counts"));
  EXPECT_EQ(reste, "favourites,count");
  EXPECT_FALSE(fcm::prefixe(&reste, "count"));
  EXPECT_TRUE(fcm::prefixe(&reste, ""));
  EXPECT_TRUE(fcm::prefixe(&reste, "favourites,"));
  EXPECT_EQ(reste, "count");
}

// -1 stands for every refusal, which no accepted number can equal since there is no sign to read.
// Leading zeros are refused, so each number has one spelling.
TEST(CommunLignes, AValueIsANumberAsPrintfWritesItWithinItsMaximum) {
  // The largest long long, 2^63 - 1. The case one above it can't be held in the type, so the limit
  // has to be tested before a digit is added, not after.
  const long long most = 9223372036854775807;
  const struct {
    const char* digits;
    long long max, value;
  } cases[] = {
      {"0", 0, 0},
      {"7", 7, 7},
      {"8", 7, -1},
      {"1000", 1000, 1000},
      {"1001", 1000, -1},
      {"07", 100, -1},
      {"00", 100, -1},
      {"", 100, -1},
      {"9223372036854775807", most, most},
      {"9223372036854775808", most, -1},
      {"99999999999999999999", most, -1},
      {"4294967295", 4294967295, 4294967295},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fcm::valeur(c.digits, c.max), c.value) << c.digits;
}

// Each line without its end; the line ends throughout as line 1 ends.
TEST(CommunLignes, GivesEachLineWithoutItsEndAsLineOneEnds) {
  for (const std::string end : {"\n", "\r\n"}) {
    std::string texte = "first";
    texte += end;
    texte += end;
    texte += "third";
    texte += end;
    std::string erreur;
    fcm::Lignes lignes("in", texte, "report", &erreur);
    std::vector<std::string> seen;
    std::string_view l;
    // The end is asked for before each line, because a call to suivante with nothing left is a
    // refusal that writes erreur. The empty second line must not be taken for that end.
    while (!lignes.au_bout()) {
      // ASSERT rather than EXPECT: it leaves the test at a refusal, where going on could loop
      // without end or store a stale view.
      ASSERT_TRUE(lignes.suivante([] { return std::string("a line"); }, &l))
          << erreur;
      seen.push_back(std::string(l));
      EXPECT_EQ(lignes.numero(), static_cast<int>(seen.size()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "", "third"}));
    EXPECT_EQ(lignes.crlf(), end == "\r\n");
    EXPECT_EQ(lignes.reste(), "");
    EXPECT_EQ(erreur, "");
  }
}

// What is left is the text after the lines read.
TEST(CommunLignes, TheRestIsWhatFollowsTheLinesRead) {
  std::string erreur;
  fcm::Lignes lignes("in", "a\nbc\nd", "census", &erreur);
  std::string_view l;
  EXPECT_EQ(lignes.reste(), "a\nbc\nd");
  ASSERT_TRUE(lignes.suivante([] { return std::string("a"); }, &l));
  EXPECT_EQ(lignes.reste(), "bc\nd");
  // The "d" left over has no line end, yet it still counts as text to read; only asking for it as
  // a line would refuse it.
  EXPECT_FALSE(lignes.au_bout());
  EXPECT_EQ(lignes.fin_du_document(), "the end of the census");
}

// Every line that cannot be given is refused at its number, with what was
// expected there and what was found.
TEST(CommunLignes, ALineMissingCutOrOfTheOtherEndIsRefusedAtItsNumber) {
  // A CR counts as part of a line end only just before an LF. In "b\r" it stays in the piece and
  // is shown as \x0D, while "\r\n" after an LF line is an empty line of the wrong end.
  const struct {
    const char* what;
    std::string texte;
    int lues;  // lines given before the refusal
    std::string message;
  } cases[] = {
      {"nothing", "", 0,
       "data.txt:1: expected the header, got the end of "
       "the report"},
      {"past the last line", "a\n", 1,
       "data.txt:2: expected the header, got the end of the report"},
      {"no line end", "abc", 0,
       "data.txt:1: expected the header, got \"abc\" cut short by the end of "
       "the report"},
      {"the last line cut", "a\nb\r", 1,
       "data.txt:2: expected the header, got \"b\\x0D\" cut short by the end "
       "of the report"},
      {"LF after CR LF", "a\r\nb\n", 1,
       "data.txt:2: expected a CR LF line end as on line 1, got LF"},
      {"CR LF after LF", "a\nb\r\n", 1,
       "data.txt:2: expected a LF line end as on line 1, got CR LF"},
      {"a line of a lone CR after LF", "a\n\r\n", 1,
       "data.txt:2: expected a LF line end as on line 1, got CR LF"},
  };
  for (const auto& c : cases) {
    std::string erreur;
    fcm::Lignes lignes("data.txt", c.texte, "report", &erreur);
    std::string_view l;
    for (int i = 0; i < c.lues; i++)
      ASSERT_TRUE(lignes.suivante([] { return std::string("a"); }, &l))
          << c.what << ": " << erreur;
    EXPECT_FALSE(lignes.suivante([] { return std::string("the header"); }, &l))
        << c.what;
    EXPECT_EQ(erreur, c.message) << c.what;
    // The number moves on to the refused line as well: after one good line, the refusal leaves it
    // at 2.
    EXPECT_EQ(lignes.numero(), c.lues + 1) << c.what;
  }
}

// What a line should be is worked out only for a message.
TEST(CommunLignes, WhatIsExpectedIsAskedOnlyForARefusal) {
  std::string erreur;
  fcm::Lignes lignes("in", "a\nb\n", "report", &erreur);
  int asked = 0;
  const auto attendu = [&asked] {
    asked++;
    return std::string("a line");
  };
  std::string_view l;
  EXPECT_TRUE(lignes.suivante(attendu, &l));
  EXPECT_TRUE(lignes.suivante(attendu, &l));
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(lignes.suivante(attendu, &l));
  EXPECT_EQ(asked, 1);
}

TEST(CommunLignes, AnExactLineIsThatLineOrRefusedShowingIt) {
  std::string erreur;
  fcm::Lignes lignes("in", "favourites,count\r\nfavourites\"\r\n", "census",
                     &erreur);
  EXPECT_TRUE(lignes.exacte("favourites,count", "the header"));
  EXPECT_EQ(erreur, "");
  EXPECT_FALSE(lignes.exacte("favourites,count", "the header"));
  EXPECT_EQ(erreur, "in:2: expected the header, got \"favourites\\x22\"");
  EXPECT_FALSE(lignes.exacte("x", "a row"));
  EXPECT_EQ(erreur, "in:3: expected a row, got the end of the census");
}

TEST(CommunLignes, ARefusalIsOneMessageAndFalse) {
  std::string erreur = "an older message";
  fcm::Lignes lignes("-", "", "report", &erreur);
  // The line number is the caller's, whatever the reader's own position, and the last argument
  // goes in as it is, already quoted. The constant false lets a caller refuse and return in one
  // statement.
  EXPECT_FALSE(lignes.refuser(12, "3 fields", "\"1,2\""));
  EXPECT_EQ(erreur, "-:12: expected 3 fields, got \"1,2\"");
}

}  // namespace
