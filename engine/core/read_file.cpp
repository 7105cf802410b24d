// Whole-file reads with a type check and a size cap. POSIX calls, which the web build's
// in-memory file system answers the same way.
#include "engine/core/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

FileRead Fail(FileRead::Status status, std::string why) {
  FileRead r;
  r.status = status;
  r.whyNot = std::move(why);
  return r;
}

}  // namespace

std::string ByteSizeText(std::size_t bytes) {
  constexpr std::size_t kKiB = 1024;
  if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0) return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO nobody writes to returns at once instead of waiting.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return Fail(error == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed,
                std::string("cannot be opened (") + std::strerror(error) + ")");
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return Fail(FileRead::Status::Failed, std::string("cannot be examined (") + std::strerror(error) + ")");
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Fail(FileRead::Status::Refused, std::string("is ") + KindOf(info.st_mode) + ", not a regular file");
  }
  const std::string cap = ByteSizeText(maxBytes);
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::close(fd);
    return Fail(FileRead::Status::Refused, "is " + std::to_string(static_cast<long long>(info.st_size)) +
                                               " bytes, more than the " + cap + " accepted");
  }
  FileRead result;
  result.bytes.reserve(static_cast<std::size_t>(info.st_size));
  // Up to one byte past the cap: a file that grew after fstat must still keep to it.
  char chunk[16384];
  while (result.bytes.size() <= maxBytes) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Fail(FileRead::Status::Failed, std::string("cannot be read (") + std::strerror(error) + ")");
    }
    if (got == 0) break;
    result.bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (result.bytes.size() > maxBytes)
    return Fail(FileRead::Status::Refused, "grew past the " + cap + " accepted while it was read");
  result.status = FileRead::Status::Ok;
  return result;
}

}  // namespace engine
