/*
 * Splits a name into its parts, walks down from the folder one part at a time, and then works on
 * the last part through the descriptor of the folder that holds it. Read and Write get their file
 * through Open; Clear, Rename and Remove do the same walk themselves and touch only the last part.
 * Nothing is kept between calls, so each starts again from the folder's path. Why a step failed
 * travels up in `errno`, which the helpers take care to keep.
 */
#include "engine/ports/own_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns one open descriptor and closes it when it goes, whichever way the function returns; -1
// means none.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
  // The swap leaves the old descriptor with `other`, whose destructor closes it. In Reach that
  // closes the parent folder once the walk has moved on to the next.
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) {
      // Closing may change `errno`, and callers read it after the locals of a failed function are
      // gone.
      const int kept = errno;
      ::close(fd_);
      errno = kept;
    }
  }
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

/// What `found` is, for a line.
std::string Kind(int folder, const std::string& name, const struct stat& found) {
  if (S_ISLNK(found.st_mode)) {
    std::string target(4096, '\0');
    // readlinkat ends its text with no zero, so the size it returns sets the length. A failed read
    // gives -1, and the text falls back to "a link".
    const ssize_t size = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    target.resize(size > 0 ? size : 0);
    return target.empty() ? "a link" : fmt::format("a link to {}", target);
  }
  if (S_ISDIR(found.st_mode)) return "a folder";
  if (S_ISREG(found.st_mode)) return "a file";
  return "something other than a file";
}

/// Moves `name`, in the folder open as `folder` and shown as `shown`, to the first free "NAME.aside-N".
bool MoveAside(int folder, const std::string& shown, const std::string& name, const struct stat& found,
               bool keeps_folder) {
  for (int number = 1; number < 1000; ++number) {
    const std::string aside = fmt::format("{}.aside-{}", name, number);
    struct stat taken {};
    // A rename would replace a file that already has the new name, so each number is tried until
    // nothing is found. The link itself is looked at, so one that leads nowhere still counts as
    // taken.
    if (::fstatat(folder, aside.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (errno != ENOENT) return false;
    // Asked before the rename, as a link's target is read by the old name.
    const std::string kind = Kind(folder, name, found);
    if (::renameat(folder, name.c_str(), folder, aside.c_str()) != 0) return false;
    Log::Error("{}/{} is {}, where the game keeps a {}{}: it is moved aside as {}", shown, name, kind,
               keeps_folder ? "folder" : "file",
               S_ISLNK(found.st_mode) ? ", and it writes through no link" : "", aside);
    return true;
  }
  errno = EEXIST;
  return false;
}

/// The parts of a name that stays in its folder; none for any other.
std::optional<std::vector<std::string>> Parts(std::string_view name) {
  // "a/./b.png" gives "a" and "b.png". "../b.png", "/b.png", "a/" and "." give none, and so does
  // "a/../b.png", though it would stay inside.
  const fs::path path(name);
  if (path.empty() || !path.is_relative()) return std::nullopt;
  std::vector<std::string> parts;
  for (const fs::path& part : path) {
    if (part == ".." || part.empty()) return std::nullopt;
    if (part != ".") parts.push_back(part.string());
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

/// The folder that holds the last part of `parts`, open; -1 with `errno` when it cannot be reached. With
/// `make`, folders on the way are made, and what stands in the place of one is moved aside.
Descriptor Reach(const std::string& folder, const std::vector<std::string>& parts, bool make) {
  // Opened without O_NOFOLLOW: the folder itself may be a link, the parts below it may not.
  Descriptor at(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  std::string shown = folder;
  // Stops before the last part: for "a/b/c.png" it opens "a", then "b", and returns "b". A name of
  // one part returns the folder itself.
  for (size_t i = 0; at.Get() >= 0 && i + 1 < parts.size(); ++i) {
    const std::string& part = parts[i];
    // Making a folder or moving a link aside does not open anything, so the same part is tried
    // again, at most three times more.
    for (int attempt = 0;; ++attempt) {
      Descriptor next(::openat(at.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (next.Get() >= 0) {
        at = std::move(next);
        break;
      }
      // Kept at once, since the calls below set `errno` anew. A link may show as ELOOP or as
      // ENOTDIR here, so both are handled alike.
      const int failure = errno;
      if (!make || attempt == 3 || (failure != ENOENT && failure != ELOOP && failure != ENOTDIR)) {
        // A link or a file in the place of a folder holds nothing of the game's.
        errno = failure == ELOOP || failure == ENOTDIR ? ENOENT : failure;
        return Descriptor();
      }
      if (failure != ENOENT) {
        // Only a link makes way: a file in the folder's place is the player's, and the folder is refused.
        struct stat found {};
        if (::fstatat(at.Get(), part.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(found.st_mode)) {
          errno = ENOTDIR;
          return Descriptor();
        }
        if (!MoveAside(at.Get(), shown, part, found, true)) return Descriptor();
      }
      // EEXIST is no failure: someone else made it first, and the next attempt finds out what it
      // is.
      if (::mkdirat(at.Get(), part.c_str(), 0777) != 0 && errno != EEXIST) return Descriptor();
    }
    shown += "/" + part;
  }
  return at;
}

int Flags(OwnFiles::Mode mode) {
  switch (mode) {
    case OwnFiles::Mode::kRead:
      return O_RDONLY;
    case OwnFiles::Mode::kReplace:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case OwnFiles::Mode::kAppend:
      return O_WRONLY | O_CREAT | O_APPEND;
    case OwnFiles::Mode::kKeep:
      return O_RDWR | O_CREAT;
    case OwnFiles::Mode::kNew:
      return O_WRONLY | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

std::string Shown(const std::string& folder, const std::vector<std::string>& parts) {
  std::string shown = folder;
  for (size_t i = 0; i + 1 < parts.size(); ++i) shown += "/" + parts[i];
  return shown;
}

}  // namespace

std::string OwnFiles::Resolve(const std::string& folder) {
  std::error_code failure;
  // Its failure is not looked at here; the next call reports a folder that is still missing.
  fs::create_directories(folder, failure);
  const fs::path resolved = fs::canonical(fs::absolute(folder), failure);
  if (failure) throw std::runtime_error(failure.message());
  if (!fs::is_directory(resolved, failure)) throw std::runtime_error("Not a directory");
  return resolved.string();
}

int OwnFiles::Open(const std::string& folder, std::string_view name, Mode mode) {
  const std::optional<std::vector<std::string>> parts = Parts(name);
  if (!parts) {
    errno = EINVAL;
    return -1;
  }
  const bool reading = mode == Mode::kRead;
  // Only a read leaves the folders on the way as they are.
  const Descriptor at = Reach(folder, *parts, !reading);
  if (at.Get() < 0) return -1;
  const std::string& leaf = parts->back();
  // A link can appear between the look and the open. O_NOFOLLOW then refuses it with ELOOP, and
  // the next round moves it aside.
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat found {};
    if (::fstatat(at.Get(), leaf.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(found.st_mode)) {
      // Read, it is as if there were none; written, it makes way.
      if (reading) {
        errno = ENOENT;
        return -1;
      }
      if (!MoveAside(at.Get(), Shown(folder, *parts), leaf, found, false)) return -1;
    }
    // Not held up by a pipe put in the file's place since.
    Descriptor file(::openat(at.Get(), leaf.c_str(), Flags(mode) | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                             mode == Mode::kKeep ? 0600 : 0666));
    if (file.Get() < 0) {
      if (errno == ELOOP && !reading) continue;
      if (errno == ELOOP) errno = ENOENT;
      return -1;
    }
    struct stat opened {};
    // Looks at what was really opened, which may differ from what the name showed before.
    if (::fstat(file.Get(), &opened) != 0) return -1;
    if (!S_ISREG(opened.st_mode)) {
      errno = reading ? ENOENT : EISDIR;
      return -1;
    }
    ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    // The caller owns the descriptor from here and has to close it.
    return file.Release();
  }
  errno = ELOOP;
  return -1;
}

std::optional<std::string> OwnFiles::Read(const std::string& folder, std::string_view name) {
  const Descriptor file(Open(folder, name, Mode::kRead));
  if (file.Get() < 0) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    // The end of the file. An empty file gives an empty string, not none.
    if (got == 0) return bytes;
    bytes.append(buffer, got);
  }
}

bool OwnFiles::Write(const std::string& folder, std::string_view name, std::string_view bytes, Mode mode) {
  Descriptor file(Open(folder, name, mode));
  if (file.Get() < 0) return false;
  // One write may take only part: of 10 bytes it may take 4, and the loop goes on with the other
  // 6. With no bytes at all, opening the file was the whole work.
  while (!bytes.empty()) {
    const ssize_t put = ::write(file.Get(), bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put > 0) {
      bytes.remove_prefix(put);
      continue;
    }
    if (put == 0) errno = ENOSPC;
    // A new file that is not whole is no file at all.
    if (mode == Mode::kNew) {
      // Closing and removing may both change `errno`, and the caller needs the reason the write
      // failed.
      const int failure = errno;
      ::close(file.Release());
      std::error_code ignored;
      fs::remove(fs::path(folder) / name, ignored);
      errno = failure;
    }
    return false;
  }
  return true;
}

bool OwnFiles::Clear(const std::string& folder, std::string_view name) {
  const std::optional<std::vector<std::string>> parts = Parts(name);
  if (!parts) return false;
  const Descriptor at = Reach(folder, *parts, false);
  // With no folder to hold it, the name is clear already.
  if (at.Get() < 0) return errno == ENOENT;
  struct stat found {};
  if (::fstatat(at.Get(), parts->back().c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  return S_ISREG(found.st_mode) || MoveAside(at.Get(), Shown(folder, *parts), parts->back(), found, false);
}

bool OwnFiles::Rename(const std::string& folder, std::string_view from, std::string_view to) {
  const std::optional<std::vector<std::string>> source = Parts(from);
  const std::optional<std::vector<std::string>> target = Parts(to);
  if (!source || !target) {
    errno = EINVAL;
    return false;
  }
  // The source is checked before anything is done for the target, so a missing source makes no
  // folders and moves nothing aside.
  const Descriptor source_at = Reach(folder, *source, false);
  if (source_at.Get() < 0) return false;
  struct stat found {};
  if (::fstatat(source_at.Get(), source->back().c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISREG(found.st_mode)) {
    errno = ENOENT;
    return false;
  }
  const Descriptor target_at = Reach(folder, *target, true);
  if (target_at.Get() < 0) return false;
  const std::string& leaf = target->back();
  if (::fstatat(target_at.Get(), leaf.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(found.st_mode) &&
      !MoveAside(target_at.Get(), Shown(folder, *target), leaf, found, false)) {
    return false;
  }
  // A file at the target is left until now, because renameat replaces it in one step.
  return ::renameat(source_at.Get(), source->back().c_str(), target_at.Get(), leaf.c_str()) == 0;
}

bool OwnFiles::Remove(const std::string& folder, std::string_view name) {
  const std::optional<std::vector<std::string>> parts = Parts(name);
  if (!parts) {
    errno = EINVAL;
    return false;
  }
  const Descriptor at = Reach(folder, *parts, false);
  if (at.Get() < 0) return errno == ENOENT;
  const std::string& leaf = parts->back();
  struct stat found {};
  if (::fstatat(at.Get(), leaf.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISREG(found.st_mode)) return MoveAside(at.Get(), Shown(folder, *parts), leaf, found, false);
  // ENOENT means that it went in the meantime, which is what was wanted.
  return ::unlinkat(at.Get(), leaf.c_str(), 0) == 0 || errno == ENOENT;
}

std::string OwnFiles::FreeName(const std::string& path, std::string_view suffix) {
  for (int number = 1;; ++number) {
    std::string name = fmt::format("{}.{}-{}", path, suffix, number);
    std::error_code none;
    // symlink_status looks at the link itself. For "a.db" and "bad" the first try is "a.db.bad-1".
    if (!fs::exists(fs::symlink_status(name, none))) return name;
  }
}

}  // namespace engine
