#include "census_svg.h"

#include <algorithm>
#include <vector>

#include "dessin.h"
#include "palette.h"

namespace favoris_plot {

namespace fc = favoris_commun;

namespace {

constexpr std::uint64_t TOUTES = std::uint64_t{1} << 31;  // every population

// log2(n) in 2^-20ths, for 1 <= n <= 2^32: the integer part from the
// highest bit, then each further bit from squaring the mantissa, kept in
// 32 bits so that its square fits in 64.
constexpr int BITS = 20;
constexpr long long LOG2_10 = 3483294;  // log2(10) in 2^-20ths
long long log2_fixe(std::uint64_t n) {
  int e = 0;
  while ((n >> (e + 1)) != 0) e++;
  std::uint64_t m = e >= 31 ? n >> (e - 31) : n << (31 - e);  // [2^31, 2^32)
  long long r = static_cast<long long>(e) << BITS;
  for (int i = BITS - 1; i >= 0; i--) {
    m = (m * m) >> 31;
    if (m >> 32 != 0) {
      m >>= 1;
      r |= 1LL << i;
    }
  }
  return r;
}

constexpr int NB_DECENNIES_MAX = 10;
static_assert(sizeof VIRIDIS / sizeof VIRIDIS[0] == NB_DECENNIES_MAX,
              "a shade for each decade");

// 10^-k as a picture writes it: "1", "10⁻¹", ..., "10⁻¹⁰".
std::string puissance(int k) {
  if (k == 0) return "1";
  static const char* const EXPOSANTS[10] = {
      "\xE2\x81\xB0", "\xC2\xB9",     "\xC2\xB2",     "\xC2\xB3",
      "\xE2\x81\xB4", "\xE2\x81\xB5", "\xE2\x81\xB6", "\xE2\x81\xB7",
      "\xE2\x81\xB8", "\xE2\x81\xB9"};
  std::string texte = "10\xE2\x81\xBB";
  for (const char c : std::to_string(k)) texte += EXPOSANTS[c - '0'];
  return texte;
}

// "all 2,147,483,648 populations" when the census took every one.
std::string populations(std::uint64_t total) {
  if (total == TOUTES) return "all " + fc::groupe(total) + " populations";
  if (total == 2 * TOUTES)
    return "all " + fc::groupe(TOUTES) + " populations, each counted twice";
  return fc::groupe(total) + (total == 1 ? " population" : " populations");
}

// A number of steps between labels that keeps them pas_min pixels apart.
int pas_etiquettes(int pixels, int pas_min) {
  for (const int pas : {1, 2, 5, 10, 20, 50})
    if (pas * pixels >= pas_min) return pas;
  return 100;
}

// The pixel of a value given in millionths, on a scale of pixels a unit,
// rounded to nearest.
int pixel(std::uint64_t millioniemes, int pixels) {
  constexpr std::uint64_t un = fc::UN;
  return static_cast<int>((2 * millioniemes * pixels + un) / (2 * un));
}

// The picture's opening, its title and description, and the heading's
// three lines: what was counted, how many populations (with suite after
// it), and how to read it.
void titre(const Recensement& r, const std::string& quoi,
           const std::string& suite, const std::string& lecture, int largeur,
           int hauteur, const std::string& description, std::string* svg) {
  const std::string combien = populations(r.total);
  ouvrir(svg, largeur, hauteur);
  ecrire(svg, "<title>A census of favoris: %s, %s</title>\n", quoi.c_str(),
         combien.c_str());
  svg->append("<desc>" + description + "</desc>\n");
  ecrire(svg,
         "<rect width=\"%d\" height=\"%d\" fill=\"" FAVORIS_BLANC
         "\"/>\n"
         "<text x=\"20\" y=\"30\" font-size=\"20\" font-weight=\"bold\">"
         "A census of favoris: %s</text>\n"
         "<text id=\"counted\" x=\"20\" y=\"54\" font-size=\"15\">%s%s"
         "</text>\n<text x=\"20\" y=\"76\" fill=\"%s\">%s</text>\n",
         largeur, hauteur, quoi.c_str(), combien.c_str(), suite.c_str(),
         FAVORIS_GRIS, lecture.c_str());
}

// One size: a bar for each count, its height the share on a log scale.
std::string barres(const Recensement& r) {
  const int f = r.tailles[0];
  const fc::Distribution& d = r.distributions[0];
  const int dec = decennies(r.total);
  const int pas = std::max(6, 640 / (f + 1));  // a count's slot
  const int barre = std::min(48, pas - std::max(1, pas / 5));
  const int par_decennie = 36;
  const bool nombres = pas >= 12;  // the populations written above each bar
  const int x0 = 100, haut = 190;
  const int bas = haut + dec * par_decennie;
  const int largeur = std::max(760, x0 + pas * (f + 1) + 40);
  const int legende = bas + 76;
  const int hauteur = legende + 60;
  const std::uint64_t moyenne = fc::moyenne_millioniemes(d);
  const int mediane = fc::mediane(d);
  int vides = 0;
  for (const std::uint64_t n : d) vides += n == 0;

  std::string svg;
  titre(r, "tables of " + fc::favoris_de(f),
        ": mean " + fc::decimales(moyenne) + ", median " +
            std::to_string(mediane),
        "For each count of individual 0's favourites that list it back, "
        "the share of populations",
        largeur, hauteur,
        "Bars give, for each count from 0 to " + std::to_string(f) +
            " of individual 0's favourites that list it back, the share of " +
            populations(r.total) +
            " with that count, on a logarithmic scale from " + puissance(dec) +
            " to 1. The mean count is " + fc::decimales(moyenne) +
            " and the median " + std::to_string(mediane) + "; " +
            std::to_string(vides) +
            (vides == 1 ? " count has" : " counts have") + " no population.",
        &svg);
  // The decades, as lines across and their labels.
  ecrire(&svg, "<g id=\"scale\" font-size=\"11\" fill=\"%s\">\n", FAVORIS_GRIS);
  ecrire(&svg, "<path id=\"decades\" fill=\"none\" stroke=\"%s\" d=\"",
         FAVORIS_GRILLE);
  for (int k = 0; k <= dec; k++)
    ecrire(&svg, "M%d %dh%d", x0, haut + k * par_decennie, pas * (f + 1));
  svg += "\"/>\n";
  for (int k = 0; k <= dec; k++)
    ecrire(&svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%s</text>\n",
           x0 - 6, haut + k * par_decennie + 4, puissance(k).c_str());
  ecrire(&svg,
         "<text transform=\"translate(%d %d) rotate(-90)\" "
         "text-anchor=\"middle\" font-size=\"13\">share of populations "
         "(logarithmic)</text>\n",
         x0 - 56, (haut + bas) / 2);
  const int tous = pas_etiquettes(pas, 24);
  for (int c = 0; c <= f; c += tous)
    ecrire(&svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d</text>\n",
           x0 + c * pas + pas / 2, bas + 16, c);
  ecrire(&svg,
         "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" font-size=\"13\">"
         "count: individual 0's favourites that list it back</text>\n</g>\n",
         x0 + pas * (f + 1) / 2, bas + 40);

  ecrire(&svg, "<g id=\"bars\" fill=\"%s\">\n", FAVORIS_BLEU_BARRE);
  std::string vide, chiffres;
  for (int c = 0; c <= f; c++) {
    const int x = x0 + c * pas + (pas - barre) / 2;
    if (d[c] == 0) {
      cellule(&vide, x, bas - 2, barre, 2);
      continue;
    }
    const int h = hauteur_log(d[c], r.total, par_decennie);
    ecrire(&svg,
           "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"><title>count "
           "%d: %s of %s</title></rect>\n",
           x, bas - h, barre, h, c, fc::groupe(d[c]).c_str(),
           fc::groupe(r.total).c_str());
    if (nombres)
      ecrire(&chiffres,
             "<text transform=\"translate(%d %d) rotate(-90)\">%s</text>\n",
             x + barre / 2 + 3, bas - h - 4, fc::groupe(d[c]).c_str());
  }
  svg += "</g>\n";
  // The mean and the median, over the bars and under their numbers.
  const int xm = x0 + pixel(moyenne, pas) + pas / 2;
  const int xd = x0 + mediane * pas + pas / 2;
  ecrire(&svg,
         "<path id=\"mean\" d=\"M%d %dV%d\" stroke=\"%s\" stroke-width=\"2\" "
         "stroke-dasharray=\"6 4\"/>\n"
         "<path id=\"median\" d=\"M%d %dV%d\" stroke=\"" FAVORIS_NOIR
         "\" "
         "stroke-width=\"2\" stroke-dasharray=\"2 3\"/>\n",
         xm, haut, bas, FAVORIS_ORANGE_BARRE, xd, haut, bas);

  // The numbers over the bars, edged in white so that the mean's and the
  // median's lines do not cross them.
  if (!chiffres.empty())
    ecrire(
        &svg,
        "<g id=\"numbers\" font-size=\"10\" fill=\"%s\" stroke=\"" FAVORIS_BLANC
        "\" "
        "stroke-width=\"3\" paint-order=\"stroke\">\n%s</g>\n",
        FAVORIS_TEXTE, chiffres.c_str());
  if (!vide.empty())
    ecrire(&svg, "<path id=\"none\" fill=\"%s\" d=\"%s\"/>\n", FAVORIS_GRIS,
           vide.c_str());

  ecrire(&svg, "<g id=\"legend\" font-size=\"12\">\n<title>Legend</title>\n");
  ecrire(&svg,
         "<rect x=\"%d\" y=\"%d\" width=\"14\" height=\"14\" fill=\"%s\"/>\n"
         "<text x=\"%d\" y=\"%d\">populations with that count%s</text>\n",
         x0, legende, FAVORIS_BLEU_BARRE, x0 + 20, legende + 12,
         nombres ? ", written above the bar" : "");
  ecrire(&svg,
         "<rect x=\"%d\" y=\"%d\" width=\"14\" height=\"2\" fill=\"%s\"/>\n"
         "<text x=\"%d\" y=\"%d\">no population</text>\n",
         x0 + 360, legende + 12, FAVORIS_GRIS, x0 + 380, legende + 12);
  ecrire(&svg,
         "<path d=\"M%d %dh28\" stroke=\"%s\" stroke-width=\"2\" "
         "stroke-dasharray=\"6 4\"/>\n"
         "<text x=\"%d\" y=\"%d\">mean %s</text>\n",
         x0, legende + 29, FAVORIS_ORANGE_BARRE, x0 + 34, legende + 33,
         fc::decimales(moyenne).c_str());
  ecrire(&svg,
         "<path d=\"M%d %dh28\" stroke=\"" FAVORIS_NOIR
         "\" stroke-width=\"2\" "
         "stroke-dasharray=\"2 3\"/>\n"
         "<text x=\"%d\" y=\"%d\">median %d</text>\n</g>\n",
         x0 + 360, legende + 29, x0 + 394, legende + 33, mediane);
  svg += "</svg>\n";
  return svg;
}

// Several sizes: a column a size, a row a count, a cell shaded by the
// decade of its share; cells above a column's size cannot hold anyone.
std::string carte(const Recensement& r) {
  const int colonnes = static_cast<int>(r.tailles.size());
  const int lignes = r.tailles.back() + 1;
  const int dec = decennies(r.total);
  const int cl = std::clamp(700 / colonnes, 6, 48);
  const int ch = std::clamp(500 / lignes, 5, 40);
  const int gx = 80, gy = 110;
  const int bas = gy + ch * lignes;
  const int lx = gx + cl * colonnes + 40;  // the legend's left edge
  const int case_legende = 18;
  const int fin_legende = gy + 24 + (dec + 4) * case_legende + 50;
  const int largeur = std::max(760, lx + 230);
  const int hauteur = std::max(bas + 70, fin_legende);
  const auto milieu = [&](int i) { return gx + i * cl + cl / 2; };
  const auto y_compte = [&](int c) { return bas - (c + 1) * ch; };

  std::string possibles;
  std::vector<std::string> teintes(static_cast<std::size_t>(dec));
  std::vector<std::uint64_t> moyennes;
  for (int i = 0; i < colonnes; i++) {
    const int f = r.tailles[i];
    const fc::Distribution& d = r.distributions[i];
    cellule(&possibles, gx + i * cl, y_compte(f), cl, (f + 1) * ch);
    for (int c = 0; c <= f; c++)
      if (d[c] != 0)
        cellule(&teintes[decennie(d[c], r.total)], gx + i * cl, y_compte(c), cl,
                ch);
    moyennes.push_back(fc::moyenne_millioniemes(d));
  }

  const int premiere = r.tailles.front(), derniere = r.tailles.back();
  std::string quoi = std::to_string(colonnes) + " table sizes from " +
                     std::to_string(premiere) + " to " +
                     std::to_string(derniere);
  std::string svg;
  titre(r, quoi, "",
        "For each table size, how many of individual 0's favourites list it "
        "back, shaded by the share of populations",
        largeur, hauteur,
        "A heat map of the count, how many of individual 0's favourites "
        "list it back, by table size: a column for each of the " +
            quoi +
            ", a row for each count from 0 up. Each cell is shaded "
            "by the decade of its share of " +
            populations(r.total) + ", from 1 down to " + puissance(dec) +
            "; cells above a column's size cannot hold a population. The "
            "line is the mean count, " +
            fc::decimales(moyennes.front()) + " at " +
            fc::favoris_de(premiere) + " and " +
            fc::decimales(moyennes.back()) + " at " + fc::favoris_de(derniere) +
            ".",
        &svg);
  ecrire(&svg, "<g id=\"map\">\n");
  ecrire(&svg,
         "<rect id=\"frame\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" "
         "fill=\"%s\"/>\n",
         gx, gy, cl * colonnes, ch * lignes, FAVORIS_IMPOSSIBLE);
  ecrire(&svg, "<path id=\"possible\" fill=\"" FAVORIS_BLANC "\" d=\"%s\"/>\n",
         possibles.c_str());
  for (int k = 0; k < dec; k++) {
    if (teintes[k].empty()) continue;
    ecrire(&svg, "<path class=\"shade-%d\" fill=\"%s\" d=\"", k, VIRIDIS[k]);
    svg += teintes[k];
    svg += "\"/>\n";
  }
  // The mean, drawn twice: a light edge under a dark line, which shows on
  // every shade.
  std::string moyenne;
  for (int i = 0; i < colonnes; i++)
    ecrire(&moyenne, "%c%d %d", i == 0 ? 'M' : 'L', milieu(i),
           bas - pixel(moyennes[i], ch) - ch / 2);
  ecrire(&svg,
         "<path fill=\"none\" stroke=\"" FAVORIS_BLANC
         "\" stroke-width=\"4\" "
         "d=\"%s\"/>\n<path id=\"mean\" fill=\"none\" stroke=\"" FAVORIS_NOIR
         "\" "
         "stroke-width=\"2\" d=\"%s\"/>\n",
         moyenne.c_str(), moyenne.c_str());
  svg += "</g>\n";

  // Labels: sizes under the columns, counts beside the rows.
  ecrire(&svg, "<g id=\"axes\" font-size=\"11\" fill=\"%s\">\n", FAVORIS_GRIS);
  const int tous_x = pas_etiquettes(cl, 24);
  for (int i = 0; i < colonnes; i++)
    if (colonnes <= 24 / cl + 1 || r.tailles[i] % tous_x == 0 || i == 0)
      ecrire(&svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d</text>\n",
             milieu(i), bas + 16, r.tailles[i]);
  const int tous_y = pas_etiquettes(ch, 14);
  for (int c = 0; c < lignes; c += tous_y)
    ecrire(&svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%d</text>\n",
           gx - 6, y_compte(c) + ch / 2 + 4, c);
  ecrire(&svg,
         "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" font-size=\"13\">"
         "table size (favourites)</text>\n"
         "<text transform=\"translate(%d %d) rotate(-90)\" "
         "text-anchor=\"middle\" font-size=\"13\">count</text>\n</g>\n",
         gx + cl * colonnes / 2, bas + 40, gx - 40, (gy + bas) / 2);

  // The legend: the decades as a scale, then the other marks.
  ecrire(&svg,
         "<g id=\"legend\" font-size=\"12\">\n<title>Legend</title>\n"
         "<text x=\"%d\" y=\"%d\">share of populations</text>\n",
         lx, gy + 12);
  const int y0 = gy + 24;
  for (int k = 0; k < dec; k++)
    ecrire(&svg,
           "<rect x=\"%d\" y=\"%d\" width=\"18\" height=\"%d\" fill=\"%s\"/>\n",
           lx, y0 + k * case_legende, case_legende, VIRIDIS[k]);
  for (int k = 0; k <= dec; k++)
    ecrire(&svg, "<text x=\"%d\" y=\"%d\">%s</text>\n", lx + 24,
           y0 + k * case_legende + 4, puissance(k).c_str());
  const int y1 = y0 + dec * case_legende + 20;
  ecrire(
      &svg,
      "<rect x=\"%d\" y=\"%d\" width=\"18\" height=\"14\" fill=\"" FAVORIS_BLANC
      "\" "
      "stroke=\"%s\"/>\n<text x=\"%d\" y=\"%d\">no population</text>\n",
      lx, y1, FAVORIS_GRILLE, lx + 24, y1 + 12);
  ecrire(&svg,
         "<rect x=\"%d\" y=\"%d\" width=\"18\" height=\"14\" fill=\"%s\"/>\n"
         "<text x=\"%d\" y=\"%d\">above the table size</text>\n",
         lx, y1 + 22, FAVORIS_IMPOSSIBLE, lx + 24, y1 + 34);
  ecrire(&svg,
         "<path d=\"M%d %dh18\" stroke=\"" FAVORIS_BLANC
         "\" stroke-width=\"4\"/>\n"
         "<path d=\"M%d %dh18\" stroke=\"" FAVORIS_NOIR
         "\" stroke-width=\"2\"/>\n"
         "<text x=\"%d\" y=\"%d\">mean count</text>\n</g>\n",
         lx, y1 + 51, lx, y1 + 51, lx + 24, y1 + 56);
  svg += "</svg>\n";
  return svg;
}

}  // namespace

int decennies(std::uint64_t total) {
  int k = 0;
  for (; total != 0; total /= 10) k++;
  return k;
}

int decennie(std::uint64_t n, std::uint64_t total) {
  // n / total > 10^-(k+1) exactly when n > total / 10^(k+1), rounded down.
  int k = 0;
  for (std::uint64_t p = 10; n <= total / p; p *= 10) k++;
  return k;
}

int hauteur_log(std::uint64_t n, std::uint64_t total, int par_decennie) {
  const long long ecart = par_decennie * (log2_fixe(total) - log2_fixe(n));
  const long long baisse = (2 * ecart + LOG2_10) / (2 * LOG2_10);
  return static_cast<int>(std::max(
      1LL, static_cast<long long>(par_decennie) * decennies(total) - baisse));
}

std::string dessiner(const Recensement& r) {
  return r.tailles.size() == 1 ? barres(r) : carte(r);
}

}  // namespace favoris_plot
