#ifndef TOMEDESK_PLATFORM_FOLDER_LOCK_H_
#define TOMEDESK_PLATFORM_FOLDER_LOCK_H_

#include "text/failure.h"

struct ChannelTable;

// One run at a time in a folder: a run holds an exclusive lock on its
// settings file from the presence test to its end, so that two runs never
// write the same page files. The lock is held through a descriptor of its
// own, which stays open when the settings file's channel is closed; it goes
// with the channel table at the end of the run.
struct FolderLock {
  int Descriptor = -1;
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();
};

// Takes the lock on the file that channel holds open (a regular file; a
// device, pipe or the stand-in of a link to nothing has nothing to lock). A
// lock that another run holds is failure 55 "Datei bereits geöffnet" at
// operation kOpLock and site, and the run ends without changing anything;
// a file system that keeps no locks lets the run go on without one.
void LockFolder(ChannelTable& table, int channel, Site site);

#endif  // TOMEDESK_PLATFORM_FOLDER_LOCK_H_
