#include "platform/output_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/output_writer.h"
#include "platform/write_call.h"

struct OutputTicket {
  WriteCall Call;
  bool Busy = false;  // handed over and not yet written
  int Error = 0;      // the errno of a refused write
};

namespace {

OutputWriter& TheWriter() {
  static OutputWriter& writer = *new OutputWriter;
  return writer;
}

// A write asked for, made now: the error the fault counter chose for it, or
// the system's answer.
int MakeWrite(const WriteCall& call) {
  if (call.Injected > 0) return call.Injected;
  return WriteAll(call.Descriptor, call.Bytes, call.Size, call.Offset);
}

// A sink's write, into the file it imagines; a sink's offsets start at 0.
void Keep(std::string& kept, const unsigned char* bytes, std::size_t size, std::int64_t offset) {
  auto at = static_cast<std::size_t>(offset);
  if (kept.size() < at + size) kept.resize(at + size);
  if (size != 0) std::memcpy(kept.data() + at, bytes, size);
}

}  // namespace

void RunWriter(OutputWriter& writer) {
  std::unique_lock lock(writer.Lock);
  for (;;) {
    writer.Queued.wait(lock, [&writer] { return !writer.Queue.empty(); });
    OutputTicket& ticket = *writer.Queue.front();
    lock.unlock();
    int error = MakeWrite(ticket.Call);
    lock.lock();
    writer.Queue.pop_front();
    ticket.Error = error;
    ticket.Busy = false;
    writer.Written.notify_all();
  }
}

namespace {

// Under the writer's lock.
void StartWriter(OutputWriter& writer) {
  if (writer.Started) return;
  writer.Started = true;
  writer.Inline = !StartWriterThread(writer);
}

int AwaitWritten(OutputTicket& ticket) {
  OutputWriter& writer = TheWriter();
  std::unique_lock lock(writer.Lock);
  writer.Written.wait(lock, [&ticket] { return !ticket.Busy; });
  return ticket.Error;
}

// Waits until the thread has written every hand-over so far, so that a
// write made at once comes after them, as it does in the run.
void AwaitEveryHandOver() {
  OutputWriter& writer = TheWriter();
  std::unique_lock lock(writer.Lock);
  writer.Written.wait(lock, [&writer] { return writer.Queue.empty(); });
}

}  // namespace

OutputBuffer::OutputBuffer(Use use)
    : counted_(use == Use::kFile),
      whole_pieces_(use == Use::kConsole),
      descriptor_(use == Use::kConsole ? StandardOutputFile() : kNoFile) {}

void OutputTicketWait::operator()(OutputTicket* ticket) const {
  AwaitWritten(*ticket);
  delete ticket;
}

// Every write of a buffer is asked for here.
WriteCall OutputBuffer::Ask(const unsigned char* bytes, std::size_t size, std::int64_t offset) const {
  if (sink_) {
    if (kept_ != nullptr) Keep(*kept_, bytes, size, offset);
    return {};  // nothing to write
  }
  if (!counted_) return {descriptor_, bytes, size, offset, 0};
  return SystemWrite(descriptor_, bytes, size, offset);
}

void OutputBuffer::HandToWriter(std::size_t size, std::int64_t offset) {
  if (!ticket_) ticket_.reset(new OutputTicket);
  OutputTicket& ticket = *ticket_;
  ticket.Call = Ask(spare_.get(), size, offset);
  OutputWriter& writer = TheWriter();
  bool queued = false;
  {
    std::lock_guard lock(writer.Lock);
    StartWriter(writer);
    if (!writer.Inline) {
      ticket.Busy = true;
      writer.Queue.push_back(&ticket);
      queued = true;
    }
  }
  if (!queued) {
    ticket.Error = MakeWrite(ticket.Call);
    return;
  }
  writer.Queued.notify_one();
}

// Takes the pending bytes out of the buffer: their size, and their offset.
std::size_t OutputBuffer::TakePending(std::int64_t& offset) {
  std::size_t size = fill_;
  offset = start_;
  if (start_ >= 0) start_ += static_cast<std::int64_t>(size);
  fill_ = 0;
  return size;
}

int OutputBuffer::WritePendingNow() {
  if (fill_ == 0) return 0;
  std::int64_t offset;
  std::size_t size = TakePending(offset);
  WriteCall call = Ask(bytes_.get(), size, offset);
  AwaitEveryHandOver();
  return MakeWrite(call);
}

std::unique_ptr<unsigned char[]> OutputBuffer::NewBytes() const {
  if (RefuseBufferAllocation()) throw std::bad_alloc();
  return std::make_unique_for_overwrite<unsigned char[]>(kOutputBufferSize + (whole_pieces_ ? kWholePieceRoom : 0));
}

std::unique_ptr<unsigned char[]> OutputBuffer::NewSpare() const {
  try {
    return NewBytes();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void OutputBuffer::Attach(SystemFile fd, std::int64_t start, bool behind) {
  sink_ = false;
  kept_ = nullptr;
  descriptor_ = fd;
  start_ = start;
  behind_ = behind;
  fill_ = 0;
  // Untouched pages cost no memory: the buffer of a channel that is never
  // written is never resident.
  if (!bytes_) bytes_ = NewBytes();
}

void OutputBuffer::AttachSink(std::string* kept) {
  Attach(kNoFile, 0, false);
  sink_ = true;
  kept_ = kept;
}

void OutputBuffer::Detach() {
  descriptor_ = kNoFile;
  fill_ = 0;
  kept_ = nullptr;
}

void OutputBuffer::TakeMemoryOf(OutputBuffer& from) {
  bytes_ = std::move(from.bytes_);
  spare_ = std::move(from.spare_);
  ticket_ = std::move(from.ticket_);
}

int OutputBuffer::Append(std::string_view bytes) {
  if (!bytes_) bytes_ = NewBytes();
  // A whole piece finds room: the buffer holds less than kOutputBufferSize
  // between pieces.
  if (whole_pieces_ && bytes.size() <= kWholePieceRoom) {
    if (!bytes.empty()) std::memcpy(bytes_.get() + fill_, bytes.data(), bytes.size());
    fill_ += bytes.size();
    return fill_ >= kOutputBufferSize ? HandOver() : 0;
  }
  while (!bytes.empty()) {
    if (fill_ == kOutputBufferSize) {
      if (int error = HandOver(); error != 0) return error;
    }
    std::size_t count = std::min(bytes.size(), kOutputBufferSize - fill_);
    std::memcpy(bytes_.get() + fill_, bytes.data(), count);
    fill_ += count;
    bytes.remove_prefix(count);
  }
  return 0;
}

int OutputBuffer::AppendWithoutMemory(std::string_view bytes) {
  if (bytes_) return Append(bytes);
  // Nothing is pending, so the bytes keep their order.
  std::int64_t offset = start_;
  if (start_ >= 0) start_ += static_cast<std::int64_t>(bytes.size());
  return MakeWrite(Ask(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), offset));
}

// Waits for the answer to the hand-over, if there is one unread.
int OutputBuffer::Settle() {
  if (!handed_) return 0;
  handed_ = false;
  int error = AwaitWritten(*ticket_);
  if (error != 0) fill_ = 0;
  return error;
}

int OutputBuffer::HandOver() {
  if (int error = Settle(); error != 0) return error;
  if (!spare_ && behind_ && fill_ != 0) spare_ = NewSpare();
  // Without a spare the bytes are written at once.
  if (!behind_ || fill_ == 0 || !spare_) return WritePendingNow();
  std::int64_t offset;
  std::size_t size = TakePending(offset);
  bytes_.swap(spare_);
  HandToWriter(size, offset);
  handed_ = true;
  return 0;
}

int OutputBuffer::WriteOut() {
  if (int error = Settle(); error != 0) return error;
  return WritePendingNow();
}

int OutputBuffer::WriteThrough(std::int64_t offset, std::string_view bytes) {
  int error = MakeWrite(Ask(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), offset));
  if (error == 0) start_ = offset + static_cast<std::int64_t>(bytes.size());
  return error;
}
