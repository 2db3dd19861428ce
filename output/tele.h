#pragma once
// Pictures to paint the diagram on, kept from run to run. On Linux a child
// process started by fork() write-protects every page of the program: painting
// afterwards on fresh or reused heap memory then takes a page fault for each
// 4 KB of the picture. Kept memory that no child inherits does not (its
// platform halves: memoria_tela.h).

#include <memory>

#include <QImage>

namespace output {

class Tele {
 public:
  Tele();
  ~Tele();
  Tele(const Tele&) = delete;
  Tele& operator=(const Tele&) = delete;

  // A BB x HH RGB32 picture whose pixels are what an earlier use left. Its
  // memory comes back here when its last copy goes, whichever thread holds it;
  // the pictures outlive the Tele safely. Any thread.
  QImage prendi();

  // Memory kept for later pictures once theirs have gone: a run being encoded
  // while the next is painted needs two.
  static constexpr int kTenute = 2;

  struct Riserva;  // the memory kept, shared with the pictures that will give theirs back

 private:
  std::shared_ptr<Riserva> riserva_;
};

}  // namespace output
