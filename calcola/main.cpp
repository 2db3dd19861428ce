// boussinesq-calcola: the desktop program's calculation for scripts and
// parametric studies. The same report and picture, byte for byte, for the
// same inputs; no window, no display, no viewer.
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

#include "calcola/casi.h"
#include "calcola/console.h"
#include "calcola/esecuzione.h"
#include "output/nome_file.h"
#include "output/report.h"

namespace {

constexpr int kScritto = 0;
constexpr int kScritturaFallita = 1;
constexpr int kUsoErrato = 2;

const QString kProgramma = QStringLiteral("boussinesq-calcola");

int uso_errato(const QString& motivo) {
  calcola::scrivi_errore(motivo +
                         QStringLiteral("\nNon è stato scritto nulla. Per l'aiuto: %1 --help\n").arg(kProgramma));
  return kUsoErrato;
}

// Qt's own help text, with its headings in Italian.
QString aiuto(const QCommandLineParser& p) {
  QString t = p.helpText();
  t.replace(QStringLiteral("Usage:"), QStringLiteral("Uso:"));
  t.replace(QStringLiteral("Options:"), QStringLiteral("Opzioni:"));
  t.replace(QStringLiteral("[options]"), QStringLiteral("[opzioni]"));
  return t + QStringLiteral(
                 "\nEsempi:\n"
                 "  %1 --nome relazione --base 2 --ammorsamento 0.5 --tensione 1.5\n"
                 "  %1 --nome studio --casi casi.txt --csv tensioni.csv\n"
                 "\nStato di uscita: 0 tutto scritto; 1 una scrittura non è riuscita (il motivo sullo\n"
                 "standard error); 2 uso errato o dati non validi (non è stato scritto nulla).\n")
                 .arg(kProgramma);
}

// The cases' text, or why not in Italian (Qt's own reason is in English).
sistema::Risultato<QString> leggi_testo(const QString& file) {
  QFile f;
  const bool aperto = file == QLatin1String("-") ? f.open(stdin, QIODevice::ReadOnly)
                                                 : (f.setFileName(file), f.open(QIODevice::ReadOnly));
  if (!aperto) {
    if (!QFileInfo::exists(file)) return sistema::fallito(QStringLiteral("il file non esiste"));
    if (QFileInfo(file).isDir()) return sistema::fallito(QStringLiteral("è una cartella"));
    return sistema::fallito(QStringLiteral("permesso di lettura negato o file in uso da un altro programma"));
  }
  const QByteArray b = f.readAll();
  return QString::fromUtf8(b.startsWith("\xEF\xBB\xBF") ? b.mid(3) : b);
}

}  // namespace

int main(int argc, char* argv[]) {
  calcola::prepara_console();
  // The diagram is painted on an image: Windows' own platform needs no
  // display; elsewhere the offscreen one, whatever the environment says, so
  // that no X server or Wayland compositor is looked for.
#ifndef Q_OS_WIN
  qputenv("QT_QPA_PLATFORM", "offscreen");
#else
  qputenv("QT_QPA_PLATFORM", "windows");
#endif
  QGuiApplication applicazione(argc, argv);
  QGuiApplication::setApplicationName(kProgramma);
  QGuiApplication::setApplicationVersion(QStringLiteral(BOUSSINESQ_VERSIONE));

  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral(
      "Distribuzione delle tensioni sotto una fondazione nastriforme secondo Boussinesq: scrive il file di\n"
      "stampa NOME.html (intestazione e una sezione di risultati per caso) e intelaiata.jpg dell'ultimo caso,\n"
      "come il programma con le finestre."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra questo aiuto."));
  const QCommandLineOption versione(QStringLiteral("version"), QStringLiteral("Mostra la versione."));
  const QCommandLineOption nome(QStringLiteral("nome"), QStringLiteral("NOME FILE: il file di stampa è NOME.html."),
                                QStringLiteral("NOME"));
  const QCommandLineOption calcolista(
      QStringLiteral("calcolista"),
      QStringLiteral("CALCOLISTA (predefinito: «%1»).").arg(output::kDatiIniziali.calcolista), QStringLiteral("TESTO"),
      output::kDatiIniziali.calcolista);
  const QCommandLineOption ditta(QStringLiteral("ditta"),
                                 QStringLiteral("DITTA (predefinito: «%1»).").arg(output::kDatiIniziali.ditta),
                                 QStringLiteral("TESTO"), output::kDatiIniziali.ditta);
  const QCommandLineOption oggetto(QStringLiteral("oggetto"),
                                   QStringLiteral("OGGETTO (predefinito: «%1»).").arg(output::kDatiIniziali.oggetto),
                                   QStringLiteral("TESTO"), output::kDatiIniziali.oggetto);
  const QCommandLineOption base(QStringLiteral("base"), QStringLiteral("Base fondazione, m."), QStringLiteral("M"));
  const QCommandLineOption ammorsamento(QStringLiteral("ammorsamento"), QStringLiteral("Ammorsamento fondazione, m."),
                                        QStringLiteral("M"));
  const QCommandLineOption tensione(QStringLiteral("tensione"), QStringLiteral("Tensione di esercizio, kg/cmq."),
                                    QStringLiteral("KG_CMQ"));
  const QCommandLineOption casi(
      QStringLiteral("casi"),
      QStringLiteral("Un caso per riga, «base;ammorsamento;tensione»; righe vuote e righe che "
                     "iniziano con «#» ignorate; «-» per lo standard input."),
      QStringLiteral("FILE"));
  const QCommandLineOption aggiungi(QStringLiteral("aggiungi"),
                                    QStringLiteral("Aggiunge i risultati al file di stampa esistente invece di "
                                                   "ricominciarlo."));
  const QCommandLineOption csv(
      QStringLiteral("csv"),
      QStringLiteral("Scrive anche le tensioni σz di ogni caso in FILE (CSV, «;», punto decimale)."),
      QStringLiteral("FILE"));
  const QCommandLineOption cartella(QStringLiteral("cartella"),
                                    QStringLiteral("Cartella di lavoro (predefinita: quella corrente)."),
                                    QStringLiteral("CARTELLA"));
  p.addOptions(
      {help, versione, nome, calcolista, ditta, oggetto, base, ammorsamento, tensione, casi, aggiungi, csv, cartella});

  if (!p.parse(QGuiApplication::arguments())) return uso_errato(p.errorText());
  if (p.isSet(help)) {
    calcola::scrivi_uscita(aiuto(p));
    return kScritto;
  }
  if (p.isSet(versione)) {
    calcola::scrivi_uscita(kProgramma + QLatin1Char(' ') + QGuiApplication::applicationVersion() + QLatin1Char('\n'));
    return kScritto;
  }
  if (!p.positionalArguments().isEmpty())
    return uso_errato(QStringLiteral("Argomento non previsto: «%1».").arg(p.positionalArguments().first()));

  calcola::Richiesta richiesta;
  richiesta.dati = {p.value(nome), p.value(calcolista), p.value(ditta), p.value(oggetto)};
  if (const sistema::Riuscita nome_valido = output::controlla_nome_file(p.value(nome)); !nome_valido)
    return uso_errato(nome_valido.motivo());
  richiesta.aggiungi = p.isSet(aggiungi);
  richiesta.csv = p.value(csv);

  const bool un_caso = p.isSet(base) || p.isSet(ammorsamento) || p.isSet(tensione);
  if (un_caso && p.isSet(casi))
    return uso_errato(
        QStringLiteral("Indicare un caso (--base, --ammorsamento, --tensione) "
                       "oppure un file di casi (--casi), non entrambi."));
  if (un_caso) {
    if (!p.isSet(base) || !p.isSet(ammorsamento) || !p.isSet(tensione))
      return uso_errato(QStringLiteral("Un caso vuole tutti e tre i valori: --base, --ammorsamento e --tensione."));
    const sistema::Risultato<calcola::Caso> letto =
        calcola::leggi_caso(p.value(base), p.value(ammorsamento), p.value(tensione));
    if (!letto) return uso_errato(letto.motivo());
    richiesta.casi = {*letto};
  } else if (p.isSet(casi)) {
    const QString origine = p.value(casi) == QLatin1String("-") ? QStringLiteral("standard input") : p.value(casi);
    const sistema::Risultato<QString> testo = leggi_testo(p.value(casi));
    if (!testo) return uso_errato(QStringLiteral("Impossibile leggere «%1»: %2.").arg(origine, testo.motivo()));
    const calcola::Casi letti = calcola::leggi_casi(*testo, origine);
    if (!letti) return uso_errato(letti.motivo());
    richiesta.casi = *letti;
  } else if (richiesta.aggiungi) {
    return uso_errato(QStringLiteral("Con --aggiungi serve almeno un caso da aggiungere."));
  }
  if (!richiesta.csv.isEmpty() && richiesta.casi.isEmpty())
    return uso_errato(QStringLiteral("Con --csv serve almeno un caso."));

  QDir dir = QDir::current();
  if (p.isSet(cartella)) {
    dir = QDir(p.value(cartella));
    if (!dir.exists())
      return uso_errato(
          QStringLiteral("La cartella di lavoro «%1» non esiste.").arg(QDir::toNativeSeparators(p.value(cartella))));
  }
  const sistema::Riuscita scritto = calcola::esegui(richiesta, sistema::Cartella(QDir(dir.absolutePath())));
  if (!scritto) {
    calcola::scrivi_errore(scritto.motivo() + QLatin1Char('\n'));
    return kScritturaFallita;
  }
  return kScritto;
}
