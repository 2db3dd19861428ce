// SPDX-License-Identifier: GPL-3.0-or-later
// boussinesq-calcola: the desktop program's results run for scripts and
// parametric studies. The same report and picture, byte for byte, and the
// same messages, for the same inputs; no window, no display, no viewer.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <vector>

#include "calcola/avanzamento.h"
#include "calcola/casi.h"
#include "calcola/console.h"
#include "calcola/csv.h"
#include "calcola/interruzione.h"
#include "calcola/opzioni.h"
#include "calcola/serie.h"
#include "output/jpeg.h"
#include "output/nome_file.h"
#include "output/report.h"
#include "output/scrittura_report.h"
#include "sistema/aggiunta_file.h"
#include "sistema/sostituzione_file.h"

namespace {

const QString kProgramma = QStringLiteral("boussinesq-calcola");

// Its message says that nothing was written, so it may be called only before the run's first
// change to the disk. Returns the status for main to exit with.
int uso_errato(const QString& motivo) {
  calcola::scrivi_errore(motivo +
                         QStringLiteral("\nNon è stato scritto nulla. Per l'aiuto: %1 --help\n").arg(kProgramma));
  return calcola::kUsoErrato;
}

// `testo` on the standard output; where it cannot all go, the reason on the standard error.
int su_uscita(const QString& testo) {
  // The outcome becomes an exit status, 0 or 1, which main can return as it is.
  const sistema::Riuscita scritto = calcola::scrivi_uscita(testo);
  if (scritto) return calcola::kScritto;
  calcola::scrivi_errore(QStringLiteral("Impossibile scrivere sullo standard output: %1.\n").arg(scritto.motivo()));
  return calcola::kScritturaFallita;
}

QList<calcola::Opzione> opzioni_previste() {
  using calcola::Opzione;
  const output::DatiGenerali& d = output::kDatiIniziali;
  return {
      Opzione{"help", {}, QStringLiteral("Mostra questo aiuto.")},
      Opzione{"version", {}, QStringLiteral("Mostra la versione.")},
      Opzione{"nome", "NOME", QStringLiteral("NOME FILE: il file di stampa è NOME.html."), true},
      Opzione{"calcolista", "TESTO", QStringLiteral("CALCOLISTA (predefinito: «%1»).").arg(d.calcolista), true},
      Opzione{"ditta", "TESTO", QStringLiteral("DITTA (predefinito: «%1»).").arg(d.ditta), true},
      Opzione{"oggetto", "TESTO", QStringLiteral("OGGETTO (predefinito: «%1»).").arg(d.oggetto), true},
      Opzione{"base", "M", QStringLiteral("Base fondazione, m.")},
      Opzione{"ammorsamento", "M", QStringLiteral("Ammorsamento fondazione, m.")},
      Opzione{"tensione", "KG_CMQ", QStringLiteral("Tensione di esercizio, kg/cmq.")},
      Opzione{"casi", "FILE",
              QStringLiteral("Un caso per riga, «base;ammorsamento;tensione», con il punto o la virgola decimale "
                             "(«1,5;2;3», come lo esporta un foglio di calcolo in italiano); righe vuote e righe che "
                             "iniziano con «#» ignorate; «-» per lo standard input.")},
      Opzione{"aggiungi",
              {},
              QStringLiteral("Aggiunge i risultati al file di stampa esistente invece di ricominciarlo "
                             "(il file deve esistere). Senza, un file di stampa con dei risultati è conservato come "
                             "NOME.html.bak, al posto della copia precedente.")},
      Opzione{"csv", "FILE",
              QStringLiteral("Scrive anche la tabella delle tensioni σz in FILE, una riga per punto della griglia "
                             "(«,» e punto decimale, per pandas, R e i programmi in inglese); «-» per lo standard "
                             "output.")},
      Opzione{"csv-italiano",
              {},
              QStringLiteral("La tabella per un foglio di calcolo in italiano (LibreOffice Calc, Excel): «;», virgola "
                             "decimale, UTF-8 con BOM. Senza, quel foglio leggerebbe 1.028 come 1028.")},
      Opzione{"cartella", "CARTELLA", QStringLiteral("Cartella di lavoro (predefinita: quella corrente).")},
      Opzione{"silenzioso", {}, QStringLiteral("Nessun avanzamento e nessuna notizia, solo gli errori.")},
  };
}

// Each template is filled before the parts are joined, so a "%" in the options' list is left as it
// stands.
QString aiuto(const QList<calcola::Opzione>& previste) {
  return QStringLiteral(
             "Uso: %1 [opzioni]\n"
             "Distribuzione delle tensioni sotto una fondazione nastriforme secondo Boussinesq: scrive il file di\n"
             "stampa NOME.html (intestazione e una sezione di risultati per caso) e intelaiata.jpg dell'ultimo caso,\n"
             "come il programma con le finestre. Ogni caso è letto e controllato prima di scrivere qualcosa.\n"
             "\nOpzioni:\n")
             .arg(kProgramma) +
         calcola::elenco_opzioni(previste) +
         QStringLiteral(
             "\nEsempi:\n"
             "  %1 --nome relazione --base 2 --ammorsamento 0.5 --tensione 1.5\n"
             "  %1 --nome studio --casi casi.txt --csv tensioni.csv\n"
             "\nStato di uscita: 0 tutto scritto; 1 una scrittura non è riuscita (il motivo sullo standard error);\n"
             "2 uso errato o dati non validi (non è stato scritto nulla); 3 interrotto (scritti i casi prima\n"
             "dell'interruzione).\n")
             .arg(kProgramma);
}

// The cases' text, or why not in Italian (Qt's own reason is in English).
sistema::Risultato<QString> leggi_testo(const QString& file) {
  QFile f;
  // The comma operator names the file and then opens it, so both branches yield whether the
  // opening succeeded. "-" takes the already open standard input instead.
  const bool aperto = file == QLatin1String("-") ? f.open(stdin, QIODevice::ReadOnly)
                                                 : (f.setFileName(file), f.open(QIODevice::ReadOnly));
  // The cause is looked for only after the opening has failed, from the most definite to the
  // least: no such file, a folder, then whatever is left.
  if (!aperto) {
    if (!QFileInfo::exists(file)) return sistema::fallito(QStringLiteral("il file non esiste"));
    if (QFileInfo(file).isDir()) return sistema::fallito(QStringLiteral("è una cartella"));
    return sistema::fallito(QStringLiteral("permesso di lettura negato o file in uso da un altro programma"));
  }
  const QByteArray b = f.readAll();
  // The UTF-8 mark is three bytes, dropped so that the first line starts with its own text:
  // otherwise a leading "#" or number might not be recognised.
  return QString::fromUtf8(b.startsWith("\xEF\xBB\xBF") ? b.mid(3) : b);
}

// Where writing `percorso` really goes: every link followed, whether or not
// what it names is there yet (the table is written where a link points), and
// the folders' own links resolved.
QString destinazione(const QString& percorso) {
  QString p = QFileInfo(percorso).absoluteFilePath();
  for (int salti = 0; salti < 40 && QFileInfo(p).isSymLink(); ++salti) p = QFileInfo(p).symLinkTarget();
  const QFileInfo f(p);
  if (f.exists()) return f.canonicalFilePath();
  const QString cartella = QFileInfo(f.absolutePath()).canonicalFilePath();
  return QDir::cleanPath((cartella.isEmpty() ? f.absolutePath() : cartella) + QLatin1Char('/') + f.fileName());
}

// The same file, whatever the path's spelling (Windows' names ignore case).
bool stesso_file(const QString& a, const QString& b) {
  const QString pa = destinazione(a);
  const QString pb = destinazione(b);
#ifdef Q_OS_WIN
  return pa.compare(pb, Qt::CaseInsensitive) == 0;
#else
  return pa == pb;
#endif
}

// Why the table may not go to `csv`: a file the run writes or reads.
sistema::Riuscita csv_ammesso(const QString& csv, const sistema::Cartella& cartella, const QString& nome,
                              const QString& casi) {
  const QString report = output::nome_file_report(nome);
  // The report's companions are named by adding a suffix to its name, and the picture's name is
  // fixed. A file the run comes to write under another name must be added here, or a CSV could
  // replace it.
  const QStringList nostri = {report, report + output::kSuffissoCopia, report + output::kSuffissoTurno,
                              report + sistema::kSuffissoAggiunta, output::kNomeDiagramma};
  for (const QString& n : nostri)
    if (stesso_file(csv, cartella.file(n)))
      return sistema::fallito(
          QStringLiteral("La tabella CSV non può andare in «%1»: è un file che questo calcolo scrive.").arg(n));
  // Writing the table over the cases file would destroy the input. casi is empty when the case
  // came from options, and "-" is no file to compare.
  if (!casi.isEmpty() && casi != QLatin1String("-") && stesso_file(csv, casi))
    return sistema::fallito(QStringLiteral("La tabella CSV non può andare in «%1»: è il file dei casi.")
                                .arg(QDir::toNativeSeparators(casi)));
  return {};
}

// Qt's own warnings (a missing XDG_RUNTIME_DIR under cron or sudo) are not the user's business.
void messaggi_di_qt(QtMsgType tipo, const QMessageLogContext&, const QString& testo) {
  // Debug, information and warning messages are dropped; only critical and fatal ones reach the
  // standard error.
  if (tipo == QtCriticalMsg || tipo == QtFatalMsg) calcola::scrivi_errore(testo + QLatin1Char('\n'));
}

}  // namespace

int main(int argc, char* argv[]) {
  calcola::prepara_console();
  calcola::ascolta_le_interruzioni();
  qInstallMessageHandler(messaggi_di_qt);
  // The diagram is painted on an image: Windows' own platform needs no
  // display; elsewhere the offscreen one, whatever the environment says, so
  // that no X server or Wayland compositor is looked for.
#ifndef Q_OS_WIN
  qputenv("QT_QPA_PLATFORM", "offscreen");
#else
  qputenv("QT_QPA_PLATFORM", "windows");
#endif
  const std::vector<QByteArray> argomenti_grezzi(argv, argv + argc);
  QGuiApplication applicazione(argc, argv);
  QGuiApplication::setApplicationName(kProgramma);
  QGuiApplication::setApplicationVersion(QStringLiteral(BOUSSINESQ_VERSIONE));

  const QList<calcola::Opzione> previste = opzioni_previste();
  const sistema::Risultato<calcola::Opzioni> letto =
      calcola::leggi_opzioni(QGuiApplication::arguments().mid(1), previste);
  if (!letto) return uso_errato(letto.motivo());
  const calcola::Opzioni& p = *letto;
  if (p.ha("help")) return su_uscita(aiuto(previste));
  if (p.ha("version"))
    return su_uscita(kProgramma + QLatin1Char(' ') + QGuiApplication::applicationVersion() + QLatin1Char('\n'));

  // The window's words for an empty field would not say which option is missing.
  if (!p.ha("nome"))
    return uso_errato(QStringLiteral("Manca l'opzione «--nome NOME»: il nome del file di stampa, senza «.html»."));
  calcola::Richiesta richiesta;
  const output::DatiGenerali& d = output::kDatiIniziali;
  richiesta.dati = {p.valore("nome"), p.valore("calcolista", d.calcolista), p.valore("ditta", d.ditta),
                    p.valore("oggetto", d.oggetto)};
  if (const sistema::Riuscita nome_valido = output::controlla_nome_file(richiesta.dati.nome); !nome_valido)
    return uso_errato(nome_valido.motivo());
  richiesta.aggiungi = p.ha("aggiungi");
  richiesta.csv = p.valore("csv");
  richiesta.forma = p.ha("csv-italiano") ? calcola::FormaCsv::Italiana : calcola::FormaCsv::Standard;
  if (p.ha("csv-italiano") && !p.ha("csv")) return uso_errato(QStringLiteral("--csv-italiano vale solo con --csv."));

  const bool un_caso = p.ha("base") || p.ha("ammorsamento") || p.ha("tensione");
  if (un_caso && p.ha("casi"))
    return uso_errato(
        QStringLiteral("Indicare un caso (--base, --ammorsamento, --tensione) "
                       "oppure un file di casi (--casi), non entrambi."));
  if (un_caso) {
    if (!p.ha("base") || !p.ha("ammorsamento") || !p.ha("tensione"))
      return uso_errato(QStringLiteral("Un caso vuole tutti e tre i valori: --base, --ammorsamento e --tensione."));
    const sistema::Risultato<calcola::Caso> caso =
        calcola::leggi_caso(p.valore("base"), p.valore("ammorsamento"), p.valore("tensione"));
    if (!caso) return uso_errato(caso.motivo());
    richiesta.casi = {*caso};
  } else if (p.ha("casi")) {
    const QString file = p.valore("casi");
    const bool ingresso = file == QLatin1String("-");
    const sistema::Risultato<QString> testo = leggi_testo(file);
    if (!testo)
      return uso_errato(QStringLiteral("Impossibile leggere «%1»: %2.")
                            .arg(ingresso ? QStringLiteral("standard input") : file, testo.motivo()));
    // Checking a hundred thousand cases takes seconds: shown as it goes, and stopped at once by Ctrl+C.
    calcola::Casi casi = [&] {
      calcola::Avanzamento verifica(!p.ha("silenzioso") && calcola::errore_su_terminale(), QStringLiteral("verifica"),
                                    testo->count(QLatin1Char('\n')) + (testo->endsWith(QLatin1Char('\n')) ? 0 : 1));
      return calcola::leggi_casi(*testo, ingresso ? QString() : file, [&verifica](qint64 righe) {
        verifica.passo(righe);
        return !calcola::interruzione_chiesta();
      });
    }();
    if (!casi && calcola::interruzione_chiesta()) {
      calcola::scrivi_errore(casi.motivo() + QLatin1Char('\n'));
      return calcola::kInterrotto;
    }
    if (!casi) return uso_errato(casi.motivo());
    richiesta.casi = std::move(casi).valore();
  } else {
    return uso_errato(QStringLiteral("Serve almeno un caso: --base, --ammorsamento e --tensione, oppure --casi."));
  }

  // The working folder as the windows take it: one whose name is not UTF-8 is still the one the program started in.
  sistema::Cartella cartella = sistema::Cartella::corrente();
  if (p.ha("cartella")) {
    // Its bytes as the system gave them: Qt's decoding of a name that is not UTF-8 would name no folder.
    const calcola::Opzioni::Posizione dove = p.posizioni.value("cartella");
    const QByteArray byte = qsizetype(argomenti_grezzi.size()) == QGuiApplication::arguments().size()
                                ? argomenti_grezzi[static_cast<std::size_t>(dove.argomento) + 1].mid(dove.inizio)
                                : QFile::encodeName(p.valore("cartella"));
    const sistema::Risultato<sistema::Cartella> scelta = sistema::Cartella::di(p.valore("cartella"), byte);
    if (!scelta)
      return uso_errato(QStringLiteral("La cartella di lavoro «%1» %2.")
                            .arg(QDir::toNativeSeparators(p.valore("cartella")), scelta.motivo()));
    cartella = *scelta;
  }
  if (!richiesta.csv.isEmpty() && richiesta.csv != QLatin1String("-"))
    if (const sistema::Riuscita ammesso = csv_ammesso(richiesta.csv, cartella, richiesta.dati.nome, p.valore("casi"));
        !ammesso)
      return uso_errato(ammesso.motivo());
  if (richiesta.aggiungi && !QFileInfo::exists(cartella.file(output::nome_file_report(richiesta.dati.nome))))
    return uso_errato(QStringLiteral("Con --aggiungi il file di stampa «%1» deve esistere: senza --aggiungi viene "
                                     "creato con la sua intestazione.")
                          .arg(cartella.mostrato(output::nome_file_report(richiesta.dati.nome))));

  // What killed runs left here, as the windows' start-up does.
  sistema::rimuovi_temporanei_orfani(cartella, output::file_del_programma);
  if (const sistema::Esito detto = output::ripristina_report_interrotti(cartella); !detto.avviso.isEmpty())
    calcola::scrivi_errore(detto.avviso + QLatin1Char('\n'));

  const bool silenzioso = p.ha("silenzioso");
  richiesta.avanzamento = !silenzioso && calcola::errore_su_terminale();
  const calcola::FineSerie fine = calcola::esegui(richiesta, cartella);
  if (!fine.errore.isEmpty()) calcola::scrivi_errore(fine.errore + QLatin1Char('\n'));
  if (silenzioso || fine.notizie.isEmpty()) return fine.stato;
  // With the table on the standard output, only what the user must know (a ".bak" kept) goes, on the standard error.
  if (richiesta.csv == QLatin1String("-")) {
    for (const QString& n : fine.notizie)
      if (n.contains(output::kSuffissoCopia)) calcola::scrivi_errore(n + QLatin1Char('\n'));
    return fine.stato;
  }
  if (const int stato = su_uscita(fine.notizie.join(QLatin1Char('\n')) + QLatin1Char('\n'));
      stato != calcola::kScritto && fine.stato == calcola::kScritto)
    return stato;
  return fine.stato;
}
