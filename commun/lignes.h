// What the readers of the census and the picture share: a walk through a text
// line by line, with one kind of line end throughout, and messages that name
// the input, the line, what was expected there and what was found.
#ifndef FAVORIS_COMMUN_LIGNES_H_
#define FAVORIS_COMMUN_LIGNES_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "commun/limites.h"

namespace favoris_commun {

// A piece of input as a message shows it: quoted, every byte outside
// printable ASCII escaped, a long piece cut short.
std::string montre(std::string_view s);

// The run of digits at the start of *reste, taken off it.
std::string_view chiffres(std::string_view* reste);

// The value of digits as %d writes a number (no sign, no leading zero), or
// -1 when they are not such a number or it is above max.
long long valeur(std::string_view d, long long max);

// Whether *reste starts with mot; if so, takes it off.
bool prefixe(std::string_view* reste, std::string_view mot);

class Lignes {
 public:
  // nom names the input in messages; document is what it is ("report"),
  // for "the end of the report".
  Lignes(std::string_view nom, std::string_view texte,
         std::string_view document, std::string* erreur)
      : nom_(nom), texte_(texte), document_(document), erreur_(erreur) {}

  // Sets the message "NOM:LIGNE: expected ATTENDU, got TROUVE" and returns
  // false, so that a step can end with return refuser(...).
  bool refuser(int ligne, const std::string& attendu,
               const std::string& trouve);

  // The next line, without its line end, which must be of the kind that
  // ends line 1. attendu() says what the line should be; it is only worked
  // out for a message.
  template <typename Attendu>
  bool suivante(const Attendu& attendu, std::string_view* l) {
    const Decoupe d = decoupe(l);
    return d == Decoupe::LIGNE || manque(d, attendu());
  }

  // The next line, which must be voulue.
  bool exacte(std::string_view voulue, const std::string& attendu);

  int numero() const { return numero_; }  // of the line last read
  bool crlf() const { return crlf_; }     // line 1 ended in CR LF
  bool au_bout() const { return pos_ == texte_.size(); }
  std::string_view reste() const { return texte_.substr(pos_); }
  std::string fin_du_document() const {
    return "the end of the " + std::string(document_);
  }

 private:
  enum class Decoupe { LIGNE, FIN, COUPEE, AUTRE_FIN };
  // Takes the next line into *l, or says why there is none.
  Decoupe decoupe(std::string_view* l);
  // The message for a line that decoupe() did not give.
  bool manque(Decoupe d, const std::string& attendu);

  std::string_view nom_;
  std::string_view texte_;
  std::string_view document_;
  std::string* erreur_;
  std::size_t pos_ = 0;
  int numero_ = 0;
  bool crlf_ = false;
};

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_LIGNES_H_
