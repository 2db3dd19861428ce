// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QPointer>
#include <QSessionManager>

#include <optional>

#include "app/caratteri.h"
#include "app/cartella_iniziale.h"
#include "app/finestra_principale.h"
#include "app/primo_disegno.h"
#include "app/riga_di_comando.h"
#include "app/segnali.h"
#include "forms/accessibilita.h"
#include "forms/messaggi.h"
#include "forms/risultati.h"
#include "forms/stato.h"
#include "output/nome_file.h"
#include "output/scrittura_report.h"
#include "sistema/sostituzione_file.h"
#include "sistema/visualizzatore.h"

int main(int argc, char* argv[]) {
  if (const std::optional<int> risposto = app::rispondi_senza_finestre(argc, argv)) return *risposto;
  const app::PreparaCaratteri caratteri;  // while the application connects to the display
  std::optional<QApplication> aperta;
  app::apri_lo_schermo([&] { aperta.emplace(argc, argv); });
  QApplication& applicazione = *aperta;
  forms::installa_ruoli_accessibili();
  app::esci_ai_segnali(&applicazione);
  app::scegli_la_cartella_di_lavoro();
  // The main window once it is made; it outlives the state, whose writer's last outcomes may still be told.
  QPointer<QWidget> principale;
  forms::Stato stato;
  // What killed instances left behind (their viewer folders, half-written
  // files, a section added in part) goes on the writer's threads, before any
  // run they will write: the viewer's folders on the stage that makes this
  // copy's own. A record it cannot act on is told once, over the main window.
  stato.scrivano.accoda_in_due(
      [&stato]() -> sistema::Scrivano::Lavoro {
        sistema::Visualizzatore::rimuovi_cartelle_orfane();
        return [&stato]() -> sistema::Esito {
          sistema::rimuovi_temporanei_orfani(stato.cartella, output::file_del_programma);
          return output::ripristina_report_interrotti(stato.cartella);
        };
      },
      [&principale](const sistema::Esito& e) {
        if (!e.avviso.isEmpty()) forms::mostra_errore(principale, e.titolo, e.avviso);
      });
  // A message comes back over a viewer the program started that opened over it.
  stato.consegna.dopo_ogni_risposta(forms::riporta_in_vista_il_messaggio);
#if QT_CONFIG(sessionmanager)
  // A logoff or a shutdown asks first (WM_QUERYENDSESSION on Windows) and may
  // end the process as soon as it is answered: the queued writes go now.
  QObject::connect(&applicazione, &QGuiApplication::commitDataRequest, &applicazione,
                   [&stato](QSessionManager&) { stato.scrivano.attendi(); });
#endif
  QPointer<app::FinestraPrincipale> root = new app::FinestraPrincipale(stato);
  root->setAttribute(Qt::WA_DeleteOnClose);
  principale = root.data();
  QObject::connect(root.data(), &QObject::destroyed, &applicazione, &QApplication::quit);
  // The first results run's warm-up once the start screen is on the screen, not before it.
  app::dopo_il_primo_disegno(root, [&stato] { forms::prepara_il_primo_calcolo(stato); });
  root->show();
  const int stato_di_uscita = applicazione.exec();
  delete root.data();  // still there when a signal ended the loop: its windows go before the state they read
  return stato_di_uscita;
}
