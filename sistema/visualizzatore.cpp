#include "sistema/visualizzatore.h"

#include <utility>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QUrl>

namespace sistema {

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

Riuscita Visualizzatore::prepara() {
  if (cartella_) return {};
  cartella_ =
      std::make_unique<QTemporaryDir>(temporanea_ + QLatin1Char('/') + kPrefissoCartella + QStringLiteral("XXXXXX"));
  cartella_->setAutoRemove(false);  // a viewer may open its copy after the program has ended
  if (!cartella_->isValid()) {
    const QString motivo = cartella_->errorString();
    cartella_.reset();
    return fallito(QStringLiteral("non è stato possibile creare la cartella temporanea (%1)").arg(motivo));
  }
  blocco_ = std::make_unique<QLockFile>(QDir(cartella_->path()).absoluteFilePath(kBloccoCartella));
  blocco_->tryLock(0);
  return {};
}

Riuscita Visualizzatore::mostra(const QByteArray& jpeg, Consegna& consegna,
                                std::function<void(const QString&)> non_mostrato) {
  if (Riuscita pronta = prepara(); !pronta) return pronta;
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
    return fallito(QStringLiteral("non si è potuta preparare la copia per il visualizzatore (%1)").arg(motivo));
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

}  // namespace sistema
