#include "disegna.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include "diagramma.h"
#include "scrittura.h"

namespace output {

Visualizzatore::Visualizzatore() = default;
Visualizzatore::~Visualizzatore() = default;

QString Visualizzatore::mostra(const QByteArray& jpeg) {
  if (!cartella_) {
    cartella_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/boussinesq-XXXXXX"));
    if (!cartella_->isValid()) {
      const QString motivo = cartella_->errorString();
      cartella_.reset();
      return QStringLiteral("non è stato possibile creare la cartella temporanea (%1)").arg(motivo);
    }
  }
  // A new name per run, so a viewer still showing the previous picture keeps
  // it; read only once closed, so no atomic replace and its flush to disk.
  const QString file = QDir(cartella_->path()).absoluteFilePath(QStringLiteral("intelaiata-%1.jpg").arg(++numero_));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size() || !f.flush()) {
    const QString motivo = f.errorString();
    f.close();
    f.remove();
    return QStringLiteral("impossibile scrivere «%1» (%2)").arg(QDir::toNativeSeparators(file), motivo);
  }
  f.close();
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
    return QStringLiteral("nessun visualizzatore di immagini ha aperto «%1»").arg(QDir::toNativeSeparators(file));
  return {};
}

EsitoDiagramma disegna_tensioni(const calc::StressGrid& grid, double C, double B, double D, double d, int pa, double hf,
                                const QDir& cartella, const FontiDiagramma& fonti, Visualizzatore& visualizzatore) {
  const EsitoComposizione composizione = componi_diagramma(grid, C, B, D, d, pa, hf);
  if (!composizione.ok()) return {QString::fromStdString(composizione.errore), {}};
  const EsitoFont font = trova_font(fonti);
  if (!font.ok()) return {font.errore, {}};

  const QByteArray jpeg = codifica_jpeg(dipingi(composizione.disegno, font.famiglia));
  if (jpeg.isEmpty())
    return {QStringLiteral("Impossibile codificare il diagramma in JPEG: manca il modulo JPEG di Qt."), {}};

  EsitoDiagramma esito;
  const QString visto = visualizzatore.mostra(jpeg);
  if (!visto.isEmpty())
    esito.avviso = QStringLiteral(
                       "Il diagramma non è stato mostrato: %1.\n"
                       "È stato comunque salvato come «%2» nella cartella di lavoro.")
                       .arg(visto, kNomeDiagramma);
  const QFileInfo destinazione(cartella, kNomeDiagramma);
  const QString motivo = sostituisci_file(destinazione, jpeg);
  if (!motivo.isEmpty()) {
    const QString salvato = QStringLiteral("impossibile salvare «%1»: %2")
                                .arg(QDir::toNativeSeparators(destinazione.absoluteFilePath()), motivo);
    esito.errore = QStringLiteral(
                       "Diagramma non salvato: %1.\nIl file di stampa non è stato aggiornato.\n"
                       "Verificare che la cartella sia scrivibile e che «%2» non sia aperto "
                       "in sola lettura o da un altro programma.")
                       .arg(salvato, kNomeDiagramma);
    if (!visto.isEmpty()) esito.errore += QStringLiteral("\nInoltre il diagramma non è stato mostrato: %1.").arg(visto);
    esito.avviso.clear();
  }
  return esito;
}

}  // namespace output
