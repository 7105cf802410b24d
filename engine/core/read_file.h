// Reading a whole file that came from outside the game (a remote configuration, a scenario
// script, a level data file) with two guards: only a regular file is read — a FIFO would
// block start-up, /dev/zero would never end — and never more than a cap the caller names, so
// a huge or endless file is refused before it fills memory. Opening never waits.
// Leaves out logging: the caller knows what the file was for and what it does instead.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct FileRead {
  enum class Status { Ok, Missing, Refused, Failed };
  Status status = Status::Failed;
  std::string bytes;   // the whole file when Ok
  std::string whyNot;  // for people, when not Ok: "is a FIFO, not a regular file", ...
  [[nodiscard]] bool ok() const { return status == Status::Ok; }
};

// `maxBytes` is the largest file accepted; a larger one is Refused, with its size and the cap
// in whyNot.
[[nodiscard]] FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);

// "1 MiB", "64 KiB", "512 bytes": a cap as people read it in messages and documentation.
[[nodiscard]] std::string ByteSizeText(std::size_t bytes);

}  // namespace engine
