#include "platform/folder_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/channel_table.h"
#include "platform/files.h"
#include "platform/linux/system_calls.h"

FolderLock::~FolderLock() {
  if (Descriptor >= 0) ::close(static_cast<int>(Descriptor));
}

void LockFolder(ChannelTable& table, Site site) {
  int fd = SystemOpen(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM) return;
    Fail(FailureNumberOf(errno, ""), kOpLock, site);
  }
  if (SystemFlock(fd, LOCK_EX | LOCK_NB) == 0) {
    if (table.Lock.Descriptor >= 0) ::close(static_cast<int>(table.Lock.Descriptor));
    table.Lock.Descriptor = fd;
    return;
  }
  int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) Fail(kFailAlreadyOpen, kOpLock, site);
  // A file system without locks: NFS answers EBADF or EINVAL for a lock on
  // a folder opened for reading. The run goes on without the lock.
  if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EBADF || error == EINVAL) return;
  Fail(FailureNumberOf(error, ""), kOpLock, site);
}
