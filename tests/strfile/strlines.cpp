// The lines the structure writer makes, for the tests that check what it wrote.
#include <gtest/gtest.h>

#include "tests/strfile/strmodel.h"

std::vector<std::string> writtenlines(const std::string& path) {
  EXPECT_EQ(writestr(path), 1);
  return readlines(path);
}
