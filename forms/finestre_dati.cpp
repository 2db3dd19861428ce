#include "finestre_dati.h"

#include "stato.h"

namespace forms {

void Dati_Generali(QWidget* /*root*/, Stato& /*stato*/) {}
void dati_fondazione(QWidget* /*root*/, Stato& /*stato*/) {}

}  // namespace forms
