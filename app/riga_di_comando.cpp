// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/riga_di_comando.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

// Flushed at once because std::_Exit(), which may follow, need not write out buffered output.
void stampa(std::FILE* dove, const QString& testo) {
  std::fputs(testo.toUtf8().constData(), dove);
  std::fflush(dove);
}

// The first variable that is set and not empty wins, in this order: with WAYLAND_DISPLAY=wayland-0
// and DISPLAY=:0 the message names only the first.
QString schermo_chiesto() {
  for (const char* v : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
    if (!qEnvironmentVariableIsEmpty(v)) return QStringLiteral("%1=%2").arg(QLatin1String(v), qEnvironmentVariable(v));
  return QStringLiteral("né DISPLAY né WAYLAND_DISPLAY sono impostati");
}

// It gets its value just after the new handler is installed, so the handler checks it for null
// before forwarding.
QtMessageHandler gestore_di_prima = nullptr;  // the main thread's, while the application object is made

void fatale_allo_schermo(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
  if (tipo != QtFatalMsg) {
    if (gestore_di_prima) gestore_di_prima(tipo, contesto, testo);
    return;
  }
  stampa(stderr, QStringLiteral("boussinesq: impossibile aprire lo schermo (%1): il programma ha bisogno di uno "
                                "schermo grafico.\nPer i calcoli senza schermo c'è boussinesq-calcola (--help).\n")
                     .arg(schermo_chiesto()));
  // Ends the process without running destructors or exit handlers, as the application object is
  // only partly built; on return, Qt would go on to abort.
  std::_Exit(1);
}

}  // namespace

// The first option recognised decides: "--version --help" prints the version. Other arguments are
// passed over here and left for QApplication.
std::optional<int> rispondi_senza_finestre(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      stampa(stdout, QStringLiteral(
                         "Uso: boussinesq [--help | --version]\n"
                         "Distribuzione delle tensioni sotto una fondazione nastriforme secondo Boussinesq, con le "
                         "finestre:\nsi inseriscono i dati generali (Dati Generali → Inserimento Dati), poi i valori "
                         "della fondazione\n(Fondazioni → Dati Fondazione). Il file di stampa NOME.html e il "
                         "diagramma intelaiata.jpg sono scritti\nnella cartella da cui parte; avviato dal menu delle "
                         "applicazioni, nella cartella Boussinesq dei documenti.\n"
                         "Per le serie di casi e gli script, senza finestre: boussinesq-calcola --help.\n"));
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      stampa(stdout, QStringLiteral("boussinesq %1\n").arg(QStringLiteral(BOUSSINESQ_VERSIONE)));
      return 0;
    }
  }
  // Distinct from a status of 0: main() tests whether there is a value, so an answered --help ends
  // the program too.
  return std::nullopt;
}

void apri_lo_schermo(const std::function<void()>& crea) {
  gestore_di_prima = qInstallMessageHandler(fatale_allo_schermo);
  crea();
  // The previous handler goes back before the pointer is cleared, so a later fatal error is no
  // longer reported as a display that cannot be opened.
  qInstallMessageHandler(gestore_di_prima);
  gestore_di_prima = nullptr;
}

}  // namespace app
