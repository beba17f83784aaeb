/*
 * Turns the failure that ended a run into one placed hint that says where it happened, what it
 * means there and which step failed. The call site selects a subject through the range tables, and
 * SceneOf uses that subject to fill a Scene with the file's name, a place text and a sort
 * position. Meaning then goes from the failure number to a text, using the scene's name and what
 * was found out about it on disk. ChooseFailureHint joins these pieces. The helpers read their
 * input through one Facts bundle of references, and the run's notes must hold a failure before any
 * of them is called.
 */
#include "driver/hint_choice.h"

#include <iterator>
#include <span>

#include "conversion/conversion_sites.h"
#include "conversion/field_handlers.h"
#include "driver/driver_sites.h"
#include "pages/page_sites.h"
#include "platform/file_names.h"
#include "statistics/statistics_sites.h"
#include "text/byte_text.h"
#include "text/numeric_model.h"
#include "text/read_number.h"

namespace {

// Compares sites by their order in the enumeration, both ends included. The range tests below
// therefore depend on that order: a site moved or inserted there can change which texts are
// chosen.
bool Between(Site site, Site first, Site last) { return site >= first && site <= last; }

// Searches the four tables in the order given and takes the first range that holds the site, so an
// earlier table wins where ranges overlap.
SiteSubject SubjectOf(Site site) {
  for (std::span<const SiteRange> ranges : {std::span<const SiteRange>(kDriverSiteSubjects),
                                            std::span<const SiteRange>(kConversionSiteSubjects),
                                            std::span<const SiteRange>(kPageSiteSubjects),
                                            std::span<const SiteRange>(kStatisticsSiteSubjects)}) {
    for (const SiteRange& range : ranges) {
      if (Between(site, range.First, range.Last)) return range.About;
    }
  }
  return SiteSubject::kExport;  // the list line of an export, its bytes, its rows, its categories
}

// Several operations share one phrase, such as both kinds of reading; an operation not listed is
// told with the general kOpWorking.
HintId OperationOf(Operation operation) {
  switch (operation) {
    case kOpOpenRandom:
    case kOpOpenTextInput: return HintId::kOpOpening;
    case kOpFileLength: return HintId::kOpLength;
    case kOpReadByte:
    case kOpReadLine: return HintId::kOpReading;
    case kOpWriteByte:
    case kOpWriteLine:
    case kOpFlush: return HintId::kOpWriting;
    case kOpOpenTextOutput: return HintId::kOpCreating;
    case kOpClose: return HintId::kOpClosing;
    case kOpDelete: return HintId::kOpDeleting;
    case kOpLock: return HintId::kOpLocking;
    case kOpTextLimit: return HintId::kOpJoining;
    case kOpCutText: return HintId::kOpCutting;
    case kOpTableIndex: return HintId::kOpCounting;
    case kOpStoreNumber:
    case kOpReadNumber: return HintId::kOpComputing;
    default: return HintId::kOpWorking;
  }
}

// Where the failure happened, the file's name as the run was given it,
// and what the system says the name is.
struct Scene {
  SiteSubject About = SiteSubject::kExport;
  std::string Where;  // "liste.txt Zeile 3: „e.txt“", "e.txt Zeile 7, Spalte 4 (Gewicht in g)"
  std::string Name;   // the file's name, "" for none
  // At -1 the length is taken from Name itself, see NameBytesOf.
  std::int64_t NameBytes = -1;  // the name's bytes, when Name holds only their start
  NameFacts Facts;
  FileCoding NameCoding;  // the coding of the file that gave the name
  // Remains at the end of the run unless a SceneOf... function sets a nearer place, as for memory
  // failures or totals outside the rows.
  HintFile File = HintFile::kRunEnd;
  std::int64_t Line = 0, Row = 0;
};

// Holds references only, so it must not outlive the arguments of ChooseFailureHint. List names and
// listed names go through separate helpers because each is shown in the coding of the file that
// gave it.
struct Facts {
  const RunNotes& Notes;
  const HintSurroundings& Around;
  const HintStyle& Style;
  Site At() const { return Notes.Failure->CallSite; }
  const FailureScene& Seen() const { return Notes.Scene; }
  std::string Text(HintId id, const HintValues& values) const { return RenderText(id, values, Style); }
  // The list's name comes from the settings; the names of the exports and
  // their upload files from the list.
  HintValue ListName(std::string_view place) const {
    return Name(place, Notes.ListName, -1, Notes.Settings.Coding);
  }
  // A name of which just the start is held needs its full byte count passed along; -1 means that
  // the text is complete.
  HintValue Listed(std::string_view place, std::string_view name, std::int64_t bytes = -1) const {
    return Name(place, name, bytes, Notes.List.Coding);
  }
};

// Rows and columns are told for a step inside an export's rows; the
// first field of a row is column 1.
std::string RowAndColumn(const Facts& f, const HintValue& file) {
  const FailureScene& seen = f.Seen();
  Site site = f.At();
  std::int64_t column = seen.Column;
  // At these two sites the step is about the field after the counted ones: with Column 3 the hint
  // tells column 4.
  if (site == kSiteAppendFieldByte || site == kSiteCountField) ++column;
  // Just these two ranges of sites work on a single field; elsewhere in the rows a column number
  // would mean nothing, so the row alone is told.
  bool in_field = Between(site, kSiteAppendFieldByte, kSiteAppendLineSeparator) ||
                  Between(site, kSiteHeaderColumnIndex, kSiteShortInfoPrefix);
  HintValues values = {file, Number("zeile", seen.Row), Number("spalte", column), Shown("spaltenname", seen.ColumnName, seen.ExportCoding)};
  if (!in_field || column < 1) return f.Text(HintId::kWhereLine, values);
  // ColumnName belongs to seen.Column. Once the column was moved on by one, the name would be that
  // of the neighbouring column, so the number stands alone.
  bool named = column == seen.Column && !seen.ColumnName.empty();
  return f.Text(named ? HintId::kWhereColumnNamed : HintId::kWhereColumn, values);
}

// The place of an export that failed outside its rows: the list file, the line there and the
// listed name.
std::string ListedExport(const Facts& f) {
  const FailureScene& seen = f.Seen();
  return f.Text(HintId::kWhereListed, {f.ListName("liste"), Number("zeile", seen.ListLines),
                                       QuotedName("name", seen.ExportName, seen.ExportNameBytes, f.Notes.List.Coding)});
}

// Line is the line of the list that names the export, not a line of the export. Outside the rows
// Row is 0, whatever row number the notes still hold.
void PlaceInRows(const Facts& f, Scene& s, bool in_rows) {
  s.File = HintFile::kExport;
  s.Line = f.Seen().ListLines;
  s.Row = in_rows ? f.Seen().Row : 0;
}

void SceneOfSettings(const Facts& f, Scene& s) {
  s.Name = "tomedesk.inp";
  s.Facts = f.Around.Settings;
  s.Where = "tomedesk.inp";
  s.File = HintFile::kSettings;
  if (f.At() == kSiteAtEndSettings || f.At() == kSiteReadSettings) {
    s.Line = f.Seen().SettingsLines + 1;
    s.Where = f.Text(HintId::kWhereLine, {Name("datei", "tomedesk.inp"), Number("zeile", s.Line)});
  }
}

void SceneOfList(const Facts& f, Scene& s) {
  const std::string& list = f.Notes.ListName;
  s.Name = list;
  s.NameCoding = f.Notes.Settings.Coding;
  s.Facts = f.Around.List;
  s.Where = f.Text(HintId::kWhereFile, {f.ListName("datei")});
  s.File = HintFile::kList;
  // As with the settings, the line being read comes after the counted ones.
  if (f.At() == kSiteListAtEnd || f.At() == kSiteReadList) {
    s.Line = f.Seen().ListLines + 1;
    s.Where = f.Text(HintId::kWhereLine, {f.ListName("datei"), Number("zeile", s.Line)});
  }
  // No datei= line: the settings file names no list.
  if (list.empty()) {
    // Replaces the place set above, which would show an empty name. Name stays empty on purpose:
    // FileMeaning tests it to tell that the setting is absent.
    s.Where = "tomedesk.inp";
    s.File = HintFile::kSettings;
    s.Line = f.Seen().SettingsLines + 1;
  }
}

// Converting decides between two places: a row and perhaps a column of the export, or the list
// line that names it.
void SceneOfExport(const Facts& f, Scene& s) {
  const FailureScene& seen = f.Seen();
  bool in_rows = f.Notes.Converting;
  s.Name = seen.ExportName;
  s.NameBytes = seen.ExportNameBytes;
  s.NameCoding = f.Notes.List.Coding;
  s.Facts = f.Around.Export;
  s.Where = in_rows ? RowAndColumn(f, f.Listed("datei", seen.ExportName, seen.ExportNameBytes)) : ListedExport(f);
  PlaceInRows(f, s, in_rows);
}

void SceneOfUpload(const Facts& f, Scene& s) {
  const FailureScene& seen = f.Seen();
  bool in_rows = f.Notes.Converting;
  s.Name = seen.UploadName;
  s.NameCoding = f.Notes.List.Coding;
  s.Facts = f.Around.Upload;
  // The upload file's place is nested: the row of the export, or its list line, is rendered first
  // and then set into the sentence about the upload file. No column is told here.
  std::string of = in_rows ? f.Text(HintId::kWhereLine, {f.Listed("datei", seen.ExportName, seen.ExportNameBytes),
                                                          Number("zeile", seen.Row)})
                           : ListedExport(f);
  s.Where = f.Text(HintId::kWhereUpload, {f.Listed("datei", seen.UploadName), Piece("wo", of)});
  PlaceInRows(f, s, in_rows);
}

// The book a page line or a sum was for, when the failure came in the rows.
std::string BookOf(const Facts& f) {
  return RowAndColumn(f, f.Listed("datei", f.Seen().ExportName, f.Seen().ExportNameBytes));
}

// Serves both pages. In the rows the place also names the book being handled, and the hint is
// sorted at that book; outside them the page's name is enough.
void SceneOfPage(const Facts& f, Scene& s) {
  bool index = s.About == SiteSubject::kIndex;
  bool in_rows = f.Notes.Converting;
  s.Name = index ? "bookindx.htm" : "booklink.lin";
  s.Facts = index ? f.Around.Index : f.Around.LinkList;
  s.Where = in_rows ? f.Text(HintId::kWhereBook, {Name("datei", s.Name), Piece("wo", BookOf(f))}) : s.Name;
  if (in_rows) {
    PlaceInRows(f, s, true);
  } else if (f.Seen().ListLines == 0) {
    s.File = HintFile::kList;
  }
}

// Sums belong to no file, so Name stays empty and NameValue would fall back to its general phrase.
void SceneOfTotals(const Facts& f, Scene& s) {
  bool in_rows = f.Notes.Converting;
  s.Where = in_rows ? f.Text(HintId::kWhereStatisticsBook, {Piece("wo", BookOf(f))}) : f.Text(HintId::kWhereReport, {});
  if (in_rows) PlaceInRows(f, s, true);
}

// The lock is the folder's, taken before tomedesk.inp is opened: the
// failure is about the folder, told by its name alone.
void SceneOfLock(const Facts& f, Scene& s) {
  // Where stays empty, which makes ChooseFailureHint take the wording without a place.
  s.Name = f.Around.Folder;
  s.File = HintFile::kSettings;
}

Scene SceneOf(const Facts& f) {
  Scene s;
  s.About = SubjectOf(f.At());
  // The operation is tested before the subject, because the lock concerns the folder whatever
  // subject its call site maps to.
  if (f.Notes.Failure->FailedOperation == kOpLock) {
    SceneOfLock(f, s);
    return s;
  }
  switch (s.About) {
    case SiteSubject::kSettings: SceneOfSettings(f, s); break;
    case SiteSubject::kList: SceneOfList(f, s); break;
    case SiteSubject::kExport: SceneOfExport(f, s); break;
    case SiteSubject::kUpload: SceneOfUpload(f, s); break;
    case SiteSubject::kIndex:
    case SiteSubject::kLinkList: SceneOfPage(f, s); break;
    case SiteSubject::kTotals: SceneOfTotals(f, s); break;
    case SiteSubject::kRunEnd:
      // The files still open at the end are the two pages.
      s.Name = f.Text(HintId::kWherePages, {});
      s.Where = f.Text(HintId::kWhereRunEnd, {});
      break;
    case SiteSubject::kMemory:
      // Memory is the run's own, no file's: the hint names no place.
      break;
  }
  return s;
}

// The full length, even when Name is cut: with 200 bytes held and NameBytes 5000 the result is
// 5000. The test for too long names needs this figure.
std::int64_t NameBytesOf(const Scene& s) {
  return s.NameBytes < 0 ? static_cast<std::int64_t>(s.Name.size()) : s.NameBytes;
}

// The name as the meaning tells it, "einer Datei" for none.
HintValue NameValue(const Facts& f, const Scene& s) {
  if (s.Name.empty()) return Piece("name", f.Text(HintId::kSomeFile, {}));
  return Name("name", s.Name, NameBytesOf(s), s.NameCoding);
}

// Gives the first byte from 1 to 31 in displayable form, or "" when there is none. Zero bytes and
// 127 are passed over.
std::string FirstControlByte(std::string_view name) {
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 1 && byte <= 31) return ShownText(std::string_view(&c, 1));
  }
  return "";
}

// Finds which rule the name breaks by testing one after the other: control byte, whole length, DOS
// name. What is left is told as a single component that is too long, so a new cause needs its test
// before the last return.
std::string BadNameMeaning(const Facts& f, const Scene& s) {
  const std::string& list = f.Notes.ListName;
  // Here the failure is about a line of the list, not about the name of the list, so the name
  // tests below do not apply.
  if (f.At() == kSiteReadList) return f.Text(HintId::kMeansListLineTooLong, {f.ListName("liste")});
  HintValues values = {QuotedName("name", s.Name, NameBytesOf(s), s.NameCoding),
                       Piece("zeichen", FirstControlByte(s.Name)), f.ListName("liste"),
                       Command("befehl", DiskName(f.Around.List, list))};
  if (HasControlByte(s.Name)) {
    return f.Text(s.About == SiteSubject::kList ? HintId::kMeansControlByteInListName
                                                : HintId::kMeansControlByteInExportName,
                  values);
  }
  // The system takes names of at most 4,095 bytes.
  std::int64_t bytes = NameBytesOf(s);
  // The bound itself counts as too long: a name of exactly kLongestName bytes gets this hint.
  if (bytes >= static_cast<std::int64_t>(kLongestName)) return f.Text(HintId::kMeansNameTooLong, {Number("bytes", bytes)});
  if (s.Facts.Nature == NameNature::kNoDosName) return f.Text(HintId::kMeansNoDosName, values);
  return f.Text(HintId::kMeansComponentTooLong, {Name("name", s.Name, bytes, s.NameCoding)});
}

// What the name turned out to be on disk goes first, since a folder, a device, a pipe or a link
// loop explains the refusal better than permissions do. A folder is worded by subject, and
// subjects without a wording of their own count as output.
std::string AccessMeaning(const Facts& f, const Scene& s) {
  HintValues values = {NameValue(f, s), Name("beispiel", s.Name + "/bestand.txt", -1, s.NameCoding),
                       Command("befehl", DiskName(s.Facts, s.Name))};
  switch (s.Facts.Nature) {
    case NameNature::kFolder:
      switch (s.About) {
        case SiteSubject::kSettings: return f.Text(HintId::kMeansSettingsFolder, values);
        case SiteSubject::kList: return f.Text(HintId::kMeansListFolder, values);
        case SiteSubject::kExport: return f.Text(HintId::kMeansExportFolder, values);
        default: return f.Text(HintId::kMeansOutputFolder, values);
      }
    case NameNature::kDevice: return f.Text(HintId::kMeansDevice, values);
    case NameNature::kOther: return f.Text(HintId::kMeansPipe, values);
    case NameNature::kLinkLoop: return f.Text(HintId::kMeansLinkLoop, values);
    default: break;
  }
  // Applies to plain files; other natures that reach this line get the general text on denied
  // access.
  if (s.Facts.Nature == NameNature::kFile && s.Facts.ReadOnly) return f.Text(HintId::kMeansReadOnly, values);
  // Index 0 is the value called "name", so the order of the list above matters. This sentence
  // needs another phrase for a nameless file than the one NameValue supplies.
  if (s.Name.empty()) values[0] = Piece("name", f.Text(HintId::kTheFile, {}));
  return f.Text(HintId::kMeansAccessDenied, values);
}

// Cuts the system path at its last slash: "a/b.txt" gives "a", "b.txt" gives ".", and "/b.txt"
// gives "/", where the slash itself has to be kept.
std::string FolderOf(std::string_view name) {
  std::string path = SystemName(name);
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string MissingFolderMeaning(const Facts& f, const Scene& s) {
  HintValues values = {Name("ordner", FolderOf(s.Name), -1, s.NameCoding), NameValue(f, s)};
  // Tells the reader which path was probably meant. substr(1) drops the tilde and keeps the slash,
  // so home "/home/u" and "~/x/e.txt" give "/home/u/x/e.txt".
  if (s.Name.starts_with("~/") && !f.Around.Home.empty()) {
    values.push_back(Name("gemeint", f.Around.Home + s.Name.substr(1), -1, s.NameCoding));
    return f.Text(HintId::kMeansHomeFolder, values);
  }
  return f.Text(HintId::kMeansFolderMissing, values);
}

// A number of an export as the reading took it, and why it has no value:
// {was} is "die Zahl" or the row's start, read across its TABs.
std::string NumberMeaning(const Facts& f, std::string_view text, HintId what) {
  // Reads the text again to learn which part was taken as the number and what stopped it; the hint
  // quotes that part, not the whole field.
  NumberReading reading = ReadNumberReading(text);
  std::string number = WithoutBlanks(text, reading.Start, reading.End);
  if (number.empty()) return f.Text(HintId::kMeansRowNumberOutOfRange, {});
  const FileCoding& coding = f.Seen().ExportCoding;
  HintValues values = {Piece("was", f.Text(what, {})), Quoted("zahl", number, coding)};
  // A type mark narrows the range of the number, so the limits that belong to the mark are shown
  // with it.
  if (reading.Fault == NumberFault::kTypeMark) {
    bool percent = reading.TypeMark == '%';
    // The view points into reading, which lives until the text is rendered below.
    values.push_back(Shown("zeichen", std::string_view(&reading.TypeMark, 1)));
    values.push_back(Grouped("kleinste", percent ? kPercentLowest : kAmpersandLowest));
    values.push_back(Grouped("groesste", percent ? kPercentHighest : kAmpersandHighest));
    return f.Text(HintId::kMeansTypeMarkOutOfRange, values);
  }
  // An exponent told as such also where its value is read but too large to
  // be stored.
  if (reading.ExponentMark != std::string::npos) {
    std::string exponent = WithoutBlanks(text, reading.ExponentMark + 1, reading.End);
    // An exponent mark without a digit after it is no exponent to explain. For "1E400" the hint
    // shows the mantissa 1 and the exponent 400; "1E" gets the general text.
    if (exponent.find_first_of("0123456789") != std::string::npos) {
      values.push_back(Shown("mantisse", WithoutBlanks(text, reading.Start, reading.ExponentMark), coding));
      values.push_back(Shown("exponent", exponent, coding));
      return f.Text(HintId::kMeansExponentOutOfRange, values);
    }
  }
  return f.Text(HintId::kMeansNumberOutOfRange, values);
}

// A number as the reading took it, without the blanks it skips.
std::string NumberAsRead(std::string_view text) {
  NumberReading reading = ReadNumberReading(text);
  return WithoutBlanks(text, reading.Start, reading.End);
}

// Each of the size's numbers is held, their product is not.
std::string VolumeMeaning(const Facts& f) {
  const std::string& field = f.Seen().Field;
  SizeTexts size = SizeNumberTexts(field);
  const FileCoding& coding = f.Seen().ExportCoding;
  return f.Text(HintId::kMeansVolumeOutOfRange,
                {Quoted("feld", field, coding), Shown("breite", NumberAsRead(size.Width), coding),
                 Shown("hoehe", NumberAsRead(size.Height), coding), Shown("tiefe", NumberAsRead(size.Depth), coding)});
}

// The weight goes up as a product with the packing's factor: where the
// weight itself is held, the product is what overflowed.
std::string WeightMeaning(const Facts& f) {
  const std::string& weight = f.Seen().Weight;
  NumberReading reading = ReadNumberReading(weight);
  // At the read site, or where the weight does not fit 32 bits, the number itself is at fault. A
  // weight that fits and still failed when stored was too large after multiplication by the
  // factor.
  if (f.At() == kSiteWeightRead || !Fits32(reading.Value)) return NumberMeaning(f, weight, HintId::kTheNumber);
  return f.Text(HintId::kMeansUploadWeightOutOfRange,
                {Quoted("zahl", NumberAsRead(weight), f.Seen().ExportCoding), Factor("faktor", kUploadWeightFactor)});
}

// The text of the size's number that a size site reads or stores.
std::string_view SizeNumberText(Site site, std::string_view field) {
  SizeTexts size = SizeNumberTexts(field);
  if (site == kSiteSizeReadHeight || site == kSiteSizeStoreHeight) return size.Height;
  if (site == kSiteSizeReadDepth || site == kSiteSizeStoreDepth) return size.Depth;
  // Width is the answer for every site other than those of height and depth, so callers must pass
  // a site of the size's numbers.
  return size.Width;
}

// Goes from the special sites to the general case. The last return blames the number in the
// current field, so a site whose overflow has another source must be caught before it.
std::string OverflowMeaning(const Facts& f, const Scene& s) {
  Site site = f.At();
  if (site == kSiteFileCounter) return f.Text(HintId::kMeansTooManyExports, {});
  // These two sites add to sums over the whole run; without this test the hint could blame a
  // single field of the row.
  bool run_sum = site == kSiteSizeStoreVolumeAll || site == kSiteCategoryStoreCountAll;
  if (s.About == SiteSubject::kTotals || run_sum) return f.Text(HintId::kMeansSumTooLarge, {});
  if (s.About != SiteSubject::kExport) return f.Text(HintId::kMeansRowNumberOutOfRange, {});
  if (site == kSiteSizeStoreVolume) return VolumeMeaning(f);
  if (site == kSiteWeightRead || site == kSiteWeightStore) return WeightMeaning(f);
  // The number of a row's start runs over the TABs between its first fields.
  if (site == kSiteReadLineNumber) return NumberMeaning(f, f.Seen().Line, HintId::kTheRowStart);
  // Reading and storing of width, height and depth form one range, and SizeNumberText picks the
  // number that the site worked on.
  if (Between(site, kSiteSizeReadWidth, kSiteSizeStoreDepth)) {
    return NumberMeaning(f, SizeNumberText(site, f.Seen().Field), HintId::kTheNumber);
  }
  return NumberMeaning(f, f.Seen().Field, HintId::kTheNumber);
}

std::string IllegalCallMeaning(const Facts& f, const Scene& s) {
  // Decided by the operation, before the subject is looked at: cutting text has one meaning here
  // wherever it happens.
  if (f.Notes.Failure->FailedOperation == kOpCutText) return f.Text(HintId::kMeansWeightWithoutGrams, {});
  if (s.About == SiteSubject::kIndex || s.About == SiteSubject::kLinkList) {
    return f.Text(HintId::kMeansPageLineTooLong, {Name("datei", s.Name)});
  }
  return f.Text(HintId::kMeansTextTooLong, {});
}

// Tells the full category table from too many columns by the site; other sites are told as a
// condition number out of range.
std::string IndexMeaning(const Facts& f) {
  Site site = f.At();
  if (site == kSiteTableFull) return f.Text(HintId::kMeansTooManyCategories, {});
  if (Between(site, kSiteHeaderColumnIndex, kSiteDataColumnLimit)) return f.Text(HintId::kMeansTooManyColumns, {});
  return f.Text(HintId::kMeansConditionOutOfRange, {});
}

// Returns "" for a number it has no text for, and Meaning relies on that to fall back to the plain
// number.
std::string FileMeaning(const Facts& f, const Scene& s) {
  HintValues values = {NameValue(f, s), f.ListName("liste"), Name("ordner", f.Around.Folder)};
  switch (f.Notes.Failure->Number) {
    case kFailBadFileName:
      // An empty name at either opening test has its own cause: no list was set, or a line of the
      // list is empty. Other bad names share one text.
      if (f.At() == kSiteOpenListTest && s.Name.empty()) return f.Text(HintId::kMeansNoListSetting, values);
      if (f.At() == kSiteOpenExportTest && s.Name.empty()) return f.Text(HintId::kMeansEmptyListLine, values);
      return f.Text(HintId::kMeansBadFileName, values);
    case kFailBadName: return BadNameMeaning(f, s);
    case kFailAccess: return AccessMeaning(f, s);
    case kFailPathNotFound:
      // Tested first, because once the run's own folder is gone the hint should not send the
      // reader to look for a folder in the file's name.
      if (f.Around.FolderGone) return f.Text(HintId::kMeansFolderGone, values);
      return MissingFolderMeaning(f, s);
    case kFailFileNotFound:
      if (f.Around.FolderGone) return f.Text(HintId::kMeansFolderGone, values);
      return f.Text(HintId::kMeansFileGone, values);
    case kFailAlreadyOpen:
      // Separates a file held by another program from one that is open already for some other
      // reason.
      if (s.Facts.HeldByOther) {
        return f.Text(HintId::kMeansHeldOpen, values);
      }
      return f.Text(HintId::kMeansAlreadyOpen, values);
    case kFailDeviceIo: return f.Text(HintId::kMeansIoError, values);
    case kFailDiskFull: return f.Text(HintId::kMeansDiskFull, values);
    case kFailPastEnd: return f.Text(HintId::kMeansShrank, values);
    case kFailTooManyFiles: return f.Text(HintId::kMeansTooManyFiles, values);
    default: return "";
  }
}

// Numbers that concern values, tables or memory are answered first; the rest are taken as file
// failures, with the bare number as the last resort.
std::string Meaning(const Facts& f, const Scene& s) {
  const RunFailure& failure = *f.Notes.Failure;
  switch (failure.Number) {
    case kFailIllegalCall: return IllegalCallMeaning(f, s);
    case kFailOverflow: return OverflowMeaning(f, s);
    case kFailIndex: return IndexMeaning(f);
    case kFailOutOfMemory: return f.Text(HintId::kMeansOutOfMemory, {});
    default: break;
  }
  std::string meaning = FileMeaning(f, s);
  if (!meaning.empty()) return meaning;
  return f.Text(HintId::kMeansOther, {Number("nummer", failure.Number), NameValue(f, s)});
}

}  // namespace

// Dereferences notes.Failure at once, so the caller must have made sure that the run failed.
PlacedHint ChooseFailureHint(const RunNotes& notes, const HintSurroundings& around, const HintStyle& style) {
  const RunFailure& failure = *notes.Failure;
  // A lock that is already held gets a complete hint of its own, placed before all lines of the
  // settings; other lock failures go on through the scene.
  if (failure.Number == kFailAlreadyOpen && failure.FailedOperation == kOpLock) {
    return Placed(HintFile::kSettings, 0, 0, HintId::kLockHeld, {Name("ordner", around.Folder)}, style);
  }
  Facts f{notes, around, style};
  Scene s = SceneOf(f);
  HintValues values = {Number("nummer", failure.Number), Piece("vorgang", f.Text(OperationOf(failure.FailedOperation), {})),
                       Piece("bedeutung", Meaning(f, s)), Piece("wo", s.Where)};
  // A scene without a place, as for memory or the lock, needs the sentence that leaves {wo} out.
  return Placed(s.File, s.Line, s.Row, s.Where.empty() ? HintId::kFailureNowhere : HintId::kFailure, values, style);
}
