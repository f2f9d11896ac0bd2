// The bell, the one limit warning of the program, and the report of a library exception
// that reached the edge of a command.
#pragma once
#include <exception>
#include <string>

// Ring the system bell when the "Sounds" preference is on; the two are interchangeable.
void stpeep();
void enpeep();

// "Limit reached for <what>: <n>" (caption "Warning"), after the bell. Callers name the
// table or array and pass the count or limit reached.
void toomany(int n, const char* what);

// Reports `error`, caught where a command ends (a window's event handler): "Not enough memory"
// for std::bad_alloc and std::length_error, else "Unexpected error: <what>", under the
// caption "Message"; only in the log with `logonly` (while painting or with the mouse
// captured, where no box may open).
void reportexception(std::exception_ptr error, bool logonly);

// Reports a drawing error: nothing during continuous motion, a log line and a bell during an
// animation or a paint, else a box with caption "Message". The text is shown as it is.
void painterr(const std::string& message);
