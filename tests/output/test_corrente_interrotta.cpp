// SPDX-License-Identifier: GPL-3.0-or-later
// Power cuts replayed. A child of this test writes the report for real
// (a results section, a series of them, a header over results, the start-up's
// repair of an interrupted addition) with the fault library tracing every
// write, truncate, sync, rename and unlink it makes in its folder. Then, for
// every point of that sequence, every state a power cut there could leave is
// built: what a sync made durable is there; of the rest, the folder's changes
// in order up to any point, and any of the unsynced writes, each possibly in
// part (in pieces, as a disk may reorder or drop them). On each state the start-up's
// repair runs, and the report must be as it was before or with the whole
// addition, never with part of one or without a section it had; once the
// program has said it is written, it must be there. The same check, shown a
// sequence with a sync left out, finds the states that lose a section.
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>
#include <vector>

#include "calc/griglia_tensioni.h"
#include "output/nome_file.h"
#include "output/report.h"
#include "output/scrittura_report.h"
#include "sistema/aggiunta_file.h"
#include "sistema/sostituzione_file.h"
#include "tests/comune/report_di_prova.h"
#include "tests/comune/supporto.h"
#include "tests/fixture/parametri.h"

namespace {

calc::StressGrid griglia(double base) {
  return calc::calcola_tensioni(calc::parametri_della_fondazione(base, 1, 1)).grid;
}
QByteArray sezione(double base = 1) {
  return sezione_di_prova(calc::parametri_della_fondazione(base, 1, 1));
}

// The child's side.
int esegui_scenario(const QString& quale) {
  const sistema::Cartella qui{QDir(qEnvironmentVariable("BOUSSINESQ_CARTELLA"))};
  sistema::Esito e;
  if (quale == "risultati") {
    e = output::stampa_risultati(griglia(1), kDatiDiProva, qui);
  } else if (quale == "serie") {
    auto s = output::Serie::inizia(kDatiDiProva, qui, false, std::chrono::seconds(5));
    if (!s) return 3;
    for (double base : {1.0, 2.0, 3.0})
      if (!(*s)->aggiungi(output::sezione_risultati(griglia(base)))) return 4;
    e = (*s)->concludi();
  } else if (quale == "intestazione") {
    e = output::stampa_intestazione(kDatiDiProva, qui);
  } else if (quale == "ripristino") {
    e = output::ripristina_report_interrotti(qui);
    if (!e.avviso.isEmpty()) e.errore = e.avviso;
  }
  if (!e.ok()) qWarning("%s", qPrintable(e.errore));
  return e.ok() ? 0 : 1;
}

// One call of the trace.
struct Passo {
  enum Tipo { Crea, Scrivi, Tronca, Sync, SyncCartella, Rinomina, Rimuovi } tipo;
  quint64 inode = 0;
  qint64 da = 0;    // a write's offset, a truncate's length
  QByteArray dati;  // a write's bytes
  QString nome;     // a file's name in the folder (Crea, Rimuovi, Rinomina's source)
  QString a;        // Rinomina's destination
  bool cartella() const { return tipo == Crea || tipo == Rinomina || tipo == Rimuovi; }
  bool dati_di_file() const { return tipo == Scrivi || tipo == Tronca; }
};

std::vector<Passo> leggi_traccia(const QByteArray& t) {
  std::vector<Passo> passi;
  qsizetype i = 0;
  const auto nome = [](const QByteArray& percorso) { return QFileInfo(QString::fromUtf8(percorso)).fileName(); };
  while (i < t.size()) {
    const qsizetype fine = t.indexOf('\n', i);
    const QByteArray riga = t.mid(i, fine - i);
    i = fine + 1;
    const QList<QByteArray> p = riga.split(' ');
    if (p[0] == "open") {
      if (p[2] == "1")
        passi.push_back({Passo::Crea,
                         p[1].toULongLong(),
                         0,
                         {},
                         nome(riga.mid(riga.indexOf(' ', riga.indexOf(' ', 5) + 1) + 1)),
                         {}});
    } else if (p[0] == "write") {
      const qsizetype n = p[3].toLongLong();
      passi.push_back({Passo::Scrivi, p[1].toULongLong(), p[2].toLongLong(), t.mid(i, n), {}, {}});
      i += n + 1;
    } else if (p[0] == "trunc") {
      passi.push_back({Passo::Tronca, p[1].toULongLong(), p[2].toLongLong(), {}, {}, {}});
    } else if (p[0] == "sync") {
      passi.push_back({Passo::Sync, p[1].toULongLong(), 0, {}, {}, {}});
    } else if (p[0] == "syncdir") {
      passi.push_back({Passo::SyncCartella, 0, 0, {}, {}, {}});
    } else if (p[0] == "rename") {
      const QList<QByteArray> due = riga.mid(7).split('\t');
      passi.push_back({Passo::Rinomina, 0, 0, {}, nome(due[0]), nome(due[1])});
    } else if (p[0] == "unlink") {
      passi.push_back({Passo::Rimuovi, 0, 0, {}, nome(riga.mid(7)), {}});
    }
  }
  return passi;
}

// The folder as a power cut may leave it: names to inodes, inodes to bytes.
struct Stato {
  std::map<QString, quint64> nomi;
  std::map<quint64, QByteArray> dati;

  void applica(const Passo& p) {
    switch (p.tipo) {
      case Passo::Crea:
        nomi[p.nome] = p.inode;
        dati.try_emplace(p.inode);
        break;
      case Passo::Scrivi: {
        QByteArray& d = dati[p.inode];
        if (d.size() < p.da + p.dati.size()) d.append(p.da + p.dati.size() - d.size(), '\0');
        d.replace(p.da, p.dati.size(), p.dati);
        break;
      }
      case Passo::Tronca: {
        QByteArray& d = dati[p.inode];
        if (d.size() > p.da)
          d.truncate(p.da);
        else
          d.append(p.da - d.size(), '\0');
        break;
      }
      case Passo::Rinomina:
        if (nomi.count(p.nome)) {
          nomi[p.a] = nomi[p.nome];
          nomi.erase(p.nome);
        }
        break;
      case Passo::Rimuovi: nomi.erase(p.nome); break;
      default: break;
    }
  }
};

// An unsynced write may reach the disk in any of these pieces, any of them
// alone: a disk writes in blocks, and in its own order.
constexpr int kPezziPerScrittura = 4;

// The folder's files after the repair, by name.
using Cartella = std::map<QString, QByteArray>;

// What a state may be after the repair; the reason where it may not. `finito`: the program had returned.
using Controllo = std::function<QString(const Cartella& dopo, bool finito, const QString& detto)>;

struct Conteggio {
  int stati = 0;
  int detti = 0;  // left and told, nothing lost
  QStringList violazioni;
};

}  // namespace

class TestCorrenteInterrotta : public QObject {
  Q_OBJECT

  QTemporaryDir radice_;
  QString cartella() const { return radice_.filePath("lavoro"); }
  QString riserva() const { return radice_.filePath("riserva"); }
  QString file(const QString& n) const { return QDir(cartella()).filePath(n); }

  Stato iniziale_;

  // The folder as it is now taken as where the power cut replay starts; each
  // report kept under a second name too, so that its inode, which a record
  // names, can be given back to it in every state. (A record with a second
  // name would not be the program's own: the others are made afresh.)
  void fotografa() {
    iniziale_ = {};
    QDir(riserva()).removeRecursively();
    QVERIFY(QDir().mkpath(riserva()));
    for (const QString& n : QDir(cartella()).entryList(QDir::Files | QDir::Hidden)) {
      struct stat st {};
      QCOMPARE(::stat(QFile::encodeName(file(n)).constData(), &st), 0);
      iniziale_.nomi[n] = st.st_ino;
      iniziale_.dati[st.st_ino] = leggi_file(file(n));
      if (!n.endsWith(".html")) continue;
      const QByteArray copia = QFile::encodeName(QDir(riserva()).filePath(QString::number(st.st_ino)));
      QCOMPARE(::link(QFile::encodeName(file(n)).constData(), copia.constData()), 0);
    }
  }

  // Runs the scenario in a child, traced; its calls.
  std::vector<Passo> traccia(const QString& scenario) {
    const QString t = radice_.filePath("traccia");
    QFile::remove(t);
    QProcess p;
    p.setProcessEnvironment(ambiente_del_figlio({"BOUSSINESQ_SCENARIO=" + scenario, "BOUSSINESQ_CARTELLA=" + cartella(),
                                                 "LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_TRACCIA=" + t,
                                                 "GUASTO_TRACCIA_FILE=" + QFileInfo(cartella()).canonicalFilePath()}));
    p.start(QCoreApplication::applicationFilePath(), {});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
      qWarning("il figlio: %s", p.readAllStandardError().constData());
      return {};
    }
    std::vector<Passo> passi = leggi_traccia(leggi_file(t));
    if (qEnvironmentVariableIsSet("BOUSSINESQ_MOSTRA_TRACCIA"))
      for (const Passo& q : passi)
        qInfo("%d %llu %lld %lld %s %s", int(q.tipo), q.inode, q.da, qlonglong(q.dati.size()), qPrintable(q.nome),
              qPrintable(q.a));
    return passi;
  }

  // The state made real in the folder: the first files with their own
  // inodes (a record names its report's), the others made afresh, all of
  // them old enough that a temporary counts as abandoned.
  bool costruisci(const Stato& s) {
    QDir(cartella()).removeRecursively();
    if (!QDir().mkpath(cartella())) return false;
    for (const auto& [nome, inode] : s.nomi) {
      const QString percorso = file(nome);
      if (QFile::exists(QDir(riserva()).filePath(QString::number(inode)))) {
        const QByteArray da = QFile::encodeName(QDir(riserva()).filePath(QString::number(inode)));
        if (::link(da.constData(), QFile::encodeName(percorso).constData()) != 0) return false;
        QFile f(percorso);
        const QByteArray& d = s.dati.at(inode);
        if (!f.open(QIODevice::WriteOnly) || f.write(d) != d.size()) return false;
      } else if (!scrivi(percorso, s.dati.at(inode))) {
        return false;
      }
      QFile f(percorso);
      if (!f.open(QIODevice::ReadWrite) ||
          !f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime))
        return false;
    }
    return true;
  }

  // Every state a power cut could leave after each prefix of `passi`, each repaired and checked.
  Conteggio rigioca(const std::vector<Passo>& passi, const Controllo& controlla) {
    Conteggio c;
    for (std::size_t punto = 0; punto <= passi.size(); ++punto) {
      // What a sync before the cut made durable, and what may or may not be there.
      std::vector<std::size_t> cartella_incerta;
      std::vector<std::pair<std::size_t, int>> pezzi_incerti;  // a call, and which of its pieces (-1: all of it)
      std::vector<bool> durevole(punto, false);
      for (std::size_t i = 0; i < punto; ++i) {
        for (std::size_t j = i + 1; j < punto && !durevole[i]; ++j)
          durevole[i] = passi[i].cartella() ? passi[j].tipo == Passo::SyncCartella
                                            : passi[j].tipo == Passo::Sync && passi[j].inode == passi[i].inode;
        if (durevole[i] || !(passi[i].cartella() || passi[i].dati_di_file())) continue;
        if (passi[i].cartella()) {
          cartella_incerta.push_back(i);
        } else if (passi[i].tipo == Passo::Scrivi && passi[i].dati.size() >= kPezziPerScrittura) {
          for (int k = 0; k < kPezziPerScrittura; ++k) pezzi_incerti.push_back({i, k});
        } else {
          pezzi_incerti.push_back({i, -1});
        }
      }
      if (pezzi_incerti.size() > 14) {
        c.violazioni << QString("troppe scritture incerte al punto %1").arg(punto);
        continue;
      }
      for (std::size_t prefisso = 0; prefisso <= cartella_incerta.size(); ++prefisso)
        for (quint32 scelta = 0; scelta < (1u << pezzi_incerti.size()); ++scelta) {
          Stato s = iniziale_;
          for (std::size_t i = 0; i < punto; ++i) {
            const Passo& p = passi[i];
            if (durevole[i]) {
              s.applica(p);
              continue;
            }
            if (p.cartella()) {
              const auto dove = std::find(cartella_incerta.begin(), cartella_incerta.end(), i);
              if (std::size_t(dove - cartella_incerta.begin()) < prefisso) s.applica(p);
              continue;
            }
            for (std::size_t k = 0; k < pezzi_incerti.size(); ++k) {
              if (pezzi_incerti[k].first != i || !(scelta & (1u << k))) continue;
              const int pezzo = pezzi_incerti[k].second;
              if (pezzo < 0) {
                s.applica(p);
              } else {
                Passo parte = p;
                const qsizetype da = p.dati.size() * pezzo / kPezziPerScrittura;
                const qsizetype a = p.dati.size() * (pezzo + 1) / kPezziPerScrittura;
                parte.da = p.da + da;
                parte.dati = p.dati.mid(da, a - da);
                s.applica(parte);
              }
            }
          }
          ++c.stati;
          if (!costruisci(s)) {
            c.violazioni << QString("stato non costruito al punto %1").arg(punto);
            continue;
          }
          sistema::rimuovi_temporanei_orfani(QDir(cartella()), output::file_del_programma);
          const sistema::Esito e = output::ripristina_report_interrotti(QDir(cartella()));
          Cartella dopo;
          for (const QString& n : QDir(cartella()).entryList(QDir::Files | QDir::Hidden)) dopo[n] = leggi_file(file(n));
          const QString male = controlla(dopo, punto == passi.size(), e.avviso);
          if (!male.isEmpty())
            c.violazioni << QString("punto %1 di %2, scelta %3/%4: %5")
                                .arg(punto)
                                .arg(passi.size())
                                .arg(prefisso)
                                .arg(scelta)
                                .arg(male);
          if (!e.avviso.isEmpty()) ++c.detti;
          if (!e.avviso.isEmpty() && qEnvironmentVariableIsSet("BOUSSINESQ_MOSTRA_TRACCIA"))
            qInfo("detto al punto %zu: %s", punto, qPrintable(e.avviso));
        }
    }
    return c;
  }

  // For an addition: the report before it or with all of it, and with all of it once the program has returned.
  static Controllo report_prima_o_dopo(const QByteArray& prima, const QByteArray& dopo) {
    return [prima, dopo](const Cartella& c, bool finito, const QString& detto) -> QString {
      const auto r = c.find("rel.html");
      if (r == c.end()) return "il file di stampa non c'è più";
      if (finito && r->second != dopo)
        return QString("scritto, ma dopo la riparazione ha %1 byte").arg(r->second.size());
      if (r->second != prima && r->second != dopo)
        return QString("il file di stampa ha %1 byte (prima %2, dopo %3)")
            .arg(r->second.size())
            .arg(prima.size())
            .arg(dopo.size());
      // Told only where nothing was lost: a record a power cut left in a form that is not its own.
      if (!detto.isEmpty() && r->second != prima) return "detto qualcosa, con il file cambiato: " + detto;
      if (detto.isEmpty() && c.count("rel.html.aggiunta")) return "il registro è rimasto senza dirlo";
      for (const auto& [n, _] : c)
        if (sistema::e_un_temporaneo(n)) return "è rimasto il temporaneo " + n;
      return {};
    };
  }

  void riporta(const char* cosa, const Conteggio& c) {
    qInfo("%s: %d stati provati, %d lasciati e detti, %lld sbagliati", cosa, c.stati, c.detti,
          qlonglong(c.violazioni.size()));
  }

 private slots:
  void init() {
    QDir(cartella()).removeRecursively();
    QVERIFY(QDir().mkpath(cartella()));
  }
  void aggiunta_sempreSezioniIntere_data();
  void aggiunta_sempreSezioniIntere();
  void intestazioneSuRisultati_vecchioONuovoConLaCopia();
  void ripristino_interrottoAncheLui_sezioniIntere();
  void unSyncTolto_ilControlloLoTrova_data();
  void unSyncTolto_ilControlloLoTrova();
};

void TestCorrenteInterrotta::aggiunta_sempreSezioniIntere_data() {
  QTest::addColumn<QString>("scenario");
  QTest::newRow("una sezione") << "risultati";
  QTest::newRow("una serie di tre") << "serie";
}

void TestCorrenteInterrotta::aggiunta_sempreSezioniIntere() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the calls are traced by the fault library, loaded with LD_PRELOAD, which only Linux has");
#else
  QFETCH(QString, scenario);
  const QByteArray prima = intestazione_di_prova() + sezione();
  QVERIFY(scrivi(file("rel.html"), prima));
  fotografa();
  const std::vector<Passo> passi = traccia(scenario);
  QVERIFY(!passi.empty());
  const QByteArray dopo = leggi_file(file("rel.html"));
  QCOMPARE(dopo, scenario == "serie" ? prima + sezione(1) + sezione(2) + sezione(3) : prima + sezione());
  const Conteggio c = rigioca(passi, report_prima_o_dopo(prima, dopo));
  riporta(qPrintable(scenario), c);
  QVERIFY2(c.violazioni.isEmpty(), qPrintable(c.violazioni.mid(0, 5).join('\n')));
  QVERIFY(c.stati > int(passi.size()));
#endif
}

// A header over a report with results: the results are kept as ".bak" first.
// Whatever a power cut leaves, the report is the old one or the new header,
// and where it is the new one, the copy holds the old one whole.
void TestCorrenteInterrotta::intestazioneSuRisultati_vecchioONuovoConLaCopia() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the calls are traced by the fault library, loaded with LD_PRELOAD, which only Linux has");
#else
  const QByteArray vecchio = intestazione_di_prova() + sezione() + sezione(2);
  QVERIFY(scrivi(file("rel.html"), vecchio));
  fotografa();
  const std::vector<Passo> passi = traccia("intestazione");
  QVERIFY(!passi.empty());
  QCOMPARE(leggi_file(file("rel.html")), intestazione_di_prova());
  QCOMPARE(leggi_file(file("rel.html.bak")), vecchio);
  const Conteggio c = rigioca(passi, [&](const Cartella& d, bool finito, const QString& detto) -> QString {
    const auto r = d.find("rel.html");
    const auto bak = d.find("rel.html.bak");
    if (r == d.end()) return "il file di stampa non c'è più";
    if (bak != d.end() && bak->second != vecchio) return QString("la copia ha %1 byte").arg(bak->second.size());
    if (r->second == intestazione_di_prova() && bak == d.end()) return "i risultati sono andati persi";
    if (r->second != vecchio && r->second != intestazione_di_prova())
      return QString("il file di stampa ha %1 byte").arg(r->second.size());
    if (finito && r->second != intestazione_di_prova()) return "scritto, ma dopo la riparazione è il vecchio";
    if (!detto.isEmpty()) return "detto: " + detto;
    for (const auto& [n, _] : d)
      if (sistema::e_un_temporaneo(n)) return "è rimasto il temporaneo " + n;
    return {};
  });
  riporta("intestazione", c);
  QVERIFY2(c.violazioni.isEmpty(), qPrintable(c.violazioni.mid(0, 5).join('\n')));
#endif
}

// The repair itself cut by a power cut, at any of its steps: the next start-up finishes it.
void TestCorrenteInterrotta::ripristino_interrottoAncheLui_sezioniIntere() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the calls are traced by the fault library, loaded with LD_PRELOAD, which only Linux has");
#else
  const QByteArray prima = intestazione_di_prova() + sezione();
  QVERIFY(scrivi(file("rel.html"), prima));
  {
    // Killed in the middle of the section's write: half of it on the disk, and the record.
    QProcess p;
    p.setProcessEnvironment(ambiente_del_figlio({"BOUSSINESQ_SCENARIO=risultati", "BOUSSINESQ_CARTELLA=" + cartella(),
                                                 "LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_OP=write",
                                                 "GUASTO_ERRNO=SIGKILL", "GUASTO_FILE=rel.html$"}));
    p.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(p.waitForFinished(60000));
  }
  QVERIFY(QFile::exists(file("rel.html.aggiunta")));
  QVERIFY(leggi_file(file("rel.html")).size() > prima.size());
  fotografa();
  const std::vector<Passo> passi = traccia("ripristino");
  QVERIFY(!passi.empty());
  QCOMPARE(leggi_file(file("rel.html")), prima);
  const Conteggio c = rigioca(passi, report_prima_o_dopo(prima, prima));
  riporta("ripristino", c);
  QVERIFY2(c.violazioni.isEmpty(), qPrintable(c.violazioni.mid(0, 5).join('\n')));
#endif
}

void TestCorrenteInterrotta::unSyncTolto_ilControlloLoTrova_data() {
  QTest::addColumn<QString>("scenario");
  QTest::addColumn<QString>("tolto");
  // The record's own sync: a power cut can leave part of the section and a record with nothing in it.
  QTest::newRow("sync del registro") << "risultati"
                                     << "sync del registro";
  // The folder's sync once the record is gone: a series said written comes back with its record, and is cut.
  QTest::newRow("sync della cartella dopo il registro") << "serie"
                                                        << "syncdir dopo il registro";
  // The cut back's own sync: the record goes, and the half section comes back.
  QTest::newRow("sync del taglio") << "ripristino"
                                   << "sync del taglio";
}

// The check itself checked: each sequence with one sync left out, as a
// program that forgot it would make, gives states that lose or cut a section.
void TestCorrenteInterrotta::unSyncTolto_ilControlloLoTrova() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the calls are traced by the fault library, loaded with LD_PRELOAD, which only Linux has");
#else
  QFETCH(QString, scenario);
  QFETCH(QString, tolto);
  const QByteArray prima = intestazione_di_prova() + sezione();
  QVERIFY(scrivi(file("rel.html"), prima));
  if (scenario == "ripristino") {
    // A record and half a section, as a kill leaves them, made by hand from a real record.
    const QByteArray meta = sezione().left(sezione().size() / 2);
    const QByteArray registro = registro_di(QDir(cartella()), "rel.html", sezione());
    QFile r(file("rel.html"));
    QVERIFY(r.open(QIODevice::Append) && r.write(meta) == meta.size());
    r.close();
    QVERIFY(scrivi(file("rel.html.aggiunta"), registro));
  }
  fotografa();
  std::vector<Passo> passi = traccia(scenario);
  QVERIFY(!passi.empty());
  const QByteArray dopo = leggi_file(file("rel.html"));
  quint64 registro = 0;
  for (const Passo& p : passi)
    if (p.tipo == Passo::Crea && p.nome.endsWith(".aggiunta")) registro = p.inode;
  std::size_t via = passi.size();
  for (std::size_t i = 0; i < passi.size(); ++i) {
    const Passo& p = passi[i];
    if (tolto == "sync del registro" && p.tipo == Passo::Sync && p.inode == registro) via = i;
    if (tolto == "sync del taglio" && p.tipo == Passo::Sync && i > 0 && passi[i - 1].tipo == Passo::Tronca) via = i;
    if (tolto == "syncdir dopo il registro" && p.tipo == Passo::SyncCartella && i > 0 &&
        passi[i - 1].tipo == Passo::Rimuovi && passi[i - 1].nome == "rel.html.aggiunta")
      via = i;
  }
  QVERIFY2(via < passi.size(), qPrintable(tolto));
  passi.erase(passi.begin() + qsizetype(via));
  const Conteggio c = rigioca(passi, report_prima_o_dopo(prima, dopo));
  riporta(qPrintable(tolto), c);
  QVERIFY2(!c.violazioni.isEmpty(), "a sequence without that sync passed the check");
#endif
}

// With BOUSSINESQ_SCENARIO set, a child of the tests above: it runs that scenario only.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString scenario = qEnvironmentVariable("BOUSSINESQ_SCENARIO");
  if (!scenario.isEmpty()) return esegui_scenario(scenario);
  TestCorrenteInterrotta t;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&t, argc, argv);
}
#include "test_corrente_interrotta.moc"
