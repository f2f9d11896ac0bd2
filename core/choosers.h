// What the file choosers start with: their folder and their filter.
#pragma once
#include <string>

// The folder a chooser starts in: `lastfolder` (that of the last file used) when it is an
// existing folder, else the folder the program was started in.
std::string chooserfolder(const std::string& lastfolder);

// The file names a format's files usually carry besides `ext` (without dots, lower case):
// "ins" also "res" (SHELX), "stw" also "struct" (WIEN2k), "pdb" also "ent", "log" also "out".
std::string usualpatterns(const std::string& ext);

// The filter of an open chooser: "<description> (*.a;*.b)|*.a;*.A;*.b;*.B|All files (*.*)|*.*".
std::string openfilter(const std::string& description, const std::string& ext);
