// SPDX-License-Identifier: GPL-3.0-or-later
// The program timed from outside, as its user meets it: an X client that types
// on the program's window through the XTEST extension, sees its repaints
// through DAMAGE, and watches its files appear with inotify. No part of the
// program is asked anything.
//
//   da_fuori avvio PROGRAMMA [ARGOMENTI...]
//     starts PROGRAMMA and prints the milliseconds until its first top-level
//     window is mapped and until it is first painted: "mappata dipinta"
//   da_fuori risposta FINESTRA CARTELLA VOLTE
//     FINESTRA has a focused button and a field after it. VOLTE times: the
//     button pressed with the space bar, then Tab at once; prints per run the
//     milliseconds from the space's release (the clock starts as it is sent)
//     until the window's first repaint
//     (it has answered the click and the Tab), until "<nome>.lock" appears in
//     CARTELLA (the picture is on disk, the report's turn begins) and until it
//     goes (the report is on disk): "risposta diagramma report". Shift+Tab
//     then gives the focus back to the button. Without CARTELLA ("-") only
//     the answer is timed.
//   da_fuori clic FINESTRA CARTELLA VOLTE
//     the same with the mouse: the pointer on the button (found by a first
//     press of the space bar, whose run is not timed), the left button
//     pressed and held 60 ms, as a hand holds it; the clock starts as its
//     release is sent, Tab in the same flush.
//   da_fuori raffica FINESTRA CARTELLA VOLTE
//     the button pressed VOLTE times in a row; prints the milliseconds from the
//     first release until the report's lock has gone VOLTE times.
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Orologio = std::chrono::steady_clock;

double ms_da(Orologio::time_point t0) {
  return std::chrono::duration<double, std::milli>(Orologio::now() - t0).count();
}

[[noreturn]] void muori(const char* perche) {
  std::fprintf(stderr, "da_fuori: %s\n", perche);
  std::exit(2);
}

struct X {
  xcb_connection_t* c = nullptr;
  xcb_screen_t* schermo = nullptr;
  uint8_t primo_evento_damage = 0;

  X() {
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) muori("nessun server X");
    schermo = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_query_extension_reply_t* d = xcb_get_extension_data(c, &xcb_damage_id);
    if (!d || !d->present) muori("il server X non ha DAMAGE");
    primo_evento_damage = d->first_event;
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_query_extension_reply_t* t = xcb_get_extension_data(c, &xcb_test_id);
    if (!t || !t->present) muori("il server X non ha XTEST");
  }
  ~X() { xcb_disconnect(c); }

  bool e_damage(const xcb_generic_event_t* e) const {
    return (e->response_type & 0x7f) == primo_evento_damage + XCB_DAMAGE_NOTIFY;
  }

  // A round trip: every request sent before it has been carried out by the server.
  void sincronizza() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

  xcb_keycode_t tasto(xcb_keysym_t simbolo) {
    const xcb_setup_t* s = xcb_get_setup(c);
    const int n = s->max_keycode - s->min_keycode + 1;
    auto* r = xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, s->min_keycode, uint8_t(n)), nullptr);
    if (!r) muori("nessuna mappa della tastiera");
    const xcb_keysym_t* simboli = xcb_get_keyboard_mapping_keysyms(r);
    xcb_keycode_t trovato = 0;
    for (int i = 0; i < n * r->keysyms_per_keycode && !trovato; ++i)
      if (simboli[i] == simbolo) trovato = xcb_keycode_t(s->min_keycode + i / r->keysyms_per_keycode);
    std::free(r);
    if (!trovato) muori("un tasto manca dalla mappa");
    return trovato;
  }

  // `dopo`: milliseconds the server waits before it, after the event before.
  void premi(xcb_keycode_t k, uint32_t dopo = 0) { xcb_test_fake_input(c, XCB_KEY_PRESS, k, dopo, XCB_NONE, 0, 0, 0); }
  void lascia(xcb_keycode_t k) { xcb_test_fake_input(c, XCB_KEY_RELEASE, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0); }
  void verso(int16_t x, int16_t y) {
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, schermo->root, x, y, 0);
  }
  void premi_tasto_del_mouse() { xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0); }
  void lascia_tasto_del_mouse() { xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0); }

  // Waits up to `ms` for an event; null when none came.
  xcb_generic_event_t* attendi(int ms) {
    if (auto* e = xcb_poll_for_event(c)) return e;
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return nullptr;
    return xcb_poll_for_event(c);
  }

  // Drops events until none has come for `quiete` ms.
  void calma(int quiete) {
    while (auto* e = attendi(quiete)) std::free(e);
  }
};

// inotify on a folder: the lock file of the report appearing and going.
struct Cartella {
  int fd = -1;
  explicit Cartella(const char* percorso) {
    fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0 || inotify_add_watch(fd, percorso, IN_CREATE | IN_DELETE) < 0) muori("inotify sulla cartella");
  }
  ~Cartella() { ::close(fd); }
  // The lock's changes read now: +1 for each one created, -1 for each one removed, in order.
  std::vector<int> leggi() {
    std::vector<int> cambi;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) return cambi;
      for (char* p = buffer; p < buffer + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        const std::string nome = e->len ? e->name : "";
        if (nome.size() > 5 && nome.compare(nome.size() - 5, 5, ".lock") == 0)
          cambi.push_back((e->mask & IN_CREATE) ? 1 : -1);
        p += sizeof(inotify_event) + e->len;
      }
    }
  }
};

xcb_rectangle_t unione(xcb_rectangle_t a, xcb_rectangle_t b) {
  if (a.width == 0) return b;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {int16_t(x0), int16_t(y0), uint16_t(x1 - x0), uint16_t(y1 - y0)};
}

bool dentro(xcb_rectangle_t a, xcb_rectangle_t b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
}

// The process that owns window `w`, by its _NET_WM_PID; 0 when it says none.
uint32_t processo_di(X& x, xcb_window_t w) {
  static xcb_atom_t pid = [&x] {
    auto* r = xcb_intern_atom_reply(x.c, xcb_intern_atom(x.c, 0, 11, "_NET_WM_PID"), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
  }();
  auto* r = xcb_get_property_reply(x.c, xcb_get_property(x.c, 0, w, pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
  uint32_t valore = 0;
  if (r && xcb_get_property_value_length(r) == 4) std::memcpy(&valore, xcb_get_property_value(r), 4);
  std::free(r);
  return valore;
}

int avvio(int argc, char** argv) {
  X x;
  const uint32_t maschera = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x.c, x.schermo->root, XCB_CW_EVENT_MASK, &maschera);
  x.sincronizza();
  x.calma(50);
  pid_t figlio = 0;
  const Orologio::time_point t0 = Orologio::now();
  if (::posix_spawn(&figlio, argv[0], nullptr, nullptr, argv, environ) != 0) muori("il programma non parte");
  (void)argc;
  double mappata = -1, dipinta = -1;
  std::map<xcb_window_t, bool> del_programma;  // the window manager's frames are painted too, by it
  while (dipinta < 0 && ms_da(t0) < 20000) {
    xcb_generic_event_t* e = x.attendi(100);
    if (!e) continue;
    const uint8_t tipo = e->response_type & 0x7f;
    if (tipo == XCB_CREATE_NOTIFY) {
      // Watched from its creation: its first painting cannot come before.
      const auto* n = reinterpret_cast<xcb_create_notify_event_t*>(e);
      xcb_damage_create(x.c, xcb_generate_id(x.c), n->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      xcb_flush(x.c);
    } else if (tipo == XCB_MAP_NOTIFY && mappata < 0) {
      mappata = ms_da(t0);
    } else if (x.e_damage(e) && mappata >= 0) {
      const xcb_window_t w = reinterpret_cast<xcb_damage_notify_event_t*>(e)->drawable;
      auto it = del_programma.find(w);
      if (it == del_programma.end()) it = del_programma.emplace(w, processo_di(x, w) == uint32_t(figlio)).first;
      if (it->second) dipinta = ms_da(t0);
    }
    std::free(e);
  }
  ::kill(figlio, SIGTERM);
  int stato = 0;
  ::waitpid(figlio, &stato, 0);
  if (dipinta < 0) muori("nessuna finestra dipinta entro 20 s");
  std::printf("%.3f %.3f\n", mappata, dipinta);
  return 0;
}

enum class Modo { Tasto, Mouse, Raffica };

// Adds to `area` what is repainted until none has come for `quiete` ms.
void ridisegnato(X& x, xcb_rectangle_t& area, int quiete) {
  while (auto* e = x.attendi(quiete)) {
    if (x.e_damage(e)) area = unione(area, reinterpret_cast<xcb_damage_notify_event_t*>(e)->area);
    std::free(e);
  }
}

// The same until `fino`, however many repaints come.
void ridisegnato_fino(X& x, xcb_rectangle_t& area, Orologio::time_point fino) {
  while (Orologio::now() < fino) {
    const int resto = int(std::chrono::duration_cast<std::chrono::milliseconds>(fino - Orologio::now()).count());
    auto* e = x.attendi(std::max(1, resto));
    if (!e) continue;
    if (x.e_damage(e)) area = unione(area, reinterpret_cast<xcb_damage_notify_event_t*>(e)->area);
    std::free(e);
  }
}

int risposta(xcb_window_t finestra, const char* cartella, int volte, Modo modo) {
  const bool raffica = modo == Modo::Raffica;
  X x;
  std::unique_ptr<Cartella> file;
  if (std::strcmp(cartella, "-") != 0) file = std::make_unique<Cartella>(cartella);
  xcb_damage_create(x.c, xcb_generate_id(x.c), finestra, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  const xcb_keycode_t spazio = x.tasto(0x20), tab = x.tasto(0xff09), maiuscolo = x.tasto(0xffe1);
  x.sincronizza();
  x.calma(200);
  if (file) file->leggi();

  if (raffica) {
    x.premi(spazio);
    x.sincronizza();
    const Orologio::time_point t0 = Orologio::now();  // as the first release is sent
    x.lascia(spazio);
    // A press in the same millisecond as the release before it reads as the
    // key held down (auto-repeat), which a button ignores: one apart.
    for (int i = 1; i < volte; ++i) {
      x.premi(spazio, 1);
      x.lascia(spazio);
    }
    xcb_flush(x.c);
    int finiti = 0;
    while (finiti < volte && ms_da(t0) < 120000) {
      if (auto* e = x.attendi(5)) std::free(e);
      for (int c : file->leggi()) finiti += c < 0;
    }
    std::printf("%.3f\n", ms_da(t0));
    return finiti == volte ? 0 : 1;
  }

  // The button, where the space bar's press repaints it; for the mouse, found
  // once by a press and release whose run is let go by, untimed.
  xcb_rectangle_t trovato{0, 0, 0, 0};
  if (modo == Modo::Mouse) {
    x.premi(spazio);
    x.sincronizza();
    ridisegnato(x, trovato, 30);
    x.lascia(spazio);
    xcb_flush(x.c);
    x.calma(300);
    if (file) file->leggi();
    auto* r = xcb_translate_coordinates_reply(
        x.c,
        xcb_translate_coordinates(x.c, finestra, x.schermo->root, int16_t(trovato.x + trovato.width / 2),
                                  int16_t(trovato.y + trovato.height / 2)),
        nullptr);
    if (!r) muori("la finestra non è sullo schermo");
    x.verso(r->dst_x, r->dst_y);
    std::free(r);
    x.sincronizza();
    x.calma(100);  // the button's hover repaint
  }
  for (int i = 0; i < volte; ++i) {
    // Pressed, and its repaint let go by: it tells where the button is. The
    // button repaints itself again as it is released, before its action runs;
    // the answer is the first repaint elsewhere, the field that Tab gives the
    // focus to, which can come only once the click's action has returned.
    if (modo == Modo::Mouse)
      x.premi_tasto_del_mouse();
    else
      x.premi(spazio);
    x.sincronizza();
    xcb_rectangle_t pulsante = trovato;
    const Orologio::time_point premuto = Orologio::now();
    // Held as a hand holds it (a press of the space bar is let go by as its repaint is).
    if (modo == Modo::Mouse)
      ridisegnato_fino(x, pulsante, premuto + std::chrono::milliseconds(60));
    else
      ridisegnato(x, pulsante, 30);
    // The clock starts as the release is sent, as the user lets the key go;
    // Tab follows it in the same flush.
    const Orologio::time_point t0 = Orologio::now();
    if (modo == Modo::Mouse)
      x.lascia_tasto_del_mouse();
    else
      x.lascia(spazio);
    x.premi(tab);
    x.lascia(tab);
    xcb_flush(x.c);
    double risposto = -1, diagramma = file ? -1 : 0, report = file ? -1 : 0;
    while ((risposto < 0 || diagramma < 0 || report < 0) && ms_da(t0) < 10000) {
      xcb_generic_event_t* e = x.attendi(1);
      if (e && x.e_damage(e) && risposto < 0 &&
          !dentro(reinterpret_cast<xcb_damage_notify_event_t*>(e)->area, pulsante))
        risposto = ms_da(t0);
      std::free(e);
      if (file)
        for (int c : file->leggi()) {
          if (c > 0 && diagramma < 0) diagramma = ms_da(t0);
          if (c < 0 && report < 0) report = ms_da(t0);
        }
    }
    if (risposto < 0 || diagramma < 0 || report < 0) muori("il programma non ha risposto entro 10 s");
    std::printf("%.3f %.3f %.3f\n", risposto, diagramma, report);
    std::fflush(stdout);
    // The focus back on the button, and the window left to settle.
    x.premi(maiuscolo);
    x.premi(tab);
    x.lascia(tab);
    x.lascia(maiuscolo);
    xcb_flush(x.c);
    x.calma(60);
    if (file) file->leggi();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "avvio") == 0) return avvio(argc - 2, argv + 2);
  const std::string comando = argc >= 2 ? argv[1] : "";
  if (argc == 5 && (comando == "risposta" || comando == "clic" || comando == "raffica"))
    return risposta(xcb_window_t(std::strtoul(argv[2], nullptr, 0)), argv[3], std::atoi(argv[4]),
                    comando == "clic"      ? Modo::Mouse
                    : comando == "raffica" ? Modo::Raffica
                                           : Modo::Tasto);
  std::fprintf(stderr,
               "uso: da_fuori avvio PROGRAMMA [ARGOMENTI...]\n"
               "     da_fuori risposta|clic|raffica FINESTRA CARTELLA VOLTE\n");
  return 2;
}
