#pragma once
// The two input windows. Each call opens one more window, a child of `root`,
// and makes new value holders in `stato` that replace the old ones.

class QWidget;

namespace forms {

struct Stato;

void Dati_Generali(QWidget* root, Stato& stato);
void dati_fondazione(QWidget* root, Stato& stato);

}  // namespace forms
