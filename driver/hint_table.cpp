/*
 * Holds the German wording of the program's messages in one constant table and hands it out in two
 * ways: one entry by its id, or the whole table as a view. The texts are templates; the names in
 * braces are still unfilled when they leave here, so the caller gets raw wording and not a
 * finished sentence. A lookup is a plain array index with no search, which works because the order
 * of the table is checked while compiling. The table is constant, so both functions can be called
 * at any time and in any order, and neither allocates nor changes anything.
 */
#include "driver/hint_table.h"

#include <array>
#include <cstddef>

namespace {

// Entries must stand in the order of the HintId values, counted from 0 without a gap, so a new id
// needs its entry at the matching place. Several ids may share one Kind, as kUnknownKey and
// kBlankBeforeEquals do. Entries without a Kind include pieces worded to fit inside another text:
// kFailure has slots {wo}, {vorgang} and {bedeutung}, and kOpReading ("beim Lesen") or
// kMeansOutOfMemory suits them; the latter has no full stop because kFailure ends with one. When
// rewording, keep the slot names and the number and order of the alternatives between the bars:
// {lauf:wird|würde} puts the plain form before the conditional one.
constexpr auto kEntries = std::to_array<HintEntry>({
    {.Id = HintId::kLineLength,
     .Text = "(eine Zeile von {bytes} Bytes)"},
    {.Id = HintId::kNameLength,
     .Text = "(ein Name von {bytes} Bytes)"},
    {.Id = HintId::kMoreItems,
     .Text = "und {anzahl} weitere"},
    {.Id = HintId::kOrderNumberAtRow,
     .Text = "{nr} (Zeile {zeile})"},
    {.Id = HintId::kOrderNumberInExport,
     .Text = "{nr} ({datei})"},
    {.Id = HintId::kSomeFile,
     .Text = "einer Datei"},
    {.Id = HintId::kTheFile,
     .Text = "die Datei"},
    {.Id = HintId::kLineFeedLines, .Kind = "lf-zeilenenden",
     .Text = "{datei} hat in Zeile {zeile}{weitere:| und 1 weiteren| und {weitere} weiteren} LF-Zeilenenden "
             "ohne CR; ein LF allein beendet keine Zeile, was danach steht, gehört noch zu dieser Zeile. Abhilfe: "
             "{windows:die Zeile im Editor löschen und neu schreiben; der Windows-Editor schreibt CR LF|{tippbar:unix2dos "
             "-F {befehl} (oder im Editor CR LF als Zeilenende wählen)|unix2dos -F mit dem Namen der Datei "
             "(er lässt sich nicht eintippen; benennen Sie die Datei erst um) (oder im Editor CR LF als Zeilenende "
             "wählen)}}."},
    {.Id = HintId::kUnknownKey, .Kind = "unbekannter-schluessel",
     .Text = "tomedesk.inp Zeile {zeile}: {zeilentext} {lauf:wird|würde} übergangen: der Schlüssel "
             "{schluessel} ist unbekannt; gemeint ist wohl {gemeint}."},
    {.Id = HintId::kBlankBeforeEquals, .Kind = "unbekannter-schluessel",
     .Text = "tomedesk.inp Zeile {zeile}: {zeilentext} {lauf:wird|würde} übergangen: Leerzeichen oder "
             "Tabs vor dem = machen den Schlüssel unbekannt; gemeint ist wohl {gemeint}."},
    {.Id = HintId::kUnknownKeyNoGuess, .Kind = "unbekannter-schluessel",
     .Text = "tomedesk.inp Zeile {zeile}: {zeilentext} {lauf:wird|würde} übergangen: der Schlüssel "
             "{schluessel} ist unbekannt; bekannt sind datei, zustand, gross, klein, user und hinweise-aus."},
    {.Id = HintId::kUnknownHintKind, .Kind = "hinweise-aus",
     .Text = "tomedesk.inp Zeile {zeile}: hinweise-aus= nennt {arten}, {anzahl:eine Art|Arten}, die kein Hinweis "
             "hat, und schaltet so nichts aus; es gibt {bekannt}."},
    {.Id = HintId::kMoreUnknownKeys, .Kind = "unbekannter-schluessel",
     .Text = "tomedesk.inp hat {anzahl} weitere Zeilen mit unbekanntem Schlüssel."},
    {.Id = HintId::kDroppedLarge, .Kind = "bild-ohne-http",
     .Text = "tomedesk.inp Zeile {zeile}: {zeilentext} beginnt nicht mit http:// und "
             "{lauf:wird|würde} verworfen, damit fehlt jeder Link auf die großen Bilder; tragen Sie "
             "bei gross= eine Adresse ein, die mit http:// beginnt (https:// nimmt das Programm nicht "
             "an)."},
    {.Id = HintId::kDroppedSmall, .Kind = "bild-ohne-http",
     .Text = "tomedesk.inp Zeile {zeile}: {zeilentext} beginnt nicht mit http:// und "
             "{lauf:wird|würde} verworfen, damit fehlt jedes Vorschaubild mit der Spalte Thumb in "
             "booklink.lin; tragen Sie bei klein= eine Adresse ein, die mit http:// beginnt (https:// "
             "nimmt das Programm nicht an)."},
    {.Id = HintId::kNoUserId, .Kind = "keine-user-id",
     .Text = "tomedesk.inp setzt kein user=: in booklink.lin {lauf:steht|stünde} darum {anzahl:beim "
             "gelisteten Buch|bei jedem der {anzahl} gelisteten Bücher} „Keine User-ID in "
             "tomedesk.inp angegeben (User=)“ statt des Bestell-Links, und die Bestell-Links in "
             "bookindx.htm {lauf:sind|wären} ohne User-ID. Abhilfe: user= mit Ihrer Benutzer-ID beim "
             "Marktplatz in tomedesk.inp eintragen."},
    {.Id = HintId::kSettingsMissing, .Kind = "fehlende-datei",
     .Text = "tomedesk.inp {lauf:fehlte oder war leer; jetzt liegt eine leere tomedesk.inp in {ordner}|fehlt "
             "oder ist leer in {ordner}; ein Lauf legt sie leer an und endet mit „Stop!“}. Starten Sie tomedesk "
             "im Ordner Ihrer Einstellungen, oder tragen Sie dort mindestens datei= mit dem Namen Ihrer Listendatei "
             "ein (siehe {windows:tomedesk --help|man tomedesk})."},
    {.Id = HintId::kSettingsDanglingLink, .Kind = "fehlende-datei",
     .Text = "tomedesk.inp ist ein symbolischer Link in {ordner} auf {ziel}, das es nicht gibt; darum gilt "
             "die Datei als fehlend, und nichts {lauf:wurde|würde} angelegt. Legen Sie die Datei an, auf die "
             "er zeigt, oder ersetzen Sie den Link durch die Datei selbst. Starten Sie tomedesk im Ordner Ihrer "
             "Einstellungen, oder tragen Sie dort mindestens datei= mit dem Namen Ihrer Listendatei ein (siehe "
             "{windows:tomedesk --help|man tomedesk})."},
    {.Id = HintId::kSettingsDevice, .Kind = "fehlende-datei",
     .Text = "tomedesk.inp in {ordner} ist keine Datei, sondern ein Gerät oder eine Pipe, und liest sich leer; "
             "ersetzen Sie es durch eine Datei. Starten Sie tomedesk im Ordner Ihrer Einstellungen, oder tragen "
             "Sie dort mindestens datei= mit dem Namen Ihrer Listendatei ein (siehe {windows:tomedesk --help|man "
             "tomedesk})."},
    {.Id = HintId::kListMissing, .Kind = "fehlende-datei",
     .Text = "die Listendatei {liste} (aus datei= in tomedesk.inp) {lauf:fehlte oder war leer und "
             "liegt jetzt leer in {ordner}|fehlt oder ist leer in {ordner}; ein Lauf legt sie leer an "
             "und endet mit „Stop!“}; tragen Sie dort die Namen der Exportdateien ein, einen je "
             "Zeile, mit CR LF am Zeilenende."},
    {.Id = HintId::kListDanglingLink, .Kind = "fehlende-datei",
     .Text = "die Listendatei {liste} (aus datei= in tomedesk.inp) ist ein symbolischer Link in "
             "{ordner} auf {ziel}, das es nicht gibt; darum gilt die Datei als fehlend, und nichts "
             "{lauf:wurde|würde} angelegt. Legen Sie die Datei an, auf die er zeigt, oder ersetzen "
             "Sie den Link durch die Datei selbst; tragen Sie dort die Namen der Exportdateien ein, "
             "einen je Zeile, mit CR LF am Zeilenende."},
    {.Id = HintId::kListDevice, .Kind = "fehlende-datei",
     .Text = "die Listendatei {liste} (aus datei= in tomedesk.inp) in {ordner} ist keine Datei, "
             "sondern ein Gerät oder eine Pipe, und liest sich leer; ersetzen Sie es durch eine "
             "Datei; tragen Sie dort die Namen der Exportdateien ein, einen je Zeile, mit CR LF am "
             "Zeilenende."},
    {.Id = HintId::kSkippedExport, .Kind = "fehlender-export",
     .Text = "{liste} Zeile {zeile}: {name} fehlt oder ist leer und {lauf:wird|würde} übergangen "
             "(eine leere Datei dieses Namens {lauf:wird|würde} gelöscht); prüfen Sie Namen und "
             "Ordner."},
    {.Id = HintId::kSkippedExportDanglingLink, .Kind = "fehlender-export",
     .Text = "{liste} Zeile {zeile}: {name} ist ein symbolischer Link auf {ziel}, das es nicht gibt "
             "(etwa auf einem Datenträger, der nicht eingehängt ist); er {lauf:wird|würde} übergangen "
             "und nicht gelöscht. Hängen Sie den Datenträger ein oder berichtigen Sie den Link."},
    {.Id = HintId::kMoreSkippedExports, .Kind = "fehlender-export",
     .Text = "{liste} nennt {anzahl} weitere Exportdateien, die fehlen oder leer sind und übergangen "
             "{lauf:werden|würden}."},
    {.Id = HintId::kPageFileAsExport, .Kind = "seitendatei-als-export",
     .Text = "{liste} Zeile {zeile}: {name} ist die Seitendatei {datei}: tomedesk leert sie zu Beginn "
             "jedes Laufs, bevor es die Liste liest, und schreibt sie neu; eine Tabelle, die unter "
             "diesem Namen gespeichert war, {lauf:ist|wäre} verloren, und statt ihrer {lauf:wurde|würde} "
             "der Anfang der Seite umgewandelt. Speichern Sie die Tabelle unter einem anderen Namen und "
             "tragen Sie diesen in {liste} ein."},
    {.Id = HintId::kMorePageFileExports, .Kind = "seitendatei-als-export",
     .Text = "{liste} nennt {anzahl} weitere Male bookindx.htm oder booklink.lin als Exportdatei."},
    {.Id = HintId::kLockHeld, .Kind = "fehler",
     .Text = "ein anderer tomedesk-Lauf arbeitet gerade in {ordner} (er hält die Sperre des Ordners); "
             "warten Sie, bis er endet, und starten Sie dann erneut."},
    {.Id = HintId::kBareLineFeeds, .Kind = "zeilenenden",
     .Text = "{datei} {zeilenzahl:Zeile|Zeilen} {zeilen} {zeilenzahl:endet|enden} mit LF ohne CR: eine solche "
             "Zeile {lauf:wird|würde} nicht gelistet und läuft in die nächste hinein, deren Bestell-Nr. dann "
             "etwa {nummern} lautet. Abhilfe: {windows:die Tabelle unter Windows erneut als Text speichern; "
             "LibreOffice Calc und Excel schreiben dort CR LF.|{tippbar:unix2dos -F {befehl}|unix2dos -F mit "
             "dem Namen der Datei (er lässt sich nicht eintippen; benennen Sie die Datei erst um).}}"},
    {.Id = HintId::kBareLineFeedsNoNumber, .Kind = "zeilenenden",
     .Text = "{datei} {zeilenzahl:Zeile|Zeilen} {zeilen} {zeilenzahl:endet|enden} mit LF ohne CR: eine solche "
             "Zeile {lauf:wird|würde} nicht gelistet und läuft in die nächste hinein. Abhilfe: {windows:die "
             "Tabelle unter Windows erneut als Text speichern; LibreOffice Calc und Excel schreiben dort CR "
             "LF.|{tippbar:unix2dos -F {befehl}|unix2dos -F mit dem Namen der Datei (er lässt sich nicht eintippen; "
             "benennen Sie die Datei erst um).}}"},
    {.Id = HintId::kLastRowBareLineFeed, .Kind = "zeilenenden",
     .Text = "{datei} Zeile {zeile}: die letzte Zeile endet mit LF ohne CR: sie {lauf:wird|würde} nicht gelistet "
             "und ohne ihr letztes Feld und ohne CR in die Ausgabedatei geschrieben. Abhilfe: {windows:die "
             "Tabelle unter Windows erneut als Text speichern; LibreOffice Calc und Excel schreiben dort CR "
             "LF.|{tippbar:unix2dos -F {befehl}|unix2dos -F mit dem Namen der Datei (er lässt sich nicht eintippen; "
             "benennen Sie die Datei erst um).}}"},
    {.Id = HintId::kDoubleCarriageReturns, .Kind = "zeilenenden",
     .Text = "{datei} {zeilenzahl:Zeile|Zeilen} {zeilen} {zeilenzahl:endet|enden} mit CR CR LF: jedes Buch "
             "einer solchen Zeile {lauf:wird|würde} zweimal gelistet und gezählt. Abhilfe: d{windows:ie Tabelle "
             "unter Windows erneut als Text speichern; LibreOffice Calc und Excel schreiben dort CR LF.|{tippbar:os2unix "
             "-F {befehl} && unix2dos -F {befehl}|os2unix -F und dann unix2dos -F mit dem Namen der Datei (er "
             "lässt sich nicht eintippen; benennen Sie die Datei erst um).}}"},
    {.Id = HintId::kBareCarriageReturns, .Kind = "zeilenenden",
     .Text = "{datei} {zeilenzahl:Zeile|Zeilen} {zeilen} {zeilenzahl:hat|haben} ein CR ohne LF: die "
             "Felder danach {lauf:landen|landeten} in falschen Spalten. Abhilfe: das CR (meist ein "
             "Zeilenumbruch in einer Zelle) in der Tabelle löschen und erneut exportieren."},
    {.Id = HintId::kNoColumn, .Kind = "keine-spalte",
     .Text = "{datei} Zeile 1: kein Spaltenname {lauf:wird|würde} erkannt, darum {lauf:wird|würde} kein Buch "
             "gelistet und keine Datenzeile hochgeladen. Die erste Zeile muss die Spalten benennen, etwa Bestell-Nr, "
             "Autor, Titel, Gewicht in g, ID und Sparten-Nr. (siehe {windows:tomedesk --help|man tomedesk})."},
    {.Id = HintId::kNoColumnSeparator, .Kind = "keine-spalte",
     .Text = "{datei} Zeile 1: kein Spaltenname {lauf:wird|würde} erkannt, denn die Namen sind mit "
             "{trenner} statt mit dem Tabulator getrennt; kein Buch {lauf:wird|würde} gelistet und "
             "keine Datenzeile hochgeladen. Abhilfe: die Tabelle erneut als Text exportieren, mit dem "
             "Feldtrenner Tabulator."},
    {.Id = HintId::kBlankedHeaderNames, .Kind = "leerzeichen-im-namen",
     .Text = "{datei} Zeile 1: {anzahl:die Spalte {namen} hat|die Spalten {namen} haben} Leerzeichen "
             "vor oder nach dem Namen und {anzahl:{lauf:wird|würde}|{lauf:werden|würden}} darum nicht "
             "erkannt{folgen:|; so fehlt der Kopfzeile {spalten}|; so fehlen der Kopfzeile {spalten}}. "
             "Abhilfe: die Leerzeichen in der Kopfzeile der Tabelle löschen und erneut exportieren."},
    {.Id = HintId::kEmptyOrderNumber, .Kind = "leere-bestell-nr",
     .Text = "{datei}: {anzahl} {anzahl:Zeile {lauf:wird|würde}|Zeilen {lauf:werden|würden}} nicht "
             "gelistet, weil ihre Bestell-Nr leer ist: {anzahl:Zeile|Zeilen} {zeilen}"
             "{hochzahl:|; Zeile {hochzeilen} {lauf:kommt|käme} aber trotzdem in die Ausgabedatei, "
             "mit leerer Bestell-Nr|; "
             "die Zeilen {hochzeilen} {lauf:kommen|kämen} aber trotzdem in die Ausgabedatei, mit leerer "
             "Bestell-Nr}"
             "{hochzahl:|, denn hochgeladen wird jede nicht verkaufte Zeile mit Autor|, denn "
             "hochgeladen wird jede nicht verkaufte Zeile mit Autor}. Abhilfe: jedem "
             "Buch eine Bestellnummer geben"
             "{hochzahl:|; eine Zeile, die kein Buch zum Verkauf ist, ohne Autor lassen oder löschen|; "
             "eine Zeile, die kein Buch zum Verkauf ist, ohne Autor lassen oder löschen}."},
    {.Id = HintId::kNoWeight, .Kind = "kein-gewicht",
     .Text = "{datei}: {anzahl} {anzahl:Zeile {lauf:wird|würde}|Zeilen {lauf:werden|würden}} nicht "
             "gelistet, weil sie kein Gewicht über 0 {anzahl:hat|haben} und die Zeile davor nicht mit "
             "einer Zahl beginnt: {anzahl:Zeile|Zeilen} {zeilen}"
             "{hochzahl:|; Zeile {hochzeilen} {lauf:kommt|käme} aber trotzdem in die Ausgabedatei|; "
             "die Zeilen {hochzeilen} {lauf:kommen|kämen} aber trotzdem in die Ausgabedatei}"
             "{hochzahl:|, denn hochgeladen wird jede nicht verkaufte Zeile mit Autor|, denn "
             "hochgeladen wird jede nicht verkaufte Zeile mit Autor}. Abhilfe: das Gewicht in Gramm in "
             "die Spalte „Gewicht in g“ eintragen"
             "{hochzahl:|; eine Zeile, die kein Buch zum Verkauf ist, ohne Autor lassen oder löschen|; "
             "eine Zeile, die kein Buch zum Verkauf ist, ohne Autor lassen oder löschen}."},
    {.Id = HintId::kEmptyId, .Kind = "leere-id",
     .Text = "{datei}: {anzahl} {anzahl:gelistetes Buch hat|gelistete Bücher haben} eine leere ID und "
             "darum keinen Bestell-Link: Bestell-Nr. {buecher}; bookindx.htm {lauf:zeigt|zeigte} dann "
             "nur die Bestell-Nr ohne Link, booklink.lin einen Hinweis statt des Links. Abhilfe: die "
             "Buch-ID des Marktplatzes in die Spalte „ID“ eintragen."},
    {.Id = HintId::kUnpairedQuotes, .Kind = "texttrenner",
     .Text = "{datei}: {anzahl} {anzahl:Feld beginnt|Felder beginnen} mit einem Anführungszeichen, "
             "{anzahl:steht|stehen} aber nicht so in Anführungszeichen, wie eine Tabelle sie setzt (eines "
             "am Ende, jedes dazwischen verdoppelt), etwa {feld} "
             "({zeilenzahl:Zeile|Zeilen} {zeilen}); ein solches Feld {lauf:kommt|käme} mit allen "
             "Anführungszeichen so, wie es steht, in die Ausgabedatei und die Seiten. Abhilfe: die "
             "Zelle in der Tabelle berichtigen (etwa „…“ statt der äußeren Anführungszeichen "
             "schreiben) und die Tabelle erneut als Text speichern."},
    {.Id = HintId::kCellLineBreak, .Kind = "zeilenumbruch-in-zelle",
     .Text = "{datei} {zeilenzahl:Zeile|Zeilen} {zeilen}: {zeilenzahl:eine Zelle enthält|Zellen enthalten} "
             "einen Zeilenumbruch (in Anführungszeichen, wie Excel und LibreOffice Calc ihn schreiben), an "
             "dem die Zeile endet: ihr Buch {lauf:wird|würde} nicht gelistet, und die Felder nach dem "
             "Umbruch {lauf:landen|landeten} in einer eigenen Zeile in falschen Spalten. Abhilfe: keinen "
             "Zeilenumbruch in einer Zelle; etwa in Excel oder LibreOffice Calc den Zeilenumbruch in der "
             "Zelle durch ein Leerzeichen ersetzen und die Tabelle erneut als Text speichern."},
    {.Id = HintId::kCodePage850, .Kind = "codepage-850",
     .Text = "{datei} ist in Codepage 850 (DOS) gespeichert, und die Ausgabedatei {lauf:bekommt|bekäme} "
             "ihre Bytes so, wie sie stehen: heutige Webseiten und Marktplätze lesen Windows-1252 oder "
             "UTF-8, nicht 850, und zeigen ihre Umlaute falsch. Abhilfe: die Tabelle erneut speichern "
             "und dabei den Zeichensatz „Unicode (UTF-8)“ wählen."},
    {.Id = HintId::kNotUtf8Stray, .Kind = "kein-utf8",
     .Text = "{datei}: {zeilenzahl:Zeile|Zeilen} {zeilen} {zeilenzahl:hat|haben} Bytes, die kein UTF-8 "
             "sind (etwa {feld}), während die übrige Datei UTF-8 ist; sie {lauf:kommen|kämen} so, wie "
             "sie stehen, in die Ausgabedatei, und der Marktplatz zeigt sie als falsche Zeichen. "
             "Abhilfe: die Zeichen in {zeilenzahl:dieser Zeile|diesen Zeilen} in der Tabelle neu "
             "eintippen und erneut exportieren."},
    {.Id = HintId::kUtf16Damage, .Kind = "utf-16",
     .Text = "{datei} ist als UTF-16 gespeichert und {lauf:wird|würde} so gelesen.{einheiten:| Bei Byte {byte} "
             "steht eine Einheit, die kein Zeichen ist; sie {lauf:wird|würde} als „\xEF\xBF\xBD“ gelesen.| "
             "{einheiten} Einheiten sind kein Zeichen, die erste bei Byte {byte}; sie {lauf:werden|würden} als "
             "„\xEF\xBF\xBD“ gelesen.}{ungerade: Das letzte Byte steht allein und {lauf:wird|würde} "
             "übergangen.|} Abhilfe: die Datei in dem Programm, das sie geschrieben hat, noch einmal speichern."},
    {.Id = HintId::kUnendedRow, .Kind = "letzte-zeile",
     .Text = "{datei} Zeile {zeile}: die letzte Zeile endet ohne CR LF und {lauf:wird|würde} darum weder gelistet "
             "noch in die Ausgabedatei geschrieben. Abhilfe: {windows:die Datei im Windows-Editor öffnen, am "
             "Ende der letzten Zeile die Eingabetaste drücken und speichern.|{tippbar:printf '\\r\\n' >> {befehl}|am "
             "Ende der Datei CR LF anfügen.}}"},
    {.Id = HintId::kUnendedRowCr, .Kind = "letzte-zeile",
     .Text = "{datei} Zeile {zeile}: die letzte Zeile endet mit CR ohne LF und {lauf:kommt|käme} darum nicht "
             "in die Ausgabedatei. Abhilfe: {windows:die Tabelle unter Windows erneut als Text speichern.|{tippbar:printf "
             "'\\n' >> {befehl}|am Ende der Datei ein LF anfügen.}}"},
    {.Id = HintId::kEndOfFileMark, .Kind = "letzte-zeile",
     .Text = "{datei} Zeile {zeile}: nach der letzten Zeile steht nur ein Byte 26, eine Dateiende-Marke alter "
             "DOS-Programme; sie {lauf:kommt|käme} weder in die Liste noch in die Ausgabedatei, und nichts geht "
             "verloren. Abhilfe: die Tabelle noch einmal aus der Tabellenkalkulation speichern, die keine solche "
             "Marke schreibt; hängen Sie keine Zeile an, das machte die Marke zu einer Zeile."},
    {.Id = HintId::kPricesWithoutComma, .Kind = "preis-ohne-komma",
     .Text = "{anzahl} {anzahl:Preis ohne Komma {lauf:zählt|zählte}|Preise ohne Komma "
             "{lauf:zählen|zählten}} als 9999.99 in der Statistik und in booklink.lin: Bestell-Nr. "
             "{preise}. Eine Zelle ohne Zahlenformat speichert ein eingetipptes 12,00 als 12. Abhilfe: "
             "die Spalte „Ihr Preis in Euro“ als Zahl mit zwei Nachkommastellen formatieren (in "
             "LibreOffice Calc: Format, Zellen, Zahlen, Kategorie Dezimalzahl, Nachkommastellen 2; in Excel: "
             "Zellen formatieren, Zahl, Dezimalstellen 2), die Preise mit Komma eintippen und beim "
             "Speichern „Zellinhalte wie angezeigt speichern“ angekreuzt lassen."},
    {.Id = HintId::kFailure, .Kind = "fehler",
     .Text = "{wo}: Fehler {nummer} {vorgang}: {bedeutung}."},
    {.Id = HintId::kFailureNowhere, .Kind = "fehler",
     .Text = "Fehler {nummer} {vorgang}: {bedeutung}."},
    {.Id = HintId::kOpOpening,
     .Text = "beim Öffnen"},
    {.Id = HintId::kOpLength,
     .Text = "beim Ermitteln der Länge"},
    {.Id = HintId::kOpReading,
     .Text = "beim Lesen"},
    {.Id = HintId::kOpWriting,
     .Text = "beim Schreiben"},
    {.Id = HintId::kOpCreating,
     .Text = "beim Anlegen"},
    {.Id = HintId::kOpClosing,
     .Text = "beim Schließen"},
    {.Id = HintId::kOpDeleting,
     .Text = "beim Löschen"},
    {.Id = HintId::kOpLocking,
     .Text = "beim Sperren des Ordners"},
    {.Id = HintId::kOpJoining,
     .Text = "beim Zusammensetzen eines Textes"},
    {.Id = HintId::kOpCutting,
     .Text = "beim Kürzen eines Textes"},
    {.Id = HintId::kOpCounting,
     .Text = "beim Zählen"},
    {.Id = HintId::kOpComputing,
     .Text = "beim Rechnen"},
    {.Id = HintId::kOpWorking,
     .Text = "beim Arbeiten"},
    {.Id = HintId::kWhereFile,
     .Text = "{datei}"},
    {.Id = HintId::kWhereLine,
     .Text = "{datei} Zeile {zeile}"},
    {.Id = HintId::kWhereListed,
     .Text = "{liste} Zeile {zeile}: {name}"},
    {.Id = HintId::kWhereColumn,
     .Text = "{datei} Zeile {zeile}, Spalte {spalte}"},
    {.Id = HintId::kWhereColumnNamed,
     .Text = "{datei} Zeile {zeile}, Spalte {spalte} ({spaltenname})"},
    {.Id = HintId::kWhereUpload,
     .Text = "die Ausgabedatei {datei} zu {wo}"},
    {.Id = HintId::kWhereBook,
     .Text = "{datei} (beim Buch aus {wo})"},
    {.Id = HintId::kWhereStatisticsBook,
     .Text = "die Statistik (beim Buch aus {wo})"},
    {.Id = HintId::kWhereReport,
     .Text = "der Bericht am Ende"},
    {.Id = HintId::kWhereRunEnd,
     .Text = "am Ende des Laufs"},
    {.Id = HintId::kWherePages,
     .Text = "bookindx.htm oder booklink.lin"},
    {.Id = HintId::kMeansNoListSetting,
     .Text = "tomedesk.inp hat keine Zeile datei= (oder ihr Wert ist leer) und nennt so keine "
             "Listendatei; tragen Sie dort datei= mit dem Namen Ihrer Listendatei ein, etwa "
             "datei=liste.txt"},
    {.Id = HintId::kMeansEmptyListLine,
     .Text = "die Zeile ist leer und nennt keine Exportdatei, das beendet den Lauf; löschen Sie leere "
             "Zeilen in {liste}, auch eine leere letzte Zeile (zweimal CR LF am Ende)"},
    {.Id = HintId::kMeansBadFileName,
     .Text = "ein leerer oder falscher Dateiname; prüfen Sie den Namen"},
    {.Id = HintId::kMeansListLineTooLong,
     .Text = "die Zeile ist länger als 4.096 Bytes und kann keinen Dateinamen halten; ist {liste} "
             "wirklich die Liste Ihrer Exportdateien? Prüfen Sie datei= in tomedesk.inp"},
    {.Id = HintId::kMeansControlByteInListName,
     .Text = "der Name {name} enthält das Steuerzeichen {zeichen}, das in keinem Dateinamen stehen darf; nichts "
             "dieses Namens {lauf:wurde|würde} angelegt. Abhilfe: meist hat tomedesk.inp LF-Zeilenenden ohne "
             "CR ({windows:legen Sie sie im Windows-Editor neu an|unix2dos -F tomedesk.inp}), sonst entfernen "
             "Sie das Zeichen aus der Zeile datei="},
    {.Id = HintId::kMeansControlByteInExportName,
     .Text = "der Name {name} enthält das Steuerzeichen {zeichen}, das in keinem Dateinamen stehen darf; nichts "
             "dieses Namens {lauf:wurde|würde} angelegt. Abhilfe: meist hat {liste} LF-Zeilenenden ohne CR "
             "({windows:legen Sie sie im Windows-Editor neu an|{tippbar:unix2dos -F {befehl}|die Datei mit "
             "unix2dos -F bearbeiten, nach dem Umbenennen, ihr Name lässt sich nicht eintippen}}), sonst entfernen "
             "Sie das Zeichen (etwa ein Tab) aus der Zeile"},
    {.Id = HintId::kMeansNameTooLong,
     .Text = "der Name ist {bytes} Bytes lang, mehr als die 4.095, die das System nimmt; kürzen Sie "
             "ihn"},
    {.Id = HintId::kMeansComponentTooLong,
     .Text = "ein Teil des Namens {name} ist länger als die 255 Bytes, die das System nimmt; kürzen "
             "Sie ihn"},
    {.Id = HintId::kMeansNoDosName,
     .Text = "Windows nimmt den Namen {name} nicht als Dateinamen: ein Teil davon endet mit einem Punkt oder "
             "Leerzeichen, die Windows wegließe, so dass eine andere Datei gemeint wäre, oder er enthält eines "
             "der Zeichen < > : \" | ? * (ein Doppelpunkt steht nur nach dem Laufwerksbuchstaben, etwa C:); "
             "berichtigen Sie den Namen"},
    {.Id = HintId::kMeansSettingsFolder,
     .Text = "tomedesk.inp ist ein Ordner, keine Datei; benennen Sie den Ordner um und legen Sie "
             "tomedesk.inp als Datei an"},
    {.Id = HintId::kMeansListFolder,
     .Text = "{name} ist ein Ordner, keine Datei; tragen Sie bei datei= in tomedesk.inp den Namen der "
             "Listendatei ein"},
    {.Id = HintId::kMeansExportFolder,
     .Text = "{name} ist ein Ordner, keine Datei; nennen Sie in der Liste die Exportdatei selbst "
             "(etwa {beispiel})"},
    {.Id = HintId::kMeansOutputFolder,
     .Text = "{name} ist ein Ordner, keine Datei, und kann nicht geschrieben werden; benennen Sie den "
             "Ordner um"},
    {.Id = HintId::kMeansDevice,
     .Text = "{name} ist ein Gerät, keine Datei, und {lauf:wird|würde} nicht angefasst; nennen Sie "
             "eine Datei"},
    {.Id = HintId::kMeansPipe,
     .Text = "{name} ist eine Pipe oder ein Socket, keine Datei, und {lauf:wird|würde} nicht "
             "angefasst; nennen Sie eine Datei"},
    {.Id = HintId::kMeansReadOnly,
     .Text = "{name} ist schreibgeschützt und darf darum nicht geändert oder gelöscht werden; Abhilfe: {windows:im "
             "Explorer unter Eigenschaften das Häkchen bei „Schreibgeschützt“ entfernen|{tippbar:chmod u+w "
             "{befehl} gibt dem Besitzer das Schreibrecht zurück|geben Sie dem Besitzer das Schreibrecht}}"},
    {.Id = HintId::kMeansLinkLoop,
     .Text = "{name} ist ein symbolischer Link, der im Kreis auf sich selbst zeigt; ersetzen Sie ihn "
             "durch die Datei oder durch einen Link auf sie"},
    {.Id = HintId::kMeansAccessDenied,
     .Text = "das System verweigert den Zugriff auf {name} (Rechte der Datei oder ihres Ordners, ein Teil des "
             "Pfads ist kein Ordner, oder ein schreibgeschützter Datenträger); prüfen Sie {windows:im Explorer "
             "unter Eigenschaften die Sicherheit|sie mit ls -l}"},
    {.Id = HintId::kMeansHeldOpen,
     .Text = "{name} ist in einem anderen Programm geöffnet, das sie nicht freigibt (etwa die Tabelle "
             "in Excel oder LibreOffice Calc); schließen Sie sie dort und starten Sie erneut"},
    {.Id = HintId::kMeansFolderMissing,
     .Text = "der Ordner {ordner} von {name} fehlt; legen Sie ihn an oder berichtigen Sie den Namen "
             "(Ordner werden mit / oder \\ getrennt)"},
    {.Id = HintId::kMeansHomeFolder,
     .Text = "der Ordner {ordner} von {name} fehlt: ~ ist hier nicht Ihr Home-Ordner, denn tomedesk "
             "nimmt Namen, wie sie stehen; schreiben Sie den Pfad aus, etwa {gemeint}"},
    {.Id = HintId::kMeansFileGone,
     .Text = "{name} wurde nicht gefunden; die Datei wurde wohl während des Laufs gelöscht oder "
             "umbenannt"},
    {.Id = HintId::kMeansFolderGone,
     .Text = "der Ordner, in dem tomedesk gestartet wurde, ist gelöscht (wurde er neu angelegt, ist "
             "es ein anderer Ordner desselben Namens); wechseln Sie mit cd erneut in den Ordner "
             "({ordner}) und starten Sie dann tomedesk"},
    {.Id = HintId::kMeansAlreadyOpen,
     .Text = "{name} ist in diesem Lauf schon geöffnet: der Name steht für eine Datei, die der Lauf "
             "zugleich als Liste, Export, Ausgabedatei (00001.txt und so fort), bookindx.htm oder "
             "booklink.lin benutzt; geben Sie der Exportdatei einen anderen Namen"},
    {.Id = HintId::kMeansIoError,
     .Text = "das System meldet einen Ein-/Ausgabefehler bei {name}; prüfen Sie den Datenträger oder "
             "das Gerät und starten Sie erneut"},
    {.Id = HintId::kMeansDiskFull,
     .Text = "bei {name} ist der Datenträger voll{windows:| oder eine Größengrenze (ulimit -f) erreicht}; was "
             "bis dahin geschrieben war, steht in den Dateien. Schaffen Sie Platz und starten Sie erneut"},
    {.Id = HintId::kMeansShrank,
     .Text = "{name} wurde während des Laufs kürzer (schreibt ein anderes Programm gerade daran?); "
             "starten Sie erneut, wenn die Datei fertig ist"},
    {.Id = HintId::kMeansTooManyFiles,
     .Text = "zu viele offene Dateien{windows:; beenden Sie Programme mit vielen offenen Dateien und starten "
             "Sie erneut| (die Grenze von ulimit -n); erhöhen Sie die Grenze oder beenden Sie Programme mit "
             "vielen offenen Dateien}"},
    {.Id = HintId::kMeansWeightWithoutGrams,
     .Text = "in der Spalte Zustand steht nach „ - “ ein g ohne Gewicht davor; schreiben Sie das "
             "Gewicht mit Einheit, etwa „2 - 300 g“"},
    {.Id = HintId::kMeansPageLineTooLong,
     .Text = "eine Zeile von {datei} würde länger als 32.767 Bytes, weil die Felder dieses Buchs zu "
             "lang sind; kürzen Sie Titel, Kurzinfo oder andere lange Felder"},
    {.Id = HintId::kMeansTextTooLong,
     .Text = "ein Feld oder eine Zeile wird länger als 32.767 Bytes, mehr als ein Text fassen kann; "
             "meist laufen Zeilen ineinander (LF-Zeilenenden ohne CR, ein Feld in Anführungszeichen "
             "mit Zeilenumbrüchen) oder der Export ist nicht mit Tabs getrennt"},
    {.Id = HintId::kMeansTooManyExports,
     .Text = "die Liste nennt mehr Exportdateien, als das Programm zählen kann"},
    {.Id = HintId::kMeansSumTooLarge,
     .Text = "eine Summe der Statistik (Preise, Gewichte, Format) wird zu groß; prüfen Sie "
             "ungewöhnlich große Zahlen im Export"},
    {.Id = HintId::kMeansNumberOutOfRange,
     .Text = "{was} {zahl} liegt außerhalb des Bereichs, den das Programm rechnen kann (Überlauf); "
             "berichtigen Sie den Wert"},
    {.Id = HintId::kMeansExponentOutOfRange,
     .Text = "{was} {zahl} liegt außerhalb des Bereichs, den das Programm rechnen kann (Überlauf), "
             "denn ein D oder E nach Ziffern gilt als Exponent: {zahl} heißt {mantisse} mal 10 hoch "
             "{exponent}; berichtigen Sie den Wert"},
    {.Id = HintId::kMeansTypeMarkOutOfRange,
     .Text = "{was} {zahl} gilt als Überlauf, denn ein {zeichen} nach den Ziffern verlangt eine ganze Zahl "
             "ohne Punkt und Exponent von {kleinste} bis {groesste}; berichtigen Sie den Wert"},
    {.Id = HintId::kMeansVolumeOutOfRange,
     .Text = "der Rauminhalt aus {feld}, {breite} mal {hoehe} mal {tiefe}, liegt außerhalb des Bereichs, "
             "den das Programm rechnen kann (Überlauf), auch wenn jede Zahl für sich darin liegt; "
             "berichtigen Sie das Format (Breite x Höhe x Tiefe in mm)"},
    {.Id = HintId::kMeansUploadWeightOutOfRange,
     .Text = "das Gewicht {zahl} mal {faktor}, wie es in die Ausgabedatei kommt, liegt außerhalb des "
             "Bereichs, den das Programm rechnen kann (Überlauf), auch wenn die Zahl für sich darin "
             "liegt; berichtigen Sie das Gewicht"},
    {.Id = HintId::kTheNumber,
     .Text = "die Zahl"},
    {.Id = HintId::kTheRowStart,
     .Text = "der Anfang der Zeile, ohne Tabs gelesen,"},
    {.Id = HintId::kMeansRowNumberOutOfRange,
     .Text = "eine Zahl dieser Zeile liegt außerhalb des Bereichs, den das Programm rechnen kann "
             "(Überlauf); berichtigen Sie den Wert"},
    {.Id = HintId::kMeansTooManyCategories,
     .Text = "der Lauf hat mehr als 300 verschiedene Sparten-Nr., mehr als der Bericht zählen kann; "
             "teilen Sie die Exporte auf mehrere Läufe auf oder prüfen Sie die Spalte „Sparten-Nr.“"},
    {.Id = HintId::kMeansTooManyColumns,
     .Text = "die Zeile hat mehr als 50 Spalten, mehr als das Programm kennt; prüfen Sie, ob Felder "
             "Tabs enthalten oder Zeilen ineinanderlaufen"},
    {.Id = HintId::kMeansConditionOutOfRange,
     .Text = "der Zustand des Buchs ist keine Zahl von 0 bis 4; berichtigen Sie die Spalte Zustand"},
    {.Id = HintId::kMeansOutOfMemory,
     .Text = "der Arbeitsspeicher reichte nicht; beenden Sie andere Programme und starten Sie erneut"},
    {.Id = HintId::kMeansOther,
     .Text = "der Lauf endete mit Fehler {nummer} bei {name}"},
    // What reaches the upload file from the header's column names.
    {.Id = HintId::kHeaderUploaded, .Kind = "kopfzeile-hochgeladen",
     .Text = "{datei} Zeile 1: die Kopfzeile {lauf:kommt|käme} als erste Zeile in die Ausgabedatei, denn "
             "die Preisspalte heißt {name}, und nur eine Zeile mit „Ihr Preis in Euro“ in genau dieser "
             "Schreibung bleibt draußen. Abhilfe: die Spalte in der Kopfzeile der Tabelle „Ihr Preis in "
             "Euro“ nennen und erneut exportieren."},
    {.Id = HintId::kHeaderUploadedNoPrice, .Kind = "kopfzeile-hochgeladen",
     .Text = "{datei} Zeile 1: die Kopfzeile {lauf:kommt|käme} als erste Zeile in die Ausgabedatei, denn "
             "sie hat keine Spalte „Ihr Preis in Euro“, und nur eine Zeile mit diesem Namen in genau "
             "dieser Schreibung bleibt draußen. Abhilfe: die Preisspalte in der Kopfzeile der Tabelle "
             "„Ihr Preis in Euro“ nennen und erneut exportieren."},
    {.Id = HintId::kRowsWithPriceHeading, .Kind = "preisname-in-zeile",
     .Text = "{datei}: {anzahl:Zeile {zeilen} enthält|Zeilen {zeilen} enthalten} den Text „Ihr Preis in "
             "Euro“ und {anzahl:{lauf:kommt|käme}|{lauf:kommen|kämen}} darum nicht in die Ausgabedatei, "
             "denn eine Zeile mit ihm gilt als Kopfzeile. Abhilfe: den Text in der Tabelle anders "
             "schreiben (etwa „ihr Preis in Euro“ mit kleinem i) und erneut exportieren."},
    {.Id = HintId::kIdNameCase, .Kind = "gross-kleinschreibung",
     .Text = "{datei} Zeile 1: die Spalte {name} zählt als „ID“, doch nur „ID“ in genau dieser Schreibung "
             "nimmt auch ein leeres Feld aus der Zeile; so {lauf:behält|behielte} {anzahl:Zeile "
             "{zeilen}|jede der Zeilen {zeilen}} in der Ausgabedatei ein leeres Feld und damit ein Feld "
             "mehr als die übrigen Zeilen. Abhilfe: die Spalte in der Kopfzeile der Tabelle „ID“ nennen "
             "und erneut exportieren."},
    {.Id = HintId::kWeightNameCase, .Kind = "gross-kleinschreibung",
     .Text = "{datei} Zeile 1: die Spalte {name} zählt als „Gewicht in g“, doch nur „Gewicht in g“ in "
             "genau dieser Schreibung nimmt in ein leeres Feld das Gewicht aus „Zustand“ oder „Format“; "
             "so {lauf:bleibt|bliebe} das Gewicht {anzahl:in Zeile {zeilen}|in den Zeilen {zeilen}} in "
             "der Ausgabedatei leer, und booklink.lin {lauf:nennt|nennte} keins. Abhilfe: die Spalte in "
             "der Kopfzeile der Tabelle „Gewicht in g“ nennen{umstellen} und erneut exportieren."},
    {.Id = HintId::kMoveWeightColumn,
     .Text = " (und hinter die Spalte {traeger} stellen)"},
    {.Id = HintId::kWeightBeforeCarrier, .Kind = "gewicht-vor-zustand",
     .Text = "{datei}: die Spalte {name} steht vor der Spalte {traeger}, darum {lauf:kommt|käme} das "
             "Gewicht aus {traeger} nicht in sie, und {anzahl:Zeile {zeilen} {lauf:wird|würde}|Zeilen "
             "{zeilen} {lauf:werden|würden}} mit Gewicht 0 hochgeladen (booklink.lin: „Gewicht: 0 g“). "
             "Abhilfe: in der Tabelle die Spalte {name} hinter die Spalte {traeger} stellen (oder das "
             "Gewicht in sie eintragen) und erneut exportieren."},
    {.Id = HintId::kMissingColumns, .Kind = "fehlende-spalte",
     .Text = "{datei} Zeile 1: der Kopfzeile {anzahl:fehlt die Spalte|fehlen die Spalten} {spalten}. "
             "Abhilfe: in der Kopfzeile der Tabelle {anzahl:die Spalte|jede dieser Spalten} genau so "
             "nennen (oder anlegen und füllen) und erneut exportieren."},
    {.Id = HintId::kLikelyMeant,
     .Text = "gemeint ist wohl {name}; "},
    {.Id = HintId::kMissingOrderNumber,
     .Text = "„Bestell-Nr“ ({wohl}ohne sie {lauf:wird|würde} keine Zeile gelistet{anzahl:|; Zeile {zeilen} "
             "hat Titel oder Autor, aber keine Bestellnummer|; Zeilen {zeilen} haben Titel oder Autor, "
             "aber keine Bestellnummer}"
             "{hochzahl:|; Zeile {hochzeilen} {lauf:kommt|käme} aber trotzdem in die Ausgabedatei|; "
             "die Zeilen {hochzeilen} {lauf:kommen|kämen} aber trotzdem in die Ausgabedatei})"},
    {.Id = HintId::kMissingWeight,
     .Text = "„Gewicht in g“ ({wohl}ohne sie {lauf:bekommt|bekäme} die Ausgabedatei kein Gewicht{anzahl:|, "
             "und Zeile {zeilen} {lauf:wird|würde} nicht gelistet, weil sie kein Gewicht über 0 hat und "
             "die Zeile davor nicht mit einer Zahl beginnt|, und Zeilen {zeilen} {lauf:werden|würden} "
             "nicht gelistet, weil sie kein Gewicht über 0 haben und die Zeile davor nicht mit einer "
             "Zahl beginnt}"
             "{hochzahl:|; Zeile {hochzeilen} {lauf:kommt|käme} aber trotzdem in die Ausgabedatei|; "
             "die Zeilen {hochzeilen} {lauf:kommen|kämen} aber trotzdem in die Ausgabedatei})"},
    {.Id = HintId::kMissingAuthor,
     .Text = "„Autor“ ({wohl}ohne sie {lauf:kommt|käme} {anzahl:ihre Datenzeile nicht|keine ihrer {anzahl} "
             "Datenzeilen} in die Ausgabedatei, denn hochgeladen werden nur Zeilen mit Autor)"},
    {.Id = HintId::kMissingPrice,
     .Text = "„Ihr Preis in Euro“ ({wohl}ohne sie {lauf:hat|hätte} kein Buch einen Preis auf den Seiten, "
             "und die Statistik {lauf:zählt|zählte} „Summe Euro“ 0.00{kopf:, und die Kopfzeile {lauf:kommt|käme} in die "
             "Ausgabedatei, denn nur eine Zeile mit „Ihr Preis in Euro“ in genau dieser Schreibung "
             "bleibt draußen|})"},
    {.Id = HintId::kMissingId,
     .Text = "„ID“ ({wohl}ohne sie {lauf:hat|hätte} {anzahl:kein gelistetes Buch einen|das gelistete Buch "
             "keinen|keines der {anzahl} gelisteten Bücher einen} Bestell-Link; bookindx.htm "
             "{lauf:zeigt|zeigte} dann nur die Bestell-Nr ohne Link, booklink.lin einen Hinweis statt "
             "des Links)"},
    {.Id = HintId::kMissingCategory,
     .Text = "„Sparten-Nr.“ ({wohl}ohne sie {anzahl:{lauf:zählt|zählte} die Statistik unter „Anzahl "
             "Buecher“ bei „Alle Buecher“ kein Buch|{lauf:fehlt|fehlte} 1 gezähltes Buch in der "
             "Statistik unter „Anzahl Buecher“ bei „Alle Buecher“|{lauf:fehlen|fehlten} {anzahl} "
             "gezählte Bücher in der Statistik unter „Anzahl Buecher“ bei „Alle Buecher“}, denn dort "
             "zählen die Felder dieser Spalte)"},
    // The fields that reach the upload file or the pages other than a
    // seller likely meant.
    {.Id = HintId::kPricesWithPoint, .Kind = "preis-ohne-komma",
     .Text = "{anzahl} {anzahl:Preis ohne Komma {lauf:zählt|zählte}|Preise ohne Komma {lauf:zählen|zählten}} "
             "als 9999.99 in der Statistik und in booklink.lin: Bestell-Nr. {preise}. Kein Preis hat ein Komma, "
             "aber {punkte:einer hat|{punkte} haben} einen Dezimalpunkt (etwa {beispiel}): die Tabelle wurde "
             "unter einer englischen Spracheinstellung gespeichert. Abhilfe: in {windows:den Windows-Einstellungen "
             "unter Zeit und Sprache, Region das regionale Format „Deutsch (Deutschland)“ wählen (oder in Excel "
             "unter Datei, Optionen, Erweitert „Trennzeichen vom Betriebssystem übernehmen“ abwählen und als "
             "Dezimaltrennzeichen ein Komma eintragen), dann die Spalte „Ihr Preis in Euro“ als Zahl mit 2 "
             "Dezimalstellen formatieren (Zellen formatieren, Zahl) und neu speichern; in LibreOffice Calc: "
             "Format, Zellen, Zahlen, Kategorie Dezimalzahl, Nachkommastellen 2, Sprache „Deutsch (Deutschland)“|LibreOffice "
             "Calc die Spalte „Ihr Preis in Euro“ unter Format, Zellen, Zahlen als Kategorie Dezimalzahl mit "
             "Nachkommastellen 2 und der Sprache „Deutsch (Deutschland)“ formatieren (oder unter Extras, Optionen, "
             "Spracheinstellungen, Sprachen das Gebietsschema „Deutsch (Deutschland)“ wählen und die Spalte "
             "mit zwei Nachkommastellen formatieren) und beim Speichern „Zellinhalte wie angezeigt speichern“ "
             "angekreuzt lassen}."},
    {.Id = HintId::kPricesPointAmongCommas, .Kind = "preis-ohne-komma",
     .Text = "{anzahl} {anzahl:Preis mit Dezimalpunkt statt Komma {lauf:zählt|zählte}|Preise mit Dezimalpunkt "
             "statt Komma {lauf:zählen|zählten}} als 9999.99 in der Statistik und in booklink.lin: Bestell-Nr. "
             "{preise}, etwa {beispiel}; die übrigen Preise haben ein Komma. Eine solche Zelle ist Text, den "
             "kein Zahlenformat ändert. Abhilfe: den Preis mit Komma neu eintippen (etwa 7,50)."},
    {.Id = HintId::kPricesEmpty, .Kind = "preis-leer",
     .Text = "{anzahl} {anzahl:gelistetes Buch hat|gelistete Bücher haben} keinen Preis: Bestell-Nr. {preise}; "
             "{anzahl:es {lauf:kommt|käme}|sie {lauf:kommen|kämen}} ohne Preis in die Ausgabedatei, booklink.lin "
             "{lauf:zeigt|zeigte} keinen, und die Statistik {lauf:zählt|zählte} {anzahl:es|sie} mit 0.00 Euro. "
             "Abhilfe: den Preis mit Komma in die Spalte „Ihr Preis in Euro“ eintragen, etwa 12,50."},
    {.Id = HintId::kGramsWithoutBlank, .Kind = "gramm-ohne-leerzeichen",
     .Text = "{datei}: {anzahl:Zeile {zeilen} hat|Zeilen {zeilen} haben} in „Zustand“ die Gramm ohne "
             "Leerzeichen vor dem g, etwa {text}{anzahl:| (Zeile {zeile})}: mit dem g {lauf:fällt|fiele} auch "
             "die letzte Ziffer weg, darum {lauf:bekommt|bekäme} die Ausgabedatei dort das Gewicht "
             "{gewicht} ({faktor} × {rest} g) statt {faktor} × {gramm} g. Abhilfe: ein Leerzeichen vor das g "
             "setzen ({richtig})."},
    {.Id = HintId::kListedWeightZero, .Kind = "gewicht-0",
     .Text = "{datei}: {anzahl:1 gelistetes Buch hat|{anzahl} gelistete Bücher haben} kein Gewicht "
             "über 0 ({anzahl:Zeile|Zeilen} {zeilen}) und {anzahl:{lauf:kommt|käme}|{lauf:kommen|kämen}} "
             "mit dem Gewicht 0 in die Ausgabedatei; booklink.lin {lauf:zeigt|zeigte} dort „Gewicht: "
             "0 g“. Gelistet {anzahl:{lauf:wird|würde} es|{lauf:werden|würden} sie}, weil die Zeile "
             "davor mit einer Zahl beginnt. Abhilfe: das Gewicht in Gramm in die Spalte „Gewicht in "
             "g“ eintragen."},
    {.Id = HintId::kSoldWithMore, .Kind = "verkauft-mit-zusatz",
     .Text = "{datei}: {anzahl:Zeile {zeilen} hat|Zeilen {zeilen} haben} ein Feld, das mit "
             "„verkauft“ beginnt, aber mehr enthält, etwa {feld}{anzahl:| (Zeile {zeile})}; als verkauft gilt "
             "nur ein Feld, in dem allein „verkauft“ steht, darum {anzahl:{lauf:wird|würde} das "
             "Buch|{lauf:werden|würden} diese Bücher} gelistet und in die Ausgabedatei geschrieben. "
             "Abhilfe: in ein Feld des verkauften Buchs nur „verkauft“ schreiben (ein Datum in eine "
             "eigene Spalte)."},
    {.Id = HintId::kConditionNotCode, .Kind = "zustand-kein-code",
     .Text = "{datei}: {anzahl:Zeile {zeilen} hat|Zeilen {zeilen} haben} in „Zustand“ keinen Code 1 "
             "bis 4, etwa {feld}{anzahl:| (Zeile {zeile})}, und {anzahl:{lauf:kommt|käme}|{lauf:kommen|kämen}} "
             "so in die Ausgabedatei; der Marktplatz nimmt nur die Codes 1 bis 4. Abhilfe: den "
             "Zustand als Code schreiben (1 Fast wie neu, 2 Guter Zustand, 3 Zufriedenstellend, 4 "
             "Abgenutzt), ein Gewicht dahinter als „2 - 350 g“."},
    {.Id = HintId::kConditionDash, .Kind = "zustand-strich",
     .Text = "{datei}: {anzahl:Zeile {zeilen} hat|Zeilen {zeilen} haben} in „Zustand“ das Gewicht hinter "
             "{strich} statt hinter dem Bindestrich {bindestrich}, etwa {feld}{anzahl:| (Zeile {zeile})}; so "
             "{lauf:erreichen|erreichten} die Gramm die Spalte „Gewicht in g“ nicht, und {anzahl:der Zustand "
             "{lauf:kommt|käme}|die Zustände {lauf:kommen|kämen}} so in die Ausgabedatei. Den Strich setzt die "
             "Autokorrektur der Tabellenkalkulation für „ - “. Abhilfe: den Strich durch einen Bindestrich "
             "ersetzen, etwa {richtig}, und die Autokorrektur dafür abschalten (in LibreOffice Calc: Extras, "
             "AutoKorrektur-Optionen, Optionen, „Striche ersetzen“; in Excel: Datei, Optionen, Dokumentprüfung, "
             "AutoKorrektur-Optionen)."},
    {.Id = HintId::kConditionLacking, .Kind = "zustand-zeichen",
     .Text = "{datei} ist im Zeichensatz {zeichensatz} gespeichert, dem {anzahl:das Zeichen|die Zeichen} "
             "{zeichen} aus zustand= in tomedesk.inp ({zustand}) {anzahl:fehlt|fehlen}: vor jeder Kurzinfo "
             "dieser Datei {lauf:steht|stünde} in der Ausgabedatei dafür ein „?“. Abhilfe: in zustand= nur "
             "Zeichen schreiben, die {zeichensatz} kennt, oder die Tabelle mit dem Zeichensatz „Unicode "
             "(UTF-8)“ speichern."},
});

// The table is indexed by the id: each entry stands at its own place.
constexpr bool EachEntryAtItsId() {
  // Compares positions with ids from the front and stops at the first mismatch. One comparison per
  // entry is enough to rule out swapped, repeated and left-out entries alike: a repeated id cannot
  // equal two different positions, and an entry left out in the middle moves the ones behind it
  // down by one, so the next one no longer matches. An enumerator with a value of its own that
  // leaves a gap in the numbering fails in the same way.
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    // The cast is needed because a scoped id does not convert to a number by itself, and it is the
    // same cast that EntryOf uses, so what is compared here is exactly the index used there. For
    // example, kMoreItems stands third and has the value 2, so at i = 2 the comparison is 2
    // against 2 and the loop goes on. Were kLineLength and kNameLength swapped, position 0 would
    // hold the id with value 1, and the result would be false at the very first step.
    if (static_cast<std::size_t>(kEntries[i].Id) != i) return false;
  }
  // Reached when no position disagreed with its id, so for each i below kEntries.size() the entry
  // at i is the one whose id has the value i. EntryOf relies on this.
  return true;
}
// Turns a misplaced entry into a build error, so nothing has to be checked at run time and a wrong
// order cannot show up as a message with the wrong wording. When it fires after an edit, compare
// the order of the table with the order of the enumerators around the place of the change; the
// assertion itself does not say which entry is off. Reordering the enumerators means reordering
// the table in the same change.
static_assert(EachEntryAtItsId());

}  // namespace

// Takes the numeric value of the id as the index, so the cost is the same for the first and the
// last entry. The id must be an enumerator that has an entry, which means a value below
// kEntries.size(): operator[] of std::array makes no range check of its own, and a number cast to
// HintId from elsewhere has to be checked before the call. The reference points into the constant
// table, stays valid for the whole run and may be kept; two calls with the same id give the same
// object.
const HintEntry& EntryOf(HintId id) { return kEntries[static_cast<std::size_t>(id)]; }

// The array converts to a span over its own storage, so nothing is copied and the view stays valid
// for the whole run. Position i in the span is the entry whose id has the value i, as in EntryOf.
// A caller that gathers the kinds from it has to expect repeats and entries that set none:
// "zeilenenden" stands at kBareLineFeeds, kLastRowBareLineFeed and others, while kOpOpening leaves
// Kind at its default.
std::span<const HintEntry> AllHintEntries() { return kEntries; }
