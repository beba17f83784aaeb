/*
 * Turns the arguments into a CommandLine, which holds the kind of invocation and any text to
 * print, and prints that text on the stream that fits its kind. Reading only builds the text;
 * nothing is written until PrintCommandLineText is called.
 */
#include "driver/command_line.h"

#include <string_view>

#include "driver/hint_text.h"
#include "platform/console.h"
#include "platform/system_kind.h"
#include "state/run_constants.h"

namespace {

constexpr std::string_view kUsageLine = "tomedesk [--check | --help | --version]";

// The exit statuses named here must agree with CheckExitStatus, which turns a 0 into 3 when there
// were hints and passes other statuses on.
constexpr std::string_view kUsage =
    "Aufruf: tomedesk\n"
    "        tomedesk --check\n"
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
    "tomedesk --check liest alles, was ein Lauf liest, und schreibt, leert und\n"
    "l\u00F6scht keine Datei. Es nennt je Exportdatei der Liste ihre Datenzeilen, die\n"
    "gelisteten und die hochzuladenden B\u00FCcher und die Hochladedatei, dann die\n"
    "Summen, und gibt die Hinweise des Laufs. Exit-Status: 0, wenn es nichts zu\n"
    "sagen gibt, 3 bei Hinweisen, 2 wo der Lauf mit \"Stop!\" enden w\u00FCrde, 1 wo\n"
    "er mit einer Fehlermeldung enden w\u00FCrde. So l\u00E4dt\n"
    "  tomedesk --check && tomedesk > bericht.txt && upload 00001.txt\n"
    "nur nach einem Lauf hoch, der nichts zu sagen hatte.\n"
    "\n";

// Where the seller's guide is: the manual page, or on Windows the guide
// that comes in the zip beside tomedesk.exe.
constexpr std::string_view kGuide = kBuildSystem == SystemKind::kWindows
                                        ? "Anleitung: Anleitung.html, die neben tomedesk.exe liegt\n"
                                        : "Anleitung: man tomedesk\n";

// Names every argument in the message, not just the first one that does not fit, and starts at 1
// because argv[0] is the program itself.
std::string Refusal(int argc, const char* const* argv) {
  std::string named;
  for (int i = 1; i < argc; ++i) {
    named += (i == 1 ? "\u201E" : " \u201E") + ShownName(argv[i]) + "\u201C";
  }
  return "tomedesk: " + std::string(argc == 2 ? "Argument " : "Argumente ") + named +
         " nicht angenommen: tomedesk liest die Exportdateien aus der Listendatei, die datei= in "
         "tomedesk.inp nennt, und l\u00E4uft ohne Argumente im Ordner von tomedesk.inp. Aufruf: " +
         std::string(kUsageLine) + "\n";
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  // Also covers an argc of 0, where there is no program name; the empty braces give the defaults,
  // kRun and no text.
  if (argc <= 1) return {};
  if (argc == 2) {
    // As a string_view the argument is compared by its text; two char pointers would compare
    // addresses.
    std::string_view argument = argv[1];
    if (argument == "--check") return {Invocation::kCheck, ""};
    if (argument == "--help") return {Invocation::kAnswer, std::string(kUsage) + std::string(kGuide)};
    if (argument == "--version") return {Invocation::kAnswer, "tomedesk " + std::string(kProgramVersion) + "\n"};
  }
  // Reached by an unknown single argument and by any two or more, so "--check --help" is refused
  // although each is accepted alone.
  return {Invocation::kRefused, Refusal(argc, argv)};
}

bool PrintCommandLineText(const CommandLine& line) {
  // The writers return 0 on success, which becomes true here.
  if (line.Kind == Invocation::kRefused) return WriteStandardError(line.Text) == 0;
  return WriteStandardOutput(line.Text) == 0;
}
