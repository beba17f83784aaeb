/*
 * Writes the report of a fatal failure to the console in code page 850: message, module and
 * location. ReportFailure comes first and also closes the channels; PromptForKey and AwaitKey may
 * follow, kept apart so that other output fits between them. Every step that prints ends by
 * flushing the console.
 */
#include "driver/failure_report.h"

#include <array>
#include <cstdio>
#include <utility>

#include "platform/console.h"
#include "platform/files.h"

namespace {

// The messages in code page 850 (\x84 is a-umlaut, \x94 o-umlaut,
// \x81 u-umlaut, \xE1 sharp s, \x9A capital U-umlaut).
constexpr std::array<std::pair<int, std::string_view>, 23> kMessages = {{
    {5, "Unzul\x84ssiger Funktionsaufruf"},
    {6, "\x9A" "berlauf"},
    {7, "Speicherkapazit\x84t reicht nicht aus"},
    {9, "Index au\xE1" "erhalb des Bereichs"},
    {11, "Division durch Null"},
    {13, "Unvertr\x84gliche Datentypen"},
    {14, "Platz f\x81r Zeichenkette nicht ausreichend"},
    {52, "Falscher Dateiname oder Dateinummer"},
    {53, "Datei nicht gefunden"},
    {54, "Falscher Dateimodus"},
    {55, "Datei bereits ge\x94" "ffnet"},
    {57, "Ger\x84te-E/A-Fehler"},
    {61, "Diskette/Festplatte voll"},
    {62, "Eingabe nach Dateiende"},
    {63, "Falsche Datensatznummer"},
    {64, "Unzul\x84ssiger Dateiname"},
    {67, "Zu viele Dateien"},
    {68, "Ger\x84t nicht verf\x81gbar"},
    {70, "Zugriff nicht gestattet"},
    {71, "Diskette nicht bereit"},
    {72, "Datentr\x84gerfehler"},
    {75, "Pfad-/Datei-Zugriffsfehler"},
    {76, "Pfad nicht gefunden"},
}};

constexpr std::string_view kModuleName = "TOMEDESK";

}  // namespace

// Searches the table from the start and returns a view of a literal, so nothing has to be freed.
// Number 9 finds its message; 10 has no entry and gets the fallback.
std::string_view FailureMessage(int number) {
  for (const auto& [known, message] : kMessages) {
    if (known == number) return message;
  }
  return "Fehler kann nicht ausgegeben werden";
}

std::string FailureLocation(const RunFailure& failure) {
  // Operation 0x12 at site 0x3456 gives "0012:3456". Two groups of four digits, the colon and the
  // terminator take 10 of the 16 bytes.
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", static_cast<unsigned>(failure.FailedOperation),
                static_cast<unsigned>(failure.CallSite));
  return text;
}

void ReportFailure(ConsoleState& console, ChannelTable& channels, const RunFailure& failure) {
  PrintField(console, "\r\n");
  PrintField(console, FailureMessage(failure.Number));
  PrintField(console, " in ");
  PrintField(console, "Modul ");
  PrintField(console, kModuleName);
  PrintField(console, " an Adresse ");
  PrintField(console, FailureLocation(failure));
  PrintField(console, "\r\n");
  // Errors while closing are ignored, so they cannot displace the failure just reported.
  CloseAllQuietly(channels);
  FlushConsole(console);
}

void PromptForKey(ConsoleState& console) {
  PrintField(console, "\r\n");
  // The literal is split because the "c" after \x81 would otherwise be read as a further hex
  // digit.
  PrintField(console, "Beliebige Taste zum Fortsetzen dr\x81" "cken");
  FlushConsole(console);
}

void AwaitKey(ConsoleState& console) {
  WaitForKey();
  PrintField(console, "\r\n");
  FlushConsole(console);
}
