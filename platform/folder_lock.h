#ifndef TOMEDESK_PLATFORM_FOLDER_LOCK_H_
#define TOMEDESK_PLATFORM_FOLDER_LOCK_H_

#include "platform/system_files.h"
#include "text/failure.h"

struct ChannelTable;

// One run at a time in a folder: a run holds an exclusive lock on the
// folder itself (its current directory) from before its first look at a
// file to its end, so that two runs never write the same page files. The
// lock is on the folder and not on "tomedesk.inp", since an editor saves
// that file by writing a new one and renaming it over the old, which
// would give a second run a file of its own to lock. The lock is held
// through a descriptor of its own; it goes with the channel table at the
// end of the run.
struct FolderLock {
  SystemFile Descriptor = kNoFile;  // the folder (Linux) or the named mutex (Windows)
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();
};

// Takes the lock on the current directory. A lock that another run holds
// is failure 55 "Datei bereits geöffnet" at operation kOpLock and site,
// and the run ends without changing anything; a file system that keeps no
// locks, or a folder that may be entered but not read (which cannot be
// opened to be locked), lets the run go on without one.
void LockFolder(ChannelTable& table, Site site);

#endif  // TOMEDESK_PLATFORM_FOLDER_LOCK_H_
