// Entry points of commands that are not built yet, in every folder, report their calls here:
// tests see each call as text ("Cpostsc::dodialog", "delstr(2)") and can set what a stand-in
// answers. The built commands report their calls here too, so a test sees the road taken.
#pragma once
#include <functional>
#include <string>

// Each command, stand-in or real, reports its call here first.
void recordcommand(const std::string& call);
// Tests see each call through `recorder`; an empty function stops it.
void setStubRecorder(std::function<void(const std::string&)> recorder);

// Tests answer for a stand-in: `name` as recorded without "::dodialog" ("Cprecess", "dopowder").
void setStubAnswer(const std::string& name, int answer);
void clearStubAnswers();
// What a test set for `name`, else `otherwise`.
int stubanswer(const std::string& name, int otherwise);

// A dialog not built yet: reports "<name>::dodialog" and returns what a test set for `name`,
// else `cancelled`, what the dialog returns when it is cancelled.
int dialogstub(const char* name, int cancelled = 0);
