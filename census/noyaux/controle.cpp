#include "census/noyaux/controle.h"

#include "src/random.h"

namespace favoris_census {

namespace {

constexpr int N = favoris::NB_INDIVIDUS;
constexpr int CHIFFRE = 5;  // bits of the key sorted in each pass
constexpr int CASES = 1 << CHIFFRE;
static_assert(3 * CHIFFRE == 15 && favoris::TIRAGE_MAX == (1 << 15) - 1,
              "three passes sort a 15-bit key");

// ordre becomes the identifiers by key, highest first and the lower
// identifier first among equal keys: three stable counting passes, lowest
// digit first, each putting higher digits first.
void trier(const int cle[N], int ordre[N]) {
  int a[N], b[N];
  for (int i = 0; i < N; i++) a[i] = i;
  int* de = a;
  int* vers = b;
  for (int passe = 0; passe < 3; passe++) {
    const int decalage = CHIFFRE * passe;
    int debut[CASES + 1] = {};
    for (int i = 0; i < N; i++)
      debut[CASES - 1 - ((cle[i] >> decalage) & (CASES - 1)) + 1]++;
    for (int c = 0; c < CASES; c++) debut[c + 1] += debut[c];
    for (int i = 0; i < N; i++) {
      const int id = de[i];
      vers[debut[CASES - 1 - ((cle[id] >> decalage) & (CASES - 1))]++] = id;
    }
    int* t = de;
    de = vers;
    vers = t;
  }
  for (int i = 0; i < N; i++) ordre[i] = de[i];
}

}  // namespace

void compter_a_part(std::uint32_t graine,
                    std::uint8_t comptes[TAILLE_MAX_DE_FAVORIS + 1]) {
  int tirage[N], sens[N];
  std::uint32_t etat = graine;
  for (int b = 0; b < N; b++) {
    etat = favoris::msvcrt::pas(etat);
    tirage[b] = static_cast<int>(favoris::msvcrt::tirage(etat));
    etat = favoris::msvcrt::pas(etat);
    sens[b] = static_cast<int>(favoris::msvcrt::tirage(etat)) % 2;
  }
  // 0's table: its entries in order, as far as keys are above 0 (a score
  // of 0.0 never enters; placeholders, identifier 0, follow). Of each
  // kind's table, only where 0 stands in it matters: its rank in that kind
  // (N if its key is 0, when it is in only as a placeholder) and how many
  // entries come before the placeholders.
  int remplies[2], place0[2];
  int cle[2][N];
  for (int kind = 0; kind < 2; kind++) {
    for (int b = 0; b < N; b++)
      cle[kind][b] = kind == 1 ? tirage[b] : favoris::TIRAGE_MAX - tirage[b];
    remplies[kind] = 0;
    int devant = 0;  // ranked before 0: a higher key, as none has a lower
    for (int b = 0; b < N; b++) {  // identifier to win a tie against it
      remplies[kind] += cle[kind][b] > 0;
      devant += cle[kind][b] > cle[kind][0];
    }
    place0[kind] = cle[kind][0] > 0 ? devant : N;
  }
  int de0[N];
  trier(cle[sens[0]], de0);
  // At size f, 0's table holds its first f entries; one of them counts when
  // the table of its kind holds 0 at size f, either as an entry or as a
  // placeholder.
  int par_kind[2] = {0, 0};  // 0's entries so far, by their kind
  comptes[0] = 0;
  for (int f = 1; f <= TAILLE_MAX_DE_FAVORIS; f++) {
    const int p = f - 1;  // the entry that size f adds
    par_kind[p < remplies[sens[0]] ? sens[de0[p]] : sens[0]]++;
    int n = 0;
    for (int kind = 0; kind < 2; kind++) {
      const bool tient0 = place0[kind] < f || f > remplies[kind];
      if (tient0) n += par_kind[kind];
    }
    comptes[f] = static_cast<std::uint8_t>(n);
  }
}

}  // namespace favoris_census
