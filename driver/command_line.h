#ifndef TOMEDESK_DRIVER_COMMAND_LINE_H_
#define TOMEDESK_DRIVER_COMMAND_LINE_H_

#include <string>

// What the command line asks for. No argument is a run; "--check" alone a
// check that reads what a run reads and writes no file; "--help" and
// "--version" alone are answered on standard output (UTF-8, LF line ends)
// without touching a file. Any other command line is refused at once: the
// exports come from the list that tomedesk.inp names, never from an
// argument, and a seller who types `tomedesk bestand.txt` learns that
// instead of getting a run over the list.
//   ReadCommandLine({"tomedesk", "--version"}) -> {kAnswer, "tomedesk 1.22\n"}
//   ReadCommandLine({"tomedesk", "bestand.txt"}) -> {kRefused, "tomedesk: ... bestand.txt ...\n"}
enum class Invocation { kRun, kCheck, kAnswer, kRefused };

struct CommandLine {
  Invocation Kind = Invocation::kRun;
  std::string Text;  // the answer for standard output, or the refusal for standard error
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

// The exit status of a refused command line, as of a run that converted nothing.
constexpr int kRefusedExitStatus = 2;

// Writes an answer to standard output, a refusal to standard error; false
// when the system refused it.
bool PrintCommandLineText(const CommandLine& line);

#endif  // TOMEDESK_DRIVER_COMMAND_LINE_H_
