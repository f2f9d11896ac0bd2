// Only regular files are read: the Open command and the other readers refuse a pipe that has
// no writer, an endless device and a folder at once, with their message, and keep what they had.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "core/lineio.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "import/impdispatch.h"
#include "settings/configfile.h"
#include "strfile/openfile.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/tempdir.h"

namespace {

// Opens the writing end of the pipe when a reader still waits after a few seconds, so that a
// reader that blocks fails the test instead of hanging it.
class PipeWatch {
 public:
  explicit PipeWatch(std::string fifo) : fifo_(std::move(fifo)), thread_([this] { run(); }) {}
  ~PipeWatch() {
    done_ = true;
    thread_.join();
  }
  bool released() const { return released_; }

 private:
  void run() {
    for (int k = 0; k < 100 && !done_; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done_) return;
    // A reader blocked in its open counts as a reader, so this open does not wait.
    int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      released_ = true;
      ::close(fd);
    }
  }
  std::string fifo_;
  std::atomic<bool> done_{false}, released_{false};
  std::thread thread_;
};

class RegularFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  }
  TempDir dir;
  const std::string fifo = dir.file("pipe.str"), folder = dir.file("folder.str");
  ScopedScriptedUi ui;
};

TEST_F(RegularFiles, OnlyARegularFileOpens) {
  const std::string plain = dir.file("plain.str");
  std::FILE* made = std::fopen(plain.c_str(), "w");
  ASSERT_NE(made, nullptr);
  std::fputs("ORUNIV2\n", made);
  std::fclose(made);
  const struct {
    std::string path;
    const char* why;  // null: it opens
  } rows[] = {
      {plain, nullptr},
      {fifo, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {folder, "not a regular file"},
      {dir.file("missing.str"), "No such file or directory"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.path);
    PipeWatch watch(fifo);
    std::string why;
    std::FILE* fp = openregular(r.path, &why);
    EXPECT_EQ(fp != nullptr, r.why == nullptr);
    if (fp) {
      std::string line;
      EXPECT_TRUE(readline(fp, line));
      EXPECT_EQ(line, "ORUNIV2");
      std::fclose(fp);
    } else {
      EXPECT_EQ(why, r.why);
    }
    EXPECT_FALSE(watch.released());
  }
}

TEST_F(RegularFiles, ReadersRefuseWhatIsNoRegularFile) {
  struct Reader {
    const char* what;
    std::function<bool(const std::string&)> refuses;  // true: refused with its message
  };
  const Reader readers[] = {
      {"Open command",
       [this](const std::string& path) {
         buildnacl();
         const bool refused = openstrfile(path) == 0 && ui.sawText("File open for read failed");
         return refused && bc.natom == 2;  // the structure in memory stays
       }},
      {"import file",
       [this](const std::string& path) {
         std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
         return !zopenfunit(1) && ui.sawText("File open failed");
       }},
      {"configuration file",
       [](const std::string& path) {
         std::string bytes, error;
         return readconfigfile(path, bytes, error) == ConfigFileState::unreadable && !error.empty();
       }},
  };
  for (const Reader& reader : readers)
    for (const std::string& path : {fifo, std::string("/dev/zero"), folder}) {
      SCOPED_TRACE(std::string(reader.what) + ": " + path);
      ui.clear();
      PipeWatch watch(fifo);
      EXPECT_TRUE(reader.refuses(path));
      EXPECT_FALSE(watch.released()) << "the reader waited for a writer";
    }
  clearstructure();
}

}  // namespace
