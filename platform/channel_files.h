#ifndef TOMEDESK_PLATFORM_CHANNEL_FILES_H_
#define TOMEDESK_PLATFORM_CHANNEL_FILES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/channel_table.h"
#include "platform/files.h"
#include "platform/system_files.h"

// Between the channels (platform/files.cpp) and each system's part, which
// finds, opens and deletes files by their names.

[[noreturn]] void FailWithError(int error, const std::string& path, Operation operation, Site site);
Channel& ChannelAt(ChannelTable& table, int channel, Operation operation, Site site);
// Makes an opened file the channel's, or closes it and fails.
void Attach(Channel& c, SystemFile file, ChannelMode mode, bool writable, Operation operation, Site site);
// A channel of a table that only looks, for a file that the run would
// write: its bytes go to a sink. A file that the run would create or empty
// has no file (kNoFile) and reads as the bytes kept for it (none: empty),
// which its writes go into; an existing one is open for reading.
void AttachSink(Channel& c, SystemFile file, ChannelMode mode, const FileFacts& facts,
                std::string* kept = nullptr);
// A text input of such an imagined file.
void AttachImaginedInput(Channel& c, const FileFacts& facts, std::string* kept);
// The run would create or empty the file of the change's key (the name
// its last part): it has no bytes, and keeps those it gets when a later
// name may read it.
void StartKeeping(const LookOnlyFiles& looking, std::string_view key, LookOnlyFiles::Change& change);
// A channel of the run holds the file of this identity open.
bool HeldOpen(const ChannelTable& table, std::uint64_t device, std::uint64_t inode);

// OpenRandom and the presence test: false when no file of the name exists
// afterwards (a link to nothing), so there is nothing of the name to delete.
bool OpenRandomChannel(ChannelTable& table, int channel, std::string_view name, NameKind kind, Site site);

#endif  // TOMEDESK_PLATFORM_CHANNEL_FILES_H_
