// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reference documents kept by the user in the working folder, and web pages.

#include <QByteArray>
#include <QString>

class QDir;
class QWidget;

namespace sistema {
class Consegna;
}

namespace app {

struct Documento {
  const char* voce;  // menu entry
  const char* file;  // relative to the working folder, exactly as written
};

inline constexpr Documento Legge_10_Agosto_2016{"Legge 10 Agosto 2016", "Legge 10 Agosto 2016.pdf"};
inline constexpr Documento LR_28_Dicembre_2004{"L.R. 28 Dicembre 2004 n. 17", "LR2004_17.pdf"};
inline constexpr Documento DPR380_2001{"DPR 380/2001 art. 64-93-947", "D.P.R.   380-2001 ART. 65-93-94.docx"};
inline constexpr Documento Nct_2018{"Decreto 17.01.2018  NORME SISMICHE", "Nct_2018.PDF"};
inline constexpr Documento DM_1996_Norme_tecniche{"D.M. 16.01.1996 Norme Tecniche",
                                                  "DM_ 16_01_1996_Norme tecniche.pdf"};
inline constexpr Documento L_2_FEBBR_1974_n_64{"Legge 2 Febbraio 1974 n. 64", "LEGGE_ 2_Febbraio_1974_n_64.PDF"};
inline constexpr Documento L_5_Nov_1986_n_1086{"LEGGE 5.Novembre.1971 n. 1086", "LEGGE 5_Nov_1971_n_1086.PDF"};
inline constexpr Documento DM_1987_MURATURE{"D.M.LL.PP. del 20_11_1987 MURATURE",
                                            "D.M.LL.PP. del 20_11_1987 MURATURE.PDF"};

struct Sito {
  const char* voce;
  const char* indirizzo;  // fully encoded: handed on byte for byte
};

// The studio's own address is not known; a reserved domain stands in for it.
inline constexpr Sito sito_web{"www.zelmoro-st.example calcoli strutturali", "https://www.zelmoro-st.example/"};
inline constexpr Sito Rai{"R A I", "https://www.raiplay.it/dirette/rai1?channel=Rai%25201"};
inline constexpr Sito Canale5{"Canale 5", "https://www.mediaset.it/canale5/"};
inline constexpr Sito TV2000{"TV 2000", "https://www.tv2000.it/live/"};

// Open with the associated application, through `consegna`; a missing file, a
// refusal or no answer in time is told to the user over `finestra`.
void apri_documento(QWidget* finestra, const QDir& cartella, sistema::Consegna& consegna, const Documento& documento);
void apri_sito(QWidget* finestra, sistema::Consegna& consegna, const Sito& sito);

}  // namespace app
