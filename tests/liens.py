"""The documents' links and the README's shape, checked from the tree.

Every link of README.md, CHANGELOG.md and doc/*.md to a file of the tree
must reach a file or folder that exists, and its #anchor a heading of that
file, named as GitHub names it. The README stays a front door: at most
250 lines, with the test command that CI runs in its first 40.

Usage: liens.py ROOT   (prints each fault on a line, exit status 1 if any)
"""

import pathlib
import re
import sys

LIGNES_MAX = 250
DEMARRAGE = 40  # the quick start's lines

# [text](target) and ![alt](target); the text may run over lines.
LIEN = re.compile(r"!?\[([^\]]*)\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
CODE = re.compile(r"`[^`]*`")


def sans_code(texte):
    """The text with its fenced blocks and code spans blanked, line for line."""
    lignes, dedans = [], False
    for ligne in texte.split("\n"):
        if ligne.lstrip().startswith("```"):
            dedans = not dedans
            lignes.append("")
        else:
            lignes.append("" if dedans else ligne)
    return CODE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)),
                    "\n".join(lignes))


def ancre(titre):
    """GitHub's anchor of a heading: lower case, markup and punctuation
    but hyphens and underscores dropped, spaces to hyphens."""
    titre = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", titre)
    titre = titre.strip().lower()
    titre = "".join(c for c in titre if c.isalnum() or c in "-_ ")
    return titre.replace(" ", "-")


def ancres(chemin):
    """The anchors of a Markdown file, duplicates numbered -1, -2..."""
    vues, resultat = {}, set()
    for ligne in sans_code(chemin.read_text(encoding="utf-8")).split("\n"):
        m = re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", ligne)
        if not m:
            continue
        nom = ancre(m.group(1))
        n = vues.get(nom, 0)
        vues[nom] = n + 1
        resultat.add(nom if n == 0 else f"{nom}-{n}")
    return resultat


def fautes_des_liens(racine, chemin):
    texte = sans_code(chemin.read_text(encoding="utf-8"))
    fautes = []
    for m in LIEN.finditer(texte):
        cible = m.group(2)
        if re.match(r"[a-z]+:", cible):  # http:, https:, mailto:
            continue
        ligne = texte.count("\n", 0, m.start()) + 1
        ou = f"{chemin.relative_to(racine)}:{ligne}"
        fichier, _, nom = cible.partition("#")
        visee = (chemin.parent / fichier).resolve() if fichier else chemin
        if not visee.exists():
            fautes.append(f"{ou}: expected a file, got {cible!r}, which is missing")
            continue
        if nom and visee.suffix == ".md" and nom not in ancres(visee):
            fautes.append(f"{ou}: expected a heading of "
                          f"{visee.relative_to(racine)}, got #{nom}, which none is")
    return fautes


def fautes_du_readme(racine):
    lignes = (racine / "README.md").read_text(encoding="utf-8").split("\n")
    if lignes and lignes[-1] == "":
        lignes.pop()
    fautes = []
    if len(lignes) > LIGNES_MAX:
        fautes.append(f"README.md: expected at most {LIGNES_MAX} lines, "
                      f"got {len(lignes)}")
    # The command CI runs after the step that names it.
    ci = (racine / ".ci" / "run").read_text(encoding="utf-8").split("\n")
    pas = [i for i, l in enumerate(ci) if l.startswith('step "README test command')]
    if len(pas) != 1 or pas[0] + 1 >= len(ci):
        return fautes + [".ci/run: expected one step \"README test command\", "
                         f"got {len(pas)}"]
    commande = ci[pas[0] + 1]
    if commande not in lignes[:DEMARRAGE]:
        ailleurs = [i + 1 for i, l in enumerate(lignes) if l == commande]
        fautes.append(f"README.md: expected CI's test command in the first "
                      f"{DEMARRAGE} lines, got it "
                      + (f"at line {ailleurs[0]}" if ailleurs else "nowhere"))
    return fautes


def main():
    racine = pathlib.Path(sys.argv[1]).resolve()
    documents = ([racine / "README.md", racine / "CHANGELOG.md"]
                 + sorted((racine / "doc").glob("*.md")))
    fautes = fautes_du_readme(racine)
    for chemin in documents:
        fautes += fautes_des_liens(racine, chemin)
    for faute in fautes:
        print(faute)
    print(f"{len(documents)} documents, {len(fautes)} faults")
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
