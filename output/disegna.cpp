#include "output/disegna.h"

#include <mutex>
#include <utility>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QUrl>

#include "output/diagramma.h"
#include "output/scrittura.h"

namespace output {

namespace {

const QString kPrefissoCartella = QStringLiteral("boussinesq-");
const QString kBloccoCartella = QStringLiteral("in-uso.lock");

}  // namespace

Visualizzatore::Visualizzatore(QString temporanea) : temporanea_(std::move(temporanea)) {}
Visualizzatore::~Visualizzatore() = default;

namespace {

bool piu_vecchio_di(const QFileInfo& f, std::chrono::seconds eta) {
  return f.lastModified().secsTo(QDateTime::currentDateTime()) >= eta.count();
}

}  // namespace

void Visualizzatore::rimuovi_cartelle_orfane(const QDir& temporanea, std::chrono::seconds eta) {
  for (const QString& nome : temporanea.entryList({kPrefissoCartella + QStringLiteral("??????")}, QDir::Dirs)) {
    QDir d(temporanea.absoluteFilePath(nome));
    // The folder's time is that of its last copy, or of its lock given back
    // when its instance ended: a viewer may still be opening a younger one.
    // Read before the lock below is tried, which touches the folder.
    if (!piu_vecchio_di(QFileInfo(d.absolutePath()), eta)) continue;
    // Each instance holds the lock inside its folder while it lives; a dead one's lock is stale.
    QLockFile blocco(d.absoluteFilePath(kBloccoCartella));
    blocco.setStaleLockTime(0);
    if (QFileInfo::exists(d.absoluteFilePath(kBloccoCartella)) && !blocco.tryLock(0)) continue;
    blocco.unlock();
    d.removeRecursively();
  }
}

QString Visualizzatore::cartella() const {
  return cartella_ ? cartella_->path() : QString();
}

QString Visualizzatore::prepara() {
  if (cartella_) return {};
  cartella_ =
      std::make_unique<QTemporaryDir>(temporanea_ + QLatin1Char('/') + kPrefissoCartella + QStringLiteral("XXXXXX"));
  cartella_->setAutoRemove(false);  // a viewer may open its copy after the program has ended
  if (!cartella_->isValid()) {
    const QString motivo = cartella_->errorString();
    cartella_.reset();
    return QStringLiteral("non è stato possibile creare la cartella temporanea (%1)").arg(motivo);
  }
  blocco_ = std::make_unique<QLockFile>(QDir(cartella_->path()).absoluteFilePath(kBloccoCartella));
  blocco_->tryLock(0);
  return {};
}

QString Visualizzatore::mostra(const QByteArray& jpeg, Consegna& consegna,
                               std::function<void(const QString&)> non_mostrato) {
  if (QString motivo = prepara(); !motivo.isEmpty()) return motivo;
  // Copies go as new ones come, once a viewer has long had the time to open them.
  while (!copie_.isEmpty() && piu_vecchio_di(QFileInfo(copie_.first()), kVitaCopia)) QFile::remove(copie_.takeFirst());
  // A new name per run, so a viewer still showing the previous picture keeps
  // it; read only once closed, so no atomic replace and its flush to disk.
  const QString file = QDir(cartella_->path()).absoluteFilePath(QStringLiteral("intelaiata-%1.jpg").arg(++numero_));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size() || !f.flush()) {
    const QString motivo = f.errorString();
    f.close();
    f.remove();
    return QStringLiteral("non si è potuta preparare la copia per il visualizzatore (%1)").arg(motivo);
  }
  f.close();
  copie_ << file;
  const std::chrono::milliseconds attesa = consegna.attesa();
  consegna.apri(QUrl::fromLocalFile(file), [attesa, non_mostrato = std::move(non_mostrato)](Risposta r) {
    if (r == Risposta::Rifiutato)
      non_mostrato(QStringLiteral("nessun visualizzatore di immagini lo ha aperto"));
    else if (r == Risposta::SenzaRisposta)
      non_mostrato(QStringLiteral("il visualizzatore di immagini non ha risposto %1 (potrebbe ancora aprirlo)")
                       .arg(testo_attesa(attesa)));
  });
  return {};
}

QString avviso_non_mostrato(const QString& motivo, const QString& salvato_come) {
  QString testo = QStringLiteral("Il diagramma non è stato mostrato: %1.").arg(motivo);
  if (!salvato_come.isEmpty())
    testo += QStringLiteral("\nÈ stato comunque salvato come «%1»: lo si può aprire da lì.").arg(salvato_come);
  return testo;
}

EsitoImmagine dipingi_diagramma(const calc::StressGrid& grid, const calc::ParametriFondazione& p, FontiDiagramma& fonti,
                                Tele* tele) {
  EsitoImmagine esito;
  const EsitoComposizione composizione = componi_diagramma(grid, p);
  if (!composizione.ok()) {
    esito.errore = composizione.errore;
    return esito;
  }
  const EsitoFont font = trova_font(fonti);
  if (!font.ok()) {
    esito.errore = font.errore;
    return esito;
  }
  esito.immagine = dipingi(composizione.disegno, font.famiglia, tele);
  return esito;
}

EsitoJpeg codifica_diagramma(const QImage& immagine) {
  EsitoJpeg esito;
  esito.jpeg = codifica_jpeg(immagine);
  if (esito.jpeg.isEmpty())
    esito.errore = QStringLiteral("Impossibile codificare il diagramma in JPEG: manca il modulo JPEG di Qt.");
  return esito;
}

namespace {

// The viewer may answer on the UI thread while this step is still saving on
// its own: an answer that comes first waits, and goes with the step's outcome,
// when it is known whether the picture was saved.
struct Risposta_del_visore {
  enum class Fase { Salvataggio, Salvato, NonSalvato };
  std::mutex mutex;
  Fase fase = Fase::Salvataggio;
  QString in_sospeso;

  // On the thread the answer comes to: true if the step has ended and `salvato` says how.
  bool concluso(const QString& motivo, bool& salvato) {
    const std::lock_guard<std::mutex> l(mutex);
    if (fase == Fase::Salvataggio) {
      in_sospeso = motivo;
      return false;
    }
    salvato = fase == Fase::Salvato;
    return true;
  }
  // On the step's thread, once the save has ended: the answer that came meanwhile, if any.
  QString concludi(bool salvato) {
    const std::lock_guard<std::mutex> l(mutex);
    fase = salvato ? Fase::Salvato : Fase::NonSalvato;
    return std::exchange(in_sospeso, {});
  }
};

}  // namespace

Esito disegna_tensioni(const calc::StressGrid& grid, const calc::ParametriFondazione& p, const Vetrina& vetrina) {
  const EsitoImmagine dipinto = dipingi_diagramma(grid, p, vetrina.fonti);
  if (!dipinto.ok()) return {dipinto.errore, {}};
  const EsitoJpeg codificato = codifica_diagramma(dipinto.immagine);
  if (!codificato.ok()) return {codificato.errore, {}};
  return mostra_e_salva(codificato.jpeg, vetrina);
}

Esito mostra_e_salva(const QByteArray& jpeg, const Vetrina& vetrina) {
  Esito esito;
  auto risposta = std::make_shared<Risposta_del_visore>();
  const QString salvato_come = vetrina.cartella.mostrato(kNomeDiagramma);
  const QString visto = vetrina.visualizzatore.mostra(
      jpeg, vetrina.consegna, [risposta, salvato_come, avvisa = vetrina.avviso_tardivo](const QString& m) {
        bool salvato = false;
        if (risposta->concluso(m, salvato) && avvisa)
          avvisa(avviso_non_mostrato(m, salvato ? salvato_come : QString()));
      });
  if (!visto.isEmpty()) esito.avviso = avviso_non_mostrato(visto, salvato_come);
  const QString motivo = sostituisci_file(vetrina.cartella, kNomeDiagramma, jpeg);
  const QString tardi = risposta->concludi(motivo.isEmpty());
  if (!motivo.isEmpty()) {
    const QString dove =
        QStringLiteral("impossibile salvare «%1»: %2").arg(vetrina.cartella.mostrato(kNomeDiagramma), motivo);
    esito.errore = QStringLiteral(
                       "Diagramma non salvato: %1.\nIl file di stampa non è stato aggiornato.\n"
                       "Verificare che la cartella sia scrivibile e che «%2» non sia aperto "
                       "in sola lettura o da un altro programma.")
                       .arg(dove, kNomeDiagramma);
    for (const QString& non_visto : {visto, tardi})
      if (!non_visto.isEmpty())
        esito.errore += QStringLiteral("\nInoltre il diagramma non è stato mostrato: %1.").arg(non_visto);
    esito.avviso.clear();
    return esito;
  }
  if (!tardi.isEmpty()) esito.avviso = avviso_non_mostrato(tardi, salvato_come);
  return esito;
}

}  // namespace output
