#pragma once
// Appending to a log line by line so that nothing already in it is ever
// damaged and no line is torn: each text goes down in one piece, and when
// it cannot (the disk full, the file-size limit) what went down of it is
// cut off again. The file is created when missing; through links the file
// at the chain's end grows; an output that is no regular file (a device, a
// FIFO with a reader) is written in place, and a FIFO without a reader is
// refused at once instead of waited on. A folder is refused.
#include <string>

class AppendFile {
 public:
  AppendFile() = default;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile() { close(); }

  // False when path cannot be opened for appending.
  bool open(const std::string& path);
  // Appends text whole; false (and nothing of it left in a regular file)
  // when it cannot.
  bool append(const std::string& text);
  void close();
  bool isOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  bool regular_ = false;
};
