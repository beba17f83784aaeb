#!/bin/sh
# wine_runs.sh LINUX_BUILD WINDOWS_BUILD: the Windows build under Wine, as
# make test runs it. In a Wine prefix of its own inside the Windows build
# folder, kept warm by one wineserver for the whole script:
#   1. the unit tests of the cross build (ctest, with Wine as emulator);
#   2. the demo, by both builds on fresh copies: standard output, exit
#      status and every file byte for byte the same;
#   3. the end-to-end tests of the Linux build with every run made by both
#      builds and compared byte for byte (tests/end_to_end.cpp), but for
#      the tests of what exists on Linux only;
#   4. a bare start in a terminal, which is a double click's, waits for a
#      key at the normal end; a start from a console does not (tmux).
set -eu
linux=$(cd "${1:?LINUX_BUILD}" && pwd)
windows=$(cd "${2:?WINDOWS_BUILD}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX="$windows/wine" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer in a fresh prefix

# The first start of a fresh prefix makes it (some seconds) and starts
# Wine's services; they must not hold the test's pipes, so they start here,
# with nothing of the tests open, and one retry covers a slow first boot.
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1 || wine cmd /c exit </dev/null >/dev/null 2>&1

echo "wine_runs: the unit tests under Wine"
# The pages' sites test writes to /dev/null and /dev/zero. A Wine process
# that four at once start now and then dies before the test runs (no
# output, a hundredth of a second): a test is tried up to three times, so
# only a test that fails every time fails.
(cd "$windows" && ctest --output-on-failure --no-tests=error -j 4 --repeat until-pass:3 -E '^PageSitesTest\.')

echo "wine_runs: the demo"
work="$windows/wine-runs"
rm -rf "$work" && mkdir -p "$work"
for side in linux windows; do
  cp -R "$source_dir/examples/demo" "$work/$side"
done
(cd "$work/linux" && "$linux/tomedesk" >../linux.out 2>/dev/null; echo $? >../linux.exit)
(cd "$work/windows" && wine "$windows/tomedesk.exe" >../windows.out 2>/dev/null; echo $? >../windows.exit)
cmp "$work/linux.out" "$work/windows.out"
cmp "$work/linux.exit" "$work/windows.exit"
diff -r "$work/linux" "$work/windows"
echo "wine_runs: the demo is byte for byte the Linux build's"

echo "wine_runs: the end-to-end tests, each run by both builds"
# Linux only: the terminal and its signals, the fault counter, file-size
# and memory limits, /dev/full, FIFOs, devices and symbolic links in the
# folder, the lock taken by flock, names whose bytes are no UTF-8 (the
# Windows build reads them in their list's code page), names longer than Linux takes
# (Windows takes them with the long-name prefix), and hints that name the
# folder as Linux names it (Windows names it Z:\tmp\...). Where a hint has a
# Windows form, the comparison lets the two differ (tests/end_to_end.cpp).
linux_only='Terminal*:SlowConsole*:FaultInjection*:ExitStatusTest.IsOneForAWriteThatTheWriterThreadMet'
linux_only="$linux_only:RunDriverTest.IndexPageOnAFullDiskFailsAtItsFirstWrite"
linux_only="$linux_only:FolderRunTest.ARunThatFindsTheLockTakenChangesNothing"
linux_only="$linux_only:FolderRunTest.OfTwoRunsAtOnceOneCompletesAndTheOtherChangesNothing"
linux_only="$linux_only:HostileInputTest.NamesWithBytesAbove127WorkAsWritten"
linux_only="$linux_only:Names/NotAFileTest.*:Inputs/DanglingLinkTest.*:Targets/OldUploadLinkTest.*"
linux_only="$linux_only:PageFiles/FullPageFileTest.*:Reports/FailureHintTest.*/ListIsADevice"
linux_only="$linux_only:Reports/FailureHintTest.*/FullDisk:Runs/RunHintTest.*/SettingsADanglingLink"
linux_only="$linux_only:Runs/RunHintTest.*/SettingsADevice:Runs/RunHintTest.*/ListLeftEmptyInItsFolder"
linux_only="$linux_only:Runs/RunHintTest.*/NamesShownSafelyAndWhole:Runs/RunHintTest.*/AStrayByteOfAUtf8ListIsEscaped"
linux_only="$linux_only:Slips/CureTest.*/AWindows1252ExportListedUnderAWindows1252Name"
linux_only="$linux_only:Slips/HintTest.*/SettingsMissing:Slips/HintTest.*/ListMissing"
linux_only="$linux_only:CheckLockTest.AFolderThatAnotherRunHoldsEndsTheCheck"
linux_only="$linux_only:Slips/CureTest.*/AnExportThatLinksToNothingIsToldAsThatAndKept"
linux_only="$linux_only:Slips/CureTest.*/AnExportThatIsALinkLoopIsToldAsThat"
linux_only="$linux_only:Slips/CureTest.*/ANameOf4096BytesIsLongerThanTheSystemTakes"
TOMEDESK_WINE_PROGRAM="$windows/tomedesk.exe" "$linux/tomedesk_tests" --gtest_brief=1 \
  --gtest_filter="-$linux_only"

if command -v tmux >/dev/null; then
  echo "wine_runs: a double click waits for a key, a console start does not"
  sh "$source_dir/tests/wine_console.sh" "$linux/tomedesk" "$windows/tomedesk.exe" "$work"
fi
rm -rf "$work"
