#include "controle.h"

#include "random.h"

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
                    std::uint8_t comptes[TAILLE_MAX + 1]) {
  int tirage[N], sens[N];
  std::uint32_t etat = graine;
  for (int b = 0; b < N; b++) {
    etat = favoris::msvcrt::pas(etat);
    tirage[b] = static_cast<int>(favoris::msvcrt::tirage(etat));
    etat = favoris::msvcrt::pas(etat);
    sens[b] = static_cast<int>(favoris::msvcrt::tirage(etat)) % 2;
  }
  // Each kind's table: its entries in order, as far as keys are above 0
  // (a score of 0.0 never enters; placeholders, identifier 0, follow), and
  // the position of 0 among them (N if its key is 0).
  int table[2][N], remplies[2], place0[2];
  for (int kind = 0; kind < 2; kind++) {
    int cle[N];
    for (int b = 0; b < N; b++)
      cle[b] = kind == 1 ? tirage[b] : favoris::TIRAGE_MAX - tirage[b];
    trier(cle, table[kind]);
    remplies[kind] = 0;
    place0[kind] = N;
    for (int p = 0; p < N && cle[table[kind][p]] > 0; p++) {
      if (table[kind][p] == 0) place0[kind] = p;
      remplies[kind]++;
    }
  }
  // At size f, 0's table holds its first f entries; one of them counts when
  // the table of its kind holds 0 at size f, either as an entry or as a
  // placeholder.
  const int* de0 = table[sens[0]];
  int par_kind[2] = {0, 0};  // 0's entries so far, by their kind
  comptes[0] = 0;
  for (int f = 1; f <= TAILLE_MAX; f++) {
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
