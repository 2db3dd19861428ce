// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/collegamenti.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "forms/messaggi.h"
#include "sistema/consegna.h"

namespace app {

namespace {

// Tells the user over the window, if it is still open, when the desktop did not take the request.
sistema::Consegna::AllaRisposta avvisa_se_fallito(QWidget* finestra, const QString& titolo, const QString& rifiutato,
                                                  const QString& senza_risposta) {
  // The answer may come after the window is gone: a QPointer turns null by itself, where a raw
  // pointer would dangle. The texts are captured by value for the same reason, since the
  // references last only as long as the caller's statement.
  QPointer<QWidget> qui(finestra);
  return [qui, titolo, rifiutato, senza_risposta](sistema::Risposta r) {
    if (r == sistema::Risposta::Consegnato) return;
    // Any answer that is neither Consegnato nor Rifiutato gets the milder text, which says the
    // application may still open it.
    forms::mostra_errore(qui, titolo, r == sistema::Risposta::Rifiutato ? rifiutato : senza_risposta);
  };
}

}  // namespace

// The file is checked before anything is handed on, so a missing document gets a message naming
// the folder to copy it to, and the desktop is not asked at all.
void apri_documento(QWidget* finestra, const QDir& cartella, sistema::Consegna& consegna, const Documento& documento) {
  const QString nome = QString::fromUtf8(documento.file);
  // A relative name is resolved against `cartella`, not the process's current folder; isFile()
  // also turns away a folder of that name.
  const QFileInfo info(cartella, nome);
  if (!info.isFile()) {
    forms::mostra_errore(finestra, QStringLiteral("Documento non trovato"),
                         QStringLiteral("Il documento «%1» non si trova nella cartella «%2».\n"
                                        "Copiare il documento in quella cartella e riprovare.")
                             .arg(nome, QDir::toNativeSeparators(cartella.absolutePath())));
    return;
  }
  // Native separators are for the messages only: the URL below is built from Qt's own form of the
  // path.
  const QString file = QDir::toNativeSeparators(info.absoluteFilePath());
  // Both failure texts are composed now, before the outcome is known, and the callback picks one.
  consegna.apri(QUrl::fromLocalFile(info.absoluteFilePath()),
                avvisa_se_fallito(finestra, QStringLiteral("Documento non aperto"),
                                  QStringLiteral("Nessuna applicazione ha aperto il documento «%1».\n"
                                                 "Associare un'applicazione a questo tipo di file e riprovare.")
                                      .arg(file),
                                  QStringLiteral("L'applicazione associata al documento «%1» non ha risposto %2: "
                                                 "potrebbe ancora aprirlo.\n"
                                                 "Se non si apre, verificare l'applicazione associata.")
                                      .arg(file, sistema::testo_attesa(consegna.attesa()))));
}

void apri_sito(QWidget* finestra, sistema::Consegna& consegna, const Sito& sito) {
  // Strict parsing of the encoded form keeps "%25" as it is.
  const QUrl url = QUrl::fromEncoded(QByteArray(sito.indirizzo), QUrl::StrictMode);
  // The address is shown as it was written; text taken back from the QUrl could be decoded
  // differently.
  const QString indirizzo = QString::fromUtf8(sito.indirizzo);
  // A single arg() call fills both places in one pass, so a "%25" inside the address is not taken
  // for a place marker, as it could be by a further arg() on the result.
  consegna.apri(url, avvisa_se_fallito(finestra, QStringLiteral("Pagina non aperta"),
                                       QStringLiteral("Il browser non ha aperto la pagina «%1».\n"
                                                      "Verificare che sia impostato un browser predefinito.")
                                           .arg(indirizzo),
                                       QStringLiteral("Il browser non ha risposto %1 per la pagina «%2»: "
                                                      "potrebbe ancora aprirla.\n"
                                                      "Se non si apre, verificare il browser predefinito.")
                                           .arg(sistema::testo_attesa(consegna.attesa()), indirizzo)));
}

}  // namespace app
