// Commands report their calls here: tests see each call as text ("Cpostsc::dodialog",
// "delstr(2)"), so a test sees the road taken, and can set what an entry of a command table
// left empty answers.
#pragma once
#include <functional>
#include <string>

// A command reports its call here first.
void recordcommand(const std::string& call);
// Tests see each call through `recorder`; an empty function stops it.
void setStubRecorder(std::function<void(const std::string&)> recorder);

// Tests answer for an empty entry: `name` as recorded without "::dodialog" ("Cpsset").
void setStubAnswer(const std::string& name, int answer);
void clearStubAnswers();
// What a test set for `name`, else `otherwise`.
int stubanswer(const std::string& name, int otherwise);

// A dialog entry left empty: reports "<name>::dodialog" and returns what a test set for `name`,
// else `cancelled`, what the dialog returns when it is cancelled.
int dialogstub(const char* name, int cancelled = 0);
