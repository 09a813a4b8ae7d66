#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The files that the game keeps in a folder of its own: the data folder, or the album of its photos. The
/// folder itself may be reached through any number of links, and is resolved once, as the game starts; below
/// it, nothing is followed through a link. A link found where the game keeps a file or a folder, or anything
/// but a file where it keeps a file, is moved aside with one line, as "NAME.aside-N", and never written
/// through. A file where the game keeps a folder stays, and what would go in that folder is refused.
class OwnFiles {
 public:
  /// The folder as it is reached with no link in any part. A folder that does not exist yet is made.
  /// Throws when it cannot be made or resolved.
  static std::string Resolve(const std::string& folder);

  enum class Mode {
    kRead,
    /// Made when missing, and cut to nothing.
    kReplace,
    /// Made when missing; what is written goes at the end.
    kAppend,
    /// Made when missing, to be read and written as it is, as a lock is.
    kKeep,
    /// Made anew: an existing file of that name is never replaced.
    kNew,
  };

  /// Opens `name`, a path relative to `folder` that does not leave it, and gives the descriptor, or -1 with
  /// `errno` set. Folders on the way are made, unless the file is only read. A missing file read gives -1
  /// with ENOENT, and so does a link or a folder in its place, which a read leaves where it is.
  static int Open(const std::string& folder, std::string_view name, Mode mode);

  /// What the file holds, or none when it is missing or does not read.
  static std::optional<std::string> Read(const std::string& folder, std::string_view name);
  /// Writes `bytes` as the whole file (`kReplace`), at its end (`kAppend`) or as a new one (`kNew`). False,
  /// with `errno` set, when that is refused.
  static bool Write(const std::string& folder, std::string_view name, std::string_view bytes, Mode mode);

  /// Moves aside, with one line, a link at `name`, or anything there that is not a file. True when nothing
  /// but a file or nothing at all is left there.
  static bool Clear(const std::string& folder, std::string_view name);
  /// Puts the file `from` in the place of `to`, both relative to `folder`, as one step. What stands at `to`
  /// and is not a file is moved aside first; folders on the way to `to` are made. False, with `errno` set,
  /// when `from` is no file (a link there is not taken) or the move is refused.
  static bool Rename(const std::string& folder, std::string_view from, std::string_view to);
  /// Takes the file `name` away. A link or anything else but a file there is moved aside instead. True when
  /// nothing is left at `name`.
  static bool Remove(const std::string& folder, std::string_view name);
  /// A name beside `path` that nothing, not even a link to nothing, has: "PATH.SUFFIX-N", from N = 1.
  static std::string FreeName(const std::string& path, std::string_view suffix);
};

}  // namespace engine
