// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed texts of the report, each written as it stands; "%s" marks the
// one place where an entered text or a value goes in, unchanged.

namespace output::frammenti {

// The header section, in order of first use. The calculator's name, in blue.
inline constexpr char H1[] = R"FR(<p  color='blue' ><H2><b>%s</b> </H2></p>)FR";
// A green rule across the page.
inline constexpr char H2[] =
    R"FR(<table width="720" border=1  bgcolor="green" height="1"> <th><P><justify></P></justify></th></table>)FR";
// An empty paragraph and a line break: vertical space.
inline constexpr char H3[] = R"FR(<p> </p> <br>)FR";
// The firm: " Ditta: " and its name.
inline constexpr char H4[] = R"FR(<p color="blue"><H2><b> Ditta: %s</b> </H2></p>)FR";
// The second rule (its colour written "#green").
inline constexpr char H5[] =
    R"FR(<table width="720" border=1  bgcolor="#green" height="1"> <th><P><justify></P></justify></th></table>)FR";
// Vertical space, without the first space of H3.
inline constexpr char H6[] = R"FR(<p> </p><br>)FR";
// The subject, in an orange box.
inline constexpr char H7[] =
    R"FR(<table width="450" border=1 align="CENTER" bgcolor="#ffa500" height="50"> <th><P><justify><H2> %s </H2></P></justify></th></table>)FR";
// The title's first line.
inline constexpr char H8[] = R"FR(<p ><CENTER><H1>DISTRIBUZIONE DI TENSIONI</H1></CENTER></p>)FR";
// The title's second line.
inline constexpr char H9[] = R"FR(<p ><CENTER><H1>SECONDO BOUSSINESQ</H1></CENTER></p>)FR";
// The signature table's start.
inline constexpr char H10[] = R"FR(<table width="800" >)FR";
// "il calcolista", closing the signature table.
inline constexpr char H11[] = R"FR(<tr><td>il calcolista                         </table>)FR";
// A page break (also between the results tables).
inline constexpr char H12[] = R"FR(<p STYLE='page-break-before: always'> </p> <br>)FR";
// The method's heading.
inline constexpr char H13[] = R"FR(<tr><H4>Calcolo della distribuzione delle tensioni secondo Boussinesq</H4><br>)FR";
// The method's text (aa_riga1 and aa_riga2 below).
inline constexpr char H14[] = R"FR(<P align="justify" > %s</P>)FR";
// The results section, in order of first use. Its heading.
inline constexpr char R1[] =
    R"FR(<tr><H3 ALIGN='center'>Distribuzione delle tensioni sotto il piano di posa delle fondazioni</H3><br>)FR";
// What follows: α and β against z.
inline constexpr char R2[] =
    R"FR(<p  ALIGN='justify'> Si riportano di seguito i valori di <i>&#945</i> e i valori di <i>&#946</i> in funzione di <i>z</i><br>)FR";
// The α table's caption.
inline constexpr char R3[] =
    R"FR(<p  ALIGN='justify'><i><b> Valori di &#945 al variare della profonsita' z </b>(i valori di &#945 sono stati evidenziati con colore            giallo, i valori di zeta con colore verde le distanze con colore grigio. Si fa rilevare che la fondazione poggia al di sopra            della quarta, quinta e sesta cella)</i><br>)FR";
// A table's start, with the first abscissa label.
inline constexpr char R4[] =
    R"FR(<table   border ><tr><td> ascissa ------->  </td> <td width='45px' bgcolor='D2D2D2' align='center'>%s</td> )FR";
// One more abscissa label.
inline constexpr char R5[] = R"FR(<td  width='45px'  bgcolor='D2D2D2' align='center'>%s</td>)FR";
// A row's start, with its depth.
inline constexpr char R6[] =
    R"FR(<table border bgcolor='C2FF91'><tr> <td>quota --> </td> <td>%s</td>                               )FR";
// One value of the row.
inline constexpr char R7[] = R"FR(<td  width='45px'  bgcolor='FFFF00' align='center'> %s </td> )FR";
// A table's end.
inline constexpr char R8[] = R"FR(<tr></tr>  </table>              )FR";
// The β table's caption.
inline constexpr char R9[] =
    R"FR(<p  ALIGN='justify'><i><b> Valori di &#946 al variare della profonsita' z </b>(i valori di &#946 sono stati evidenziati con colore            giallo, i valori di zeta con colore verde le distanze con colore grigio. Si fa rilevare che la fondazione poggia al di sopra            della quarta, quinta e sesta cella)</i><br>)FR";
// The σz table's text, with the deepest reported depth.
inline constexpr char R10[] =
    R"FR(<P align='justify'><b>Di seguito sono riportate le tensioni agenti sotto il piano di posa delle fondazioni.</b> <br>   Il calcolo delle tensioni è stato esteso ad una distanza pari alla larghezzza della fondazione sia a destra che a sinistra    e sono state estese fino ad una profondità di m. <td>%s</td> al di sotto del piano di posa delle fondazione. Come si vede   dalla sottostante tabela e dal grafico allegato a tale quota le tensioni sono uniformi nell'intero tratto. A profondità ancora    più elevate il terreno non risentira' della presenza del manufatto.<br>)FR";
// The diagram: the section's last fragment.
inline constexpr char R11[] = R"FR(<img src="intelaiata.jpg"  border=1 width="600" hight="700">)FR";

// Method text: two lines joined by one line feed (the platform's text mode
// turns it into its own line end when the file is written).
inline constexpr char aa_riga1[] =
    R"FR(Il metodo di Boussinesq (1885 circa) viene utilizzato  per il calcolo delle tensioni nel terreno  indotte da carichi agenti in superficie;  questo metodo è tra quelli più comunemente usati ed è basato sulla teoria dell’elasticita'. La pressione  verticale  viene calcolata utilizzando la nota formula:<br>)FR";
inline constexpr char aa_riga2[] =
    R"FR( <center>&#963<sub>z</sub> = ( q<sub>1</sub> / &#960 ) *( &#945 +sin&#945*cos(&#945+2*&#946 ) </center>  <br> dove:<br> &#945 e &#946 sono espressi in radianti (&#946<0 quando il punto P soi trova sotto il piano di posa delle fondazioni)<br>  q<sub>1</sub> = carico per unità di superficie <br>  &#946 = arctan(b/z) <br> (&#945+&#946) = arctan((B + b)/z)<br>  &#945 = (&#945+&#946) - &#946 <br> avendo indicato con 'B' la larghezza delle dondazione e con 'b' la distanza rizzontale che va da P  al punto estremo della fondazione.)FR";

}  // namespace output::frammenti
