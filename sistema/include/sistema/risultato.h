// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the program, a step that can fail gives back a value or the reason
// it has none, in Italian words the caller can put in its own message.
// (What reaches the user is an Esito: esito.h.)

#include <optional>
#include <utility>

#include <QString>

namespace sistema {

// The reason a step failed, to build a Risultato from.
struct Motivo {
  QString testo;
};

inline Motivo fallito(QString testo) {
  return {std::move(testo)};
}

// Reading the value of a failure is a mistake of the program's own: it stops
// there, saying so, rather than read memory that holds nothing.
[[noreturn]] void valore_di_un_fallimento(const QString& motivo);

template <typename T>
class [[nodiscard]] Risultato {
 public:
  Risultato(T valore) : valore_(std::move(valore)) {}             // NOLINT(google-explicit-constructor): a value
  Risultato(Motivo motivo) : motivo_(std::move(motivo.testo)) {}  // NOLINT(google-explicit-constructor): a reason

  bool ok() const { return valore_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& valore() const& { return *controllato(); }
  T& valore() & { return *controllato(); }
  T&& valore() && { return std::move(*controllato()); }
  const T& operator*() const& { return *controllato(); }
  const T* operator->() const { return &*controllato(); }
  // Empty when there is a value.
  const QString& motivo() const { return motivo_; }

 private:
  std::optional<T>& controllato() {
    if (!valore_) valore_di_un_fallimento(motivo_);
    return valore_;
  }
  const std::optional<T>& controllato() const {
    if (!valore_) valore_di_un_fallimento(motivo_);
    return valore_;
  }

  std::optional<T> valore_;
  QString motivo_;
};

// A step that gives nothing back but may fail.
template <>
class [[nodiscard]] Risultato<void> {
 public:
  Risultato() = default;
  Risultato(Motivo motivo) : motivo_(std::move(motivo.testo)), ok_(false) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const QString& motivo() const { return motivo_; }

 private:
  QString motivo_;
  bool ok_ = true;
};

using Riuscita = Risultato<void>;

}  // namespace sistema
