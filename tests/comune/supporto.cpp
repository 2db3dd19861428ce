#include "supporto.h"

#include <QDesktopServices>
#include <QFile>

void Ricevitore::registra(std::initializer_list<const char*> schemi) {
  aperti.clear();
  for (const char* s : schemi) QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "apri");
}

void Ricevitore::rimuovi(std::initializer_list<const char*> schemi) {
  for (const char* s : schemi) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
}

QByteArray leggi_file(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray in_modo_testo(QByteArray testo) {
#ifdef Q_OS_WIN
  testo.replace("\n", "\r\n");
#endif
  return testo;
}

bool crea_file(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::WriteOnly);
}
