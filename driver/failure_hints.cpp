/*
 * Turns the failure that ended a run into one German sentence with a place among the hints.
 * FailureHint first has SceneOf build a Scene: SubjectOf maps the failing site to a subject, and
 * from that come the file's name, its facts and a position. Meaning then chooses the explanation
 * by failure number, refined by site, subject and name, and FailureHint joins the parts.
 * hints.Failure is dereferenced unchecked throughout, so a failure must be present before any of
 * this runs.
 */
#include "driver/failure_hints.h"

#include <string_view>

#include "conversion/conversion_sites.h"
#include "driver/driver_sites.h"
#include "pages/page_sites.h"
#include "platform/file_names.h"
#include "statistics/statistics_sites.h"
#include "text/byte_text.h"

namespace {

constexpr std::string_view kPrefix = "tomedesk: ";

// The file a failing step was about, known from its site.
enum class Subject { kSettings, kList, kExport, kUpload, kIndex, kLinkList, kTotals, kRunEnd, kMemory };

// Both ends count as inside. The tests compare site numbers, so the ranges below hold only as long
// as the sites of one block stay next to each other in Site.
bool Between(Site site, Site first, Site last) { return site >= first && site <= last; }

// The first match wins: settings ranges, then single sites, then the wider ranges. Whatever is
// left over counts as a step of an export, so a new site for another file needs its own test here,
// or its hint will name the export.
Subject SubjectOf(Site site) {
  if (Between(site, kSiteOpenSettingsTest, kSiteCloseSettingsTest) ||
      Between(site, kSiteOpenSettings, kSiteCloseSettings)) {
    return Subject::kSettings;
  }
  switch (site) {
    case kSiteOpenIndex:
    case kSiteFlushIndexBeforeFooter:
    case kSiteFlushIndexAfterFooter:
    case kSiteFlushIndex:
      return Subject::kIndex;
    case kSiteOpenLinkList:
    case kSiteFlushLinkListBeforeFooter:
    case kSiteFlushLinkList:
      return Subject::kLinkList;
    case kSiteCloseAll:
      return Subject::kRunEnd;
    case kSiteMemory:
      return Subject::kMemory;
    case kSiteOpenOldUpload:
    case kSiteCloseOldUpload:
    case kSiteDeleteOldUpload:
    case kSiteOpenUpload:
    case kSiteCloseUpload:
    case kSiteWriteUploadByte:
      return Subject::kUpload;
    default:
      break;
  }
  if (Between(site, kSiteOpenListTest, kSiteReadList)) return Subject::kList;
  // The page sites are ranges: a line's site is its block's plus its number.
  if (Between(site, kSiteLinkListHeaderWrite, kSiteIndexHeaderWrite - 1)) return Subject::kLinkList;
  // The index runs from its header block through the footer block. The footer's end is given as an
  // offset: 0x1F past its first site admits 32 numbers, 0 to 31.
  if (Between(site, kSiteIndexHeaderWrite, kSiteFooterWrite + 0x1F)) return Subject::kIndex;
  // The range stops one short of kSiteTableFull, so this test does not give a full table to the
  // totals; Meaning recognises that case by its site.
  if (Between(site, kSiteAllPriceRead, kSiteTableFull - 1)) return Subject::kTotals;
  return Subject::kExport;  // the list line of an export, its bytes, its rows, its categories
}

// Each phrase has to fit between "Fehler 53 " and the colon in FailureHint's sentence. Operations
// with no phrase of their own get a general one, so the sentence stays whole. The views point at
// literals and stay valid for the whole run.
std::string_view OperationName(Operation operation) {
  switch (operation) {
    case kOpOpenRandom:
    case kOpOpenTextInput:
      return "beim \u00D6ffnen";
    case kOpFileLength:
      return "beim Ermitteln der L\u00E4nge";
    case kOpReadByte:
    case kOpReadLine:
      return "beim Lesen";
    case kOpWriteByte:
    case kOpWriteLine:
    case kOpFlush:
      return "beim Schreiben";
    case kOpOpenTextOutput:
      return "beim Anlegen";
    case kOpClose:
      return "beim Schlie\u00DFen";
    case kOpDelete:
      return "beim L\u00F6schen";
    case kOpLock:
      return "beim Sperren des Ordners";
    case kOpTextLimit:
      return "beim Zusammensetzen eines Textes";
    case kOpCutText:
      return "beim K\u00FCrzen eines Textes";
    case kOpTableIndex:
      return "beim Z\u00E4hlen";
    case kOpStoreNumber:
    case kOpReadNumber:
      return "beim Rechnen";
    default:
      return "beim Arbeiten";
  }
}

// Where the failure happened, the file's name as the run was given it, and
// what the system says the name is.
struct Scene {
  // Decides which wording Meaning, BadNameMeaning and AccessMeaning use, as well as the name and
  // place chosen in SceneOf.
  Subject About;
  std::string Where;  // "liste.txt Zeile 3: e.txt", "e.txt Zeile 7, Spalte 4 (Gewicht in g)"
  std::string Name;   // the file's name, "" for none
  // What the surroundings found out about Name. It stays at its defaults for the totals, the run's
  // end and memory, so AccessMeaning gives them no wording for a folder or a device.
  NameFacts Facts;
  // Complete except for Text, which FailureHint fills in last.
  PlacedHint Place;
  std::int64_t NameBytes = -1;  // the name's bytes, when Name holds only their start
};

// A negative NameBytes means Name is whole, so "liste.txt" gives 9. For an export name of which
// only the start was kept, the result is the full length, which the check against kLongestName
// needs.
std::int64_t NameBytesOf(const Scene& s) {
  return s.NameBytes < 0 ? static_cast<std::int64_t>(s.Name.size()) : s.NameBytes;
}

// Begins with a blank so that it can be put straight behind a name: "liste.txt" and 3 give
// "liste.txt Zeile 3".
std::string Line(std::int64_t number) { return " Zeile " + std::to_string(number); }

// Rows and columns are told for a step inside an export's rows; the
// first field of a row is column 1.
std::string RowAndColumn(const FailureScene& scene, Site site) {
  std::string text = Line(scene.Row);
  std::int64_t column = scene.Column;
  // At these two sites the column to tell is one past scene.Column. A failure at
  // kSiteAppendFieldByte with Row 7 and Column 0 gives " Zeile 7, Spalte 1".
  if (site == kSiteAppendFieldByte || site == kSiteCountField) ++column;
  bool in_field = Between(site, kSiteAppendFieldByte, kSiteAppendLineSeparator) ||
                  Between(site, kSiteHeaderColumnIndex, kSiteShortInfoPrefix);
  // Outside the two field ranges, or before the first column, a column number would mean nothing,
  // so the row stands alone.
  if (!in_field || column < 1) return text;
  text += ", Spalte " + std::to_string(column);
  // ColumnName belongs to scene.Column. Once the column has been moved on by one, the name would
  // describe the wrong field, so it is left out.
  if (column == scene.Column && !scene.ColumnName.empty()) text += " (" + ShownText(scene.ColumnName) + ")";
  return text;
}

// Builds everything the sentence needs to know about the failing step. Whether an export was being
// converted decides most cases: if so, the position is a row of the export, otherwise a line of
// the list or the end of the run.
Scene SceneOf(const RunHints& hints, const HintSurroundings& around) {
  const RunFailure& failure = *hints.Failure;
  const FailureScene& scene = hints.Scene;
  Site site = failure.CallSite;
  Scene s{SubjectOf(site), "", "", {}, {}};
  bool in_rows = hints.Converting;
  std::string list = ShownName(hints.ListName);
  std::string exported = ShownName(scene.ExportName, scene.ExportNameBytes);
  // A tail for steps on the pages and totals, which serve many books: it tells which row was being
  // worked on, as in "bookindx.htm (beim Buch aus e.txt Zeile 7)". Outside the rows it is empty.
  std::string book = in_rows ? " (beim Buch aus " + exported + RowAndColumn(scene, site) + ")" : "";
  switch (s.About) {
    case Subject::kSettings:
      s.Name = "tomedesk.inp";
      s.Facts = around.Settings;
      s.Where = "tomedesk.inp";
      if (site == kSiteAtEndSettings || site == kSiteReadSettings) {
        s.Where += Line(scene.SettingsLines + 1);
        s.Place = {kAboutSettings, scene.SettingsLines + 1, 0, ""};
      }
      break;
    case Subject::kList:
      s.Name = hints.ListName;
      s.Facts = around.List;
      s.Where = list;
      s.Place = {kAboutList, 0, 0, ""};
      if (site == kSiteListAtEnd || site == kSiteReadList) {
        s.Where += Line(scene.ListLines + 1);
        s.Place.Line = scene.ListLines + 1;
      }
      // No datei= line: the settings file names no list.
      if (hints.ListName.empty()) {
        s.Where = "tomedesk.inp";
        // Replaces the list's place set above. One past the settings lines read puts the hint
        // behind those about single settings lines.
        s.Place = {kAboutSettings, scene.SettingsLines + 1, 0, ""};
      }
      break;
    case Subject::kExport:
      s.Name = scene.ExportName;
      s.NameBytes = scene.ExportNameBytes;
      s.Facts = around.Export;
      s.Where = in_rows ? exported + RowAndColumn(scene, site)
                        : list + Line(scene.ListLines) + ": \u201E" + exported + "\u201C";
      // Row 0 stands for the export as a whole, so such a hint comes before those about its rows.
      s.Place = {kAboutExport, scene.ListLines, in_rows ? scene.Row : 0, ""};
      break;
    case Subject::kUpload:
      s.Name = scene.UploadName;
      s.Facts = around.Upload;
      s.Where = "die Ausgabedatei " + ShownName(scene.UploadName) + " zu " +
                (in_rows ? exported + Line(scene.Row) : list + Line(scene.ListLines) + ": \u201E" + exported + "\u201C");
      // PlacedHint has no file number for output files, so the hint takes the place of the export
      // being handled.
      s.Place = {kAboutExport, scene.ListLines, in_rows ? scene.Row : 0, ""};
      break;
    case Subject::kIndex:
    case Subject::kLinkList:
      s.Name = s.About == Subject::kIndex ? "bookindx.htm" : "booklink.lin";
      s.Facts = s.About == Subject::kIndex ? around.Index : around.LinkList;
      s.Where = s.Name + book;
      s.Place = in_rows ? PlacedHint{kAboutExport, scene.ListLines, scene.Row, ""}
                        : PlacedHint{kAboutRunEnd, 0, 0, ""};
      // A page step that fails before any list line was read belongs to the start of the run. It
      // is moved to the list's place, since the end of the run would put it behind the exports.
      if (!in_rows && scene.ListLines == 0) s.Place = {kAboutList, 0, 0, ""};
      break;
    case Subject::kTotals:
      // No Name is set here because the totals live in no file; Meaning then speaks of "einer
      // Datei" where a sentence needs a name.
      s.Where = in_rows ? "die Statistik" + book : "der Bericht am Ende";
      s.Place = in_rows ? PlacedHint{kAboutExport, scene.ListLines, scene.Row, ""}
                        : PlacedHint{kAboutRunEnd, 0, 0, ""};
      break;
    case Subject::kRunEnd:
      // The files still open at the end are the two pages.
      s.Name = "bookindx.htm oder booklink.lin";
      s.Where = "am Ende des Laufs";
      s.Place = {kAboutRunEnd, 0, 0, ""};
      break;
    case Subject::kMemory:
      // Memory is the run's own, no file's: the hint names no place.
      s.Place = {kAboutRunEnd, 0, 0, ""};
      break;
  }
  return s;
}

// "liste.txt" -> "unix2dos liste.txt"; a name that cannot be typed gets
// words instead of a command.
std::string Command(std::string_view tool, std::string_view name) {
  std::string typed = CommandName(name);
  if (typed.empty()) return "die Datei mit " + std::string(tool) + " bearbeiten (nach dem Umbenennen, ihr Name l\u00E4sst sich nicht eintippen)";
  return std::string(tool) + " " + typed;
}

// Finds the first byte from 1 to 31 and returns its displayable form, or "" if there is none. Byte
// 0 is passed over. The one-byte view points at the loop variable, so it has to become text before
// the next round.
std::string FirstControlByte(std::string_view name) {
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 1 && byte <= 31) return ShownText(std::string_view(&c, 1));
  }
  return "";
}

// Works by elimination. An overlong list line is known from its site, a control byte from the
// name, a name too long as a whole from its byte count. What remains is put down to one part of
// the path being too long, without measuring the parts, so a new cause of kFailBadName must be
// tested before the last return.
std::string BadNameMeaning(const RunHints& hints, const Scene& s) {
  if (hints.Failure->CallSite == kSiteReadList) {
    return "die Zeile ist l\u00E4nger als 4.096 Bytes und kann keinen Dateinamen halten; ist " +
           ShownName(hints.ListName) + " wirklich die Liste Ihrer Exportdateien? Pr\u00FCfen Sie datei= in "
           "tomedesk.inp";
  }
  std::string name = ShownName(s.Name, NameBytesOf(s));
  if (HasControlByte(s.Name)) {
    std::string text = "der Name \u201E" + name + "\u201C enth\u00E4lt das Steuerzeichen " + FirstControlByte(s.Name) +
                       ", das in keinem Dateinamen stehen darf; nichts dieses Namens wurde angelegt. Abhilfe: ";
    // An LF without CR ends no line, so the bytes of the following lines run into the name. The
    // list's name comes from the settings file and other names from the list file, which decides
    // the file the command has to convert.
    if (s.About == Subject::kList) {
      return text + "meist hat tomedesk.inp LF-Zeilenenden ohne CR (" + Command("unix2dos", "tomedesk.inp") +
             "), sonst entfernen Sie das Zeichen aus der Zeile datei=";
    }
    return text + "meist hat " + ShownName(hints.ListName) + " LF-Zeilenenden ohne CR (" +
           Command("unix2dos", hints.ListName) + "), sonst entfernen Sie das Zeichen (etwa ein Tab) aus der Zeile";
  }
  std::int64_t bytes = NameBytesOf(s);
  // A name of exactly kLongestName bytes is not yet too long. The figure in the sentence is
  // written out, so it has to change together with the constant.
  if (bytes > static_cast<std::int64_t>(kLongestName)) {
    return "der Name ist " + std::to_string(bytes) +
           " Bytes lang, mehr als die 4.096, die das System nimmt; k\u00FCrzen Sie ihn";
  }
  return "ein Teil des Namens " + name + " ist l\u00E4nger als die 255 Bytes, die das System nimmt; k\u00FCrzen Sie ihn";
}

// Goes from the known to the unknown: first what kind of thing the name is, then a write-protected
// file, and last a sentence that lists possible causes because the facts single out none.
std::string AccessMeaning(const Scene& s) {
  std::string name = ShownName(s.Name, NameBytesOf(s));
  switch (s.Facts.Nature) {
    case NameNature::kFolder:
      if (s.About == Subject::kSettings) return "tomedesk.inp ist ein Ordner, keine Datei; benennen Sie den Ordner um und legen Sie tomedesk.inp als Datei an";
      if (s.About == Subject::kList) return name + " ist ein Ordner, keine Datei; tragen Sie bei datei= in tomedesk.inp den Namen der Listendatei ein";
      // The suggested path is made from the folder's own name: "exporte" becomes
      // "exporte/bestand.txt".
      if (s.About == Subject::kExport) return name + " ist ein Ordner, keine Datei; nennen Sie in der Liste die Exportdatei selbst (etwa " + ShownName(s.Name + "/bestand.txt") + ")";
      return name + " ist ein Ordner, keine Datei, und kann nicht geschrieben werden; benennen Sie den Ordner um";
    case NameNature::kDevice:
      return name + " ist ein Ger\u00E4t, keine Datei, und wird nicht angefasst; nennen Sie eine Datei";
    case NameNature::kOther:
      return name + " ist eine Pipe oder ein Socket, keine Datei, und wird nicht angefasst; nennen Sie eine Datei";
    default:
      break;
  }
  if (s.Facts.Nature == NameNature::kFile && s.Facts.ReadOnly) {
    std::string typed = CommandName(s.Name);
    // CommandName returns "" for a name that cannot be typed, so the remedy is then given in words
    // instead of a chmod command.
    return name + " ist schreibgesch\u00FCtzt und darf darum nicht ge\u00E4ndert oder gel\u00F6scht werden; Abhilfe: " +
           (typed.empty() ? std::string("geben Sie dem Besitzer das Schreibrecht") : "chmod u+w " + typed);
  }
  return "das System verweigert den Zugriff auf " + (s.Name.empty() ? std::string("die Datei") : name) +
         " (Rechte der Datei oder ihres Ordners, ein Teil des Pfads ist kein Ordner, oder ein schreibgesch\u00FCtzter "
         "Datentr\u00E4ger); pr\u00FCfen Sie sie mit ls -l";
}

// Cuts the system path at its last slash: "a/b.txt" gives "a", and "b.txt" gives "." for the
// current folder. For "/b.txt" the slash itself is kept, since cutting at position 0 would leave
// an empty name instead of the root.
std::string FolderOf(std::string_view name) {
  std::string path = SystemName(name);
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// Chooses the explanation and the remedy by failure number. Where one number has several causes,
// the special sites are tested first and the general sentence comes last. The texts carry no final
// full stop, because FailureHint adds it.
std::string Meaning(const RunHints& hints, const Scene& s) {
  const RunFailure& failure = *hints.Failure;
  Site site = failure.CallSite;
  std::string name = s.Name.empty() ? std::string("einer Datei") : ShownName(s.Name);
  switch (failure.Number) {
    case kFailBadFileName:
      // An empty name at this site means that the settings gave no list, which is a different
      // remedy from a blank line in the list, told by the site of the export's opening test below.
      if (site == kSiteOpenListTest && s.Name.empty()) {
        return "tomedesk.inp hat keine Zeile datei= (oder ihr Wert ist leer) und nennt so keine Listendatei; "
               "tragen Sie dort datei= mit dem Namen Ihrer Listendatei ein, etwa datei=liste.txt";
      }
      // A list ending in CR LF CR LF has an empty last line, which is taken as an export with an
      // empty name.
      if (site == kSiteOpenExportTest && s.Name.empty()) {
        return "die Zeile ist leer und nennt keine Exportdatei, das beendet den Lauf; l\u00F6schen Sie leere "
               "Zeilen in " + ShownName(hints.ListName) + ", auch eine leere letzte Zeile (zweimal CR LF am Ende)";
      }
      return "ein leerer oder falscher Dateiname; pr\u00FCfen Sie den Namen";
    case kFailBadName:
      return BadNameMeaning(hints, s);
    case kFailAccess:
      return AccessMeaning(s);
    case kFailPathNotFound:
      return "der Ordner " + ShownName(FolderOf(s.Name)) + " von " + name +
             " fehlt; legen Sie ihn an oder berichtigen Sie den Namen (Ordner werden mit / oder \\ getrennt)";
    case kFailFileNotFound:
      return name + " wurde nicht gefunden; die Datei wurde wohl w\u00E4hrend des Laufs gel\u00F6scht oder "
             "umbenannt";
    case kFailAlreadyOpen:
      return name + " ist in diesem Lauf schon ge\u00F6ffnet: der Name steht f\u00FCr eine Datei, die der Lauf "
             "zugleich als Liste, Export, Ausgabedatei (00001.txt und so fort), bookindx.htm oder booklink.lin "
             "benutzt; geben Sie der Exportdatei einen anderen Namen";
    case kFailDeviceIo:
      return "das System meldet einen Ein-/Ausgabefehler bei " + name +
             "; pr\u00FCfen Sie den Datentr\u00E4ger oder das Ger\u00E4t und starten Sie erneut";
    case kFailDiskFull:
      return "bei " + name + " ist der Datentr\u00E4ger voll oder eine Gr\u00F6\u00DFengrenze "
             "(ulimit -f) erreicht; was bis dahin geschrieben war, steht in den Dateien. Schaffen Sie Platz und "
             "starten Sie erneut";
    case kFailPastEnd:
      return name + " wurde w\u00E4hrend des Laufs k\u00FCrzer (schreibt ein anderes Programm gerade daran?); "
             "starten Sie erneut, wenn die Datei fertig ist";
    case kFailTooManyFiles:
      return "zu viele offene Dateien (die Grenze von ulimit -n); erh\u00F6hen Sie die Grenze oder beenden Sie "
             "Programme mit vielen offenen Dateien";
    case kFailIllegalCall:
      // The operation is tested before the subject, because only cutting a text points to the
      // Zustand column. Other illegal calls are explained as texts grown past 32,767 bytes, either
      // a line of a page or a field or line of the export.
      if (failure.FailedOperation == kOpCutText) {
        return "in der Spalte Zustand steht nach \u201E - \u201C ein g ohne Gewicht davor; schreiben Sie das "
               "Gewicht mit Einheit, etwa \u201E2 - 300 g\u201C";
      }
      if (s.About == Subject::kIndex || s.About == Subject::kLinkList) {
        return "eine Zeile von " + s.Name + " w\u00FCrde l\u00E4nger als 32.767 Bytes, weil die Felder dieses "
               "Buchs zu lang sind; k\u00FCrzen Sie Titel, Kurzinfo oder andere lange Felder";
      }
      return "ein Feld oder eine Zeile wird l\u00E4nger als 32.767 Bytes, mehr als ein Text fassen kann; meist "
             "laufen Zeilen ineinander (LF-Zeilenenden ohne CR, ein Feld in Anf\u00FChrungszeichen mit "
             "Zeilenumbr\u00FCchen) oder der Export ist nicht mit Tabs getrennt";
    case kFailOverflow:
      // Tested first because here the number of files overflowed, so no value in a row needs
      // correcting.
      if (site == kSiteFileCounter) return "die Liste nennt mehr Exportdateien, als das Programm z\u00E4hlen kann";
      if (s.About == Subject::kTotals) {
        return "eine Summe der Statistik (Preise, Gewichte, Format) wird zu gro\u00DF; pr\u00FCfen Sie "
               "ungew\u00F6hnlich gro\u00DFe Zahlen im Export";
      }
      // The offending value can be quoted only if the scene kept a field; otherwise the sentence
      // below speaks of the row in general.
      if (s.About == Subject::kExport && !hints.Scene.Field.empty()) {
        return "die Zahl \u201E" + ShownText(hints.Scene.Field) + "\u201C liegt au\u00DFerhalb des Bereichs, den "
               "das Programm rechnen kann (\u00DCberlauf); berichtigen Sie den Wert";
      }
      return "eine Zahl dieser Zeile liegt au\u00DFerhalb des Bereichs, den das Programm rechnen kann "
             "(\u00DCberlauf); berichtigen Sie den Wert";
    case kFailIndex:
      // Three limits share this number: the table of Sparten-Nr., the columns of a row, and the
      // state of a book. The last is reached by elimination, so a further site with this failure
      // needs a test above it. The limits are written out in the texts and do not follow the code
      // that enforces them.
      if (site == kSiteTableFull) {
        return "der Lauf hat mehr als 300 verschiedene Sparten-Nr., mehr als der Bericht z\u00E4hlen kann; "
               "teilen Sie die Exporte auf mehrere L\u00E4ufe auf oder pr\u00FCfen Sie die Spalte \u201ESparten-Nr.\u201C";
      }
      if (Between(site, kSiteHeaderColumnIndex, kSiteDataColumnLimit)) {
        return "die Zeile hat mehr als 50 Spalten, mehr als das Programm kennt; pr\u00FCfen Sie, ob Felder "
               "Tabs enthalten oder Zeilen ineinanderlaufen";
      }
      return "der Zustand des Buchs ist keine Zahl von 0 bis 4; berichtigen Sie die Spalte Zustand";
    // Number 7 is the out-of-memory entry in FailureMessage's table. The sentence names no file,
    // just as SceneOf gives memory none.
    case 7:
      return "der Arbeitsspeicher reichte nicht; beenden Sie andere Programme und starten Sie erneut";
    default:
      // Shows the bare number, so a failure without an explanation still gets a usable sentence.
      return "der Lauf endete mit Fehler " + std::to_string(failure.Number) + " bei " + name;
  }
}

}  // namespace

PlacedHint FailureHint(const RunHints& hints, const HintSurroundings& around) {
  Scene s = SceneOf(hints, around);
  const RunFailure& failure = *hints.Failure;
  std::string text = std::string(kPrefix) + s.Where + (s.Where.empty() ? "" : ": ") + "Fehler " +
                     std::to_string(failure.Number) + " " +
                     std::string(OperationName(failure.FailedOperation)) + ": " + Meaning(hints, s) + ".";
  s.Place.Text = std::move(text);
  return s.Place;
}
