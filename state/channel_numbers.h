#ifndef TOMEDESK_STATE_CHANNEL_NUMBERS_H_
#define TOMEDESK_STATE_CHANNEL_NUMBERS_H_

// The numbered file channels of a run. The number tells which file a
// channel holds:
constexpr int kExportAndSettingsChannel = 1;  // the settings file, then the current export
constexpr int kUploadChannel = 2;     // the current upload file
constexpr int kIndexChannel = 7;      // "bookindx.htm"
constexpr int kLinkListChannel = 8;   // "booklink.lin"
constexpr int kListChannel = 9;       // the list file

#endif  // TOMEDESK_STATE_CHANNEL_NUMBERS_H_
