// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/nome_file.h"

#include <QStringList>

#include "output/jpeg.h"
#include "output/report.h"
#include "sistema/aggiunta_file.h"

namespace output {

namespace {

// NTFS counts UTF-16 units, ext4 bytes: both are checked, for every name
// the program makes from NOME.
constexpr int kLunghezzaMassima = 255;

// How many characters the longest of those names adds to NOME.
int aggiunta_massima() {
  // With an empty NOME, what is left of each name is only what the program adds to it, so the
  // longest one tells how many of the 255 units NOME cannot use.
  int massima = 0;
  for (const QString& n : nomi_dei_file(QString())) massima = qMax(massima, int(n.size()));
  return massima;
}

// The two counts part on accented letters: 130 "è" are 130 UTF-16 units but 260 UTF-8 bytes, so
// that NOME is refused on bytes alone.
bool troppo_lungo(const QString& nome) {
  for (const QString& n : nomi_dei_file(nome))
    if (n.size() > kLunghezzaMassima || n.toUtf8().size() > kLunghezzaMassima) return true;
  return false;
}

// Marks that reorder what is displayed: "rel\u202Elmth.exe" would show as another name.
bool controllo_bidirezionale(char16_t c) {
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The name is cut at its first point, not its last: "nul .tar.gz" gives "nul ", then "nul", then
// "NUL", and is refused.
bool riservato(const QString& nome) {
  // Windows reserves these with any extension, and ignores trailing spaces before it.
  QString base = nome.section(QLatin1Char('.'), 0, 0);
  while (base.endsWith(QLatin1Char(' '))) base.chop(1);
  base = base.toUpper();
  static const QStringList fissi{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                 QStringLiteral("NUL")};
  if (fissi.contains(base)) return true;
  // Exactly four characters with a final digit from 1 to 9: "COM1" is refused, while "COM", "COM0"
  // and "COM10" pass.
  if (base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
    return base[3] >= QLatin1Char('1') && base[3] <= QLatin1Char('9');
  return false;
}

}  // namespace

namespace {

// Why `nome` cannot name the report, or empty.
QString motivo_del_nome(const QString& nome) {
  const QString campo = QStringLiteral("Il NOME FILE");
  if (nome.isEmpty()) return campo + QStringLiteral(" è vuoto: scrivere il nome del file di stampa, senza «.html».");
  if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')))
    return campo + QStringLiteral(
                       " non può contenere «/» o «\\»: il file di stampa si crea nella cartella di "
                       "lavoro, scrivere solo il nome.");
  for (QChar c : nome) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || controllo_bidirezionale(c.unicode()))
      return campo + QStringLiteral(" contiene un carattere di controllo: riscriverlo con lettere, cifre e spazi.");
    if (QStringLiteral("<>:\"|?*").contains(c))
      return campo + QStringLiteral(
                         " non può contenere il carattere «%1» (non ammesso nei nomi di file: "
                         "< > : \" | ? *).")
                         .arg(c);
  }
  // This also refuses "." and "..", which hold no separator and so get past the check above.
  if (nome.endsWith(QLatin1Char('.')) || nome.endsWith(QLatin1Char(' ')))
    return campo + QStringLiteral(" non può finire con un punto o uno spazio.");
  if (riservato(nome))
    return campo + QStringLiteral(
                       " «%1» è un nome riservato dal sistema (CON, PRN, AUX, NUL, COM1–COM9, "
                       "LPT1–LPT9): sceglierne un altro.")
                       .arg(nome);
  // The limit told to the user counts ".html" but leaves room for the longest addition: were that
  // 20, it would say 255 - 20 + 5 = 240, that is 235 for NOME itself.
  if (troppo_lungo(nome))
    return campo + QStringLiteral(
                       " è troppo lungo: il nome del file, «.html» compreso, può avere al massimo "
                       "%1 caratteri (meno, con lettere accentate).")
                       .arg(kLunghezzaMassima - aggiunta_massima() + nome_file_report({QString()}).size());
  return {};
}

}  // namespace

// An empty reason is what stands for a usable name, so each refusal above must return some text.
sistema::Riuscita controlla_nome_file(const QString& nome) {
  const QString motivo = motivo_del_nome(nome);
  if (motivo.isEmpty()) return {};
  return sistema::fallito(motivo);
}

namespace {

// Undoes nome_file_report() and puts the rest through the same checks as a typed NOME. ".html"
// alone leaves an empty NOME and is refused; the match is case-sensitive, so "a.HTML" is refused
// too.
bool report_del_programma(const QString& nome) {
  const QString html = nome_file_report(QString());
  return nome.endsWith(html) && motivo_del_nome(nome.chopped(html.size())).isEmpty();
}

}  // namespace

bool file_del_programma(const QString& nome) {
  if (nome == kNomeDiagramma) return true;
  // Suffixes come off from the outside in: "a.html.bak" becomes "a.html", then "a". "a.bak" stops
  // at "a", which has no ".html", and is not the program's.
  if (nome.endsWith(kSuffissoCopia)) return report_del_programma(nome.chopped(kSuffissoCopia.size()));
  return report_del_programma(nome);
}

// What precedes the suffix must be a report's own name, so a record beside the picture or beside a
// ".bak" copy does not count.
bool registro_del_programma(const QString& nome) {
  return nome.endsWith(sistema::kSuffissoAggiunta) &&
         report_del_programma(nome.chopped(sistema::kSuffissoAggiunta.size()));
}

}  // namespace output
