// Runs one test of this program again in a program of its own at each of a few larger fonts
// (gtk settings.ini in a home of its own) and text scales (GDK_DPI_SCALE): the layout scale
// is measured once per program.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/tempdir.h"

inline void runInFonts(const std::string& filter) {
  struct Row {
    const char* name;
    const char* font;   // gtk-font-name, "" for the default
    const char* scale;  // GDK_DPI_SCALE, "" for none
  } rows[] = {
      {"9 pt", "Sans 9", ""},   {"11 pt", "Sans 11", ""}, {"14 pt", "Sans 14", ""},
      {"text scale 1.25", "", "1.25"}, {"text scale 1.5", "", "1.5"},
  };
  for (const Row& r : rows) {
    TempDir home;
    if (*r.font) {
      std::filesystem::create_directories(home.file(".config/gtk-3.0"));
      std::ofstream(home.file(".config/gtk-3.0/settings.ini")) << "[Settings]\ngtk-font-name = " << r.font << "\n";
    }
    std::string command = std::string("HOME='") + home.path() + "' GDK_DPI_SCALE='" + (*r.scale ? r.scale : "1") +
                          "' /proc/" + std::to_string(getpid()) + "/exe --gtest_filter=" + filter + " > '" +
                          home.file("log") + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(home.file("log"));
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_EQ(status, 0) << r.name << "\n" << log.str();
    for (const char* complaint : {"Gtk-CRITICAL", "Gtk-WARNING"})
      EXPECT_EQ(log.str().find(complaint), std::string::npos) << r.name << "\n" << log.str();
  }
}
