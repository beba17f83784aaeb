#ifndef TOMEDESK_PLATFORM_STANDARD_STREAMS_H_
#define TOMEDESK_PLATFORM_STANDARD_STREAMS_H_

// Opens each of standard input, output and error that is closed on
// /dev/null (input for reading, the others for writing). Called first in
// the program: a file the run opens later would otherwise get descriptor
// 0, 1 or 2, and the console would write into "bookindx.htm". Streams that
// are open are left as they are; /dev/null that cannot be opened leaves
// the stream closed.
void OpenClosedStandardStreams();

#endif  // TOMEDESK_PLATFORM_STANDARD_STREAMS_H_
