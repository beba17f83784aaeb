#include "driver/command_line.h"

#include <string>

#include "platform/console.h"
#include "state/run_constants.h"

namespace {

constexpr std::string_view kUsage =
    "Aufruf: tomedesk\n"
    "        tomedesk --help | --version\n"
    "\n"
    "tomedesk wandelt die Tab-getrennten Exportdateien eines Buchbestands in die\n"
    "Hochladedateien f\u00FCr folioplatz (00001.txt, 00002.txt, ...) und schreibt\n"
    "bookindx.htm und booklink.lin f\u00FCr die eigene Website. Starten Sie es ohne\n"
    "Argumente in dem Ordner, in dem die Einstellungsdatei tomedesk.inp liegt;\n"
    "sie nennt mit datei= die Listendatei, die die Exportdateien aufz\u00E4hlt.\n"
    "Alle Dateien brauchen CR LF als Zeilenende.\n"
    "\n"
    "Exit-Status: 0 nach einem normalen Ende, 1 nach einer Fehlermeldung, 2 nach\n"
    "\"Stop!\". Hinweise stehen am Ende des Laufs auf der Standardfehlerausgabe.\n"
    "\n"
    "Anleitung: man tomedesk\n";

}  // namespace

std::optional<std::string_view> CommandLineAnswer(int argc, const char* const* argv) {
  if (argc != 2) return std::nullopt;
  std::string_view argument = argv[1];
  if (argument == "--help") return kUsage;
  if (argument == "--version") {
    static const std::string version = "tomedesk " + std::string(kProgramVersion) + "\n";
    return version;
  }
  return std::nullopt;
}

bool PrintAnswer(std::string_view answer) {
  return WriteStandardOutput(answer) == 0;
}
