#include "collegamenti.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "messaggi.h"

namespace app {

void apri_documento(QWidget* finestra, const QDir& cartella, const Documento& documento) {
  const QString nome = QString::fromUtf8(documento.file);
  const QFileInfo info(cartella, nome);
  if (!info.isFile()) {
    forms::mostra_errore(finestra, QStringLiteral("Documento non trovato"),
                         QStringLiteral("Il documento «%1» non si trova nella cartella «%2».\n"
                                        "Copiare il documento in quella cartella e riprovare.")
                             .arg(nome, QDir::toNativeSeparators(cartella.absolutePath())));
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()))) {
    forms::mostra_errore(finestra, QStringLiteral("Documento non aperto"),
                         QStringLiteral("Nessuna applicazione ha aperto il documento «%1».\n"
                                        "Associare un'applicazione a questo tipo di file e riprovare.")
                             .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
  }
}

void apri_sito(QWidget* finestra, const Sito& sito) {
  // Strict parsing of the encoded form keeps "%25" as it is.
  const QUrl url = QUrl::fromEncoded(QByteArray(sito.indirizzo), QUrl::StrictMode);
  if (!QDesktopServices::openUrl(url)) {
    forms::mostra_errore(finestra, QStringLiteral("Pagina non aperta"),
                         QStringLiteral("Il browser non ha aperto la pagina «%1».\n"
                                        "Verificare che sia impostato un browser predefinito.")
                             .arg(QString::fromUtf8(sito.indirizzo)));
  }
}

}  // namespace app
