#ifndef TOMEDESK_PLATFORM_OUTPUT_WRITER_H_
#define TOMEDESK_PLATFORM_OUTPUT_WRITER_H_

#include <condition_variable>
#include <deque>
#include <mutex>

struct OutputTicket;

// The one writer thread of the process and its queue of hand-overs, oldest
// first (platform/output_buffer.cpp). It is never stopped: it waits for
// work while the process lives, so that no buffer outlives it, whatever the
// order in which objects go.
struct OutputWriter {
  std::mutex Lock;
  std::condition_variable Queued, Written;
  std::deque<OutputTicket*> Queue;
  bool Started = false;
  bool Inline = false;  // no thread could be started: each write is done at once
};

// The thread's work: the hand-overs, one after the other, for ever.
void RunWriter(OutputWriter& writer);
// Each system's part starts the thread on RunWriter: false when it cannot.
bool StartWriterThread(OutputWriter& writer);

#endif  // TOMEDESK_PLATFORM_OUTPUT_WRITER_H_
