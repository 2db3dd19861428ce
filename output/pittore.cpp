#include "output/pittore.h"

#include <cmath>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <QBuffer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImageWriter>
#include <QPainter>
#include <QStandardPaths>

namespace output {

FontiDiagramma FontiDiagramma::predefinite(const QDir& cartella) {
  FontiDiagramma f;
  const QString nome = QStringLiteral("arial.ttf");
  f.file << cartella.absoluteFilePath(nome);
  const QString windir = qEnvironmentVariable("WINDIR");
  if (!windir.isEmpty()) f.file << QDir(windir).absoluteFilePath(QStringLiteral("Fonts/") + nome);
  for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::FontsLocation))
    f.file << QDir(d).absoluteFilePath(nome);
  f.file.removeDuplicates();  // on Windows the fonts location is %WINDIR%\\Fonts itself
  f.famiglie << QStringLiteral("Arial") << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo");
  return f;
}

namespace {
EsitoFont trovato(const QString& famiglia) {
  EsitoFont e;
  e.famiglia = famiglia;
  return e;
}
}  // namespace

EsitoFont trova_font(FontiDiagramma& fonti) {
  for (const QString& file : fonti.file) {
    if (!QFileInfo(file).isFile()) continue;
    const auto gia = fonti.registrati.constFind(file);
    if (gia != fonti.registrati.constEnd()) {
      if (!gia->isEmpty()) return trovato(*gia);
      continue;
    }
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList famiglie = QFontDatabase::applicationFontFamilies(id);
    const QString famiglia = id >= 0 && !famiglie.isEmpty() ? famiglie.first() : QString();
    fonti.registrati.insert(file, famiglia);  // an unreadable file is not tried again either
    if (!famiglia.isEmpty()) return trovato(famiglia);
  }
  const QStringList installate = QFontDatabase::families();
  for (const QString& famiglia : fonti.famiglie)
    if (installate.contains(famiglia, Qt::CaseInsensitive)) return trovato(famiglia);
  EsitoFont mancante;
  mancante.errore = QStringLiteral(
                        "Non si trova il carattere Arial per il diagramma: né il file «arial.ttf» "
                        "(cercato in: %1) né un carattere installato tra: %2.\n"
                        "Copiare «arial.ttf» nella cartella di lavoro e ripetere il calcolo.")
                        .arg(QDir::toNativeSeparators(fonti.file.join(QStringLiteral(", "))),
                             fonti.famiglie.join(QStringLiteral(", ")));
  return mancante;
}

namespace {
QColor colore(Colore c) {
  switch (c) {
    case Colore::Bianco: return QColor(255, 255, 255);
    case Colore::Blu: return QColor(0, 0, 255);
    case Colore::Nero: return QColor(0, 0, 0);
  }
  return {};
}
}  // namespace

namespace {

constexpr int kPuntiPerMetro = 3780;  // 96 dpi
constexpr std::size_t kByteTela = std::size_t{BB} * HH * 4;

void* nuova_tela() {
#ifdef __linux__
  void* m = mmap(nullptr, kByteTela, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return nullptr;
  // Refused, it costs only the speed it is there for.
  madvise(m, kByteTela, MADV_DONTFORK);
  return m;
#else
  // Windows has no fork: the memory is kept only so its pages stay mapped.
  return ::operator new(kByteTela, std::nothrow);
#endif
}

void libera_tela(void* m) {
#ifdef __linux__
  munmap(m, kByteTela);
#else
  ::operator delete(m);
#endif
}

}  // namespace

struct Tele::Riserva {
  std::mutex mutex;
  std::vector<void*> libere;
  ~Riserva() {
    for (void* m : libere) libera_tela(m);
  }
};

namespace {

struct Restituzione {
  void* memoria;
  std::shared_ptr<Tele::Riserva> riserva;
};

void restituisci(void* informazione) {
  auto* r = static_cast<Restituzione*>(informazione);
  void* da_liberare = r->memoria;
  {
    const std::lock_guard<std::mutex> l(r->riserva->mutex);
    if (r->riserva->libere.size() < std::size_t{Tele::kTenute}) {
      r->riserva->libere.push_back(r->memoria);
      da_liberare = nullptr;
    }
  }
  if (da_liberare) libera_tela(da_liberare);
  delete r;
}

}  // namespace

Tele::Tele() : riserva_(std::make_shared<Riserva>()) {}
Tele::~Tele() = default;

QImage Tele::prendi() {
  void* m = nullptr;
  {
    const std::lock_guard<std::mutex> l(riserva_->mutex);
    if (!riserva_->libere.empty()) {
      m = riserva_->libere.back();
      riserva_->libere.pop_back();
    }
  }
  if (!m) m = nuova_tela();
  if (!m) return QImage(BB, HH, QImage::Format_RGB32);
  return QImage(static_cast<uchar*>(m), BB, HH, qsizetype{BB} * 4, QImage::Format_RGB32, restituisci,
                new Restituzione{m, riserva_});
}

QImage dipingi(const Disegno& disegno, const QString& famiglia, Tele* tele) {
  QImage fondazione = tele ? tele->prendi() : QImage(BB, HH, QImage::Format_RGB32);
  fondazione.fill(colore(Colore::Bianco));
  QPainter p(&fondazione);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

  // The picture is a file, not a view: nothing of the screen (its scale, its
  // font DPI, the hinting Qt picks for them) may reach its pixels.
  fondazione.setDotsPerMeterX(kPuntiPerMetro);
  fondazione.setDotsPerMeterY(kPuntiPerMetro);
  auto carattere = [&](int pixel) {
    QFont f(famiglia);
    f.setPixelSize(pixel);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
  };
  const QFont quote = carattere(disegno.pixel_quote);
  const QFont titolo = carattere(disegno.pixel_titolo);
  // The position is the top-left corner of the text's box: the baseline sits one ascent below it.
  const double salita_quote = std::ceil(QFontMetricsF(quote, &fondazione).ascent());
  const double salita_titolo = std::ceil(QFontMetricsF(titolo, &fondazione).ascent());

  // Font and pen change only between runs of alike primitives: resolving
  // them again for each of the 270 would cost more than drawing.
  int font_attuale = -1;
  QPen penna_attuale(Qt::NoPen);
  auto penna = [&](const QPen& nuova) {
    if (nuova != penna_attuale) {
      p.setPen(nuova);
      penna_attuale = nuova;
    }
  };
  for (const Primitiva& pr : disegno.primitive) {
    if (pr.tipo == Primitiva::Tipo::Testo) {
      const bool t = pr.carattere == Carattere::Titolo;
      if (font_attuale != int(t)) {
        p.setFont(t ? titolo : quote);
        font_attuale = int(t);
      }
      penna(QPen(colore(pr.colore)));
      p.drawText(QPointF(pr.x1, pr.y1 + (t ? salita_titolo : salita_quote)), QString::fromStdString(pr.testo));
    } else {
      penna(QPen(colore(pr.colore), pr.spessore, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(pr.x1, pr.y1), QPointF(pr.x2, pr.y2));
    }
  }
  p.end();
  return fondazione;
}

void carica_codificatore_jpeg() {
  static std::once_flag caricato;
  std::call_once(caricato, [] {
    QImage prova(8, 8, QImage::Format_RGB32);
    prova.fill(Qt::white);  // the encoder reads every pixel
    codifica_jpeg(prova);
  });
}

QByteArray codifica_jpeg(const QImage& immagine) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!immagine.save(&buffer, "JPG")) return {};
  return jpeg;
}

}  // namespace output
