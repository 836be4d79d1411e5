// Files replaced under a reader: a whole-file write goes beside and is renamed in, so that a view
// mapped before keeps the old bytes; a mapped file cut in place raises no signal, reads as zeros
// and is named.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/device.h"
#include "platform/core/files.h"
#include "tools/datagen/temp_device.h"

namespace {

namespace fs = std::filesystem;

std::size_t entriesIn(const fs::path& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

TEST(FileReplace, AWholeFileWriteLeavesAMappedViewItsOldBytes) {
  datagen::TempDevice device;
  const std::string path = device.card() + "\\words.dat";
  const std::string oldBytes(100000, 'a');
  ASSERT_TRUE(plat::writeWholeFile(path, oldBytes));
  ::chmod(plat::hostPath(path).c_str(), 0640);
  std::FILE* f = plat::fileOpen(path, "rb");
  ASSERT_NE(f, nullptr);
  plat::FileView view;
  ASSERT_TRUE(plat::fileMapView(f, view));

  // Shorter, then longer: the view still reads the old file whole, the name the new one.
  for (const std::string& bytes : {std::string(10, 'b'), std::string(300000, 'c')}) {
    ASSERT_TRUE(plat::writeWholeFile(path, bytes));
    EXPECT_EQ(view.bytes(), oldBytes);
    EXPECT_FALSE(view.cut());
    std::string now;
    ASSERT_TRUE(plat::readWholeFile(path, now));
    EXPECT_EQ(now, bytes);
  }
  // The open handle still stands for the old file; the new one keeps its permissions; no sibling
  // is left beside it.
  std::string reread;
  EXPECT_EQ(plat::fileReadFromStart(f, reread), plat::Reread::kRemoved);
  struct stat st {};
  ASSERT_EQ(::stat(plat::hostPath(path).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  const fs::path folder = fs::path(plat::hostPath(path)).parent_path();
  const std::size_t entries = entriesIn(folder);
  // A write that cannot be renamed in (a folder holds the name) fails and leaves nothing.
  const std::string folderPath = device.card() + "\\a folder";
  fs::create_directory(plat::hostPath(folderPath));
  EXPECT_FALSE(plat::writeWholeFile(folderPath, "x"));
  EXPECT_TRUE(fs::is_directory(plat::hostPath(folderPath)));
  EXPECT_EQ(entriesIn(folder), entries + 1);
  plat::fileClose(f);
}

// Cut in place under a live view: a read past the new end is no signal; the view reads zeros from
// then on and the file is named. A cut no read has reached yet is found by measuring.
TEST(FileReplace, AMappedFileCutInPlaceIsNamedNotASignal) {
  datagen::TempDevice device;
  const std::string read = device.card() + "\\Read.dat", measured = device.card() + "\\Measured.dat";
  for (const std::string& p : {read, measured}) ASSERT_TRUE(plat::writeWholeFile(p, std::string(3 * 65536, 'x')));
  std::FILE* f = plat::fileOpen(read, "rb");
  std::FILE* g = plat::fileOpen(measured, "rb");
  ASSERT_TRUE(f && g);
  plat::FileView view, other;
  ASSERT_TRUE(plat::fileMapView(f, view));
  ASSERT_TRUE(plat::fileMapView(g, other));
  EXPECT_EQ(plat::mappedFileCut(), "");

  ASSERT_EQ(::truncate(plat::hostPath(read).c_str(), 100), 0);
  const std::string_view bytes = view.bytes();
  unsigned sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4096) sum += static_cast<unsigned char>(bytes[i]);
  EXPECT_LT(sum, static_cast<unsigned>('x') * 48);  // zeros from the fault on
  EXPECT_TRUE(view.cut());
  EXPECT_FALSE(other.cut());
  EXPECT_EQ(plat::mappedFileCut(), "read.dat");

  ASSERT_EQ(::truncate(plat::hostPath(measured).c_str(), 0), 0);
  EXPECT_EQ(plat::mappedFileCut(), "read.dat");  // the first one found stays named
  EXPECT_TRUE(other.cut());
  plat::fileClose(f);
  plat::fileClose(g);
}

}  // namespace
