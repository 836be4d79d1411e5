/*
 * Wraps C stdio on device paths with bookkeeping shared under one mutex. fileOpen records each
 * stream by the lower-case last component of its host name until fileClose, so failNextSeek can
 * fail one seek and openFileCount can count handles. fileMapView maps a whole file read-only and
 * registers the range in a fixed slot table that a SIGBUS handler reads without locks. When the
 * file shrinks under a view, the handler puts zero pages in its place and records the file's name
 * for mappedFileCut. fileHoldInMemory keeps such a view per stream so that fileSeek and fileRead
 * are served from memory, and whole files are written by renaming a finished sibling over them.
 */
#include "platform/core/files.h"

#include "platform/core/codepage.h"
#include "platform/core/device.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace plat {

namespace {

std::mutex gMutex;
std::map<std::FILE*, std::string> gOpen;  // file -> lower-case last component
// Holds the names armed by failNextSeek; gAnyFailSeek lets fileSeek skip the lookup while none is
// armed.
std::set<std::string> gFailSeek;
std::atomic<bool> gAnyFailSeek{false};

// A whole file kept in memory and the position fileSeek and fileRead keep in it.
struct Held {
  FileView view;
  long position = 0;
};
// An entry lives until fileClose and is replaced by the next fileHoldInMemory on the same stream.
std::map<std::FILE*, Held> gHeld;

// Mapped views, as the bus-error handler reads them: lock-free slots, a name each.
struct MapSlot {
  std::atomic<char*> start{nullptr};
  std::atomic<std::size_t> size{0};
  std::atomic<bool> cut{false};
  char name[64] = {};
};
std::mutex gSlotMutex;  // taking and freeing slots, and probing their views
constexpr int kMapSlots = 256;
// The slot count bounds the number of live mapped views; beyond it, fileMapView reads files into
// memory instead.
MapSlot gMaps[kMapSlots];
std::atomic<bool> gAnyCut{false};
char gCutName[64] = {};
struct sigaction gPreviousBus {};

void markCut(MapSlot& slot);

// A read past the end of a mapped file that shrank: the view becomes zero pages (the reader ends
// its unit of work on them and then stops) and the file is named. A fault elsewhere goes to the
// handler that was there before, by returning to the faulting access with it restored.
void onBusError(int, siginfo_t* info, void*) {
  char* at = static_cast<char*>(info->si_addr);
  for (MapSlot& slot : gMaps) {
    char* start = slot.start.load(std::memory_order_acquire);
    const std::size_t size = slot.size.load(std::memory_order_acquire);
    if (!start || at < start || at >= start + size) continue;
    // MAP_FIXED at the view's own address keeps every pointer into the view valid. From then on
    // the whole view reads as zeros, not only the part past the file's new end.
    if (::mmap(start, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED) break;
    markCut(slot);
    return;
  }
  ::sigaction(SIGBUS, &gPreviousBus, nullptr);
}

void markCut(MapSlot& slot) {
  slot.cut.store(true);
  bool expected = false;
  // Only the first file cut in the process is named; later cuts set just their own slot's flag.
  if (gAnyCut.compare_exchange_strong(expected, true)) std::memcpy(gCutName, slot.name, sizeof gCutName);
}

void installBusHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &gPreviousBus);
  });
}

// A free slot for a new mapping, or -1 (the file is then read into memory instead).
int takeMapSlot(void* map, std::size_t size, const std::string& name) {
  std::lock_guard<std::mutex> lock(gSlotMutex);
  for (int i = 0; i < kMapSlots; ++i) {
    char* none = nullptr;
    MapSlot& slot = gMaps[i];
    // Claimed with a placeholder address first, so that the name is whole before a fault can match.
    if (!slot.start.compare_exchange_strong(none, reinterpret_cast<char*>(1))) continue;
    std::memset(slot.name, 0, sizeof slot.name);
    // At most 63 bytes are copied, so the name always ends in a zero byte for mappedFileCut's
    // strnlen.
    std::memcpy(slot.name, name.data(), std::min(name.size(), sizeof slot.name - 1));
    slot.cut.store(false);
    slot.size.store(size, std::memory_order_release);
    slot.start.store(static_cast<char*>(map), std::memory_order_release);
    return i;
  }
  return -1;
}

std::string lastComponentLower(std::string_view p) {
  auto pos = p.find_last_of("\\/");
  std::string s(pos == std::string_view::npos ? p : p.substr(pos + 1));
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

std::FILE* fileOpen(std::string_view devicePath, const char* mode) {
  std::string host = hostPath(devicePath);
  std::FILE* f = std::fopen(host.c_str(), mode);
  // A folder opens for reading on Linux; as a file it is not there.
  struct stat st {};
  if (f && (::fstat(::fileno(f), &st) != 0 || S_ISDIR(st.st_mode))) {
    std::fclose(f);
    errno = EISDIR;
    return nullptr;
  }
  if (f) {
    std::lock_guard<std::mutex> lock(gMutex);
    gOpen[f] = lastComponentLower(host);
  }
  return f;
}

std::FILE* fileOpen(std::u16string_view devicePath, const char* mode) {
  return fileOpen(wideToUtf8(devicePath), mode);
}

int fileTruncate(std::FILE* f, long size) {
  // Flushing first puts buffered writes on disk before the size is set. For example, 3 bytes
  // written over a 10-byte file and then truncated to 3 leave exactly those 3.
  if (!f || size < 0 || std::fflush(f) != 0) return -1;
  return ::ftruncate(::fileno(f), static_cast<off_t>(size));
}

int fileClose(std::FILE* f) {
  if (!f) return -1;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    // Entries go before fclose, since afterwards another fopen may get the same FILE* address,
    // which must not inherit this stream's name or held bytes.
    gOpen.erase(f);
    gHeld.erase(f);
  }
  return std::fclose(f);
}

int fileSeek(std::FILE* f, long offset, int whence) {
  if (!f) return -1;
  std::lock_guard<std::mutex> lock(gMutex);
  if (gAnyFailSeek.load(std::memory_order_relaxed)) {
    auto it = gOpen.find(f);
    // Erasing the name makes exactly one seek fail, on whichever open stream with that name seeks
    // first; other streams pass through.
    if (it != gOpen.end() && gFailSeek.erase(it->second) > 0) {
      gAnyFailSeek = !gFailSeek.empty();
      return -1;
    }
  }
  auto held = gHeld.find(f);
  if (held == gHeld.end()) return std::fseek(f, offset, whence);
  Held& h = held->second;
  // For 6 held bytes, SEEK_END -7 gives -1 and is refused, leaving the position unchanged.
  // SEEK_END 0 gives 6, where reads return nothing; positions past the end are allowed, as with
  // fseek on a regular file.
  long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? h.position : static_cast<long>(h.view.bytes().size());
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  if (base + offset < 0) return -1;
  h.position = base + offset;
  return 0;
}

FileView::~FileView() { release(); }

FileView::FileView(FileView&& other) noexcept { *this = std::move(other); }

FileView& FileView::operator=(FileView&& other) noexcept {
  if (this == &other) return *this;
  release();
  map_ = other.map_;
  size_ = other.size_;
  slot_ = other.slot_;
  copy_ = std::move(other.copy_);
  // data_ is recomputed from this object's copy_, since a moved short string may keep its bytes in
  // a different buffer.
  data_ = map_ ? static_cast<const char*>(map_) : copy_.data();
  other.map_ = nullptr;
  other.slot_ = -1;
  other.data_ = nullptr;
  other.size_ = 0;
  other.copy_.clear();
  return *this;
}

bool FileView::cut() const { return slot_ >= 0 && gMaps[slot_].cut.load(); }

void FileView::release() {
  // The slot is emptied before munmap, so neither the handler nor mappedFileCut's probe matches a
  // range that is unmapped and may be reused.
  if (slot_ >= 0) {
    std::lock_guard<std::mutex> lock(gSlotMutex);
    MapSlot& slot = gMaps[slot_];
    slot.size.store(0);
    slot.start.store(nullptr, std::memory_order_release);
  }
  slot_ = -1;
  if (map_) ::munmap(map_, size_);
  map_ = nullptr;
  data_ = nullptr;
  size_ = 0;
  copy_.clear();
}

bool fileMapView(std::FILE* f, FileView& out) {
  out.release();
  if (!f) return false;
  struct stat st {};
  const int fd = ::fileno(f);
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    const auto size = static_cast<std::size_t>(st.st_size);
    std::string name;
    {
      std::lock_guard<std::mutex> lock(gMutex);
      if (auto it = gOpen.find(f); it != gOpen.end()) name = it->second;
    }
    installBusHandler();
    // Read-only and private: the card's files are never written through a view.
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (map != MAP_FAILED) {
      const int slot = takeMapSlot(map, size, name);
      // Without a slot a cut could not be caught, so the mapping is dropped and the file is read
      // instead.
      if (slot >= 0) {
        out.map_ = map;
        out.slot_ = slot;
        out.data_ = static_cast<const char*>(map);
        out.size_ = size;
        return true;
      }
      ::munmap(map, size);
    }
  }
  // Not mappable (empty, a pipe, a file system without mappings): read it.
  std::string bytes;
  char buf[65536];
  std::size_t n;
  // The fallback reads from offset 0 and leaves the stream at its end; an empty file gives an
  // empty view and true.
  if (std::fseek(f, 0, SEEK_SET) != 0) return false;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  if (std::ferror(f)) return false;
  out.copy_ = std::move(bytes);
  out.data_ = out.copy_.data();
  out.size_ = out.copy_.size();
  return true;
}

bool fileHoldInMemory(std::FILE* f) {
  FileView view;
  if (!fileMapView(f, view)) return false;
  std::lock_guard<std::mutex> lock(gMutex);
  // Held reads restart at position 0. They do not use the stream's own position, which fileMapView
  // may have moved.
  gHeld[f] = Held{std::move(view), 0};
  return true;
}

std::string_view fileHeldBytes(std::FILE* f) {
  std::lock_guard<std::mutex> lock(gMutex);
  auto held = gHeld.find(f);
  return held == gHeld.end() ? std::string_view() : held->second.view.bytes();
}

std::size_t fileRead(void* buffer, std::size_t size, std::FILE* f) {
  if (!f || size == 0) return 0;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    auto held = gHeld.find(f);
    if (held != gHeld.end()) {
      Held& h = held->second;
      const std::string_view bytes = h.view.bytes();
      const std::size_t at = static_cast<std::size_t>(h.position);
      // For 6 bytes at position 4 with 7 asked for, 2 are copied and the position becomes 6; at or
      // past the end nothing is copied.
      const std::size_t n = at < bytes.size() ? std::min(size, bytes.size() - at) : 0;
      if (n) std::memcpy(buffer, bytes.data() + at, n);
      h.position += static_cast<long>(n);
      return n;
    }
  }
  return std::fread(buffer, 1, size, f);
}

void failNextSeek(std::string_view fileName) {
  std::lock_guard<std::mutex> lock(gMutex);
  gFailSeek.insert(lastComponentLower(fileName));
  gAnyFailSeek = true;
}

int openFileCount(std::string_view name) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (name.empty()) return static_cast<int>(gOpen.size());
  std::string want = lastComponentLower(name);
  int n = 0;
  for (const auto& [f, n2] : gOpen) {
    if (n2 == want) ++n;
  }
  return n;
}

Reread fileReadFromStart(std::FILE* f, std::string& out) {
  out.clear();
  struct stat st {};
  if (!f || ::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return Reread::kFailed;
  if (st.st_nlink == 0) return Reread::kRemoved;
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < out.size()) {
    // pread bypasses the stream's buffer and leaves its position alone. The size from fstat bounds
    // the read, and a file cut since then stops at n == 0, with out shortened to what arrived.
    const ssize_t n = ::pread(::fileno(f), out.data() + got, out.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.clear();
      return Reread::kFailed;
    }
    if (n == 0) break;  // cut since it was measured
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return Reread::kRead;
}

long fileSize(std::FILE* f) {
  if (!f) return -1;
  struct stat st {};
  if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  long pos = std::ftell(f);
  if (pos < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(f);
  std::fseek(f, pos, SEEK_SET);
  return size;
}

bool readWholeFile(std::string_view devicePath, std::string& out) {
  out.clear();
  std::FILE* f = fileOpen(devicePath, "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = !std::ferror(f);
  fileClose(f);
  return ok;
}

std::string mappedFileCut() {
  {
    // The last byte of each live view read: past the end of a file cut since, the read faults and
    // the handler names the file. No call into the system, no descriptor kept.
    std::lock_guard<std::mutex> lock(gSlotMutex);
    for (MapSlot& slot : gMaps) {
      const char* start = slot.start.load(std::memory_order_acquire);
      const std::size_t size = slot.size.load(std::memory_order_acquire);
      if (!start || size == 0 || slot.cut.load()) continue;
      // The volatile load makes sure the read is performed. It runs under gSlotMutex, so no view
      // is released while it is probed.
      static_cast<void>(*static_cast<const volatile char*>(start + size - 1));
    }
  }
  return gAnyCut.load() ? std::string(gCutName, ::strnlen(gCutName, sizeof gCutName)) : std::string();
}

bool writeWholeFile(std::string_view devicePath, std::string_view bytes) {
  return replaceHostFile(hostPath(devicePath), bytes);
}

bool replaceHostFile(const std::string& hostPath, std::string_view bytes) {
  static std::atomic<unsigned> serial{0};
  // The process id and a per-process counter keep the siblings of concurrent writers apart; O_EXCL
  // refuses a leftover sibling instead of writing into it.
  const std::string sibling = hostPath + ".~" + std::to_string(::getpid()) + "." + std::to_string(serial++);
  struct stat old {};
  const bool existed = ::stat(hostPath.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) return false;
  const int fd = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  // A short write continues from done, and EINTR retries. A zero or failed write stops the loop
  // with ok false, and empty bytes make an empty file.
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // The replacement keeps the permissions of the file it replaces.
  if (ok && existed) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(sibling.c_str(), hostPath.c_str()) == 0;
  // On any failure the sibling is removed and the old file stays untouched; on success rename
  // replaces the name in one step.
  if (!ok) ::unlink(sibling.c_str());
  return ok;
}

}  // namespace plat
