/*
 * Packs and unpacks zip archives through libzip, and gzip streams through zlib. Packing goes
 * through Packer, which gathers entries and writes them when it closes. Unpacking opens an archive
 * over bytes in memory and sends each entry through ReadEntry, where one Budget, shared by the
 * whole archive, is charged before any chunk is passed on. Both gzip directions share Pump, which
 * runs a stream that its caller has initialised.
 */
#include "app/update/archives.h"

#include <zip.h>
#define ZLIB_CONST
#include <zlib.h>

#include <fstream>
#include <functional>
#include <map>

#include "foundation/prelude.h"
#include "foundation/storage/file_utility.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kChunk = 2048;
// zlib's window bits, plus 16 for the gzip wrapping.
constexpr int kGzipWindow = 15 + 16;

/// A new archive, which is finished and closed however its filling ends.
class Packer {
 public:
  // Truncating means that an archive already at this path is replaced, not added to.
  Packer(const fs::path& file, int level)
      : archive_(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr)), level_(level) {
    if (!archive_) throw std::runtime_error("Cannot create " + file.string());
  }
  Packer(const Packer&) = delete;
  // Runs before the members are destroyed, so contents_ is still there when the library reads it.
  // The result is lost here, so a caller that needs it calls Close first.
  ~Packer() { Close(); }

  bool Close() {
    // Taking the handle out makes a second Close a harmless true, as when the destructor follows
    // an explicit call.
    zip_t* archive = std::exchange(archive_, nullptr);
    if (!archive || zip_close(archive) == 0) return true;
    // A failed zip_close leaves the archive open, and it still has to be freed.
    zip_discard(archive);
    return false;
  }

  bool AddFile(const fs::path& file, const std::string& name) {
    const auto bytes = FileHelper::ReadFromStreamingAsset(file);
    if (!bytes) return false;
    // A list never moves its elements, so the pointer given to the library stays good while more
    // files are added. In a vector, growth could move a short string along with its characters.
    const std::string& kept = contents_.emplace_back(*bytes);
    zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
    const zip_int64_t index = zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // The archive takes the source over only when the entry is added; after a failure it is still
    // ours to free.
    if (index < 0) zip_source_free(source);
    return index >= 0 &&
           zip_set_file_compression(archive_, index, level_ > 0 ? ZIP_CM_DEFLATE : ZIP_CM_STORE, level_) == 0;
  }

  // Names grow with the depth: folder "a" with an empty parent gives "a/", its file "a/x.txt", and
  // its subfolder "a/b/".
  bool AddFolder(const fs::path& folder, const std::string& parent) {
    const std::string prefix = parent + folder.filename().string() + "/";
    Log::Info("ZipFileDictory - entry: {}", prefix);
    // The folder gets an entry of its own, so that an empty one is packed too.
    bool whole = zip_dir_add(archive_, prefix.c_str(), ZIP_FL_ENC_UTF_8) >= 0;
    // The set sorts the children, as a directory iterator promises no order.
    const std::set<fs::path> children(fs::directory_iterator(folder), fs::directory_iterator{});
    for (const fs::path& child : children) {
      // After one failure no more files of this folder are added. Its subfolders are still
      // visited, but the result stays false.
      if (whole && !fs::is_directory(child)) whole = AddFile(child, prefix + child.filename().string());
    }
    for (const fs::path& child : children) {
      if (fs::is_directory(child) && !AddFolder(child, prefix)) return false;
    }
    return whole;
  }

 private:
  zip_t* archive_;
  int level_;
  /// The library reads them only when the archive is closed.
  std::list<std::string> contents_;
};

using Archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;

Archive OpenArchive(std::span<const char> data) {
  // The bytes are not copied, so `data` must outlive the archive.
  zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, nullptr);
  Archive archive(zip_open_from_source(source, ZIP_RDONLY, nullptr), &zip_discard);
  if (!archive) {
    zip_source_free(source);
    throw std::runtime_error("The archive is corrupt");
  }
  return archive;
}

/// What is left of the limits while an archive is read.
class Budget {
 public:
  explicit Budget(MK_ZipHelper::Limits limits) : limits_(limits) {}

  /// Before an entry, by the size that the archive claims for it, and then by each chunk read.
  void Claim(size_t entry_bytes) const {
    if (entry_bytes > limits_.entry)
      throw std::runtime_error(fmt::format("The entry unpacks to more than {} bytes", limits_.entry));
    // Written as a subtraction because a sum could overflow. It cannot go below zero, since bytes
    // are claimed before they are spent. With the default limits and 200 MiB used, an entry of 60
    // MiB fails here: it is under the 64 for one entry, but only 56 are left.
    if (entry_bytes > limits_.whole - used_)
      throw std::runtime_error(fmt::format("The archive unpacks to more than {} bytes", limits_.whole));
  }
  void Spend(size_t bytes) { used_ += bytes; }

 private:
  MK_ZipHelper::Limits limits_;
  size_t used_ = 0;
};

/// Hands the entry's bytes to `take`, a chunk at a time.
void ReadEntry(zip_t* archive, zip_int64_t index, Budget& budget,
               const std::function<void(std::string_view)>& take) {
  zip_stat_t stat;
  // A size stated in the archive can refuse the entry before anything is read. It may be absent or
  // wrong, so the loop below counts for itself.
  if (zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) budget.Claim(stat.size);
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, index, 0),
                                                               &zip_fclose);
  char chunk[kChunk];
  size_t read = 0;
  // An entry that cannot be opened counts as -1 and ends in the same exception as a failed read.
  // `take` stands in the loop's step, so it gets a chunk only after the budget has accepted it.
  for (zip_int64_t count; (count = file ? zip_fread(file.get(), chunk, kChunk) : -1) != 0;
       take(std::string_view(chunk, count))) {
    if (count < 0) throw std::runtime_error("The archive has a corrupt entry");
    // The claim is the entry's running total, not the chunk: 5000 bytes in full chunks claim 2048,
    // 4096 and 5000, and are spent once, at the end.
    budget.Claim(read += count);
  }
  budget.Spend(read);
}

std::string ReadEntry(zip_t* archive, zip_int64_t index, Budget& budget) {
  std::string bytes;
  ReadEntry(archive, index, budget, [&](std::string_view chunk) { bytes.append(chunk); });
  return bytes;
}

/// Writes the entry as it is read, so that a damaged entry leaves those before it in place. What it wrote of
/// itself is taken away.
void UnpackEntry(zip_t* archive, zip_int64_t index, Budget& budget, const fs::path& file) {
  // An archive need not list a folder before the files in it, or at all.
  fs::create_directories(file.parent_path());
  try {
    // Declared inside the try, so that the file is closed before the handler removes it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    ReadEntry(archive, index, budget,
              [&](std::string_view chunk) { out.write(chunk.data(), std::ssize(chunk)); });
    // A failed write stays recorded in the stream, so one test covers them all. Without the flush,
    // the last bytes could fail in the destructor, unnoticed.
    if (!out.flush()) throw std::runtime_error("Cannot write " + file.string());
  } catch (const std::exception&) {
    std::error_code ignored;
    // When a folder stands at this path, opening fails and the folder is left alone. The error
    // codes keep a failed removal from replacing the exception that is rethrown.
    if (fs::is_regular_file(file, ignored)) fs::remove(file, ignored);
    throw;
  }
}

/// Runs a started stream over all of `input`, and ends it.
std::string Pump(z_stream& stream, std::string_view input, int (*step)(z_streamp, int), int flush,
                 int (*end)(z_streamp)) {
  stream.next_in = reinterpret_cast<const Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  std::string output;
  int result = Z_OK;
  // zlib returns Z_OK while there is more to do. Input that breaks off ends in Z_BUF_ERROR, not in
  // an endless loop, and so in the exception below.
  while (result == Z_OK) {
    char chunk[kChunk];
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = kChunk;
    result = step(&stream, flush);
    output.append(chunk, kChunk - stream.avail_out);
  }
  // Comes before the test, so that zlib's memory is freed on failure as well. avail_in keeps its
  // value, and GZipDecompress reads it afterwards.
  end(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("The gzip stream is broken");
  return output;
}

}  // namespace

// The test is made on the text alone, without looking at the disk: "a/../b.txt" becomes "b.txt"
// and is accepted, while "a\..\..\b.txt" becomes "../b.txt" and gives none.
std::optional<fs::path> PathInside(const fs::path& folder, std::string name) {
  std::ranges::replace(name, '\\', '/');
  const fs::path plain = fs::path(name).lexically_normal();
  // Once normalised, a relative path can have ".." only at its front, so the first part is enough.
  // Emptiness is tested first, as an empty path has no first part.
  if (plain.empty() || plain.is_absolute() || *plain.begin() == ".." || name.find('\0') != name.npos)
    return std::nullopt;
  return folder / plain;
}

void WriteWholeFile(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
    throw std::runtime_error("Cannot write " + file.string());
}

std::vector<MK_ZipHelper::Entry> MK_ZipHelper::ReadEntries(std::span<const char> data, Limits limits) {
  const Archive archive = OpenArchive(data);
  Budget budget(limits);
  std::vector<Entry> entries;
  for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
    const char* name = zip_get_name(archive.get(), index, 0);
    // Names are passed on as the archive holds them; PathInside is not applied here.
    if (name && *name) entries.push_back({name, ReadEntry(archive.get(), index, budget)});
  }
  return entries;
}

void MK_ZipHelper::UnZip(std::span<const char> data, const Path& ZipedFolder, Limits limits) {
  // Outlives the try block, so the handler can name the entry. It is empty when the failure came
  // before the first one.
  std::string name;
  try {
    fs::create_directories(ZipedFolder);
    // The library would take no bytes at all for an archive without entries, and report nothing.
    if (data.empty()) throw std::runtime_error("The archive has no bytes");
    const Archive archive = OpenArchive(data);
    Budget budget(limits);
    zip_int64_t unpacked = 0;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
      const char* found = zip_get_name(archive.get(), index, 0);
      name = found ? found : "";
      if (name.empty()) continue;
      const std::optional<Path> path = PathInside(ZipedFolder, name);
      if (!path) {
        Log::Error("The archive's entry {} would leave its folder", name);
        // A refused entry does not stop the rest, and is not counted as unpacked.
        continue;
      }
      if (name.ends_with('/') || name.ends_with('\\')) {
        fs::create_directories(*path);
      } else {
        UnpackEntry(archive.get(), index, budget, *path);
      }
      ++unpacked;
    }
    Log::Info("Unpacked {} entries into {}", unpacked, ZipedFolder.string());
  } catch (const std::exception& error) {
    if (name.empty()) {
      Log::Error("Cannot unpack an archive into {}: {}", ZipedFolder.string(), error.what());
    } else {
      Log::Error("Unpacking stops at the archive's entry {}: {}", name, error.what());
    }
    throw;
  }
}

void MK_ZipHelper::UnZip(const Path& FileToUpZip, const Path& ZipedFolder) {
  if (!fs::exists(FileToUpZip)) return;
  const auto bytes = FileHelper::ReadFromStreamingAsset(FileToUpZip);
  if (!bytes) {
    Log::Error("Cannot read the archive {}", FileToUpZip.string());
    throw std::runtime_error("Cannot read the archive " + FileToUpZip.string());
  }
  UnZip(std::span(*bytes), ZipedFolder);
}

// A path that is neither goes to ZipFileDictory, which returns false. Called directly, ZipFile
// throws for it instead.
bool MK_ZipHelper::Zip(const Path& FileToZip, const Path& ZipedFile, int level) {
  return fs::is_regular_file(FileToZip) ? ZipFile(FileToZip, ZipedFile, level)
                                        : ZipFileDictory(FileToZip, ZipedFile, level);
}

bool MK_ZipHelper::ZipFileDictory(const Path& FolderToZip, const Path& ZipedFile, int level) {
  if (!fs::is_directory(FolderToZip)) return false;
  // Named as it was given, also when it leads elsewhere, and without a closing separator.
  fs::path folder = fs::absolute(FolderToZip).lexically_normal();
  // "/data/maps/" has no last name; its parent path is "/data/maps", and the entries then begin
  // with "maps/".
  if (!folder.has_filename()) folder = folder.parent_path();
  Packer packer(ZipedFile, level);
  // Closed explicitly to learn whether the archive was really written.
  return packer.AddFolder(folder, "") && packer.Close();
}

bool MK_ZipHelper::ZipFile(const Path& FileToZip, const Path& ZipedFile, int level) {
  if (!fs::is_regular_file(FileToZip))
    throw fs::filesystem_error("指定要压缩的文件: " + FileToZip.string() + " 不存在!", FileToZip,
                               std::make_error_code(std::errc::no_such_file_or_directory));
  Packer packer(ZipedFile, level);
  return packer.AddFile(FileToZip, FileToZip.filename()) && packer.Close();
}

void MK_ZipHelper::ZipFiles(const Path& destFile, const std::vector<Path>& srcFiles) {
  Packer packer(destFile, Z_BEST_COMPRESSION);
  // From the bare name to the full path, so that "a/x.txt" and "b/x.txt" are found to clash and
  // both can be reported.
  std::map<Path, Path> packed;
  for (const Path& file : srcFiles) {
    if (!fs::is_regular_file(file))
      throw fs::filesystem_error("Cannot find a file to pack", file,
                                 std::make_error_code(std::errc::no_such_file_or_directory));
    // Unpacked, the later one would take the place of the earlier.
    if (const auto [earlier, added] = packed.emplace(file.filename(), file); !added) {
      Log::Error("{} and {} would have the same name in {}", earlier->second.string(), file.string(),
                 destFile.string());
      throw std::runtime_error("Two files to pack have the name " + file.filename().string());
    }
    if (!packer.AddFile(file, file.filename())) throw std::runtime_error("Cannot pack " + file.string());
  }
  if (!packer.Close()) throw std::runtime_error("Cannot write " + destFile.string());
}

std::string ZipUtil::GZipCompress(std::string_view bytes) {
  // Zeroed, which makes zlib use its own allocator.
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY);
  // All the input is there from the start, so Z_FINISH is right at every step.
  return Pump(stream, bytes, &deflate, Z_FINISH, &deflateEnd);
}

std::string ZipUtil::GZipDecompress(std::string_view bytes) {
  // A stream is one member or several, one after the other.
  std::string output;
  int members = 0;
  // The first member is tried whatever the bytes are, so empty input throws. Another is read only
  // when the rest begins with gzip's two marker bytes.
  do {
    z_stream stream{};
    inflateInit2(&stream, kGzipWindow);
    try {
      output += Pump(stream, bytes, &inflate, Z_NO_FLUSH, &inflateEnd);
    } catch (const std::exception& error) {
      Log::Error("Reading stops in the gzip stream's member {}: {}", members + 1, error.what());
      throw;
    }
    // avail_in is what the member left over: of 300 bytes with 120 left, the first 180 are
    // dropped.
    bytes.remove_prefix(bytes.size() - stream.avail_in);
    ++members;
  } while (bytes.starts_with("\x1f\x8b"));
  if (members > 1) Log::Info("The gzip stream holds {} members, read one after the other", members);
  if (!bytes.empty())
    Log::Warning("The gzip stream ends in {} bytes that are not gzip, and are left", bytes.size());
  return output;
}
