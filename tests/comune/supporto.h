#pragma once
// Shared by the Qt tests: what the program asked the desktop to open
// (registered at QDesktopServices::setUrlHandler, so nothing is launched),
// and reading a whole file.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class Ricevitore : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> aperti;

  void registra(std::initializer_list<const char*> schemi);
  static void rimuovi(std::initializer_list<const char*> schemi);

 public slots:
  void apri(const QUrl& url) { aperti << url; }
};

// The file's bytes; empty when it cannot be read.
QByteArray leggi_file(const QString& percorso);

// A fixture as the platform's text mode writes it (CRLF on Windows).
QByteArray in_modo_testo(QByteArray testo);

// Creates an empty file.
bool crea_file(const QString& percorso);
