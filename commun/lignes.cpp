/*
 * Cuts a text into lines and takes fields off their start, for readers that stop at the first
 * mismatch. decoupe() alone moves through the text; manque() turns its refusal into a message
 * through refuser(), whose false travels back to the caller.
 */
#include "commun/lignes.h"

#include <charconv>
#include <cstdio>

namespace favoris_commun {

std::string montre(std::string_view s) {
  std::string r = "\"";
  std::size_t n = 0;
  for (const unsigned char c : s) {
    // 60 bytes of input are shown; a 61st brings the dots instead.
    if (n++ == 60) {
      r += "...";
      break;
    }
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      r += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      r += hex;
    }
  }
  return r + "\"";
}

std::string_view chiffres(std::string_view* reste) {
  std::size_t n = 0;
  while (n < reste->size() && (*reste)[n] >= '0' && (*reste)[n] <= '9') n++;
  const std::string_view d = reste->substr(0, n);
  reste->remove_prefix(n);
  return d;
}

long long valeur(std::string_view d, long long max) {
  // "0" is a number, "" and "007" are not.
  if (d.empty() || (d.size() > 1 && d[0] == '0')) return -1;
  long long v = 0;
  const auto [fin, ec] = std::from_chars(d.data(), d.data() + d.size(), v);
  // Digits too many for a long long set ec, so they give -1 like a value above max.
  if (ec != std::errc() || fin != d.data() + d.size() || v > max) return -1;
  return v;
}

bool prefixe(std::string_view* reste, std::string_view mot) {
  if (reste->substr(0, mot.size()) != mot) return false;
  reste->remove_prefix(mot.size());
  return true;
}

bool Lignes::refuser(int ligne, const std::string& attendu,
                     const std::string& trouve) {
  *erreur_ = std::string(nom_) + ":" + std::to_string(ligne) + ": expected " +
             attendu + ", got " + trouve;
  return false;
}

Lignes::Decoupe Lignes::decoupe(std::string_view* l) {
  numero_++;
  if (pos_ == texte_.size()) return Decoupe::FIN;
  const std::size_t fin = texte_.find('\n', pos_);
  if (fin == std::string_view::npos) return Decoupe::COUPEE;
  std::string_view s = texte_.substr(pos_, fin - pos_);
  const bool cr = !s.empty() && s.back() == '\r';
  if (numero_ == 1) crlf_ = cr;
  if (cr != crlf_) return Decoupe::AUTRE_FIN;
  // Moved only once the line is accepted: manque() still needs pos_ at the start of a line cut
  // short.
  pos_ = fin + 1;
  if (cr) s.remove_suffix(1);
  *l = s;
  return Decoupe::LIGNE;
}

bool Lignes::manque(Decoupe d, const std::string& attendu) {
  switch (d) {
    case Decoupe::FIN:
      return refuser(numero_, attendu, fin_du_document());
    case Decoupe::COUPEE:
      return refuser(
          numero_, attendu,
          montre(texte_.substr(pos_)) + " cut short by " + fin_du_document());
    case Decoupe::AUTRE_FIN:
      return refuser(numero_,
                     crlf_ ? "a CR LF line end as on line 1"
                           : "a LF line end as on line 1",
                     crlf_ ? "LF" : "CR LF");
    case Decoupe::LIGNE:
      break;
  }
  return true;
}

bool Lignes::exacte(std::string_view voulue, const std::string& attendu) {
  std::string_view l;
  if (!suivante([&] { return attendu; }, &l)) return false;
  if (l != voulue) return refuser(numero_, attendu, montre(l));
  return true;
}

}  // namespace favoris_commun
